#include "app/CPennantApp.h"

#include "app/CPennantDlg.h"
#include "rules/SafeReplace.h"
#include "rules/Version.h"

using namespace Qt::StringLiterals;

CPennantApp::CPennantApp(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(u"Pennant"_s);
    setApplicationVersion(QStringLiteral(PENNANT_VERSION));
    // Saving past a file-size limit says "保存失败!" like a full disk,
    // instead of the signal ending the program with the rules unsaved.
    rules::IgnoreFileSizeSignal();
}

int CPennantApp::InitInstance()
{
    CPennantDlg window;
    window.Create();
    window.show();
    return exec();
}

bool CPennantApp::HasDisplay()
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY")
           || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
#else
    return true;
#endif
}
