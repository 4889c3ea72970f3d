#include "res/Templates.h"
#include "formmodel/FormControls.h"

// The window rule form.
namespace res {
namespace {

namespace id = rules::control::win;

constexpr ControlTemplate kControls[] = {
    {id::Caption, ControlKind::Static, u"窗口", 9, 5, 48, 15, NoStyle},
    {-1, ControlKind::Static, u"父进程：", 9, 23, 33, 8, NoStyle},
    {id::ParentSelector, ControlKind::ComboBox, u"", 48, 22, 66, 30, kComboStyle},
    {id::ParentValue, ControlKind::Edit, u"", 118, 21, 190, 14, kEditStyle},
    {id::Add, ControlKind::PushButton, u"添加 ↓", 417, 132, 50, 14, kButtonStyle},
    {-1, ControlKind::Static, u"类名：", 9, 49, 25, 8, NoStyle},
    {id::WindowClass, ControlKind::Edit, u"", 33, 47, 135, 14, kEditStyle},
    {-1, ControlKind::Static, u"窗口名：", 183, 49, 33, 8, NoStyle},
    {id::WindowName, ControlKind::Edit, u"", 224, 47, 135, 14, kEditStyle},
    {-1, ControlKind::Static, u"样式：", 10, 73, 25, 8, NoStyle},
    {id::Style, ControlKind::Edit, u"", 34, 70, 135, 14, kEditStyle},
    {-1, ControlKind::Static, u"附加样式：", 184, 73, 41, 8, NoStyle},
    {id::ExStyle, ControlKind::Edit, u"", 224, 70, 135, 14, kEditStyle},
    {-1, ControlKind::Static, u"宽度：", 10, 97, 25, 8, NoStyle},
    {id::Width, ControlKind::Edit, u"", 34, 95, 135, 14, kEditStyle},
    {-1, ControlKind::Static, u"高度：", 184, 97, 25, 8, NoStyle},
    {id::Height, ControlKind::Edit, u"", 225, 95, 135, 14, kEditStyle},
    {-1, ControlKind::Static, u"处理方式：", 9, 121, 41, 8, NoStyle},
    {id::Allow, ControlKind::RadioButton, u"放行", 58, 121, 32, 10, Group | TabStop},
    {id::Close, ControlKind::RadioButton, u"关闭", 103, 121, 32, 10, TabStop},
    {id::Hide, ControlKind::RadioButton, u"隐藏", 150, 121, 32, 10, TabStop},
    {id::Minimise, ControlKind::RadioButton, u"最小化", 196, 121, 40, 10, TabStop},
    {id::KillThread, ControlKind::RadioButton, u"结束线程", 58, 136, 48, 10, TabStop},
    {id::KillProcess, ControlKind::RadioButton, u"结束进程", 121, 136, 48, 10, TabStop},
    {id::SuspendThread, ControlKind::RadioButton, u"挂起线程", 186, 136, 48, 10, TabStop},
    {id::SuspendProcess, ControlKind::RadioButton, u"挂起进程", 251, 136, 48, 10, TabStop},
    {-1, ControlKind::Static, u"子进程级数：", 325, 23, 49, 8, NoStyle},
    {id::Level, ControlKind::Edit, u"", 377, 21, 53, 14, kEditStyle},
};

} // namespace

const DialogTemplate kDialog155 = {
    id::Template, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
