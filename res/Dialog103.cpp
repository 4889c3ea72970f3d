/*
 * Describes the create-process rule form as a table of controls. Parent and target each get a
 * selector combo box with an edit box beside it, and a level edit sits at the top right. Three
 * radio buttons pick the verdict, and a grid of check boxes picks actions, some of them paired
 * with an edit for seconds or a path. Unlike the other rule forms in this document, its label and
 * caption text is written out literally here rather than taken from LabelBefore and CaptionOf.
 */
#include "res/Templates.h"
#include "formmodel/FormControls.h"

// The create-process rule form.
namespace res {
namespace {

namespace id = rules::control::createProcess;

// Table order is not screen order; placement comes only from x, y, width and height. Static labels
// all share id -1, so none can be told apart by id. Among the three radio buttons only Deny
// carries Group. ForceKill is a check box set into the verdict row, from 92 to 124, between Deny
// (ending at 89) and Allow at 136. Each seconds edit starts just right of its box: Shutdown 272 +
// 32 = 304 puts ShutdownSeconds at 305, and Restart 345 + 32 = 377 puts RestartSeconds at 378.
constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::Static, u"父进程：", 9, 23, 33, 8, NoStyle},
    {id::ParentSelector, ControlKind::ComboBox, u"", 48, 22, 69, 30, kComboStyle},
    {id::Caption, ControlKind::Static, u"创建进程", 9, 4, 48, 15, NoStyle},
    {id::ParentValue, ControlKind::Edit, u"", 122, 21, 186, 14, kEditStyle},
    {-1, ControlKind::Static, u"子进程级数：", 325, 23, 49, 8, NoStyle},
    {id::Level, ControlKind::Edit, u"", 377, 21, 53, 14, kEditStyle},
    {-1, ControlKind::Static, u"目标进程：", 9, 48, 41, 8, NoStyle},
    {id::TargetSelector, ControlKind::ComboBox, u"", 48, 47, 69, 30, kComboStyle},
    {id::TargetValue, ControlKind::Edit, u"", 122, 46, 186, 14, kEditStyle},
    {-1, ControlKind::Static, u"处理方式：", 9, 75, 41, 8, NoStyle},
    {id::Deny, ControlKind::RadioButton, u"拦截", 57, 75, 32, 10, Group},
    {id::Allow, ControlKind::RadioButton, u"放行", 136, 75, 32, 10, NoStyle},
    {id::Report, ControlKind::RadioButton, u"报告", 181, 75, 32, 10, NoStyle},
    {id::SuspendCurrentThread, ControlKind::CheckBox, u"挂起当前线程", 57, 95, 64, 10, kCheckStyle},
    {id::SuspendCurrentProcess, ControlKind::CheckBox, u"挂起当前进程", 128, 95, 64, 10, kCheckStyle},
    {id::KillCurrentThread, ControlKind::CheckBox, u"杀掉当前线程", 199, 95, 64, 10, kCheckStyle},
    {id::KillCurrentProcess, ControlKind::CheckBox, u"杀掉当前进程", 272, 95, 64, 10, kCheckStyle},
    {id::Shutdown, ControlKind::CheckBox, u"关机", 272, 115, 32, 10, kCheckStyle},
    {id::Restart, ControlKind::CheckBox, u"重启", 345, 115, 32, 10, kCheckStyle},
    {id::Add, ControlKind::PushButton, u"添加 ↓", 417, 132, 50, 14, kButtonStyle},
    {id::ShutdownSeconds, ControlKind::Edit, u"", 305, 113, 37, 14, kEditStyle},
    {id::RestartSeconds, ControlKind::Edit, u"", 378, 113, 37, 14, kEditStyle},
    {id::Run, ControlKind::CheckBox, u"运行进程", 57, 136, 48, 10, kCheckStyle},
    {id::RunPath, ControlKind::Edit, u"", 109, 135, 158, 14, kEditStyle},
    {id::ForceKill, ControlKind::CheckBox, u"强杀", 92, 75, 32, 10, kCheckStyle},
    {id::DriverExit, ControlKind::CheckBox, u"驱动退出", 345, 136, 48, 10, kCheckStyle},
    {id::Backup, ControlKind::CheckBox, u"备份", 272, 136, 32, 10, kCheckStyle},
    {id::KillTargetProcess, ControlKind::CheckBox, u"杀掉目标进程", 199, 115, 64, 10, kCheckStyle},
    {id::KillTargetThread, ControlKind::CheckBox, u"杀掉目标线程", 128, 115, 64, 10, kCheckStyle},
    {id::SuspendTargetProcess, ControlKind::CheckBox, u"挂起目标进程", 57, 115, 64, 10, kCheckStyle},
    {id::SuspendTargetThread, ControlKind::CheckBox, u"挂起目标线程", 345, 95, 64, 10, kCheckStyle},
    {-1, ControlKind::Static, kSanitiseNote, 327, 45, 105, 27, NoStyle},
};

} // namespace

// Style is spelled out as Child | ThinBorder where the other rule forms use kFormStyle; the 473 by
// 189 size matches theirs and the caption is empty.
const DialogTemplate kDialog103 = {
    id::Template, 473, 189, u"MS Shell Dlg", 8, u"", Child | ThinBorder, kControls};

} // namespace res
