#include "res/Templates.h"

// The window rule form.
namespace res {
namespace {

constexpr ControlTemplate kControls[] = {
    {1254, ControlKind::Static, u"窗口", 9, 5, 48, 15, NoStyle},
    {-1, ControlKind::Static, u"父进程：", 9, 23, 33, 8, NoStyle},
    {1269, ControlKind::ComboBox, u"", 48, 22, 66, 30, kComboStyle},
    {1270, ControlKind::Edit, u"", 118, 21, 190, 14, kEditStyle},
    {1271, ControlKind::PushButton, u"添加 ↓", 417, 132, 50, 14, kButtonStyle},
    {-1, ControlKind::Static, u"类名：", 9, 49, 25, 8, NoStyle},
    {1259, ControlKind::Edit, u"", 33, 47, 135, 14, kEditStyle},
    {-1, ControlKind::Static, u"窗口名：", 183, 49, 33, 8, NoStyle},
    {1261, ControlKind::Edit, u"", 224, 47, 135, 14, kEditStyle},
    {-1, ControlKind::Static, u"样式：", 10, 73, 25, 8, NoStyle},
    {1262, ControlKind::Edit, u"", 34, 70, 135, 14, kEditStyle},
    {-1, ControlKind::Static, u"附加样式：", 184, 73, 41, 8, NoStyle},
    {1263, ControlKind::Edit, u"", 224, 70, 135, 14, kEditStyle},
    {-1, ControlKind::Static, u"宽度：", 10, 97, 25, 8, NoStyle},
    {1266, ControlKind::Edit, u"", 34, 95, 135, 14, kEditStyle},
    {-1, ControlKind::Static, u"高度：", 184, 97, 25, 8, NoStyle},
    {1267, ControlKind::Edit, u"", 225, 95, 135, 14, kEditStyle},
    {-1, ControlKind::Static, u"处理方式：", 9, 121, 41, 8, NoStyle},
    {1255, ControlKind::RadioButton, u"放行", 58, 121, 32, 10, Group | TabStop},
    {1256, ControlKind::RadioButton, u"关闭", 103, 121, 32, 10, TabStop},
    {1257, ControlKind::RadioButton, u"隐藏", 150, 121, 32, 10, TabStop},
    {1258, ControlKind::RadioButton, u"最小化", 196, 121, 40, 10, TabStop},
    {1260, ControlKind::RadioButton, u"结束线程", 58, 136, 48, 10, TabStop},
    {1264, ControlKind::RadioButton, u"结束进程", 121, 136, 48, 10, TabStop},
    {1265, ControlKind::RadioButton, u"挂起线程", 186, 136, 48, 10, TabStop},
    {1268, ControlKind::RadioButton, u"挂起进程", 251, 136, 48, 10, TabStop},
    {-1, ControlKind::Static, u"子进程级数：", 325, 23, 49, 8, NoStyle},
    {1272, ControlKind::Edit, u"", 377, 21, 53, 14, kEditStyle},
};

} // namespace

const DialogTemplate kDialog155 = {
    155, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
