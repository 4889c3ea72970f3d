#pragma once

#include <QByteArray>
#include <QString>

namespace rules {

// Standard input, output and error carry bytes as they are: on Windows the
// C runtime would otherwise turn every "\n" written into "\r\n" and end
// reading at a Ctrl+Z, which breaks byte-exact output and the language
// server's framing. Nothing to do elsewhere. Call first thing in main.
void UseBinaryStandardStreams();

// Writes bytes to the file at path, made anew, or to standard output when
// path is empty; false when they could not all be written. OutputName names
// the place in a message.
bool WriteOutput(const QByteArray &bytes, const QString &path);
QString OutputName(const QString &path);

} // namespace rules
