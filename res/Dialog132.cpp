#include "res/Templates.h"

// The process-scan rule form.
namespace res {
namespace {

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::Static, u"父进程：", 9, 23, 33, 8, NoStyle},
    {1071, ControlKind::ComboBox, u"", 48, 22, 72, 30, kComboStyle},
    {1070, ControlKind::Static, u"查杀进程", 9, 4, 48, 15, NoStyle},
    {1072, ControlKind::Edit, u"", 124, 22, 181, 14, kEditStyle},
    {-1, ControlKind::Static, u"子进程级数：", 325, 23, 49, 8, NoStyle},
    {1075, ControlKind::Edit, u"", 377, 21, 53, 14, kEditStyle},
    {-1, ControlKind::Static, u"目标进程：", 9, 48, 41, 8, NoStyle},
    {1073, ControlKind::ComboBox, u"", 48, 47, 72, 30, kComboStyle},
    {1074, ControlKind::Edit, u"", 124, 46, 181, 14, kEditStyle},
    {-1, ControlKind::Static, u"检测间隔(秒):", 9, 71, 49, 8, NoStyle},
    {1076, ControlKind::Edit, u"", 64, 68, 71, 14, kEditStyle},
    {-1, ControlKind::Static, u"检测次数:", 149, 71, 36, 8, NoStyle},
    {1077, ControlKind::Edit, u"", 188, 68, 71, 14, kEditStyle},
    {1078, ControlKind::PushButton, u"添加 ↓", 417, 132, 50, 14, kButtonStyle},
};

} // namespace

const DialogTemplate kDialog132 = {
    132, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
