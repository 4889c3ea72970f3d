#include "io/InputFile.h"
#include "io/SafeReplace.h"

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace rules {

namespace {

// Reads up to kMostInput bytes and one more, to tell a file that is just
// the limit from one that is over it.
bool ReadAll(QFile &in, QByteArray &bytes)
{
    qsizetype size = 0;
    bytes.resize(std::max(qsizetype(64 * 1024), bytes.capacity()));
    for (;;) {
        if (size == bytes.size() && size > kMostInput)
            return false;
        if (size == bytes.size()) {
            // Exactly this much: resize() alone would round 2 GiB and one
            // byte up to 4 GiB.
            const qsizetype grown = std::min(kMostInput + 1, size * 2);
            bytes.reserve(grown);
            bytes.resize(grown);
        }
        const qint64 read = in.read(bytes.data() + size, bytes.size() - size);
        if (read <= 0) {
            bytes.truncate(size);
            return read == 0;
        }
        size += qsizetype(read);
    }
}

} // namespace

QString OpenInput(const QByteArray &file, InputKind kind, QFile &in, InputFailure *failure)
{
    InputFailure ignored;
    InputFailure &cause = failure ? *failure : ignored;
    cause = InputFailure::Other;
    if (file != "-")
        return OpenNamedInput(file, kind, in, cause);
#ifdef Q_OS_WIN
    // Through the C runtime's descriptor, which reads the end of a pipe as
    // the end of input; Qt reads a FILE * there as an error.
    if (!in.open(_fileno(stdin), QIODevice::ReadOnly))
        return in.errorString();
#else
    if (!in.open(stdin, QIODevice::ReadOnly))
        return in.errorString();
#endif
    cause = InputFailure::None;
    return {};
}

QString ReadInput(const QByteArray &file, InputKind kind, QByteArray &bytes, InputFailure *failure,
                  qint64 mostBytes)
{
    QFile in;
    const QString why = OpenInput(file, kind, in, failure);
    if (!why.isEmpty())
        return why;
    // A file of known size is read in one go, with room for one byte more
    // to see that it did not grow.
    if (failure)
        *failure = InputFailure::Other;
    if (!in.isSequential() && in.size() > kMostInput)
        return u"larger than 2 GiB"_s;
    if (!in.isSequential() && in.size() > mostBytes) {
        if (failure)
            *failure = InputFailure::TooLarge;
        return u"larger than %1 bytes"_s.arg(mostBytes);
    }
    if (!in.isSequential())
        bytes.reserve(qsizetype(in.size()) + 1);
    if (ReadAll(in, bytes)) {
        if (failure)
            *failure = InputFailure::None;
        return {};
    }
    bytes.clear();
    return in.error() == QFileDevice::NoError ? u"larger than 2 GiB"_s : in.errorString();
}

QString InputName(const QByteArray &file)
{
    return file == "-" ? u"standard input"_s : rules::FileNameText(file);
}

} // namespace rules
