/*
 * Opens a rules input on Windows: "-" is standard input. A directory is refused before QFile opens
 * the path, and so is an existing file that is not regular when only regular files are asked for.
 */
#include "rules/InputFile.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace rules {

QString OpenInput(const QByteArray &file, InputKind kind, QFile &in)
{
    if (file == "-")
        return in.open(stdin, QIODevice::ReadOnly) ? QString() : in.errorString();
    const QFileInfo info(QFile::decodeName(file));
    if (info.isDir())
        return u"is a directory"_s;
    if (kind == InputKind::RegularFile && info.exists() && !info.isFile())
        return u"not a regular file"_s;
    in.setFileName(info.filePath());
    return in.open(QIODevice::ReadOnly) ? QString() : in.errorString();
}

} // namespace rules
