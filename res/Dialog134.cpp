#include "res/Templates.h"

// The library-module rule form.
namespace res {
namespace {

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::Static, u"父进程：", 9, 23, 33, 8, NoStyle},
    {1088, ControlKind::ComboBox, u"", 48, 22, 70, 30, kComboStyle},
    {1087, ControlKind::Static, u"动态库", 9, 4, 48, 15, NoStyle},
    {1089, ControlKind::Edit, u"", 128, 21, 180, 14, kEditStyle},
    {-1, ControlKind::Static, u"子进程级数：", 325, 23, 49, 8, NoStyle},
    {1092, ControlKind::Edit, u"", 377, 21, 53, 14, kEditStyle},
    {-1, ControlKind::Static, u"目标模块：", 9, 48, 41, 8, NoStyle},
    {1090, ControlKind::ComboBox, u"", 48, 47, 70, 30, kComboStyle},
    {1091, ControlKind::Edit, u"", 128, 46, 180, 14, kEditStyle},
    {-1, ControlKind::Static, u"处理方式：", 9, 75, 41, 8, NoStyle},
    {1093, ControlKind::RadioButton, u"拦截", 57, 75, 32, 10, Group},
    {1094, ControlKind::RadioButton, u"放行", 101, 75, 32, 10, NoStyle},
    {1095, ControlKind::RadioButton, u"报告", 146, 75, 32, 10, NoStyle},
    {1096, ControlKind::CheckBox, u"挂起当前线程", 57, 95, 64, 10, kCheckStyle},
    {1097, ControlKind::CheckBox, u"挂起当前进程", 130, 95, 64, 10, kCheckStyle},
    {1098, ControlKind::CheckBox, u"杀掉当前线程", 201, 95, 64, 10, kCheckStyle},
    {1099, ControlKind::CheckBox, u"杀掉当前进程", 274, 95, 64, 10, kCheckStyle},
    {1100, ControlKind::CheckBox, u"关机", 57, 115, 32, 10, kCheckStyle},
    {1102, ControlKind::CheckBox, u"重启", 130, 115, 32, 10, kCheckStyle},
    {1108, ControlKind::PushButton, u"添加 ↓", 417, 132, 50, 14, kButtonStyle},
    {1101, ControlKind::Edit, u"", 90, 113, 37, 14, kEditStyle},
    {1103, ControlKind::Edit, u"", 163, 113, 37, 14, kEditStyle},
    {1104, ControlKind::CheckBox, u"运行进程", 57, 136, 48, 10, kCheckStyle},
    {1105, ControlKind::Edit, u"", 109, 135, 158, 14, kEditStyle},
    {1107, ControlKind::CheckBox, u"驱动退出", 347, 136, 48, 10, kCheckStyle},
    {1106, ControlKind::CheckBox, u"备份", 274, 136, 32, 10, kCheckStyle},
    {-1, ControlKind::Static, kSanitiseNote, 327, 45, 105, 27, NoStyle},
};

} // namespace

const DialogTemplate kDialog134 = {
    134, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
