/*
 * Checks the named file's kind through QFileInfo on its text, then opens it by path with QFile;
 * the absolute name goes through the same text and back to bytes.
 */
#include "io/InputFile.h"
#include "io/SafeReplace.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace rules {

QString OpenNamedInput(const QByteArray &file, InputKind kind, QFile &in, InputFailure &cause)
{
    const QFileInfo info(rules::FileNameText(file));
    if (info.isDir()) {
        cause = InputFailure::Folder;
        return u"is a directory"_s;
    }
    // A missing file is still opened, so the open's own reason is returned, with cause left at
    // Missing.
    if (!info.exists()) {
        cause = InputFailure::Missing;
    } else if (kind == InputKind::RegularFile && !info.isFile()) {
        cause = InputFailure::NotRegular;
        return u"not a regular file"_s;
    }
    in.setFileName(info.filePath());
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    cause = InputFailure::None;
    return {};
}

QByteArray AbsoluteName(const QByteArray &file)
{
    return rules::FileNameBytes(QFileInfo(rules::FileNameText(file)).absoluteFilePath());
}

} // namespace rules
