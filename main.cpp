#include "app/CPennantApp.h"
#include "rules/CommandLine.h"

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

const QString kUsage = uR"(Usage: pennant [FILE]

Opens the Tessel rule editor, with FILE in it when one is named.

  FILE           a rule file to open
  -h, --help     show this text
  -v, --version  show the version

Qt's own options, such as -platform NAME or -style NAME, are accepted too.

Exit status: 0 once the window is closed, 1 without a graphical display,
2 for a usage error.
)"_s;

enum ExitStatus { kNoDisplay = 1 };

} // namespace

// Help and the version need no display, so they are answered before the
// application exists; the rest is read once Qt has taken its own options
// out of the command line.
int main(int argc, char **argv)
{
    rules::CommandLine commandLine(u"pennant"_s, kUsage);
    if (const auto status = commandLine.ParseHelpAndVersion(argc, argv))
        return *status;
    if (!CPennantApp::HasDisplay(argc, argv)) {
        std::fprintf(stderr,
                     "Pennant needs a graphical display, and none was found (DISPLAY and "
                     "WAYLAND_DISPLAY are not set).\n"
                     "To run it on a virtual display: xvfb-run -a %s\n",
                     argv[0]);
        return kNoDisplay;
    }
    CPennantApp app(argc, argv);
    if (const auto status = commandLine.Parse(argc, argv))
        return *status;
    if (commandLine.Operands().size() > 1)
        return commandLine.UsageError(u"more than one file given"_s);
    return app.InitInstance(commandLine.Operands().value(0));
}
