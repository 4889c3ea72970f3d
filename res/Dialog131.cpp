/*
 * Describes the open-process rule form: parent and target selectors with value edits, a level
 * edit, three verdict radio buttons, an add button and the kSanitiseNote static. Every label and
 * caption is looked up through LabelBefore and CaptionOf by template id and control id.
 */
#include "res/Templates.h"
#include "formmodel/FormLabels.h"

// The open-process rule form.
namespace res {
namespace {

namespace id = rules::control::openProcess;

// Positions follow the create-process form, except that the selectors are 67 wide and the value
// edits start at 121. With no ForceKill box in the verdict row, Allow and Report move left from
// 136 and 181 to 101 and 146.
constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::ParentSelector), 9, 23, 33, 8, NoStyle},
    {id::ParentSelector, ControlKind::ComboBox, u"", 48, 22, 67, 30, kComboStyle},
    {id::Caption, ControlKind::Static, rules::CaptionOf(id::Template, id::Caption), 9, 4, 48, 15, NoStyle},
    {id::ParentValue, ControlKind::Edit, u"", 121, 21, 187, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Level), 325, 23, 49, 8, NoStyle},
    {id::Level, ControlKind::Edit, u"", 377, 21, 53, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::TargetSelector), 9, 48, 41, 8, NoStyle},
    {id::TargetSelector, ControlKind::ComboBox, u"", 48, 47, 67, 30, kComboStyle},
    {id::TargetValue, ControlKind::Edit, u"", 121, 46, 187, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Deny), 9, 75, 41, 8, NoStyle},
    {id::Deny, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Deny), 57, 75, 32, 10, Group},
    {id::Add, ControlKind::PushButton, u"添加 ↓", 417, 132, 50, 14, kButtonStyle},
    {id::Allow, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Allow), 101, 75, 32, 10, NoStyle},
    {id::Report, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Report), 146, 75, 32, 10, NoStyle},
    {-1, ControlKind::Static, kSanitiseNote, 327, 45, 105, 27, NoStyle},
};

} // namespace

const DialogTemplate kDialog131 = {
    id::Template, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
