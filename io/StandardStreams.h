#pragma once

namespace rules {

// Standard input, output and error carry bytes as they are: on Windows the
// C runtime would otherwise turn every "\n" written into "\r\n" and end
// reading at a Ctrl+Z, which breaks byte-exact output and the language
// server's framing. Nothing to do elsewhere. Call first thing in main.
void UseBinaryStandardStreams();

} // namespace rules
