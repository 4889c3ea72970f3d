/*
 * Describes the remote-thread rule form as a control table and a dialog header that FindTemplate
 * finds through kTemplates. The ui layer reads each row's kind, its rectangle in dialog units and
 * its style to build the windows. Label and caption texts come from rules::LabelBefore and
 * rules::CaptionOf, looked up by template id and control id.
 */
#include "res/Templates.h"
#include "formmodel/FormLabels.h"

// The remote-thread rule form.
namespace res {
namespace {

namespace id = rules::control::remoteThread;

// The ProcessPath edit comes before its label in the table; position, not order, puts the label at
// x 9, left of the edit at x 52. Deny, Allow and Report form one radio group, because only Deny
// sets Group and the static label that follows Report starts the next group. The seconds edits sit
// just past their check boxes: Shutdown ends at 52 + 32 = 84 and ShutdownSeconds starts at 85.
constexpr ControlTemplate kControls[] = {
    {id::Caption, ControlKind::Static, rules::CaptionOf(id::Template, id::Caption), 9, 4, 48, 15, NoStyle},
    {id::Add, ControlKind::PushButton, u"添加 ↓", 417, 132, 50, 14, kButtonStyle},
    {id::ProcessPath, ControlKind::Edit, u"", 52, 48, 250, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::ParentSelector), 9, 23, 33, 8, NoStyle},
    {id::ParentSelector, ControlKind::ComboBox, u"", 52, 22, 71, 30, kComboStyle},
    {id::ParentValue, ControlKind::Edit, u"", 130, 21, 182, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Level), 329, 23, 49, 8, NoStyle},
    {id::Level, ControlKind::Edit, u"", 381, 21, 53, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Deny), 9, 75, 41, 8, NoStyle},
    {id::Deny, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Deny), 52, 75, 32, 10, Group},
    {id::Allow, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Allow), 94, 75, 32, 10, NoStyle},
    {id::Report, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Report), 139, 75, 32, 10, NoStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::ProcessPath), 9, 50, 41, 8, NoStyle},
    {id::SuspendCurrentThread, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::SuspendCurrentThread), 52, 95, 64, 10, kCheckStyle},
    {id::SuspendCurrentProcess, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::SuspendCurrentProcess), 123, 95, 64, 10, kCheckStyle},
    {id::KillCurrentThread, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::KillCurrentThread), 194, 95, 64, 10, kCheckStyle},
    {id::KillCurrentProcess, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::KillCurrentProcess), 267, 95, 64, 10, kCheckStyle},
    {id::Shutdown, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::Shutdown), 52, 115, 32, 10, kCheckStyle},
    {id::Restart, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::Restart), 125, 115, 32, 10, kCheckStyle},
    {id::ShutdownSeconds, ControlKind::Edit, u"", 85, 113, 37, 14, kEditStyle},
    {id::RestartSeconds, ControlKind::Edit, u"", 158, 113, 37, 14, kEditStyle},
    {id::Run, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::Run), 52, 136, 48, 10, kCheckStyle},
    {id::RunPath, ControlKind::Edit, u"", 104, 135, 158, 14, kEditStyle},
    {-1, ControlKind::Static, kSanitiseNote, 327, 45, 105, 27, NoStyle},
};

} // namespace

// The form is 473 by 189 dialog units, a child of the main window with a dialog frame.
const DialogTemplate kDialog150 = {
    id::Template, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
