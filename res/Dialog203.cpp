/*
 * Describes the destroy-process rule form as a control table and a dialog header that FindTemplate
 * returns through kTemplates. It has two selector pairs, each a combo box followed by its value
 * edit: one for the parent and one for the target. Label texts come from rules::LabelBefore and
 * captions from rules::CaptionOf.
 */
#include "res/Templates.h"
#include "formmodel/FormLabels.h"

// The destroy-process rule form.
namespace res {
namespace {

namespace id = rules::control::destroyProcess;

// Report sits near the end of the table yet shares Allow's radio group, because Allow sets Group
// and no row between them sets Group or is static text. Shutdown and Restart sit on row y 95, with
// their seconds edits at y 93, one unit past each box (57 + 32 = 89, with the edit at 90).
constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::ParentSelector), 9, 23, 33, 8, NoStyle},
    {id::ParentSelector, ControlKind::ComboBox, u"", 48, 22, 71, 30, kComboStyle},
    {id::Caption, ControlKind::Static, rules::CaptionOf(id::Template, id::Caption), 9, 4, 48, 15, NoStyle},
    {id::ParentValue, ControlKind::Edit, u"", 127, 21, 181, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Level), 325, 23, 49, 8, NoStyle},
    {id::Level, ControlKind::Edit, u"", 377, 21, 53, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::TargetSelector), 9, 48, 41, 8, NoStyle},
    {id::TargetSelector, ControlKind::ComboBox, u"", 48, 47, 71, 30, kComboStyle},
    {id::TargetValue, ControlKind::Edit, u"", 126, 46, 182, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Allow), 9, 75, 41, 8, NoStyle},
    {id::Allow, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Allow), 57, 75, 32, 10, Group},
    {id::Add, ControlKind::PushButton, u"添加 ↓", 417, 132, 50, 14, kButtonStyle},
    {id::Shutdown, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::Shutdown), 57, 95, 32, 10, kCheckStyle},
    {id::Restart, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::Restart), 130, 95, 32, 10, kCheckStyle},
    {id::ShutdownSeconds, ControlKind::Edit, u"", 90, 93, 37, 14, kEditStyle},
    {id::RestartSeconds, ControlKind::Edit, u"", 163, 93, 37, 14, kEditStyle},
    {id::Run, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::Run), 57, 118, 64, 10, kCheckStyle},
    {id::RunPath, ControlKind::Edit, u"", 122, 117, 189, 14, kEditStyle},
    {id::RerunProcess, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::RerunProcess), 218, 95, 48, 10, kCheckStyle},
    {id::DriverExit, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::DriverExit), 277, 95, 48, 10, kCheckStyle},
    {id::Report, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Report), 103, 75, 32, 10, NoStyle},
    {-1, ControlKind::Static, kSanitiseNote, 327, 45, 105, 27, NoStyle},
};

} // namespace

// The form shares its size, font and style with the other rule forms.
const DialogTemplate kDialog203 = {
    id::Template, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
