#include "res/Templates.h"

// The destroy-process rule form.
namespace res {
namespace {

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::Static, u"父进程：", 9, 23, 33, 8, NoStyle},
    {1028, ControlKind::ComboBox, u"", 48, 22, 71, 30, kComboStyle},
    {1049, ControlKind::Static, u"销毁进程", 9, 4, 48, 15, NoStyle},
    {1029, ControlKind::Edit, u"", 127, 21, 181, 14, kEditStyle},
    {-1, ControlKind::Static, u"子进程级数：", 325, 23, 49, 8, NoStyle},
    {1030, ControlKind::Edit, u"", 377, 21, 53, 14, kEditStyle},
    {-1, ControlKind::Static, u"目标进程：", 9, 48, 41, 8, NoStyle},
    {1031, ControlKind::ComboBox, u"", 48, 47, 71, 30, kComboStyle},
    {1032, ControlKind::Edit, u"", 126, 46, 182, 14, kEditStyle},
    {-1, ControlKind::Static, u"处理方式：", 9, 75, 41, 8, NoStyle},
    {1034, ControlKind::RadioButton, u"放行", 57, 75, 32, 10, Group},
    {1052, ControlKind::PushButton, u"添加 ↓", 417, 132, 50, 14, kButtonStyle},
    {1033, ControlKind::CheckBox, u"关机", 57, 95, 32, 10, kCheckStyle},
    {1035, ControlKind::CheckBox, u"重启", 130, 95, 32, 10, kCheckStyle},
    {1036, ControlKind::Edit, u"", 90, 93, 37, 14, kEditStyle},
    {1037, ControlKind::Edit, u"", 163, 93, 37, 14, kEditStyle},
    {1038, ControlKind::CheckBox, u"运行指定进程", 57, 118, 64, 10, kCheckStyle},
    {1039, ControlKind::Edit, u"", 122, 117, 189, 14, kEditStyle},
    {1040, ControlKind::CheckBox, u"重启进程", 218, 95, 48, 10, kCheckStyle},
    {1041, ControlKind::CheckBox, u"驱动退出", 277, 95, 48, 10, kCheckStyle},
    {1042, ControlKind::RadioButton, u"报告", 103, 75, 32, 10, NoStyle},
    {-1, ControlKind::Static, kSanitiseNote, 327, 45, 105, 27, NoStyle},
};

} // namespace

const DialogTemplate kDialog203 = {
    203, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
