#pragma once

#include <functional>

namespace ui {

// Whether text put on the clipboard is still there once the program has
// ended. Windows and macOS keep it; on X11 it stays only when a clipboard
// manager runs to take it over at exit; on Wayland and the offscreen
// platform it goes with the program.
bool ClipboardOutlivesProgram();

// Tests say what the clipboard does instead of asking the platform.
void SetClipboardOutlivesHook(std::function<bool()> hook);

} // namespace ui
