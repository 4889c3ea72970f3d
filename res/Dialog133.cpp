/*
 * Describes the start-process rule form: a path edit, a time edit and a probability edit, each
 * with a label from LabelBefore, plus an add button and two notes.
 */
#include "res/Templates.h"
#include "formmodel/FormLabels.h"

// The start-process rule form.
namespace res {
namespace {

namespace id = rules::control::startProcess;

// The two notes are literal strings with their own ids, TimeNote and ProbabilityNote, so unlike
// the -1 labels they can be reached by id. Each sits above its edit, at y 46 over edits at y 64.
constexpr ControlTemplate kControls[] = {
    {id::Caption, ControlKind::Static, rules::CaptionOf(id::Template, id::Caption), 9, 4, 48, 15, NoStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Path), 9, 23, 41, 8, NoStyle},
    {id::Path, ControlKind::Edit, u"", 51, 21, 212, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Time), 9, 66, 41, 8, NoStyle},
    {id::Time, ControlKind::Edit, u"", 51, 64, 53, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Probability), 168, 66, 41, 8, NoStyle},
    {id::Probability, ControlKind::Edit, u"", 209, 64, 53, 14, kEditStyle},
    {id::Add, ControlKind::PushButton, u"添加 ↓", 417, 132, 50, 14, kButtonStyle},
    {id::TimeNote, ControlKind::Static, u"格式为:xx:xx-xx:xx，留空为任意时间", 51, 46, 132, 8, NoStyle},
    {id::ProbabilityNote, ControlKind::Static, u"值为0到100，留空概率为100", 209, 46, 101, 8, NoStyle},
};

} // namespace

const DialogTemplate kDialog133 = {
    id::Template, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
