/*
 * Lays out the main window as a fixed control table. A tree view fills the left below a picture
 * strip 48 high across the top. A static area sits above a multiline edit box on the right, with
 * three push buttons in a row under the edit at y 331 and a second picture along the bottom.
 */
#include "res/Templates.h"

// The main window.
namespace res {
namespace {

constexpr ControlTemplate kControls[] = {
    {1000, ControlKind::TreeView, u"", 0, 48, 76, 299, Border | HScroll | TabStop},
    {1006, ControlKind::Picture, u"", 0, 345, 583, 17, NoStyle, 202},
    {1002, ControlKind::Edit, u"", 76, 195, 407, 135,
     Multiline | WantReturn | AutoHScroll | AutoVScroll | HScroll | VScroll | Border | TabStop},
    {1003, ControlKind::Static, u"", 76, 52, 406, 139, NoStyle},
    {1050, ControlKind::PushButton, u"整理规则", 308, 331, 50, 14, kButtonStyle},
    {1051, ControlKind::PushButton, u"保存", 432, 331, 50, 14, kButtonStyle},
    {1005, ControlKind::Picture, u"", 0, 0, 483, 48, NoStyle, 201},
    {1053, ControlKind::PushButton, u"复制", 369, 331, 50, 14, kButtonStyle},
};

} // namespace

const DialogTemplate kDialog102 = {
    102, 483, 362, u"MS Shell Dlg", 9, u"Tessel规则生成器1.0",
    Popup | Caption | SystemMenu | MinimiseBox | Visible, kControls};

} // namespace res
