// The main window's Windows-only parts. They live apart from CPennantDlg.cpp
// so that <windows.h> and its macros (MessageBox, min, max …) never meet the
// portable code.
#include "app/CPennantDlg.h"

#include "res/Strings.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

// The system-menu command of the About entry.
constexpr unsigned kAboutCommand = 16;

} // namespace

void CPennantDlg::AddAboutToSystemMenu()
{
    HMENU menu = ::GetSystemMenu(reinterpret_cast<HWND>(winId()), FALSE);
    if (menu) {
        ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(menu, MF_STRING, kAboutCommand,
                      reinterpret_cast<LPCWSTR>(res::AboutMenuEntry.utf16()));
    }
}

bool CPennantDlg::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    const MSG *msg = static_cast<const MSG *>(message);
    if (msg->message == WM_SYSCOMMAND && (msg->wParam & 0xFFF0) == kAboutCommand) {
        OnAbout();
        *result = 0;
        return true;
    }
    return CDialog::nativeEvent(eventType, message, result);
}
