/*
 * Describes the library-module rule form, with ids from rules::control::mod. Parent and module
 * selectors have value edits, with a level edit beside them and three verdict radio buttons below.
 * Rows of action check boxes cover the current thread and process, shutdown and restart with
 * seconds edits, running a program with its path, driver exit and backup. Every label and caption
 * comes from LabelBefore or CaptionOf, and the kSanitiseNote static sits at the right.
 */
#include "res/Templates.h"
#include "formmodel/FormLabels.h"

// The library-module rule form.
namespace res {
namespace {

namespace id = rules::control::mod;

// The module selector and value take the row that the target uses on the process forms, at y 47
// and 46. Each seconds edit starts one unit right of its check box: Shutdown spans 57 to 89 and
// ShutdownSeconds starts at 90, while Restart spans 130 to 162 and RestartSeconds starts at 163.
// The four current-thread and current-process boxes on y 95 sit at 57, 130, 201 and 274.
constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::ParentSelector), 9, 23, 33, 8, NoStyle},
    {id::ParentSelector, ControlKind::ComboBox, u"", 48, 22, 70, 30, kComboStyle},
    {id::Caption, ControlKind::Static, rules::CaptionOf(id::Template, id::Caption), 9, 4, 48, 15, NoStyle},
    {id::ParentValue, ControlKind::Edit, u"", 128, 21, 180, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Level), 325, 23, 49, 8, NoStyle},
    {id::Level, ControlKind::Edit, u"", 377, 21, 53, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::ModuleSelector), 9, 48, 41, 8, NoStyle},
    {id::ModuleSelector, ControlKind::ComboBox, u"", 48, 47, 70, 30, kComboStyle},
    {id::ModuleValue, ControlKind::Edit, u"", 128, 46, 180, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Deny), 9, 75, 41, 8, NoStyle},
    {id::Deny, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Deny), 57, 75, 32, 10, Group},
    {id::Allow, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Allow), 101, 75, 32, 10, NoStyle},
    {id::Report, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Report), 146, 75, 32, 10, NoStyle},
    {id::SuspendCurrentThread, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::SuspendCurrentThread), 57, 95, 64, 10, kCheckStyle},
    {id::SuspendCurrentProcess, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::SuspendCurrentProcess), 130, 95, 64, 10, kCheckStyle},
    {id::KillCurrentThread, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::KillCurrentThread), 201, 95, 64, 10, kCheckStyle},
    {id::KillCurrentProcess, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::KillCurrentProcess), 274, 95, 64, 10, kCheckStyle},
    {id::Shutdown, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::Shutdown), 57, 115, 32, 10, kCheckStyle},
    {id::Restart, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::Restart), 130, 115, 32, 10, kCheckStyle},
    {id::Add, ControlKind::PushButton, u"添加 ↓", 417, 132, 50, 14, kButtonStyle},
    {id::ShutdownSeconds, ControlKind::Edit, u"", 90, 113, 37, 14, kEditStyle},
    {id::RestartSeconds, ControlKind::Edit, u"", 163, 113, 37, 14, kEditStyle},
    {id::Run, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::Run), 57, 136, 48, 10, kCheckStyle},
    {id::RunPath, ControlKind::Edit, u"", 109, 135, 158, 14, kEditStyle},
    {id::DriverExit, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::DriverExit), 347, 136, 48, 10, kCheckStyle},
    {id::Backup, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::Backup), 274, 136, 32, 10, kCheckStyle},
    {-1, ControlKind::Static, kSanitiseNote, 327, 45, 105, 27, NoStyle},
};

} // namespace

// Same 473 by 189 size, font entry and kFormStyle as the other table-driven rule forms.
const DialogTemplate kDialog134 = {
    id::Template, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
