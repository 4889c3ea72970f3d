#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace ui {

// Opens a saved file in the platform's text viewer without a shell: Notepad
// on Windows, the desktop's default handler elsewhere.
void OpenTextViewer(const QString &path);

// The program Windows starts for a path and its arguments: Notepad, with the
// absolute path in the system's separators as one argument, whatever spaces
// or quotes it holds.
struct ViewerCommand
{
    QString program;
    QStringList arguments;
};
ViewerCommand NotepadCommand(const QString &path);

// Tests record the request instead of starting a viewer.
void SetTextViewerHook(std::function<void(const QString &)> hook);

} // namespace ui
