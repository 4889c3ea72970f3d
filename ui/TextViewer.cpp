#include "ui/TextViewer.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

std::function<void(const QString &)> &Hook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

} // namespace

void OpenTextViewer(const QString &path)
{
    if (Hook()) {
        Hook()(path);
        return;
    }
#ifdef Q_OS_WIN
    QProcess::startDetached(u"notepad.exe"_s, {path});
#else
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
#endif
}

void SetTextViewerHook(std::function<void(const QString &)> hook)
{
    Hook() = std::move(hook);
}

} // namespace ui
