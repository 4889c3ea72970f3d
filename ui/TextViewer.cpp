/*
 * Opens a file for viewing through a test hook if one is set, else by starting Notepad on Windows
 * or handing a file URL to the desktop elsewhere.
 */
#include "ui/TextViewer.h"

#include <QDesktopServices>
#include <QDir>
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

ViewerCommand NotepadCommand(const QString &path)
{
    return {u"notepad.exe"_s, {QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())}};
}

void OpenTextViewer(const QString &path)
{
    if (Hook()) {
        Hook()(path);
        return;
    }
#ifdef Q_OS_WIN
    const ViewerCommand notepad = NotepadCommand(path);
    // Started detached, so this call does not wait for the viewer.
    QProcess::startDetached(notepad.program, notepad.arguments);
#else
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
#endif
}

void SetTextViewerHook(std::function<void(const QString &)> hook)
{
    Hook() = std::move(hook);
}

} // namespace ui
