#pragma once

#include <span>

// Dialog templates as data: one table per template, in template order, with
// rectangles in dialog units. The layer in ui/ builds windows from them.
namespace res {

enum class ControlKind {
    Static,        // text label
    Picture,       // bitmap, resource names the picture
    Icon,          // icon, resource names the picture
    Edit,
    PushButton,
    DefPushButton, // the default button of a modal dialog
    CheckBox,      // automatic check box
    RadioButton,   // automatic radio button
    ComboBox,      // drop-down combo box with an edit field
    TreeView,      // a place that another control takes over
};

// The window styles that the program relies on.
enum Style : unsigned {
    NoStyle = 0,
    TabStop = 1u << 0,
    Group = 1u << 1,       // starts a group; every static text does too
    Disabled = 1u << 2,
    Hidden = 1u << 3,
    Border = 1u << 4,
    AutoHScroll = 1u << 5,
    AutoVScroll = 1u << 6,
    HScroll = 1u << 7,
    VScroll = 1u << 8,
    Multiline = 1u << 9,
    WantReturn = 1u << 10, // Enter inserts a line break
};

// Styles of a whole dialog.
enum DialogStyle : unsigned {
    Child = 1u << 0,       // a rule form, a child of the main window
    Popup = 1u << 1,       // a top-level window
    Caption = 1u << 2,
    SystemMenu = 1u << 3,
    MinimiseBox = 1u << 4,
    ThinBorder = 1u << 5,
    DialogFrame = 1u << 6,
    Visible = 1u << 7,
};

struct ControlTemplate
{
    int id;                  // -1 for a label nobody addresses
    ControlKind kind;
    const char16_t *caption; // u"" when the control has none
    int x;
    int y;
    int width;
    int height;
    unsigned style;
    int resource = 0;        // the bitmap or icon a picture shows
};

struct DialogTemplate
{
    int id;
    int width;               // dialog units
    int height;
    const char16_t *font;
    int pointSize;
    const char16_t *caption;
    unsigned style;
    std::span<const ControlTemplate> controls;
};

// The template with that id, or nullptr.
const DialogTemplate *FindTemplate(int id);

// Common shapes of the edit boxes and buttons the tables use.
inline constexpr unsigned kEditStyle = Border | AutoHScroll | TabStop;
inline constexpr unsigned kComboStyle = VScroll | TabStop;
inline constexpr unsigned kButtonStyle = TabStop;
inline constexpr unsigned kCheckStyle = TabStop;
inline constexpr unsigned kFormStyle = Child | DialogFrame;

} // namespace res
