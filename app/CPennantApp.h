#pragma once

#include <QApplication>
#include <QByteArray>

#include <memory>

class CPennantDlg;

// The application: runs the main window until it closes.
class CPennantApp final : public QApplication
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CPennantApp)

public:
    CPennantApp(int &argc, char **argv);

    // Shows the main window, with the file named on the command line (as
    // the system's bytes) when there is one.
    int InitInstance(const QByteArray &commandLineFile = {});

    // Whether a window can be shown at all (a display, or a platform named
    // in the environment or on the command line); without one Qt would
    // abort.
    static bool HasDisplay(int argc, const char *const *argv);
    // Qt's own texts (the buffer's context menu, the file dialogs) in
    // Chinese, whatever the system's language; false when Qt's translation
    // is not installed.
    static bool InstallQtTranslation();
    // Keeps window's unsaved work for recovery when the program is ended
    // from outside: by SIGTERM, SIGHUP or SIGINT, or by the session manager
    // at logout. Holds for as long as the returned object lives.
    static std::unique_ptr<QObject> KeepWorkWhenEndedFromOutside(CPennantDlg &window);
    // How the program takes memory for large texts; set before the first
    // window, as the constructor does.
    static void KeepLargeBlocksForReuse();
};
