/*
 * Runs rules::SafeReplace on real files in a fresh temporary folder, which each test also makes
 * the working folder, so rows name paths as plain relative bytes. A row plants a Tree of files,
 * folders, FIFOs, devices and links with Plant, then calls SafeReplace. Afterwards it reads back
 * with ReadBytes, Look and OwnershipOf to check what was written, that the rest of the tree is as
 * planted, and that no temporary file was left. Rows about other users run the save as that user
 * through InChild and call PENNANT_REQUIRE_ROOT. init and cleanup make and remove the folder
 * around each test.
 */
#include "rules/SafeReplace.h"

#include "support/PosixTest.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// One thing in the test's folder, named by its bytes from the folder.
struct Entry
{
    // Kind decides how Plant makes the entry and is what Look reads back. Look never reports
    // HardLink, because a hard link is a regular file to lstat.
    enum Kind { File, Folder, Fifo, Device, Link, HardLink };
    Kind kind;
    // Raw bytes relative to the working folder, so names that are not UTF-8 can be planted.
    QByteArray name;
    QByteArray content; // a file's bytes or a link's target, or the file a hard link names
};
using Tree = QList<Entry>;

Entry File(const QByteArray &name, const QByteArray &content) { return {Entry::File, name, content}; }
Entry Folder(const QByteArray &name) { return {Entry::Folder, name, {}}; }
Entry Fifo(const QByteArray &name) { return {Entry::Fifo, name, {}}; }
// A character device with /dev/null's numbers, so a fault cannot do harm.
Entry Device(const QByteArray &name) { return {Entry::Device, name, {}}; }
Entry Link(const QByteArray &name, const QByteArray &target) { return {Entry::Link, name, target}; }
// A second name for an existing file.
Entry HardLink(const QByteArray &name, const QByteArray &file) { return {Entry::HardLink, name, file}; }

// Fixed user ids used as owners. kNobody is the usual nobody id, and kSomeoneElse is an id that
// neither the test nor nobody runs as.
constexpr uid_t kNobody = 65534;
constexpr uid_t kSomeoneElse = 4321;
// Debian's group "users", which nobody is not a member of unless given it.
constexpr gid_t kUsers = 100;

// Writes the bytes in one write call and truncates any old file. mode applies only when the file
// is made, and the umask cuts it. Returns false if open, a full write or close fails.
bool WriteBytes(const QByteArray &name, const QByteArray &bytes, mode_t mode = 0644)
{
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, mode);
    const bool written = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

// Reads the first 4096 bytes at most, in one read, which covers every content planted here.
// O_NONBLOCK keeps opening a FIFO from waiting for a writer. A missing name gives "<missing>", so
// a vanished file shows in a compare.
QByteArray ReadBytes(const QByteArray &name)
{
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return "<missing>";
    QByteArray bytes(4096, '\0');
    const ssize_t read = ::read(fd, bytes.data(), size_t(bytes.size()));
    ::close(fd);
    return bytes.left(qMax<ssize_t>(read, 0));
}

// Reads the link's own target without following it; a failure gives empty bytes.
QByteArray LinkTarget(const QByteArray &name)
{
    QByteArray target(4096, '\0');
    const ssize_t length = ::readlink(name.constData(), target.data(), size_t(target.size()));
    return target.left(qMax<ssize_t>(length, 0));
}

// Makes one entry under its name. The parent folder must already exist, so a Tree lists folders
// before what goes in them.
bool Plant(const Entry &entry)
{
    const char *name = entry.name.constData();
    switch (entry.kind) {
    case Entry::File:
        return WriteBytes(entry.name, entry.content);
    case Entry::Folder:
        return ::mkdir(name, 0755) == 0;
    case Entry::Fifo:
        return ::mkfifo(name, 0644) == 0;
    case Entry::Device:
        // Making a character device needs root, which is why the device rows in refuses_data are
        // marked root only.
        return ::mknod(name, S_IFCHR | 0666, makedev(1, 3)) == 0;
    case Entry::Link:
        return ::symlink(entry.content.constData(), name) == 0;
    case Entry::HardLink:
        // content names the existing file, which must come earlier in the tree.
        return ::link(entry.content.constData(), name) == 0;
    }
    return false;
}

// Plants in order and stops at the first failure, leaving whatever was made before it.
bool Plant(const Tree &tree)
{
    for (const Entry &entry : tree) {
        if (!Plant(entry))
            return false;
    }
    return true;
}

// What is at name now, to compare with what was planted there.
Entry Look(const Entry &planted)
{
    // lstat, not stat, so a link is seen as a link and not as what it points to.
    struct stat status;
    if (::lstat(planted.name.constData(), &status) != 0)
        return {Entry::File, planted.name, "<missing>"};
    if (S_ISLNK(status.st_mode))
        return Link(planted.name, LinkTarget(planted.name));
    if (S_ISDIR(status.st_mode))
        return Folder(planted.name);
    if (S_ISFIFO(status.st_mode))
        return Fifo(planted.name);
    if (S_ISCHR(status.st_mode))
        return Device(planted.name);
    // Anything else, hard links included, is read as a file with its bytes.
    return File(planted.name, ReadBytes(planted.name));
}

// Compares kind and content, taking the name from the planted entry. A planted HardLink would
// never match, since Look reports a File, so tests take written names out of the tree first.
bool Unchanged(const Tree &tree)
{
    for (const Entry &planted : tree) {
        const Entry now = Look(planted);
        if (now.kind != planted.kind || now.content != planted.content) {
            qWarning("%s changed", planted.name.constData());
            return false;
        }
    }
    return true;
}

// A failed or finished replace leaves no temporary file behind.
bool NoTemporaryFiles(const Tree &tree)
{
    // The working folder and each planted folder are searched one level deep for names with the
    // temporary prefix.
    QByteArrayList folders{"."};
    for (const Entry &entry : tree) {
        if (entry.kind == Entry::Folder)
            folders.append(entry.name);
    }
    for (const QByteArray &folder : folders) {
        // A folder that cannot be opened counts as a failure.
        DIR *listing = ::opendir(folder.constData());
        if (!listing)
            return false;
        bool clean = true;
        // The loop reads to the end of the listing before closedir, even after a match.
        while (const dirent *item = ::readdir(listing))
            clean = clean && !QByteArray(item->d_name).startsWith(".pennant-");
        ::closedir(listing);
        if (!clean)
            return false;
    }
    return true;
}

// Only the permission bits, set-ID and sticky bits included, without the file-type bits.
mode_t ModeOf(const QByteArray &name)
{
    struct stat status = {};
    ::stat(name.constData(), &status);
    return status.st_mode & 07777;
}

// Writes "old", gives the file owner and group, and sets the mode last. A chown to another user
// needs root.
bool PlantOwned(const QByteArray &name, int mode, uint owner, uint group)
{
    return WriteBytes(name, "old") && ::chown(name.constData(), owner, group) == 0
           && ::chmod(name.constData(), mode_t(mode)) == 0;
}

// "0640 65534:100", to compare in one go and read in a failure.
QByteArray Ownership(int mode, uint owner, uint group)
{
    // The mode in octal, padded to four digits: 0640 gives "0640", and 02644 gives "2644".
    return QByteArray::number(mode, 8).rightJustified(4, '0') + ' ' + QByteArray::number(owner) + ':'
           + QByteArray::number(group);
}

// Mode, owner and group of the file a name leads to, following links, in Ownership's form.
QByteArray OwnershipOf(const QByteArray &name)
{
    struct stat status = {};
    ::stat(name.constData(), &status);
    return Ownership(int(status.st_mode & 07777), status.st_uid, status.st_gid);
}

// Writes "new" to path in the test's folder as user, who is given the
// folder, with groups as their supplementary groups.
bool ReplaceAs(uid_t user, const QList<gid_t> &groups, const QByteArray &path,
               const rules::Permissions &permissions = {})
{
    // Gives the working folder to user:user so that user may make files there. When user is the
    // test's own user, the folder is left as it is.
    if (user != ::geteuid() && ::chown(".", user, user) != 0)
        return false;
    // The error is printed inside the child, so a failing row shows why.
    return InChild(user, [&] {
        QString error;
        if (rules::SafeReplace(path, "new", &error, permissions))
            return true;
        qWarning("%s", qPrintable(error));
        return false;
    }, groups);
}

// The inode number, to tell whether a name still refers to the same file after the save.
ino_t FileNumber(const QByteArray &name)
{
    struct stat status = {};
    ::stat(name.constData(), &status);
    return status.st_ino;
}

} // namespace

// Lets Entry and Tree be used as QTest data columns.
Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(Tree)

// rules::SafeReplace on real files in a fresh folder, which is also the
// working folder, so that paths read as they are written in the rows.
class TestSafeReplace final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void replaces_data();
    void replaces();
    void writesEveryNameOfAFile_data();
    void writesEveryNameOfAFile();
    void folderTheUserMayNotAddTo_data();
    void folderTheUserMayNotAddTo();
    void refuses_data();
    void refuses();
    void keepsModeAndOwner_data();
    void keepsModeAndOwner();
    void newFileTakesTheUmask();
    void copyIsAsPrivateAsItsOriginal_data();
    void copyIsAsPrivateAsItsOriginal();
    void readOnlyFile();
    void linksInASharedFolder_data();
    void linksInASharedFolder();
    void writeThatFailsKeepsTheOldFile_data();
    void writeThatFailsKeepsTheOldFile();
    void killedSaveLeavesNoTemporaryFile();
    void staleTemporaryFilesGoAtTheNextSave_data();
    void staleTemporaryFilesGoAtTheNextSave();

private:
    // The folder for one test: made in init and removed in cleanup.
    std::unique_ptr<QTemporaryDir> m_folder;
    // The working folder from before init, restored in cleanup before the folder goes.
    QString m_oldCurrent;
};

void TestSafeReplace::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // Users other than root's children must be able to reach it.
    QVERIFY(::chmod(QFile::encodeName(m_folder->path()).constData(), 0755) == 0);
    // Saved before the change so that cleanup can return to it.
    m_oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_folder->path()));
}

void TestSafeReplace::cleanup()
{
    // Step out of the folder before removing it.
    QDir::setCurrent(m_oldCurrent);
    QVERIFY(RemoveTree(QFile::encodeName(m_folder->path())));
    m_folder.reset();
}

void TestSafeReplace::replaces_data()
{
    QTest::addColumn<Tree>("tree");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("written"); // the file that holds the new bytes

    // written names the file that should hold the new bytes. It differs from path when links or
    // "." lie on the way.
    QTest::newRow("a new file") << Tree{} << "rules.txt"_ba << "rules.txt"_ba;
    QTest::newRow("a longer old file")
        << Tree{File("rules.txt", "old rules, longer than the new ones\n")} << "rules.txt"_ba
        << "rules.txt"_ba;
    QTest::newRow("a file in a folder")
        << Tree{Folder("a"), File("a/rules.txt", "old")} << "a/./rules.txt"_ba << "a/rules.txt"_ba;
    // Bytes that are not valid UTF-8 as a folder name: the path must pass through as bytes, with
    // no text conversion.
    QTest::newRow("a folder named by bytes that are not UTF-8")
        << Tree{Folder("\xff\xfe-\xc3")} << "\xff\xfe-\xc3/rules.txt"_ba << "\xff\xfe-\xc3/rules.txt"_ba;
    // The link is followed and its target written, and the link itself must stay a link.
    QTest::newRow("a link to a file in another folder")
        << Tree{Folder("a"), File("a/real.txt", "old"), Link("rules.txt", "a/real.txt")}
        << "rules.txt"_ba << "a/real.txt"_ba;
    // The relative target "../b/real.txt" is resolved from the link's own folder a/, not from the
    // working folder.
    QTest::newRow("a link resolved from its own folder")
        << Tree{Folder("a"), Folder("b"), File("b/real.txt", "old"), Link("a/rules.txt", "../b/real.txt")}
        << "a/rules.txt"_ba << "b/real.txt"_ba;
    QTest::newRow("a link to a link")
        << Tree{File("real.txt", "old"), Link("middle", "real.txt"), Link("rules.txt", "middle")}
        << "rules.txt"_ba << "real.txt"_ba;
    // A link to a target that does not exist yet makes that file in a/ and keeps the link.
    QTest::newRow("a link to a file yet to be made")
        << Tree{Folder("a"), Link("rules.txt", "a/new.txt")} << "rules.txt"_ba << "a/new.txt"_ba;
    // A linked folder in the middle of the path is followed too.
    QTest::newRow("a linked folder on the way")
        << Tree{Folder("a"), File("a/rules.txt", "old"), Link("via", "a")} << "via/rules.txt"_ba
        << "a/rules.txt"_ba;
}

void TestSafeReplace::replaces()
{
    QFETCH(Tree, tree);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, written);
    QVERIFY(Plant(tree));
    QString error;
    // The new text ends in \r\n and is compared byte for byte, so no line-end conversion may
    // happen.
    QVERIFY2(rules::SafeReplace(path, "new\r\n", &error), qPrintable(error));
    QCOMPARE(ReadBytes(written), "new\r\n"_ba);
    // The written file is taken out of the tree because its content changed; everything else must
    // read as planted.
    tree.removeIf([&](const Entry &entry) { return entry.name == written; });
    QVERIFY(Unchanged(tree)); // links stay links
    QVERIFY(NoTemporaryFiles(tree));
}

// A file with more than one name is written where it is, so that every
// name shows the new text; a file with one name is replaced by a new file.
void TestSafeReplace::writesEveryNameOfAFile_data()
{
    QTest::addColumn<Tree>("tree");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArrayList>("written"); // the names that show the new bytes
    QTest::addColumn<bool>("sameFile");

    // The old file is longer than the new text, so a write in place must also cut the file short.
    QTest::newRow("a second name in the same folder, for a longer old file")
        << Tree{File("rules.txt", "old rules, longer than the new ones\n"), HardLink("other.txt", "rules.txt")}
        << "rules.txt"_ba << QByteArrayList{"rules.txt", "other.txt"} << true;
    QTest::newRow("a second name in another folder")
        << Tree{Folder("a"), File("a/rules.txt", "old"), HardLink("rules.txt", "a/rules.txt")}
        << "rules.txt"_ba << QByteArrayList{"rules.txt", "a/rules.txt"} << true;
    // A symbolic link followed to a file with two names: both names show the new text.
    QTest::newRow("a symbolic link to a file with two names")
        << Tree{File("real.txt", "old"), HardLink("copy.txt", "real.txt"), Link("rules.txt", "real.txt")}
        << "rules.txt"_ba << QByteArrayList{"real.txt", "copy.txt"} << true;
    QTest::newRow("a file with one name is replaced by a new file")
        << Tree{File("rules.txt", "old")} << "rules.txt"_ba << QByteArrayList{"rules.txt"} << false;
}

void TestSafeReplace::writesEveryNameOfAFile()
{
    QFETCH(Tree, tree);
    QFETCH(QByteArray, path);
    QFETCH(QByteArrayList, written);
    QFETCH(bool, sameFile);
    QVERIFY(Plant(tree));
    // Taken before the save. After it, an equal number means the file was written in place, and a
    // different one that a new file took its name.
    const ino_t before = FileNumber(path);
    QString error;
    QVERIFY2(rules::SafeReplace(path, "new\r\n", &error), qPrintable(error));
    for (const QByteArray &name : written)
        QCOMPARE(ReadBytes(name), "new\r\n"_ba);
    QCOMPARE(FileNumber(path) == before, sameFile);
    tree.removeIf([&](const Entry &entry) { return written.contains(entry.name); });
    QVERIFY(Unchanged(tree));
    QVERIFY(NoTemporaryFiles(tree));
}

// locked/ may be read and searched but not added to, by root's children
// too: the user is nobody there.
void TestSafeReplace::folderTheUserMayNotAddTo_data()
{
    QTest::addColumn<int>("mode"); // of locked/rules.txt, or -1 for none
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("error");

    // Mode 0666 lets even nobody write the file, so it is written in place although the folder is
    // locked.
    QTest::newRow("a file the user may write is written where it is") << 0666 << "new"_ba << QString();
    QTest::newRow("a file the user may not write stays as it was")
        << 0444 << "old"_ba << u"Permission denied"_s;
    // -1 plants no file, and the save must fail without making one.
    QTest::newRow("a file yet to be made is not made") << -1 << "<missing>"_ba << u"Permission denied"_s;
}

void TestSafeReplace::folderTheUserMayNotAddTo()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, after);
    QFETCH(QString, error);
    // The folder is locked only after the file inside it has been made.
    QVERIFY(Plant({Folder("locked")}));
    if (mode >= 0) {
        QVERIFY(Plant({File("locked/rules.txt", "old")}));
        QCOMPARE(::chmod("locked/rules.txt", mode_t(mode)), 0);
    }
    QCOMPARE(::chmod("locked", 0555), 0);
    // Write permission comes back when the test ends, pass or fail, so cleanup can remove the
    // folder.
    const auto unlock = qScopeGuard([] { ::chmod("locked", 0755); });
    // Root would not be stopped by the folder's mode, so as root the save runs as nobody;
    // otherwise it runs as the test's own user.
    const uid_t user = ::geteuid() == 0 ? kNobody : ::geteuid();
    // Success must come with an empty message, and failure with exactly the row's message.
    const bool outcome = InChild(user, [error] {
        QString reason;
        const bool replaced = rules::SafeReplace("locked/rules.txt", "new", &reason);
        if (reason != error)
            qWarning("%s", qPrintable(reason));
        return replaced == error.isEmpty() && reason == error;
    });
    QVERIFY(outcome);
    QCOMPARE(ReadBytes("locked/rules.txt"), after);
    // The mode stays the same, for a file that was written too.
    if (mode >= 0)
        QCOMPARE(ModeOf("locked/rules.txt"), mode_t(mode));
    // Searches locked/ and the working folder.
    QVERIFY(NoTemporaryFiles({Folder("locked")}));
}

void TestSafeReplace::refuses_data()
{
    QTest::addColumn<Tree>("tree");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("rootOnly");

    // Folders, FIFOs, devices, and links to any of these are all refused with this one message.
    const QString notRegular = u"not a regular file"_s;
    QTest::newRow("a folder") << Tree{Folder("rules.txt")} << "rules.txt"_ba << notRegular << false;
    QTest::newRow("a FIFO") << Tree{Fifo("rules.txt")} << "rules.txt"_ba << notRegular << false;
    QTest::newRow("a link to a FIFO")
        << Tree{Fifo("pipe"), Link("rules.txt", "pipe")} << "rules.txt"_ba << notRegular << false;
    QTest::newRow("a device") << Tree{Device("rules.txt")} << "rules.txt"_ba << notRegular << true;
    QTest::newRow("a link to a device")
        << Tree{Device("full"), Link("rules.txt", "full")} << "rules.txt"_ba << notRegular << true;
    // These messages are the C library's texts for ELOOP, ENOENT, ENOTDIR and EISDIR.
    QTest::newRow("a link loop")
        << Tree{Link("rules.txt", "other"), Link("other", "rules.txt")} << "rules.txt"_ba
        << u"Too many levels of symbolic links"_s << false;
    QTest::newRow("a missing folder")
        << Tree{} << "missing/rules.txt"_ba << u"No such file or directory"_s << false;
    QTest::newRow("a file on the way")
        << Tree{File("a", "old")} << "a/rules.txt"_ba << u"Not a directory"_s << false;
    // A trailing slash names a folder, so the path is refused as one.
    QTest::newRow("a path that ends in a slash")
        << Tree{Folder("a")} << "a/"_ba << u"Is a directory"_s << false;
    // An empty path is refused as not found.
    QTest::newRow("an empty path") << Tree{} << ""_ba << u"No such file or directory"_s << false;
}

void TestSafeReplace::refuses()
{
    QFETCH(Tree, tree);
    QFETCH(QByteArray, path);
    QFETCH(QString, error);
    QFETCH(bool, rootOnly);
    // Planting a device needs root.
    if (rootOnly)
        PENNANT_REQUIRE_ROOT();
    QVERIFY(Plant(tree));
    QString reason;
    QVERIFY(!rules::SafeReplace(path, "new\r\n", &reason));
    QCOMPARE(reason, error);
    // A refused save changes nothing and leaves no temporary file.
    QVERIFY(Unchanged(tree));
    QVERIFY(NoTemporaryFiles(tree));
}

void TestSafeReplace::keepsModeAndOwner_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<uint>("owner");
    QTest::addColumn<uint>("group");
    QTest::addColumn<uint>("user"); // who replaces the file
    QTest::addColumn<QList<gid_t>>("userGroups"); // their supplementary groups
    QTest::addColumn<uint>("groupAfter");

    const uint me = ::geteuid();
    const uint myGroup = ::getegid();
    QTest::newRow("owner's only") << 0600 << me << myGroup << me << QList<gid_t>() << myGroup;
    QTest::newRow("group may read, others not") << 0640 << me << myGroup << me << QList<gid_t>() << myGroup;
    // The set-group-ID bit must survive the replace along with the permission bits.
    QTest::newRow("set-group-ID") << 02644 << me << myGroup << me << QList<gid_t>() << myGroup;
    // User 0 is root.
    QTest::newRow("another user's file replaced by root")
        << 0644 << uint(kNobody) << uint(kNobody) << 0u << QList<gid_t>() << uint(kNobody);
    // The replacing user keeps the file's group only when they belong to it, through the
    // supplementary groups passed to ReplaceAs.
    QTest::newRow("a member of the file's group keeps it")
        << 0664 << uint(kNobody) << uint(kUsers) << uint(kNobody) << QList<gid_t>{kUsers} << uint(kUsers);
    QTest::newRow("set-group-ID kept by a member of the file's group")
        << 02664 << uint(kNobody) << uint(kUsers) << uint(kNobody) << QList<gid_t>{kUsers} << uint(kUsers);
    // Outside the group, the file gets the user's own group, kNobody here.
    QTest::newRow("a user outside the file's group gives it their own")
        << 0664 << uint(kNobody) << uint(kUsers) << uint(kNobody) << QList<gid_t>() << uint(kNobody);
}

void TestSafeReplace::keepsModeAndOwner()
{
    QFETCH(int, mode);
    QFETCH(uint, owner);
    QFETCH(uint, group);
    QFETCH(uint, user);
    QFETCH(QList<gid_t>, userGroups);
    QFETCH(uint, groupAfter);
    // Any other owner or replacing user needs root.
    if (owner != ::geteuid() || user != ::geteuid())
        PENNANT_REQUIRE_ROOT();
    QVERIFY(PlantOwned("rules.txt", mode, owner, group));
    QVERIFY(ReplaceAs(user, userGroups, "rules.txt"));
    QCOMPARE(ReadBytes("rules.txt"), "new"_ba);
    // The owner and mode stay, and the group is groupAfter.
    QCOMPARE(OwnershipOf("rules.txt"), Ownership(mode, owner, groupAfter));
}

// rules.txt is copied to rules.txt.bak by user.
void TestSafeReplace::copyIsAsPrivateAsItsOriginal_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<uint>("owner");
    QTest::addColumn<uint>("group");
    QTest::addColumn<uint>("user");
    QTest::addColumn<QList<gid_t>>("userGroups");
    QTest::addColumn<int>("olderCopyMode"); // -1 for no older copy
    QTest::addColumn<int>("modeAfter");
    QTest::addColumn<uint>("ownerAfter");
    QTest::addColumn<uint>("groupAfter");

    const uint me = ::geteuid();
    const uint myGroup = ::getegid();
    const uint nobody = kNobody;
    // rules.txt.bak takes its permissions from rules.txt through Permissions::CopyOf, not from an
    // older copy.
    QTest::newRow("the owner's only") << 0600 << me << myGroup << me << QList<gid_t>() << -1 << 0600 << me
                                      << myGroup;
    // An older copy at 0644 does not keep its mode; the new copy gets the original's 0640.
    QTest::newRow("an older copy that others may read")
        << 0640 << me << myGroup << me << QList<gid_t>() << 0644 << 0640 << me << myGroup;
    QTest::newRow("another user's file copied by root")
        << 0640 << nobody << uint(kUsers) << 0u << QList<gid_t>() << -1 << 0640 << nobody << uint(kUsers);
    QTest::newRow("a member of the file's group gives the copy that group")
        << 0640 << nobody << uint(kUsers) << nobody << QList<gid_t>{kUsers} << -1 << 0640 << nobody
        << uint(kUsers);
    // When the copy cannot keep the original's group, the group bits are cut to at most the others
    // bits: 0640 has others 0, so the copy is 0600 with group nobody.
    QTest::newRow("outside the file's group, the group gets what others got")
        << 0640 << nobody << uint(kUsers) << nobody << QList<gid_t>() << -1 << 0600 << nobody << nobody;
    // In 0604 the group bits are 0 and the others bits 4, so cutting the group to at most the
    // others bits leaves it at 0, and the mode stays 0604.
    QTest::newRow("outside the file's group, the group gets no more than it got")
        << 0604 << nobody << uint(kUsers) << nobody << QList<gid_t>() << -1 << 0604 << nobody << nobody;
}

void TestSafeReplace::copyIsAsPrivateAsItsOriginal()
{
    QFETCH(int, mode);
    QFETCH(uint, owner);
    QFETCH(uint, group);
    QFETCH(uint, user);
    QFETCH(QList<gid_t>, userGroups);
    QFETCH(int, olderCopyMode);
    QFETCH(int, modeAfter);
    QFETCH(uint, ownerAfter);
    QFETCH(uint, groupAfter);
    if (owner != ::geteuid() || user != ::geteuid())
        PENNANT_REQUIRE_ROOT();
    QVERIFY(PlantOwned("rules.txt", mode, owner, group));
    if (olderCopyMode >= 0)
        QVERIFY(WriteBytes("rules.txt.bak", "older", mode_t(olderCopyMode)));
    // The copy is the path written, with the original's permissions asked for.
    QVERIFY(ReplaceAs(user, userGroups, "rules.txt.bak", rules::Permissions::CopyOf("rules.txt")));
    QCOMPARE(ReadBytes("rules.txt.bak"), "new"_ba);
    QCOMPARE(OwnershipOf("rules.txt.bak"), Ownership(modeAfter, ownerAfter, groupAfter));
}

void TestSafeReplace::newFileTakesTheUmask()
{
    // The umask 027 holds only around the save and is put back at once, so other tests are not
    // affected.
    const mode_t old = ::umask(027);
    const bool replaced = rules::SafeReplace("rules.txt", "new");
    ::umask(old);
    QVERIFY(replaced);
    // The new file's mode is cut by the umask 027, giving 0640.
    QCOMPARE(ModeOf("rules.txt"), mode_t(0640));
}

// A file its owner made read-only is not replaced behind the owner's back;
// root may, and the file stays read-only.
void TestSafeReplace::readOnlyFile()
{
    QVERIFY(WriteBytes("rules.txt", "old", 0444));
    // The case of an ordinary user: the save fails with "Permission denied" and the old text
    // stays.
    const auto ordinaryUser = [] {
        QString error;
        return !rules::SafeReplace("rules.txt", "new", &error) && error == u"Permission denied"_s
               && ReadBytes("rules.txt") == "old";
    };
    // Without root, only the ordinary user's case can be checked.
    if (::geteuid() != 0) {
        QVERIFY(ordinaryUser());
        return;
    }
    // File and folder are given to nobody, so the child runs as the owner of the read-only file.
    QCOMPARE(::chown("rules.txt", kNobody, kNobody), 0);
    QCOMPARE(::chown(".", kNobody, kNobody), 0);
    QVERIFY(InChild(kNobody, ordinaryUser));
    // Root replaces the file, and its mode stays 0444.
    QVERIFY(rules::SafeReplace("rules.txt", "new"));
    QCOMPARE(ReadBytes("rules.txt"), "new"_ba);
    QCOMPARE(ModeOf("rules.txt"), mode_t(0444));
}

// shared/rules.txt is a link to target/rules.txt, which the user may write;
// whether it is followed depends on who owns the link and the folder.
void TestSafeReplace::linksInASharedFolder_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<uint>("folderOwner");
    QTest::addColumn<uint>("linkOwner");
    QTest::addColumn<uint>("user");
    QTest::addColumn<bool>("followed");

    // A sticky, world-writable folder holding another user's link: the link is not followed.
    QTest::newRow("another user's link in /tmp's mode is not followed")
        << 01777 << 0u << uint(kNobody) << 0u << false;
    QTest::newRow("the user's own link is followed") << 01777 << 0u << 0u << 0u << true;
    QTest::newRow("a link of the folder's owner is followed")
        << 01777 << uint(kNobody) << uint(kNobody) << 0u << true;
    // Without the sticky bit, or without others' write, the link is followed even though another
    // user owns it.
    QTest::newRow("a sticky folder only its owner writes")
        << 01755 << 0u << uint(kNobody) << 0u << true;
    QTest::newRow("a world-writable folder without the sticky bit")
        << 0777 << 0u << uint(kNobody) << 0u << true;
    QTest::newRow("an ordinary user does not follow a third user's link")
        << 01777 << 0u << uint(kSomeoneElse) << uint(kNobody) << false;
    QTest::newRow("an ordinary user follows their own link")
        << 01777 << 0u << uint(kNobody) << uint(kNobody) << true;
}

void TestSafeReplace::linksInASharedFolder()
{
    QFETCH(int, folderMode);
    QFETCH(uint, folderOwner);
    QFETCH(uint, linkOwner);
    QFETCH(uint, user);
    QFETCH(bool, followed);
    // Every row changes owners, so root is needed.
    PENNANT_REQUIRE_ROOT();
    QVERIFY(Plant({Folder("shared"), Folder("target"), File("target/rules.txt", "secret"),
                   Link("shared/rules.txt", "../target/rules.txt")}));
    // The user owns target/ and its file, so the write would be allowed if the link were followed.
    QCOMPARE(::chown("target", user, user), 0);
    QCOMPARE(::chown("target/rules.txt", user, user), 0);
    QCOMPARE(::chown("shared", folderOwner, folderOwner), 0);
    QCOMPARE(::chmod("shared", mode_t(folderMode)), 0);
    // lchown sets the owner of the link itself, not of its target.
    QCOMPARE(::lchown("shared/rules.txt", linkOwner, linkOwner), 0);
    const bool outcome = InChild(user, [followed] {
        QString error;
        const bool replaced = rules::SafeReplace("shared/rules.txt", "new", &error);
        // When the link is not followed, the save must fail with exactly this message.
        return replaced == followed
               && (followed || error == u"not following a link that another user placed in a shared folder"_s);
    });
    QVERIFY(outcome);
    QCOMPARE(ReadBytes("target/rules.txt"), followed ? "new"_ba : "secret"_ba);
    // The link itself is never rewritten.
    QCOMPARE(LinkTarget("shared/rules.txt"), "../target/rules.txt"_ba);
}

void TestSafeReplace::writeThatFailsKeepsTheOldFile_data()
{
    QTest::addColumn<Tree>("tree");
    QTest::newRow("a file with one name") << Tree{File("rules.txt", "old rules\n")};
    QTest::newRow("a file with a second name")
        << Tree{File("rules.txt", "old rules\n"), HardLink("other.txt", "rules.txt")};
}

// Files may grow to a few bytes only: the write stops part way, as on a
// full disk, and the signal that limit raises is ignored as the programs
// ignore it.
void TestSafeReplace::writeThatFailsKeepsTheOldFile()
{
    QFETCH(Tree, tree);
    QVERIFY(Plant(tree));
    const bool failedWell = InChild(::geteuid(), [] {
        // The default action for SIGXFSZ is set first, so that only IgnoreFileSizeSignal keeps the
        // signal from ending the child.
        std::signal(SIGXFSZ, SIG_DFL);
        rules::IgnoreFileSizeSignal();
        // With a 16-byte file-size limit, the 100-byte write stops part way with EFBIG, "File too
        // large".
        const rlimit limit{16, 16};
        QString error;
        return ::setrlimit(RLIMIT_FSIZE, &limit) == 0
               && !rules::SafeReplace("rules.txt", QByteArray(100, 'x'), &error)
               && error == u"File too large"_s;
    });
    QVERIFY(failedWell);
    // Every name of the file still reads the old text.
    for (const Entry &name : tree)
        QCOMPARE(ReadBytes(name.name), "old rules\n"_ba);
    QVERIFY(NoTemporaryFiles(tree));
}

// The save is killed in the middle of its write: the file-size limit's
// signal, which comes at that moment, ends it at once as kill -9 would.
void TestSafeReplace::killedSaveLeavesNoTemporaryFile()
{
    // O_TMPFILE makes a file with no name in the folder. Where the file system cannot do this, the
    // test is skipped.
    const int unnamed = ::open(".", O_TMPFILE | O_WRONLY, 0600);
    if (unnamed < 0)
        QSKIP("this file system makes no unnamed files: a killed save leaves its temporary file");
    ::close(unnamed);
    QVERIFY(WriteBytes("rules.txt", "old rules\n"));
    const pid_t child = ::fork();
    if (child == 0) {
        // SIGXFSZ, raised when the write passes the limit, is turned into SIGKILL, which cannot be
        // caught, so SafeReplace gets no chance to remove anything.
        std::signal(SIGXFSZ, [](int) { ::raise(SIGKILL); });
        // 4096 bytes are allowed and 1 MiB is written, so the limit is reached in the middle of
        // the write.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The result is not used, because the child should die inside the call; _exit runs no
        // teardown.
        rules::SafeReplace("rules.txt", QByteArray(1 << 20, 'x'));
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    // The child must have died by SIGKILL, which shows the kill came during the save.
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGKILL);
    QCOMPARE(ReadBytes("rules.txt"), "old rules\n"_ba);
    // Even with an empty tree, NoTemporaryFiles still searches the working folder.
    QVERIFY(NoTemporaryFiles({}));
}

// What a save killed on a file system without unnamed files leaves, or a
// save that is writing now: only the user's own temporary files that no
// save has written to for a while are removed.
void TestSafeReplace::staleTemporaryFilesGoAtTheNextSave_data()
{
    QTest::addColumn<Entry>("planted");
    QTest::addColumn<uint>("owner");
    QTest::addColumn<int>("minutesOld");
    QTest::addColumn<bool>("removed");

    const uint me = ::geteuid();
    // The temporary prefix followed by eight letters and digits. The rows below each change this
    // form in one way.
    const QByteArray name = ".pennant-aB3dE5g7";
    // An hour untouched makes the file stale, and it is removed; a file written a minute ago may
    // belong to a save in progress, and it stays.
    QTest::newRow("the user's, untouched for an hour") << File(name, "part") << me << 60 << true;
    QTest::newRow("the user's, written a minute ago") << File(name, "part") << me << 1 << false;
    // Only the user's own regular files go; another user's file, a folder, or a link with a
    // matching name stays.
    QTest::newRow("another user's") << File(name, "part") << uint(kNobody) << 60 << false;
    QTest::newRow("a folder") << Folder(name) << me << 60 << false;
    QTest::newRow("a link") << Link(name, "rules.txt") << me << 60 << false;
    QTest::newRow("a name one letter longer") << File(name + '8', "part") << me << 60 << false;
    QTest::newRow("a name with a sign no temporary name has")
        << File(".pennant-aB3dE5g-", "part") << me << 60 << false;
}

void TestSafeReplace::staleTemporaryFilesGoAtTheNextSave()
{
    QFETCH(Entry, planted);
    QFETCH(uint, owner);
    QFETCH(int, minutesOld);
    QFETCH(bool, removed);
    if (owner != ::geteuid())
        PENNANT_REQUIRE_ROOT();
    QVERIFY(Plant(planted));
    const char *name = planted.name.constData();
    // lchown, so that a link's own owner is set.
    QCOMPARE(::lchown(name, owner, owner), 0);
    // Both access and modification times are set minutesOld minutes back, and AT_SYMLINK_NOFOLLOW
    // sets those of a link itself.
    const timespec then{::time(nullptr) - minutesOld * 60, 0};
    const timespec times[] = {then, then};
    QCOMPARE(::utimensat(AT_FDCWD, name, times, AT_SYMLINK_NOFOLLOW), 0);
    QString error;
    // A save of rules.txt in the same folder is what removes the stale files.
    QVERIFY2(rules::SafeReplace("rules.txt", "new", &error), qPrintable(error));
    struct stat status;
    // lstat fails only when the planted name is gone, and that must match removed.
    QCOMPARE(::lstat(name, &status) != 0, removed);
    // The save itself succeeds in every row.
    QCOMPARE(ReadBytes("rules.txt"), "new"_ba);
}

QTEST_GUILESS_MAIN(TestSafeReplace)
#include "tst_rules_safe_replace.moc"
