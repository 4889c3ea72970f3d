// pennant-render OUTDIR: writes main-window.png and one picture of the
// window per navigation item into OUTDIR. Run it with QT_QPA_PLATFORM=offscreen.
#include "app/CAboutDlg.h"
#include "app/CPennantDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QToolButton>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

bool Save(QWidget *window, const QDir &dir, const QString &name)
{
    QApplication::processEvents();
    const QString path = dir.filePath(name + u".png"_s);
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "pennant-render: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

QList<QAbstractButton *> Named(QWidget *window, const QString &prefix)
{
    QList<QAbstractButton *> buttons;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (button->objectName().startsWith(prefix))
            buttons.append(button);
    }
    return buttons;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: pennant-render OUTDIR\n", stderr);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    CPennantDlg window;
    window.Create();
    window.show();
    bool ok = Save(&window, dir, u"main-window"_s);
    for (QAbstractButton *folder : Named(&window, u"folder:"_s)) {
        folder->click();
        for (QAbstractButton *item : Named(&window, u"item:"_s)) {
            item->click();
            ok = Save(&window, dir, u"form-"_s + item->text()) && ok;
        }
    }
    CAboutDlg about;
    about.Create(&window);
    about.show();
    ok = Save(&about, dir, u"about-box"_s) && ok;
    return ok ? 0 : 1;
}
