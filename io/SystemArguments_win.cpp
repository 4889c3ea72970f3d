#include "io/SystemArguments.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <shellapi.h>

namespace rules {
namespace {

// The process's arguments in UTF-16, or nothing when argv is not the
// ANSI rendering of them (a caller that made its own).
QStringList WideArguments(int argc, const char *const *argv)
{
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return {};
    QStringList arguments;
    for (int i = 0; i < count; ++i)
        arguments.append(QString::fromWCharArray(wide[i]));
    LocalFree(wide);
    if (count != argc)
        return {};
    for (int i = 0; i < argc; ++i) {
        if (arguments[i].toLocal8Bit() != QByteArray(argv[i]))
            return {};
    }
    return arguments;
}

} // namespace

SystemArguments ReadSystemArguments(int argc, const char *const *argv)
{
    SystemArguments arguments;
    arguments.text = WideArguments(argc, argv);
    if (arguments.text.isEmpty()) {
        for (int i = 0; i < argc; ++i)
            arguments.text.append(QString::fromLocal8Bit(argv[i]));
    }
    for (const QString &argument : arguments.text)
        arguments.bytes.append(argument.toUtf8());
    return arguments;
}

} // namespace rules
