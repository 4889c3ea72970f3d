/*
 * Declares the About box as a fixed table: an icon and two lines of static text on the left, and a
 * default push button with id 1 at the lower right, in a 170 by 62 popup with caption and system
 * menu.
 */
#include "res/Templates.h"

// The About box.
namespace res {
namespace {

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::Icon, u"", 14, 14, 21, 20, NoStyle, 200},
    {-1, ControlKind::Static, u"Pennant，1.0 版", 42, 14, 114, 8, NoStyle},
    {-1, ControlKind::Static, u"Tessel 规则生成器", 42, 26, 114, 8, NoStyle},
    {1, ControlKind::DefPushButton, u"确定", 113, 41, 50, 14, Group | TabStop},
};

} // namespace

const DialogTemplate kDialog100 = {
    100, 170, 62, u"MS Shell Dlg", 9, u"关于 Pennant",
    Popup | Caption | SystemMenu | DialogFrame, kControls};

} // namespace res
