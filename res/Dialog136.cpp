/*
 * Describes the file rule form, 38 entries with ids from rules::control::file. A row of
 * operation-type check boxes is on top, then a parent selector and level, a target file edit, and
 * seven verdict radio buttons over two rows, the last of which takes a redirect target. The usual
 * action check boxes with seconds and path edits follow. Labels come from LabelBefore and
 * CaptionOf, except for one literal hint beside the redirect edit.
 */
#include "res/Templates.h"
#include "formmodel/FormLabels.h"

// The file rule form.
namespace res {
namespace {

namespace id = rules::control::file;

// The type row at y 20 pushes the parent row down to y 39 and 38, and the level to x 334 and 386.
// Among the seven verdict radio buttons only Deny carries Group. The first verdict row has Deny,
// Allow and Report at 57, 102 and 147, then Hide, ReadOnly and Delete at 192, 254 and 316, each 48
// wide. RedirectVerdict starts a second row at y 93, 40 wide, so RedirectTarget begins at 57 + 40
// = 97. The hint then begins at 315, after the edit ends at 97 + 215 = 312. Action rows lie at y
// 109, 123 and 138, and Add is at 413, 136 rather than 417, 132.
constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::ParentSelector), 9, 39, 33, 8, NoStyle},
    {id::ParentSelector, ControlKind::ComboBox, u"", 57, 38, 74, 30, kComboStyle},
    {id::Caption, ControlKind::Static, rules::CaptionOf(id::Template, id::Caption), 9, 4, 48, 15, NoStyle},
    {id::ParentValue, ControlKind::Edit, u"", 138, 37, 179, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Level), 334, 39, 49, 8, NoStyle},
    {id::Level, ControlKind::Edit, u"", 386, 37, 53, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::TargetFile), 9, 58, 41, 8, NoStyle},
    {id::TargetFile, ControlKind::Edit, u"", 57, 56, 212, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Deny), 9, 77, 41, 8, NoStyle},
    {id::Deny, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Deny), 57, 77, 32, 10, Group},
    {id::Allow, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Allow), 102, 77, 32, 10, NoStyle},
    {id::Report, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Report), 147, 77, 32, 10, NoStyle},
    {id::SuspendCurrentThread, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::SuspendCurrentThread), 58, 109, 64, 10, kCheckStyle},
    {id::SuspendCurrentProcess, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::SuspendCurrentProcess), 129, 109, 64, 10, kCheckStyle},
    {id::KillCurrentThread, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::KillCurrentThread), 200, 109, 64, 10, kCheckStyle},
    {id::KillCurrentProcess, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::KillCurrentProcess), 273, 109, 64, 10, kCheckStyle},
    {id::Shutdown, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::Shutdown), 58, 123, 32, 10, kCheckStyle},
    {id::Restart, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::Restart), 131, 123, 32, 10, kCheckStyle},
    {id::Add, ControlKind::PushButton, u"添加 ↓", 413, 136, 50, 14, kButtonStyle},
    {id::ShutdownSeconds, ControlKind::Edit, u"", 91, 121, 37, 14, kEditStyle},
    {id::RestartSeconds, ControlKind::Edit, u"", 164, 121, 37, 14, kEditStyle},
    {id::Run, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::Run), 58, 138, 48, 10, kCheckStyle},
    {id::RunPath, ControlKind::Edit, u"", 110, 137, 158, 14, kEditStyle},
    {id::Backup, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::Backup), 273, 138, 32, 10, kCheckStyle},
    {id::HideVerdict, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::HideVerdict), 192, 77, 48, 10, NoStyle},
    {id::ReadOnlyVerdict, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::ReadOnlyVerdict), 254, 77, 48, 10, NoStyle},
    {id::DeleteVerdict, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::DeleteVerdict), 316, 77, 48, 10, NoStyle},
    {id::RedirectVerdict, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::RedirectVerdict), 57, 93, 40, 10, NoStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::CreateType), 9, 21, 41, 8, NoStyle},
    {id::CreateType, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::CreateType), 57, 20, 32, 10, kCheckStyle},
    {id::OpenType, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::OpenType), 96, 20, 32, 10, kCheckStyle},
    {id::ReadType, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::ReadType), 136, 20, 32, 10, kCheckStyle},
    {id::WriteType, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::WriteType), 177, 20, 32, 10, kCheckStyle},
    {id::DeleteType, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::DeleteType), 217, 20, 32, 10, kCheckStyle},
    {id::QueryType, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::QueryType), 259, 20, 32, 10, kCheckStyle},
    {id::RedirectTarget, ControlKind::Edit, u"", 97, 91, 215, 14, kEditStyle},
    {-1, ControlKind::Static, u"(指定目录以\"\\\"结尾;或者指定C:\\1.txt)", 315, 94, 136, 8, NoStyle},
    {-1, ControlKind::Static, kSanitiseNote, 359, 52, 105, 27, NoStyle},
};

} // namespace

// Shares the 473 by 189 size and kFormStyle of the other rule forms, though the controls above are
// placed to fit this one's extra rows.
const DialogTemplate kDialog136 = {
    id::Template, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
