#include "res/Templates.h"

// The start-process rule form.
namespace res {
namespace {

constexpr ControlTemplate kControls[] = {
    {1079, ControlKind::Static, u"启动进程", 9, 4, 48, 15, NoStyle},
    {-1, ControlKind::Static, u"目标进程：", 9, 23, 41, 8, NoStyle},
    {1081, ControlKind::Edit, u"", 51, 21, 212, 14, kEditStyle},
    {-1, ControlKind::Static, u"启动时间：", 9, 66, 41, 8, NoStyle},
    {1082, ControlKind::Edit, u"", 51, 64, 53, 14, kEditStyle},
    {-1, ControlKind::Static, u"启动概率：", 168, 66, 41, 8, NoStyle},
    {1083, ControlKind::Edit, u"", 209, 64, 53, 14, kEditStyle},
    {1084, ControlKind::PushButton, u"添加 ↓", 417, 132, 50, 14, kButtonStyle},
    {1085, ControlKind::Static, u"格式为:xx:xx-xx:xx，留空为任意时间", 51, 46, 132, 8, NoStyle},
    {1086, ControlKind::Static, u"值为0到100，留空概率为100", 209, 46, 101, 8, NoStyle},
};

} // namespace

const DialogTemplate kDialog133 = {
    133, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
