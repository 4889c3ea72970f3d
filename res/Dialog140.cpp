/*
 * Describes the callback-check rule form as a table of controls and a dialog header, reachable
 * through kTemplates and FindTemplate. Unnamed labels carry id -1 and take their text from
 * rules::LabelBefore for the control they precede, while captions come from rules::CaptionOf.
 */
#include "res/Templates.h"
#include "formmodel/FormLabels.h"

// The callback-check rule form.
namespace res {
namespace {

namespace id = rules::control::callbackCheck;

// The five type check boxes share row y 47 at x 64, 134, 206, 278 and 352, and RegistryType is 40
// units wide against 32 for the others. Remove starts a radio group, and RemoveAndKillThread, the
// last row, joins it because nothing between them sets Group.
constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::DriverSelector), 9, 23, 41, 8, NoStyle},
    {id::DriverSelector, ControlKind::ComboBox, u"", 62, 22, 74, 30, kComboStyle},
    {id::Caption, ControlKind::Static, rules::CaptionOf(id::Template, id::Caption), 9, 4, 48, 15, NoStyle},
    {id::DriverValue, ControlKind::Edit, u"", 143, 22, 212, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Interval), 9, 70, 49, 8, NoStyle},
    {id::Interval, ControlKind::Edit, u"", 64, 67, 71, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Times), 149, 70, 36, 8, NoStyle},
    {id::Times, ControlKind::Edit, u"", 188, 67, 71, 14, kEditStyle},
    {id::Add, ControlKind::PushButton, u"添加 ↓", 417, 132, 50, 14, kButtonStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::ProcessType), 9, 47, 41, 8, NoStyle},
    {id::ProcessType, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::ProcessType), 64, 47, 32, 10, kCheckStyle},
    {id::ThreadType, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::ThreadType), 134, 47, 32, 10, kCheckStyle},
    {id::ImageType, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::ImageType), 206, 47, 32, 10, kCheckStyle},
    {id::RegistryType, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::RegistryType), 278, 47, 40, 10, kCheckStyle},
    {id::FileType, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::FileType), 352, 47, 32, 10, kCheckStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Remove), 9, 92, 41, 8, NoStyle},
    {id::Remove, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Remove), 64, 92, 32, 10, Group},
    {id::RemoveAndKillThread, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::RemoveAndKillThread), 109, 92, 72, 10, NoStyle},
};

} // namespace

// The form has the same size, font and child style as the other rule forms.
const DialogTemplate kDialog140 = {
    id::Template, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
