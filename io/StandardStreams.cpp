/*
 * Prepares the process's standard streams and writes results: on Windows the three C streams are
 * put in binary mode, and elsewhere that call does nothing. An empty path means standard output to
 * both WriteOutput and OutputName, so a message names the place that was written.
 */
#include "io/StandardStreams.h"

#include <QFile>
#include <QtGlobal>

#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace rules {

void UseBinaryStandardStreams()
{
#ifdef Q_OS_WIN
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}

bool WriteOutput(const QByteArray &bytes, const QString &path)
{
    QFile file(path);
    const bool opened = path.isEmpty() ? file.open(stdout, QIODevice::WriteOnly)
                                       : file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // A short write or a failed flush gives false, even when some bytes already went out.
    return opened && file.write(bytes) == bytes.size() && file.flush();
}

QString OutputName(const QString &path)
{
    return path.isEmpty() ? QStringLiteral("standard output") : path;
}

} // namespace rules
