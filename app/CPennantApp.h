#pragma once

#include <QApplication>
#include <QByteArray>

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
    // How the program takes memory for large texts; set before the first
    // window, as the constructor does.
    static void KeepLargeBlocksForReuse();
};
