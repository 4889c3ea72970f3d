#include "res/Templates.h"

// The callback-check rule form.
namespace res {
namespace {

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::Static, u"驱动特征：", 9, 23, 41, 8, NoStyle},
    {1213, ControlKind::ComboBox, u"", 62, 22, 74, 30, kComboStyle},
    {1225, ControlKind::Static, u"回调检测", 9, 4, 48, 15, NoStyle},
    {1214, ControlKind::Edit, u"", 143, 22, 212, 14, kEditStyle},
    {-1, ControlKind::Static, u"检测间隔(秒):", 9, 70, 49, 8, NoStyle},
    {1220, ControlKind::Edit, u"", 64, 67, 71, 14, kEditStyle},
    {-1, ControlKind::Static, u"检测次数:", 149, 70, 36, 8, NoStyle},
    {1221, ControlKind::Edit, u"", 188, 67, 71, 14, kEditStyle},
    {1224, ControlKind::PushButton, u"添加 ↓", 417, 132, 50, 14, kButtonStyle},
    {-1, ControlKind::Static, u"回调类型：", 9, 47, 41, 8, NoStyle},
    {1215, ControlKind::CheckBox, u"进程", 64, 47, 32, 10, kCheckStyle},
    {1216, ControlKind::CheckBox, u"线程", 134, 47, 32, 10, kCheckStyle},
    {1217, ControlKind::CheckBox, u"映像", 206, 47, 32, 10, kCheckStyle},
    {1218, ControlKind::CheckBox, u"注册表", 278, 47, 40, 10, kCheckStyle},
    {1219, ControlKind::CheckBox, u"文件", 352, 47, 32, 10, kCheckStyle},
    {-1, ControlKind::Static, u"处理方式：", 9, 92, 41, 8, NoStyle},
    {1222, ControlKind::RadioButton, u"移除", 64, 92, 32, 10, Group},
    {1223, ControlKind::RadioButton, u"移除并杀掉线程", 109, 92, 72, 10, NoStyle},
};

} // namespace

const DialogTemplate kDialog140 = {
    140, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
