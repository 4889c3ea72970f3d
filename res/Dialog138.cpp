/*
 * Describes the network-connection rule form, with ids from rules::control::net. A top row chooses
 * between connect and transfer data and holds a protocol combo box. Below it come a parent
 * selector and level, then source and destination addresses and ports with a destination domain
 * under them. Three verdict radio buttons and the action check boxes with seconds and run path
 * edits follow. All labels come from LabelBefore and CaptionOf.
 */
#include "res/Templates.h"
#include "formmodel/FormLabels.h"

// The network-connection rule form.
namespace res {
namespace {

namespace id = rules::control::net;

// Connect and Deny are the only radio buttons here that carry Group. The address row at y 54
// alternates label and edit across the width: source address at 48, source port at 173,
// destination address at 281 and destination port at 413, which ends at 413 + 53 = 466.
// DestinationDomain sits under the destination address at the same x, 281, on y 71. The verdict
// label starts at x 8 and its radios at 56, one left of the 9 and 57 used on the other forms. Add
// sits at 416, 133.
constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::ParentSelector), 9, 36, 33, 8, NoStyle},
    {id::ParentSelector, ControlKind::ComboBox, u"", 48, 35, 69, 30, kComboStyle},
    {id::Caption, ControlKind::Static, rules::CaptionOf(id::Template, id::Caption), 9, 4, 48, 15, NoStyle},
    {id::ParentValue, ControlKind::Edit, u"", 122, 34, 186, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Level), 325, 36, 49, 8, NoStyle},
    {id::Level, ControlKind::Edit, u"", 377, 34, 53, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Deny), 8, 76, 41, 8, NoStyle},
    {id::Deny, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Deny), 56, 76, 32, 10, Group},
    {id::Allow, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Allow), 98, 76, 32, 10, NoStyle},
    {id::Report, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Report), 143, 76, 32, 10, NoStyle},
    {id::SuspendCurrentThread, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::SuspendCurrentThread), 56, 96, 64, 10, kCheckStyle},
    {id::SuspendCurrentProcess, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::SuspendCurrentProcess), 127, 96, 64, 10, kCheckStyle},
    {id::KillCurrentThread, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::KillCurrentThread), 198, 96, 64, 10, kCheckStyle},
    {id::KillCurrentProcess, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::KillCurrentProcess), 271, 96, 64, 10, kCheckStyle},
    {id::Shutdown, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::Shutdown), 56, 116, 32, 10, kCheckStyle},
    {id::Restart, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::Restart), 129, 116, 32, 10, kCheckStyle},
    {id::Add, ControlKind::PushButton, u"添加 ↓", 416, 133, 50, 14, kButtonStyle},
    {id::ShutdownSeconds, ControlKind::Edit, u"", 89, 114, 37, 14, kEditStyle},
    {id::RestartSeconds, ControlKind::Edit, u"", 162, 114, 37, 14, kEditStyle},
    {id::Run, ControlKind::CheckBox, rules::CaptionOf(id::Template, id::Run), 56, 137, 48, 10, kCheckStyle},
    {id::RunPath, ControlKind::Edit, u"", 108, 136, 158, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Connect), 9, 20, 41, 8, NoStyle},
    {id::Connect, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Connect), 53, 19, 48, 10, Group},
    {id::TransferData, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::TransferData), 105, 19, 48, 10, NoStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Protocol), 167, 19, 25, 8, NoStyle},
    {id::Protocol, ControlKind::ComboBox, u"", 192, 17, 41, 30, kComboStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::SourceAddress), 9, 57, 40, 8, NoStyle},
    {id::SourceAddress, ControlKind::Edit, u"", 48, 54, 90, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::SourcePort), 141, 57, 33, 8, NoStyle},
    {id::SourcePort, ControlKind::Edit, u"", 173, 54, 53, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::DestinationAddress), 236, 57, 48, 8, NoStyle},
    {id::DestinationAddress, ControlKind::Edit, u"", 281, 54, 90, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::DestinationPort), 375, 57, 41, 8, NoStyle},
    {id::DestinationPort, ControlKind::Edit, u"", 413, 54, 53, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::DestinationDomain), 238, 73, 42, 8, NoStyle},
    {id::DestinationDomain, ControlKind::Edit, u"", 281, 71, 90, 14, kEditStyle},
    {-1, ControlKind::Static, kSanitiseNote, 361, 99, 105, 27, NoStyle},
};

} // namespace

// Same 473 by 189 size and kFormStyle as the other rule forms; the widest row above, the address
// row, ends at x 466 inside that width.
const DialogTemplate kDialog138 = {
    id::Template, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
