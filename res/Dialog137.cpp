/*
 * Describes the registry rule form, with ids from rules::control::reg. A row of registry operation
 * check boxes is on top, then a parent selector and level, and a registry path edit. Three verdict
 * radio buttons follow, then action check boxes for the current thread and process, shutdown and
 * restart with seconds edits, and run with a path. The kSanitiseNote static sits at the right; all
 * labels and captions come from LabelBefore and CaptionOf.
 */
#include "res/Templates.h"
#include "formmodel/FormLabels.h"

// The registry rule form.
namespace res {
namespace {

namespace id = rules::control::reg;

// As on the file form, the type row at y 20 (NewType, OpenType, SetType and ReadType at 64, 103,
// 143 and 184) pushes the parent row down to y 38. Every column starts at 64 instead of 57 because
// the registry path label is 49 wide. The seconds edits land at 97 and 170, one past the right
// edges of Shutdown and Restart (64 + 32 = 96, 137 + 32 = 169). Unlike the file form there is no
// backup box, and the verdicts are only deny, allow and report.
constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::ParentSelector), 9, 39, 33, 8, NoStyle},
    {id::ParentSelector, ControlKind::ComboBox, u"", 64, 38, 75, 30, kComboStyle},
    {id::Caption, ControlKind::Static, rules::CaptionOf(id::Template, id::Caption), 9, 4, 48, 15, NoStyle},
    {id::ParentValue, ControlKind::Edit, u"", 150, 37, 174, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Level), 341, 39, 49, 8, NoStyle},
    {id::Level, ControlKind::Edit, u"", 393, 37, 53, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::RegistryPath), 9, 58, 49, 8, NoStyle},
    {id::RegistryPath, ControlKind::Edit, u"", 64, 56, 212, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Deny), 9, 77, 41, 8, NoStyle},
    {id::Deny, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Deny), 64, 77, 32, 10, Group},
    {id::Allow, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Allow), 106, 77, 32, 10, NoStyle},
    {id::Report, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Report), 151, 77, 32, 10, NoStyle},
    {id::SuspendCurrentThread, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::SuspendCurrentThread), 64, 97, 64, 10, kCheckStyle},
    {id::SuspendCurrentProcess, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::SuspendCurrentProcess), 135, 97, 64, 10, kCheckStyle},
    {id::KillCurrentThread, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::KillCurrentThread), 206, 97, 64, 10, kCheckStyle},
    {id::KillCurrentProcess, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::KillCurrentProcess), 279, 97, 64, 10, kCheckStyle},
    {id::Shutdown, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::Shutdown), 64, 117, 32, 10, kCheckStyle},
    {id::Restart, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::Restart), 137, 117, 32, 10, kCheckStyle},
    {id::Add, ControlKind::PushButton, u"添加 ↓", 417, 134, 50, 14, kButtonStyle},
    {id::ShutdownSeconds, ControlKind::Edit, u"", 97, 115, 37, 14, kEditStyle},
    {id::RestartSeconds, ControlKind::Edit, u"", 170, 115, 37, 14, kEditStyle},
    {id::Run, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::Run), 64, 138, 48, 10, kCheckStyle},
    {id::RunPath, ControlKind::Edit, u"", 116, 137, 158, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::NewType), 9, 21, 41, 8, NoStyle},
    {id::NewType, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::NewType), 64, 20, 32, 10, kCheckStyle},
    {id::OpenType, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::OpenType), 103, 20, 32, 10, kCheckStyle},
    {id::SetType, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::SetType), 143, 20, 32, 10, kCheckStyle},
    {id::ReadType, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::ReadType), 184, 20, 32, 10, kCheckStyle},
    {-1, ControlKind::Static, kSanitiseNote, 340, 58, 105, 27, NoStyle},
};

} // namespace

// Same 473 by 189 size, font entry and kFormStyle as the other table-driven rule forms.
const DialogTemplate kDialog137 = {
    id::Template, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
