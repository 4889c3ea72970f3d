#include "res/Templates.h"

// The file rule form.
namespace res {
namespace {

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::Static, u"父进程：", 9, 39, 33, 8, NoStyle},
    {1124, ControlKind::ComboBox, u"", 57, 38, 74, 30, kComboStyle},
    {1125, ControlKind::Static, u"文件", 9, 4, 48, 15, NoStyle},
    {1126, ControlKind::Edit, u"", 138, 37, 179, 14, kEditStyle},
    {-1, ControlKind::Static, u"子进程级数：", 334, 39, 49, 8, NoStyle},
    {1127, ControlKind::Edit, u"", 386, 37, 53, 14, kEditStyle},
    {-1, ControlKind::Static, u"目标文件：", 9, 58, 41, 8, NoStyle},
    {1128, ControlKind::Edit, u"", 57, 56, 212, 14, kEditStyle},
    {-1, ControlKind::Static, u"处理方式：", 9, 77, 41, 8, NoStyle},
    {1129, ControlKind::RadioButton, u"拦截", 57, 77, 32, 10, Group},
    {1130, ControlKind::RadioButton, u"放行", 102, 77, 32, 10, NoStyle},
    {1131, ControlKind::RadioButton, u"报告", 147, 77, 32, 10, NoStyle},
    {1132, ControlKind::CheckBox, u"挂起当前线程", 58, 109, 64, 10, kCheckStyle},
    {1133, ControlKind::CheckBox, u"挂起当前进程", 129, 109, 64, 10, kCheckStyle},
    {1134, ControlKind::CheckBox, u"杀掉当前线程", 200, 109, 64, 10, kCheckStyle},
    {1135, ControlKind::CheckBox, u"杀掉当前进程", 273, 109, 64, 10, kCheckStyle},
    {1136, ControlKind::CheckBox, u"关机", 58, 123, 32, 10, kCheckStyle},
    {1138, ControlKind::CheckBox, u"重启", 131, 123, 32, 10, kCheckStyle},
    {1143, ControlKind::PushButton, u"添加 ↓", 413, 136, 50, 14, kButtonStyle},
    {1137, ControlKind::Edit, u"", 91, 121, 37, 14, kEditStyle},
    {1139, ControlKind::Edit, u"", 164, 121, 37, 14, kEditStyle},
    {1140, ControlKind::CheckBox, u"运行进程", 58, 138, 48, 10, kCheckStyle},
    {1141, ControlKind::Edit, u"", 110, 137, 158, 14, kEditStyle},
    {1142, ControlKind::CheckBox, u"备份", 273, 138, 32, 10, kCheckStyle},
    {1031, ControlKind::RadioButton, u"文件隐藏", 192, 77, 48, 10, NoStyle},
    {1032, ControlKind::RadioButton, u"文件只读", 254, 77, 48, 10, NoStyle},
    {1033, ControlKind::RadioButton, u"文件删除", 316, 77, 48, 10, NoStyle},
    {1034, ControlKind::RadioButton, u"重定向", 57, 93, 40, 10, NoStyle},
    {-1, ControlKind::Static, u"操作类型：", 9, 21, 41, 8, NoStyle},
    {1279, ControlKind::CheckBox, u"创建", 57, 20, 32, 10, kCheckStyle},
    {1280, ControlKind::CheckBox, u"打开", 96, 20, 32, 10, kCheckStyle},
    {1281, ControlKind::CheckBox, u"读取", 136, 20, 32, 10, kCheckStyle},
    {1282, ControlKind::CheckBox, u"写入", 177, 20, 32, 10, kCheckStyle},
    {1283, ControlKind::CheckBox, u"删除", 217, 20, 32, 10, kCheckStyle},
    {1285, ControlKind::CheckBox, u"查询", 259, 20, 32, 10, kCheckStyle},
    {1145, ControlKind::Edit, u"", 97, 91, 215, 14, kEditStyle},
    {-1, ControlKind::Static, u"(指定目录以\"\\\"结尾;或者指定C:\\1.txt)", 315, 94, 136, 8, NoStyle},
    {-1, ControlKind::Static, kSanitiseNote, 359, 52, 105, 27, NoStyle},
};

} // namespace

const DialogTemplate kDialog136 = {
    136, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
