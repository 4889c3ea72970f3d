/*
 * Describes the process-scan rule form, with ids from rules::control::killProcess: parent and
 * target selectors with value edits, a level edit, and an interval and a times edit. There are no
 * verdict or action controls, only the add button; labels come from LabelBefore and CaptionOf.
 */
#include "res/Templates.h"
#include "formmodel/FormLabels.h"

// The process-scan rule form.
namespace res {
namespace {

namespace id = rules::control::killProcess;

// Interval and Times share the row at y 68, each 71 wide, with their labels at x 9 and 149. The
// selectors are 72 wide, so the value edits start at 124 and are 181 wide.
constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::ParentSelector), 9, 23, 33, 8, NoStyle},
    {id::ParentSelector, ControlKind::ComboBox, u"", 48, 22, 72, 30, kComboStyle},
    {id::Caption, ControlKind::Static, rules::CaptionOf(id::Template, id::Caption), 9, 4, 48, 15, NoStyle},
    {id::ParentValue, ControlKind::Edit, u"", 124, 22, 181, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Level), 325, 23, 49, 8, NoStyle},
    {id::Level, ControlKind::Edit, u"", 377, 21, 53, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::TargetSelector), 9, 48, 41, 8, NoStyle},
    {id::TargetSelector, ControlKind::ComboBox, u"", 48, 47, 72, 30, kComboStyle},
    {id::TargetValue, ControlKind::Edit, u"", 124, 46, 181, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Interval), 9, 71, 49, 8, NoStyle},
    {id::Interval, ControlKind::Edit, u"", 64, 68, 71, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Times), 149, 71, 36, 8, NoStyle},
    {id::Times, ControlKind::Edit, u"", 188, 68, 71, 14, kEditStyle},
    {id::Add, ControlKind::PushButton, u"添加 ↓", 417, 132, 50, 14, kButtonStyle},
};

} // namespace

const DialogTemplate kDialog132 = {
    id::Template, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
