/*
 * Opens a file named by the system's bytes with open(2), checks its kind with fstat on that same
 * descriptor, and only then hands the descriptor to QFile; also builds an absolute name from
 * getcwd's bytes.
 */
#include "io/InputFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace rules {

QString OpenNamedInput(const QByteArray &file, InputKind kind, QFile &in, InputFailure &cause)
{
    // Non-blocking, so that opening a FIFO to refuse it does not wait for a
    // writer.
    const bool regularOnly = kind == InputKind::RegularFile;
    const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC | (regularOnly ? O_NONBLOCK : 0));
    struct stat status;
    QString why;
    if (fd < 0 || ::fstat(fd, &status) != 0) {
        if (errno == ENOENT)
            cause = InputFailure::Missing;
        why = qt_error_string(errno);
    } else if (S_ISDIR(status.st_mode)) {
        cause = InputFailure::Folder;
        why = u"is a directory"_s;
    } else if (regularOnly && !S_ISREG(status.st_mode)) {
        cause = InputFailure::NotRegular;
        why = u"not a regular file"_s;
    } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0
               && in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        cause = InputFailure::None;
        return {};
    } else {
        why = in.errorString();
    }
    // Every path reaching here still owns fd; on success QFile took it with AutoCloseHandle and
    // the function already returned.
    if (fd >= 0)
        ::close(fd);
    return why;
}

QByteArray AbsoluteName(const QByteArray &file)
{
    if (file.startsWith('/'))
        return file;
    QByteArray folder(4096, Qt::Uninitialized);
    // getcwd fails with ERANGE while the buffer is too short, so it doubles from 4096; any other
    // failure returns the name unchanged.
    while (!::getcwd(folder.data(), size_t(folder.size()))) {
        if (errno != ERANGE)
            return file;
        folder.resize(folder.size() * 2);
    }
    folder.truncate(qsizetype(std::strlen(folder.constData())));
    // When the working folder is the root "/", no second slash is added.
    return (folder.endsWith('/') ? folder : folder + '/') + file;
}

} // namespace rules
