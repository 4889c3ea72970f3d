/*
 * Describes the window rule form as a control table and a dialog header, found by id through
 * kTemplates and FindTemplate. Most rows pair an unnamed label (id -1, with text from
 * rules::LabelBefore) with the edit or selector it names. The buttons take their captions from
 * rules::CaptionOf. Unlike the HTTP and DNS, remote-thread and destroy-process forms, it carries
 * no kSanitiseNote.
 */
#include "res/Templates.h"
#include "formmodel/FormLabels.h"

// The window rule form.
namespace res {
namespace {

namespace id = rules::control::win;

// Every radio button sets TabStop. Only Allow sets Group, so all eight buttons, on rows y 121 and
// y 136, form one group, and the static Level label after them starts a new one. Window class,
// name, style, extended style, width and height are laid out as three rows of two edits, each 135
// wide, at x 33 to 34 and x 224 to 225. Level comes last in the table even though it appears at
// the top right, at y 21.
constexpr ControlTemplate kControls[] = {
    {id::Caption, ControlKind::Static, rules::CaptionOf(id::Template, id::Caption), 9, 5, 48, 15, NoStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::ParentSelector), 9, 23, 33, 8, NoStyle},
    {id::ParentSelector, ControlKind::ComboBox, u"", 48, 22, 66, 30, kComboStyle},
    {id::ParentValue, ControlKind::Edit, u"", 118, 21, 190, 14, kEditStyle},
    {id::Add, ControlKind::PushButton, u"添加 ↓", 417, 132, 50, 14, kButtonStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::WindowClass), 9, 49, 25, 8, NoStyle},
    {id::WindowClass, ControlKind::Edit, u"", 33, 47, 135, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::WindowName), 183, 49, 33, 8, NoStyle},
    {id::WindowName, ControlKind::Edit, u"", 224, 47, 135, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Style), 10, 73, 25, 8, NoStyle},
    {id::Style, ControlKind::Edit, u"", 34, 70, 135, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::ExStyle), 184, 73, 41, 8, NoStyle},
    {id::ExStyle, ControlKind::Edit, u"", 224, 70, 135, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Width), 10, 97, 25, 8, NoStyle},
    {id::Width, ControlKind::Edit, u"", 34, 95, 135, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Height), 184, 97, 25, 8, NoStyle},
    {id::Height, ControlKind::Edit, u"", 225, 95, 135, 14, kEditStyle},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Allow), 9, 121, 41, 8, NoStyle},
    {id::Allow, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Allow), 58, 121, 32, 10, Group | TabStop},
    {id::Close, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Close), 103, 121, 32, 10, TabStop},
    {id::Hide, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Hide), 150, 121, 32, 10, TabStop},
    {id::Minimise, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::Minimise), 196, 121, 40, 10, TabStop},
    {id::KillThread, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::KillThread), 58, 136, 48, 10, TabStop},
    {id::KillProcess, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::KillProcess), 121, 136, 48, 10, TabStop},
    {id::SuspendThread, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::SuspendThread), 186, 136, 48, 10, TabStop},
    {id::SuspendProcess, ControlKind::RadioButton, rules::CaptionOf(id::Template, id::SuspendProcess), 251, 136, 48, 10, TabStop},
    {-1, ControlKind::Static, rules::LabelBefore(id::Template, id::Level), 325, 23, 49, 8, NoStyle},
    {id::Level, ControlKind::Edit, u"", 377, 21, 53, 14, kEditStyle},
};

} // namespace

// This is the same 473 by 189 child form used by the other rule forms.
const DialogTemplate kDialog155 = {
    id::Template, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
