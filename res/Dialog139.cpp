/*
 * Describes the HTTP and DNS rule form as a table of controls plus a dialog header, which
 * FindTemplate can return through kTemplates. Each row gives an id, a kind, a caption, a rectangle
 * in dialog units and a style, and the ui layer builds the form's windows from these rows. Label
 * texts come from rules::LabelBefore and captions from rules::CaptionOf, both keyed by the
 * template id and the control id. ValueLabel is the one label here with its own id and a literal
 * caption.
 */
#include "res/Templates.h"
#include "formmodel/FormLabels.h"

// The HTTP and DNS rule form.
namespace res {
namespace {

namespace id = rules::control::httpDns;

// Rows follow template order, not screen order; for example, Add sits in the middle of the table.
// Deny opens the radio group, and Allow and Report follow it without a Group style, so moving a
// row can change which buttons share that group. Each seconds edit starts one unit to the right of
// its check box: Shutdown spans x 57 to 89 and ShutdownSeconds begins at 90.
constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::ParentSelector), 9, 21, 33, 8, NoStyle},
    {id::ParentSelector, ControlKind::ComboBox, u"", 48, 20, 77, 30, kComboStyle},
    {id::Caption, ControlKind::Static, rules::CaptionOf(id::Template, id::Caption), 9, 4, 48, 15, NoStyle},
    {id::ParentValue, ControlKind::Edit, u"", 132, 19, 176, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Level), 325, 21, 49, 8, NoStyle},
    {id::Level, ControlKind::Edit, u"", 377, 19, 53, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Deny), 9, 75, 41, 8, NoStyle},
    {id::Deny, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Deny), 57, 75, 32, 10, Group},
    {id::Allow, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Allow), 99, 75, 32, 10, NoStyle},
    {id::Report, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Report), 144, 75, 32, 10, NoStyle},
    {id::SuspendCurrentThread, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::SuspendCurrentThread), 57, 95, 64, 10, kCheckStyle},
    {id::SuspendCurrentProcess, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::SuspendCurrentProcess), 128, 95, 64, 10, kCheckStyle},
    {id::KillCurrentThread, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::KillCurrentThread), 199, 95, 64, 10, kCheckStyle},
    {id::KillCurrentProcess, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::KillCurrentProcess), 272, 95, 64, 10, kCheckStyle},
    {id::Shutdown, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::Shutdown), 57, 115, 32, 10, kCheckStyle},
    {id::Restart, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::Restart), 130, 115, 32, 10, kCheckStyle},
    {id::Add, ControlKind::PushButton, u"添加 ↓", 417, 132, 50, 14, kButtonStyle},
    {id::ShutdownSeconds, ControlKind::Edit, u"", 90, 113, 37, 14, kEditStyle},
    {id::RestartSeconds, ControlKind::Edit, u"", 163, 113, 37, 14, kEditStyle},
    {id::Run, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::Run), 57, 136, 48, 10, kCheckStyle},
    {id::RunPath, ControlKind::Edit, u"", 109, 135, 158, 14, kEditStyle},
    {id::ValueLabel, ControlKind::Static, u"URL地址:", 9, 48, 32, 8, NoStyle},
    {id::Value, ControlKind::Edit, u"", 48, 46, 266, 14, kEditStyle},
    {-1, ControlKind::Static, kSanitiseNote, 331, 43, 105, 27, NoStyle},
};

} // namespace

// The form is 473 by 189 dialog units, so Add's right edge at 417 + 50 = 467 stays inside the
// width.
const DialogTemplate kDialog139 = {
    id::Template, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
