#include "app/CPennantApp.h"
#include "io/CommandLine.h"
#include "io/StandardStreams.h"

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

const QString kUsage = uR"(Usage: pennant [FILE]

Opens the Tessel rule editor, with FILE in it when one is named.

  FILE           a rule file to open; one that does not exist yet is
                 created by the first save
  -h, --help     show this text
  -v, --version  show the version

Qt's own options, such as -platform NAME or -style NAME, are accepted too.

Exit status: 0 once the window is closed, 1 without a graphical display,
2 for a usage error.
)"_s;

enum ExitStatus { kNoDisplay = 1 };

// The options Qt takes out of the command line itself (QGuiApplication,
// QApplication, the X11 platform), so that their values are never taken for
// files and usage errors are found before a display is needed.
const char *const kQtOptionsWithValue[] = {
    "display", "geometry", "icon", "name", "platform", "platformpluginpath", "platformtheme", "plugin",
    "qmljsdebugger", "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "style", "stylesheet",
    "title", "visual",
};
const char *const kQtFlags[] = {"dograb", "nograb", "qdebug", "qdevel", "reverse", "sync", "testability",
                                "widgetcount"};

void AddQtOptions(rules::CommandLine &commandLine)
{
    for (const char *name : kQtOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), u"VALUE"_s);
        commandLine.AddOption(option);
    }
    for (const char *name : kQtFlags)
        commandLine.AddOption(QCommandLineOption(QString::fromLatin1(name)));
}

} // namespace

// Help, the version and usage errors need no display, so they are answered
// before the application exists.
int main(int argc, char **argv)
{
    rules::UseBinaryStandardStreams();
    rules::CommandLine commandLine(u"pennant"_s, kUsage);
    if (const auto status = commandLine.ParseHelpAndVersion(argc, argv))
        return *status;
    AddQtOptions(commandLine);
    if (const auto status = commandLine.Parse(argc, argv))
        return *status;
    if (commandLine.Operands().size() > 1)
        return commandLine.UsageError(u"more than one file given"_s);
    if (!CPennantApp::HasDisplay(argc, argv)) {
        std::fprintf(stderr,
                     "Pennant needs a graphical display, and none was found (DISPLAY and "
                     "WAYLAND_DISPLAY are not set).\n"
                     "To run it on a virtual display: xvfb-run -a %s\n",
                     argv[0]);
        return kNoDisplay;
    }
    CPennantApp app(argc, argv);
    return app.InitInstance(commandLine.Operands().value(0));
}
