/*
 * Describes the driver rule form: one driver selector with its value edit, three verdict radio
 * buttons, shutdown and restart boxes with seconds edits, run with a path, driver exit, backup and
 * the kSanitiseNote static. With no parent or level row, the verdict row moves up to y 50 and the
 * action rows follow it.
 */
#include "res/Templates.h"
#include "formmodel/FormLabels.h"

// The driver rule form.
namespace res {
namespace {

namespace id = rules::control::sys;

// The action rows keep the library-module form's x positions (57, 130, 274, 347) but move up by
// 43, from y 115 and 136 to 72 and 93. The caption sits at y 5 rather than 4. The note keeps the
// module form's place at 327, 45, to the right of the driver value edit, which ends at 124 + 184 =
// 308.
constexpr ControlTemplate kControls[] = {
    {id::Caption, ControlKind::Static, rules::CaptionOf(id::Template, id::Caption), 9, 5, 48, 15, NoStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::DriverSelector), 9, 23, 41, 8, NoStyle},
    {id::DriverSelector, ControlKind::ComboBox, u"", 48, 22, 67, 30, kComboStyle},
    {id::DriverValue, ControlKind::Edit, u"", 124, 21, 184, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Deny), 9, 50, 41, 8, NoStyle},
    {id::Deny, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Deny), 57, 50, 32, 10, Group},
    {id::Allow, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Allow), 101, 50, 32, 10, NoStyle},
    {id::Report, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Report), 146, 50, 32, 10, NoStyle},
    {id::Shutdown, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::Shutdown), 57, 72, 32, 10, kCheckStyle},
    {id::Restart, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::Restart), 130, 72, 32, 10, kCheckStyle},
    {id::Add, ControlKind::PushButton, u"添加 ↓", 417, 132, 50, 14, kButtonStyle},
    {id::ShutdownSeconds, ControlKind::Edit, u"", 90, 70, 37, 14, kEditStyle},
    {id::RestartSeconds, ControlKind::Edit, u"", 163, 70, 37, 14, kEditStyle},
    {id::Run, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::Run), 57, 93, 48, 10, kCheckStyle},
    {id::RunPath, ControlKind::Edit, u"", 109, 92, 158, 14, kEditStyle},
    {id::DriverExit, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::DriverExit), 347, 93, 48, 10, kCheckStyle},
    {id::Backup, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::Backup), 274, 93, 32, 10, kCheckStyle},
    {-1, ControlKind::Static, kSanitiseNote, 327, 45, 105, 27, NoStyle},
};

} // namespace

const DialogTemplate kDialog135 = {
    id::Template, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
