#include "res/Templates.h"
#include "formmodel/FormControls.h"

// The registry rule form.
namespace res {
namespace {

namespace id = rules::control::reg;

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::Static, u"父进程：", 9, 39, 33, 8, NoStyle},
    {id::ParentSelector, ControlKind::ComboBox, u"", 64, 38, 75, 30, kComboStyle},
    {id::Caption, ControlKind::Static, u"注册表", 9, 4, 48, 15, NoStyle},
    {id::ParentValue, ControlKind::Edit, u"", 150, 37, 174, 14, kEditStyle},
    {-1, ControlKind::Static, u"子进程级数：", 341, 39, 49, 8, NoStyle},
    {id::Level, ControlKind::Edit, u"", 393, 37, 53, 14, kEditStyle},
    {-1, ControlKind::Static, u"目标注册表：", 9, 58, 49, 8, NoStyle},
    {id::RegistryPath, ControlKind::Edit, u"", 64, 56, 212, 14, kEditStyle},
    {-1, ControlKind::Static, u"处理方式：", 9, 77, 41, 8, NoStyle},
    {id::Deny, ControlKind::RadioButton, u"拦截", 64, 77, 32, 10, Group},
    {id::Allow, ControlKind::RadioButton, u"放行", 106, 77, 32, 10, NoStyle},
    {id::Report, ControlKind::RadioButton, u"报告", 151, 77, 32, 10, NoStyle},
    {id::SuspendCurrentThread, ControlKind::CheckBox, u"挂起当前线程", 64, 97, 64, 10, kCheckStyle},
    {id::SuspendCurrentProcess, ControlKind::CheckBox, u"挂起当前进程", 135, 97, 64, 10, kCheckStyle},
    {id::KillCurrentThread, ControlKind::CheckBox, u"杀掉当前线程", 206, 97, 64, 10, kCheckStyle},
    {id::KillCurrentProcess, ControlKind::CheckBox, u"杀掉当前进程", 279, 97, 64, 10, kCheckStyle},
    {id::Shutdown, ControlKind::CheckBox, u"关机", 64, 117, 32, 10, kCheckStyle},
    {id::Restart, ControlKind::CheckBox, u"重启", 137, 117, 32, 10, kCheckStyle},
    {id::Add, ControlKind::PushButton, u"添加 ↓", 417, 134, 50, 14, kButtonStyle},
    {id::ShutdownSeconds, ControlKind::Edit, u"", 97, 115, 37, 14, kEditStyle},
    {id::RestartSeconds, ControlKind::Edit, u"", 170, 115, 37, 14, kEditStyle},
    {id::Run, ControlKind::CheckBox, u"运行进程", 64, 138, 48, 10, kCheckStyle},
    {id::RunPath, ControlKind::Edit, u"", 116, 137, 158, 14, kEditStyle},
    {-1, ControlKind::Static, u"操作类型：", 9, 21, 41, 8, NoStyle},
    {id::NewType, ControlKind::CheckBox, u"新建", 64, 20, 32, 10, kCheckStyle},
    {id::OpenType, ControlKind::CheckBox, u"打开", 103, 20, 32, 10, kCheckStyle},
    {id::SetType, ControlKind::CheckBox, u"设置", 143, 20, 32, 10, kCheckStyle},
    {id::ReadType, ControlKind::CheckBox, u"读取", 184, 20, 32, 10, kCheckStyle},
    {-1, ControlKind::Static, kSanitiseNote, 340, 58, 105, 27, NoStyle},
};

} // namespace

const DialogTemplate kDialog137 = {
    id::Template, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
