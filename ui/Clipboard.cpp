/*
 * Answers whether clipboard text survives program exit. A test hook, when set, answers first;
 * otherwise the platform name decides, and on X11 builds the X server is asked whether any window
 * owns the clipboard-manager selection. The hook lives in a function-local static that
 * SetClipboardOutlivesHook replaces.
 */
#include "ui/Clipboard.h"

#include <QGuiApplication>

#ifdef PENNANT_HAS_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

using namespace Qt::StringLiterals;

namespace ui {
namespace {

std::function<bool()> &Hook()
{
    static std::function<bool()> hook;
    return hook;
}

#ifdef PENNANT_HAS_XCB
// A clipboard manager owns the CLIPBOARD_MANAGER selection; Qt hands the
// clipboard over to it when the program ends.
bool X11ClipboardManagerRuns()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    static constexpr char kName[] = "CLIPBOARD_MANAGER";
    // Passing 1 as only_if_exists makes the server return XCB_ATOM_NONE instead of creating the
    // atom when no client has interned it, and the check below reads that as no manager.
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, std::strlen(kName), kName), nullptr);
    if (!atom)
        return false;
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}
#endif

} // namespace

bool ClipboardOutlivesProgram()
{
    // An empty std::function tests false, so setting an empty hook brings back the platform check.
    if (Hook())
        return Hook()();
    // The offscreen platform keeps its clipboard in the program.
    if (QGuiApplication::platformName() == u"offscreen"_s)
        return false;
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return true;
#elif defined(PENNANT_HAS_XCB)
    return QGuiApplication::platformName() == u"xcb"_s && X11ClipboardManagerRuns();
#else
    return false;
#endif
}

void SetClipboardOutlivesHook(std::function<bool()> hook)
{
    Hook() = std::move(hook);
}

} // namespace ui
