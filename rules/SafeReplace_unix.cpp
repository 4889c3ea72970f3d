#include "rules/SafeReplace.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace rules {
namespace {

// Folders are held open only to look names up in them; O_PATH also opens a
// folder the user may search but not list.
#ifdef O_PATH
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// As many links as the kernel follows in one path before it gives up.
constexpr int kMostLinks = 40;

class Descriptor final
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    Descriptor(Descriptor &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    ~Descriptor() { Close(); }

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    bool Close() { return m_fd < 0 || ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

// Where a path ends once its links are followed: the folder and the name in
// it, and what is there now (nothing, if the file is yet to be created).
struct Place
{
    Descriptor folder;
    QByteArray name;
    bool exists = false;
    struct stat status = {};
};

// The mode, owner and group that the written file is to have: by default,
// the user's alone.
struct Attributes
{
    // False for a new file, which keeps what the umask gave it.
    bool set = true;
    // The replaced file's own, which it keeps when written where it is.
    bool own = false;
    mode_t mode = S_IRUSR | S_IWUSR;
    uid_t owner = uid_t(-1);
    gid_t group = gid_t(-1);
    // When the group cannot be given, the file's group may do no more than
    // both the group and everybody else could.
    bool narrowGroup = false;
};

bool SystemFailure(QString &why)
{
    why = qt_error_string(errno);
    return false;
}

bool Failure(QString &why, int code)
{
    errno = code;
    return SystemFailure(why);
}

// The names of a path, the next one last, so that a link's names can be put
// where the link stood.
void PushNames(QList<QByteArray> &pending, const QByteArray &path)
{
    const QList<QByteArray> names = path.split('/');
    for (auto name = names.crbegin(); name != names.crend(); ++name)
        pending.append(*name);
}

Descriptor OpenRoot(const QByteArray &path)
{
    return Descriptor(::open(path.startsWith('/') ? "/" : ".", kFolderFlags));
}

// Linux's protected-symlinks rule: in a sticky folder everybody may write
// to, only the follower's own links and the folder owner's are trusted.
bool MayFollow(const Descriptor &folder, const struct stat &link, QString &why)
{
    struct stat status;
    if (::fstat(folder.get(), &status) != 0)
        return SystemFailure(why);
    const bool shared = (status.st_mode & S_ISVTX) && (status.st_mode & S_IWOTH);
    if (!shared || link.st_uid == ::geteuid() || link.st_uid == status.st_uid)
        return true;
    why = u"not following a link that another user placed in a shared folder"_s;
    return false;
}

bool ReadLink(const Descriptor &folder, const QByteArray &name, QByteArray &target, QString &why)
{
    for (qsizetype size = 256;; size *= 2) {
        target.resize(size);
        const ssize_t length = ::readlinkat(folder.get(), name.constData(), target.data(), size);
        if (length < 0)
            return SystemFailure(why);
        if (length < size) {
            target.resize(length);
            return true;
        }
    }
}

bool FollowLink(Place &place, const QByteArray &name, QList<QByteArray> &pending, QString &why)
{
    QByteArray target;
    if (!MayFollow(place.folder, place.status, why) || !ReadLink(place.folder, name, target, why))
        return false;
    if (target.startsWith('/'))
        place.folder = OpenRoot(target);
    PushNames(pending, target);
    return place.folder.valid() || SystemFailure(why);
}

bool EnterFolder(Place &place, const QByteArray &name, QString &why)
{
    // O_NOFOLLOW: a folder swapped for a link since it was looked at is not
    // followed behind the rule's back.
    place.folder = Descriptor(::openat(place.folder.get(), name.constData(), kFolderFlags | O_NOFOLLOW));
    return place.folder.valid() || SystemFailure(why);
}

bool IsFolderName(const QByteArray &name)
{
    return name.isEmpty() || name == "." || name == "..";
}

// Walks the path one name at a time, as the kernel would, checking each link
// before following it.
bool Locate(const QByteArray &path, Place &place, QString &why)
{
    if (path.isEmpty())
        return Failure(why, ENOENT);
    place.folder = OpenRoot(path);
    if (!place.folder.valid())
        return SystemFailure(why);
    QList<QByteArray> pending;
    PushNames(pending, path);
    for (int links = 0;;) {
        const QByteArray name = pending.takeLast();
        const bool last = pending.isEmpty();
        if (last && IsFolderName(name))
            return Failure(why, EISDIR);
        if (name.isEmpty() || name == ".")
            continue;
        if (::fstatat(place.folder.get(), name.constData(), &place.status, AT_SYMLINK_NOFOLLOW) != 0) {
            place.name = name;
            return (last && errno == ENOENT) || SystemFailure(why);
        }
        if (S_ISLNK(place.status.st_mode)) {
            if (++links > kMostLinks)
                return Failure(why, ELOOP);
            if (!FollowLink(place, name, pending, why))
                return false;
        } else if (last) {
            place.name = name;
            place.exists = true;
            return true;
        } else if (!EnterFolder(place, name, why)) {
            return false;
        }
    }
}

bool MayReplace(const Place &place, QString &why)
{
    if (!place.exists)
        return true;
    if (!S_ISREG(place.status.st_mode)) {
        why = u"not a regular file"_s;
        return false;
    }
    return ::faccessat(place.folder.get(), place.name.constData(), W_OK, AT_EACCESS) == 0
           || SystemFailure(why);
}

// The new bytes go to a file next to the old one, so that the rename stays
// within one folder and one file system. Where the system allows, that file
// has no name while it is written, so that a save killed part way leaves
// nothing behind; it is named just before it is renamed over the old one.
struct Temporary
{
    Descriptor file;
    QByteArray name; // empty while it has none
};

constexpr QByteArrayView kTemporaryPrefix = ".pennant-";
constexpr QByteArrayView kTemporaryLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr qsizetype kTemporaryNameSize = kTemporaryPrefix.size() + 8;
// A save writes its temporary file in one go and renames it once it has
// reached the disk: one that nothing wrote to for this long belongs to no
// save under way.
constexpr time_t kStaleSeconds = 10 * 60;

QByteArray TemporaryName()
{
    QByteArray name = kTemporaryPrefix.toByteArray();
    while (name.size() < kTemporaryNameSize)
        name.append(kTemporaryLetters[QRandomGenerator::global()->bounded(int(kTemporaryLetters.size()))]);
    return name;
}

// Tries fresh names until take takes one, or fails for a reason other
// than the name being taken.
template<typename Take>
bool TakeFreshName(QByteArray &name, Take take)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray fresh = TemporaryName();
        if (take(fresh)) {
            name = fresh;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool IsTemporaryName(QByteArrayView name)
{
    if (name.size() != kTemporaryNameSize || !name.startsWith(kTemporaryPrefix))
        return false;
    for (const char letter : name.sliced(kTemporaryPrefix.size())) {
        if (!kTemporaryLetters.contains(letter))
            return false;
    }
    return true;
}

// A file with no name, which NameTemporary links into the folder through
// /proc, as an ordinary user may link it; without /proc this fails with
// EOPNOTSUPP, as on a file system that makes no unnamed files.
Descriptor CreateUnnamed(const Place &place, mode_t mode)
{
#ifdef O_TMPFILE
    if (::access("/proc/self/fd", X_OK) == 0)
        return Descriptor(::openat(place.folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
#endif
    errno = EOPNOTSUPP;
    return Descriptor();
}

bool CreateNamed(const Place &place, mode_t mode, Temporary &temporary)
{
    return TakeFreshName(temporary.name, [&](const QByteArray &name) {
        temporary.file = Descriptor(::openat(place.folder.get(), name.constData(),
                                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        return temporary.file.valid();
    });
}

bool CreateTemporary(const Place &place, const Attributes &attributes, Temporary &temporary)
{
    // Readable by the user alone while it is written, when it takes a mode
    // of its own later; a new file gets the umask's mode.
    const mode_t mode = attributes.set ? S_IRUSR | S_IWUSR : 0666;
    temporary.file = CreateUnnamed(place, mode);
    if (temporary.file.valid())
        return true;
    // The errors of file systems and kernels that make no unnamed files.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return false;
    return CreateNamed(place, mode, temporary);
}

// linkat cannot put a file over an existing name, so the whole file gets a
// fresh name of its own, which the rename then puts over the old file.
bool NameTemporary(const Place &place, Temporary &temporary)
{
    if (!temporary.name.isEmpty())
        return true;
    const QByteArray unnamed = "/proc/self/fd/" + QByteArray::number(temporary.file.get());
    return TakeFreshName(temporary.name, [&](const QByteArray &name) {
        return ::linkat(AT_FDCWD, unnamed.constData(), place.folder.get(), name.constData(),
                        AT_SYMLINK_FOLLOW) == 0;
    });
}

// Every byte or an error: a short write (a full disk, the file-size limit)
// is retried, so that the error behind it is the one reported.
bool WriteAll(const Descriptor &file, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t written = ::write(file.get(), bytes.data(), size_t(bytes.size()));
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = EIO;
        if (written <= 0)
            return false;
        bytes = bytes.sliced(written);
    }
    return true;
}

Attributes AttributesOf(const struct stat &status)
{
    Attributes attributes;
    attributes.mode = status.st_mode & 07777;
    attributes.owner = status.st_uid;
    attributes.group = status.st_gid;
    return attributes;
}

// What the permissions ask for the file at place.
bool Choose(const Place &place, const Permissions &permissions, Attributes &attributes, QString &why)
{
    struct stat original;
    switch (permissions.from) {
    case Permissions::From::Replaced:
        attributes = AttributesOf(place.status);
        attributes.set = place.exists;
        attributes.own = true;
        return true;
    case Permissions::From::OwnerOnly:
        attributes = Attributes();
        return true;
    case Permissions::From::Original:
        if (::stat(permissions.original.constData(), &original) != 0)
            return SystemFailure(why);
        attributes = AttributesOf(original);
        attributes.narrowGroup = true;
        return true;
    }
    return true;
}

// Root gives the file its owner and group. Another user may give it only a
// group they belong to, as vim does: the file keeps its group when they are
// a member, and otherwise has theirs.
bool GiveOwner(const Descriptor &file, const Attributes &attributes, bool &groupGiven)
{
    groupGiven = ::geteuid() == 0 ? ::fchown(file.get(), attributes.owner, attributes.group) == 0
                                  : ::fchown(file.get(), uid_t(-1), attributes.group) == 0;
    return groupGiven || (::geteuid() != 0 && errno == EPERM);
}

mode_t NarrowedGroup(mode_t mode)
{
    return (mode & ~S_IRWXG) | (mode & S_IRWXG & ((mode & S_IRWXO) << 3));
}

// Owner first: changing it clears set-user-ID bits that the mode then
// puts back.
bool TakeOwnerAndMode(const Descriptor &file, const Attributes &attributes)
{
    if (!attributes.set)
        return true;
    bool groupGiven = false;
    if (!GiveOwner(file, attributes, groupGiven))
        return false;
    const bool narrow = attributes.narrowGroup && !groupGiven;
    return ::fchmod(file.get(), narrow ? NarrowedGroup(attributes.mode) : attributes.mode) == 0;
}

// The rename reaches the disk with the folder; file systems that cannot
// sync a folder still have the file whole.
void SyncFolder(const Place &place)
{
    const Descriptor folder(::openat(place.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid())
        ::fsync(folder.get());
}

bool WriteAndRename(const Place &place, const Attributes &attributes, Temporary temporary,
                    QByteArrayView bytes, QString &why)
{
    const bool replaced = WriteAll(temporary.file, bytes) && TakeOwnerAndMode(temporary.file, attributes)
                          && ::fsync(temporary.file.get()) == 0 && NameTemporary(place, temporary)
                          && temporary.file.Close()
                          && ::renameat(place.folder.get(), temporary.name.constData(),
                                        place.folder.get(), place.name.constData()) == 0;
    if (replaced) {
        SyncFolder(place);
        return true;
    }
    const int reason = errno;
    if (!temporary.name.isEmpty())
        ::unlinkat(place.folder.get(), temporary.name.constData(), 0);
    return Failure(why, reason);
}

// The file opened is the one Locate found, not one put in its place since.
bool SameFile(const Descriptor &file, const Place &place, QString &why)
{
    struct stat status;
    if (::fstat(file.get(), &status) != 0)
        return SystemFailure(why);
    if (status.st_dev == place.status.st_dev && status.st_ino == place.status.st_ino)
        return true;
    why = u"the file changed while it was being saved"_s;
    return false;
}

// A write over the old bytes that the file-size limit or a full disk would
// stop part way fails before it starts, leaving the old bytes whole. File
// systems that cannot set room aside are written as they are.
bool Reserve(const Descriptor &file, qsizetype size)
{
    rlimit limit;
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
        && rlim_t(size) > limit.rlim_cur) {
        errno = EFBIG;
        return false;
    }
    if (size == 0 || ::fallocate(file.get(), FALLOC_FL_KEEP_SIZE, 0, off_t(size)) == 0)
        return true;
    return errno != ENOSPC && errno != EDQUOT && errno != EFBIG;
}

// Writes the file where it is: a file with more than one name, as vim's
// backupcopy=auto and gedit do, since a new file renamed over one name
// would leave the others with the old text; and a file in a folder where
// no new file can be made. The file is not whole while it is written, so
// bytes the analyst has not seen are copied first (CRulesFile).
bool Overwrite(const Place &place, const Attributes &attributes, QByteArrayView bytes, QString &why)
{
    // No O_TRUNC: the old bytes stay until the new ones are there to cover
    // them. O_NONBLOCK: a FIFO put in the file's place does not hold the
    // save up before SameFile refuses it.
    Descriptor file(::openat(place.folder.get(), place.name.constData(),
                             O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid())
        return SystemFailure(why);
    if (!SameFile(file, place, why))
        return false;
    // Taken before the bytes go in, so that they are never more open
    // than asked.
    const bool written = (attributes.own || TakeOwnerAndMode(file, attributes))
                         && Reserve(file, bytes.size()) && WriteAll(file, bytes)
                         && ::ftruncate(file.get(), off_t(bytes.size())) == 0 && ::fsync(file.get()) == 0
                         && file.Close();
    return written || SystemFailure(why);
}

bool PutInPlace(const Place &place, const Attributes &attributes, QByteArrayView bytes, QString &why)
{
    if (place.exists && place.status.st_nlink > 1)
        return Overwrite(place, attributes, bytes, why);
    Temporary temporary;
    if (CreateTemporary(place, attributes, temporary))
        return WriteAndRename(place, attributes, std::move(temporary), bytes, why);
    // A folder the user may not add names to still lets them write a file
    // in it that they may write.
    if (place.exists && (errno == EACCES || errno == EPERM))
        return Overwrite(place, attributes, bytes, why);
    return SystemFailure(why);
}

// Temporary files of saves killed part way: on file systems without
// unnamed files, or between naming a whole one and renaming it. Only the
// user's own regular files go, and only those that no save can still be
// writing; one taken from a save that was stopped for longer only makes
// that save fail.
void RemoveStaleTemporaries(const Place &place)
{
    const int folder = ::openat(place.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *const listing = folder >= 0 ? ::fdopendir(folder) : nullptr;
    if (!listing) {
        if (folder >= 0)
            ::close(folder);
        return;
    }
    const time_t stale = ::time(nullptr) - kStaleSeconds;
    while (const dirent *entry = ::readdir(listing)) {
        struct stat status;
        if (IsTemporaryName(entry->d_name)
            && ::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() && status.st_mtime < stale)
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(listing);
}

} // namespace

bool SafeReplace(const QByteArray &path, QByteArrayView bytes, QString *error, const Permissions &permissions)
{
    Place place;
    Attributes attributes;
    QString why;
    if (Locate(path, place, why) && MayReplace(place, why) && Choose(place, permissions, attributes, why)
        && PutInPlace(place, attributes, bytes, why)) {
        RemoveStaleTemporaries(place);
        return true;
    }
    if (error)
        *error = why;
    return false;
}

bool MakePrivateFolder(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash > 0 && !QDir().mkpath(QFile::decodeName(path.left(slash))))
        return false;
    if (::mkdir(path.constData(), S_IRWXU) == 0)
        return true;
    if (errno != EEXIST)
        return false;
    struct stat status;
    if (::stat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return false;
    const Descriptor folder(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.valid() || ::fstat(folder.get(), &status) != 0 || status.st_uid != ::geteuid())
        return true;
    return (status.st_mode & 07777) == S_IRWXU || ::fchmod(folder.get(), S_IRWXU) == 0;
}

QByteArray FileNameBytes(const QString &name)
{
    return QFile::encodeName(name);
}

QString FileNameText(const QByteArray &name)
{
    return QFile::decodeName(name);
}

void IgnoreFileSizeSignal()
{
    ::signal(SIGXFSZ, SIG_IGN);
}

} // namespace rules
