#pragma once

#include <QApplication>

// The application: runs the main window until it closes.
class CPennantApp final : public QApplication
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CPennantApp)

public:
    CPennantApp(int &argc, char **argv);

    int InitInstance();

    // Whether a window can be shown at all; without one Qt would abort.
    static bool HasDisplay();
};
