#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace rules {

// A program's arguments as text, for the parser, and as the bytes that
// name files (see FileNameBytes). On Windows the arguments are read again
// from the command line as Windows keeps it, in UTF-16, when argv is this
// process's own: argv holds them in the ANSI code page, which loses every
// character outside it.
struct SystemArguments
{
    QStringList text;
    QList<QByteArray> bytes;
};

SystemArguments ReadSystemArguments(int argc, const char *const *argv);

} // namespace rules
