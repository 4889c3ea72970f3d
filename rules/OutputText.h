#pragma once

#include <QByteArray>
#include <QString>

namespace rules {

// Text as the programs write it to standard output and standard error: in
// the locale's encoding on Unix, and in UTF-8 on Windows, whose ANSI code
// page would turn every Chinese character into '?'.
inline QByteArray OutputBytes(const QString &text)
{
#ifdef Q_OS_WIN
    return text.toUtf8();
#else
    return text.toLocal8Bit();
#endif
}

} // namespace rules
