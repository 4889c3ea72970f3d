#include "res/Templates.h"

// The HTTP and DNS rule form.
namespace res {
namespace {

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::Static, u"父进程：", 9, 21, 33, 8, NoStyle},
    {1194, ControlKind::ComboBox, u"", 48, 20, 77, 30, kComboStyle},
    {1191, ControlKind::Static, u"HTTP", 9, 4, 48, 15, NoStyle},
    {1195, ControlKind::Edit, u"", 132, 19, 176, 14, kEditStyle},
    {-1, ControlKind::Static, u"子进程级数：", 325, 21, 49, 8, NoStyle},
    {1196, ControlKind::Edit, u"", 377, 19, 53, 14, kEditStyle},
    {-1, ControlKind::Static, u"处理方式：", 9, 75, 41, 8, NoStyle},
    {1197, ControlKind::RadioButton, u"拦截", 57, 75, 32, 10, Group},
    {1198, ControlKind::RadioButton, u"放行", 99, 75, 32, 10, NoStyle},
    {1199, ControlKind::RadioButton, u"报告", 144, 75, 32, 10, NoStyle},
    {1200, ControlKind::CheckBox, u"挂起当前线程", 57, 95, 64, 10, kCheckStyle},
    {1201, ControlKind::CheckBox, u"挂起当前进程", 128, 95, 64, 10, kCheckStyle},
    {1202, ControlKind::CheckBox, u"杀掉当前线程", 199, 95, 64, 10, kCheckStyle},
    {1210, ControlKind::CheckBox, u"杀掉当前进程", 272, 95, 64, 10, kCheckStyle},
    {1204, ControlKind::CheckBox, u"关机", 57, 115, 32, 10, kCheckStyle},
    {1206, ControlKind::CheckBox, u"重启", 130, 115, 32, 10, kCheckStyle},
    {1211, ControlKind::PushButton, u"添加 ↓", 417, 132, 50, 14, kButtonStyle},
    {1205, ControlKind::Edit, u"", 90, 113, 37, 14, kEditStyle},
    {1207, ControlKind::Edit, u"", 163, 113, 37, 14, kEditStyle},
    {1208, ControlKind::CheckBox, u"运行进程", 57, 136, 48, 10, kCheckStyle},
    {1209, ControlKind::Edit, u"", 109, 135, 158, 14, kEditStyle},
    {1192, ControlKind::Static, u"URL地址:", 9, 48, 32, 8, NoStyle},
    {1193, ControlKind::Edit, u"", 48, 46, 266, 14, kEditStyle},
    {-1, ControlKind::Static, kSanitiseNote, 331, 43, 105, 27, NoStyle},
};

} // namespace

const DialogTemplate kDialog139 = {
    139, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
