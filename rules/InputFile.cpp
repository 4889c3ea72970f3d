#include "rules/InputFile.h"

#include <algorithm>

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

QString ReadInput(const QByteArray &file, InputKind kind, QByteArray &bytes)
{
    QFile in;
    const QString why = OpenInput(file, kind, in);
    if (!why.isEmpty())
        return why;
    // A file of known size is read in one go, with room for one byte more
    // to see that it did not grow.
    if (!in.isSequential() && in.size() > kMostInput)
        return u"larger than 2 GiB"_s;
    if (!in.isSequential())
        bytes.reserve(qsizetype(in.size()) + 1);
    if (ReadAll(in, bytes))
        return {};
    bytes.clear();
    return in.error() == QFileDevice::NoError ? u"larger than 2 GiB"_s : in.errorString();
}

QString InputName(const QByteArray &file)
{
    return file == "-" ? u"standard input"_s : QFile::decodeName(file);
}

} // namespace rules
