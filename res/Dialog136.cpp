#include "res/Templates.h"
#include "formmodel/FormControls.h"

// The file rule form.
namespace res {
namespace {

namespace id = rules::control::file;

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::Static, u"父进程：", 9, 39, 33, 8, NoStyle},
    {id::ParentSelector, ControlKind::ComboBox, u"", 57, 38, 74, 30, kComboStyle},
    {id::Caption, ControlKind::Static, u"文件", 9, 4, 48, 15, NoStyle},
    {id::ParentValue, ControlKind::Edit, u"", 138, 37, 179, 14, kEditStyle},
    {-1, ControlKind::Static, u"子进程级数：", 334, 39, 49, 8, NoStyle},
    {id::Level, ControlKind::Edit, u"", 386, 37, 53, 14, kEditStyle},
    {-1, ControlKind::Static, u"目标文件：", 9, 58, 41, 8, NoStyle},
    {id::TargetFile, ControlKind::Edit, u"", 57, 56, 212, 14, kEditStyle},
    {-1, ControlKind::Static, u"处理方式：", 9, 77, 41, 8, NoStyle},
    {id::Deny, ControlKind::RadioButton, u"拦截", 57, 77, 32, 10, Group},
    {id::Allow, ControlKind::RadioButton, u"放行", 102, 77, 32, 10, NoStyle},
    {id::Report, ControlKind::RadioButton, u"报告", 147, 77, 32, 10, NoStyle},
    {id::SuspendCurrentThread, ControlKind::CheckBox, u"挂起当前线程", 58, 109, 64, 10, kCheckStyle},
    {id::SuspendCurrentProcess, ControlKind::CheckBox, u"挂起当前进程", 129, 109, 64, 10, kCheckStyle},
    {id::KillCurrentThread, ControlKind::CheckBox, u"杀掉当前线程", 200, 109, 64, 10, kCheckStyle},
    {id::KillCurrentProcess, ControlKind::CheckBox, u"杀掉当前进程", 273, 109, 64, 10, kCheckStyle},
    {id::Shutdown, ControlKind::CheckBox, u"关机", 58, 123, 32, 10, kCheckStyle},
    {id::Restart, ControlKind::CheckBox, u"重启", 131, 123, 32, 10, kCheckStyle},
    {id::Add, ControlKind::PushButton, u"添加 ↓", 413, 136, 50, 14, kButtonStyle},
    {id::ShutdownSeconds, ControlKind::Edit, u"", 91, 121, 37, 14, kEditStyle},
    {id::RestartSeconds, ControlKind::Edit, u"", 164, 121, 37, 14, kEditStyle},
    {id::Run, ControlKind::CheckBox, u"运行进程", 58, 138, 48, 10, kCheckStyle},
    {id::RunPath, ControlKind::Edit, u"", 110, 137, 158, 14, kEditStyle},
    {id::Backup, ControlKind::CheckBox, u"备份", 273, 138, 32, 10, kCheckStyle},
    {id::HideVerdict, ControlKind::RadioButton, u"文件隐藏", 192, 77, 48, 10, NoStyle},
    {id::ReadOnlyVerdict, ControlKind::RadioButton, u"文件只读", 254, 77, 48, 10, NoStyle},
    {id::DeleteVerdict, ControlKind::RadioButton, u"文件删除", 316, 77, 48, 10, NoStyle},
    {id::RedirectVerdict, ControlKind::RadioButton, u"重定向", 57, 93, 40, 10, NoStyle},
    {-1, ControlKind::Static, u"操作类型：", 9, 21, 41, 8, NoStyle},
    {id::CreateType, ControlKind::CheckBox, u"创建", 57, 20, 32, 10, kCheckStyle},
    {id::OpenType, ControlKind::CheckBox, u"打开", 96, 20, 32, 10, kCheckStyle},
    {id::ReadType, ControlKind::CheckBox, u"读取", 136, 20, 32, 10, kCheckStyle},
    {id::WriteType, ControlKind::CheckBox, u"写入", 177, 20, 32, 10, kCheckStyle},
    {id::DeleteType, ControlKind::CheckBox, u"删除", 217, 20, 32, 10, kCheckStyle},
    {id::QueryType, ControlKind::CheckBox, u"查询", 259, 20, 32, 10, kCheckStyle},
    {id::RedirectTarget, ControlKind::Edit, u"", 97, 91, 215, 14, kEditStyle},
    {-1, ControlKind::Static, u"(指定目录以\"\\\"结尾;或者指定C:\\1.txt)", 315, 94, 136, 8, NoStyle},
    {-1, ControlKind::Static, kSanitiseNote, 359, 52, 105, 27, NoStyle},
};

} // namespace

const DialogTemplate kDialog136 = {
    id::Template, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
