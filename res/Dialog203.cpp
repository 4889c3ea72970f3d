#include "res/Templates.h"
#include "formmodel/FormControls.h"

// The destroy-process rule form.
namespace res {
namespace {

namespace id = rules::control::destroyProcess;

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::Static, u"父进程：", 9, 23, 33, 8, NoStyle},
    {id::ParentSelector, ControlKind::ComboBox, u"", 48, 22, 71, 30, kComboStyle},
    {id::Caption, ControlKind::Static, u"销毁进程", 9, 4, 48, 15, NoStyle},
    {id::ParentValue, ControlKind::Edit, u"", 127, 21, 181, 14, kEditStyle},
    {-1, ControlKind::Static, u"子进程级数：", 325, 23, 49, 8, NoStyle},
    {id::Level, ControlKind::Edit, u"", 377, 21, 53, 14, kEditStyle},
    {-1, ControlKind::Static, u"目标进程：", 9, 48, 41, 8, NoStyle},
    {id::TargetSelector, ControlKind::ComboBox, u"", 48, 47, 71, 30, kComboStyle},
    {id::TargetValue, ControlKind::Edit, u"", 126, 46, 182, 14, kEditStyle},
    {-1, ControlKind::Static, u"处理方式：", 9, 75, 41, 8, NoStyle},
    {id::Allow, ControlKind::RadioButton, u"放行", 57, 75, 32, 10, Group},
    {id::Add, ControlKind::PushButton, u"添加 ↓", 417, 132, 50, 14, kButtonStyle},
    {id::Shutdown, ControlKind::CheckBox, u"关机", 57, 95, 32, 10, kCheckStyle},
    {id::Restart, ControlKind::CheckBox, u"重启", 130, 95, 32, 10, kCheckStyle},
    {id::ShutdownSeconds, ControlKind::Edit, u"", 90, 93, 37, 14, kEditStyle},
    {id::RestartSeconds, ControlKind::Edit, u"", 163, 93, 37, 14, kEditStyle},
    {id::Run, ControlKind::CheckBox, u"运行指定进程", 57, 118, 64, 10, kCheckStyle},
    {id::RunPath, ControlKind::Edit, u"", 122, 117, 189, 14, kEditStyle},
    {id::RerunProcess, ControlKind::CheckBox, u"重启进程", 218, 95, 48, 10, kCheckStyle},
    {id::DriverExit, ControlKind::CheckBox, u"驱动退出", 277, 95, 48, 10, kCheckStyle},
    {id::Report, ControlKind::RadioButton, u"报告", 103, 75, 32, 10, NoStyle},
    {-1, ControlKind::Static, kSanitiseNote, 327, 45, 105, 27, NoStyle},
};

} // namespace

const DialogTemplate kDialog203 = {
    id::Template, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
