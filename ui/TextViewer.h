#pragma once

#include <QString>

#include <functional>

namespace ui {

// Opens a saved file in the platform's text viewer without a shell: Notepad
// on Windows, the desktop's default handler elsewhere.
void OpenTextViewer(const QString &path);

// Tests record the request instead of starting a viewer.
void SetTextViewerHook(std::function<void(const QString &)> hook);

} // namespace ui
