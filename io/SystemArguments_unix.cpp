/*
 * Keeps each argv entry twice, in order: as its raw bytes and as text decoded from the local 8-bit
 * encoding.
 */
#include "io/SystemArguments.h"

namespace rules {

SystemArguments ReadSystemArguments(int argc, const char *const *argv)
{
    SystemArguments arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.bytes.append(QByteArray(argv[i]));
        arguments.text.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

} // namespace rules
