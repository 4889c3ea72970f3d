/*
 * Opens a rules input on Unix: "-" is standard input, and any other name is opened with open(2),
 * checked through fstat and then handed to the QFile. An empty string means the file is open;
 * otherwise the string says why it is not.
 */
#include "rules/InputFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace rules {

QString OpenInput(const QByteArray &file, InputKind kind, QFile &in)
{
    if (file == "-")
        return in.open(stdin, QIODevice::ReadOnly) ? QString() : in.errorString();
    // Non-blocking, so that opening a FIFO to refuse it does not wait for a
    // writer.
    const bool regularOnly = kind == InputKind::RegularFile;
    const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC | (regularOnly ? O_NONBLOCK : 0));
    struct stat status;
    QString why;
    if (fd < 0 || ::fstat(fd, &status) != 0)
        why = qt_error_string(errno);
    else if (S_ISDIR(status.st_mode))
        why = u"is a directory"_s;
    else if (regularOnly && !S_ISREG(status.st_mode))
        why = u"not a regular file"_s;
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0
             && in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return {};
    else
        why = in.errorString();
    // On any failure the descriptor is closed here; once the QFile has it, AutoCloseHandle leaves
    // closing it to the QFile.
    if (fd >= 0)
        ::close(fd);
    return why;
}

} // namespace rules
