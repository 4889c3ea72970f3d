#include "res/Templates.h"
#include "formmodel/FormControls.h"

// The callback-check rule form.
namespace res {
namespace {

namespace id = rules::control::callbackCheck;

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::Static, u"驱动特征：", 9, 23, 41, 8, NoStyle},
    {id::DriverSelector, ControlKind::ComboBox, u"", 62, 22, 74, 30, kComboStyle},
    {id::Caption, ControlKind::Static, u"回调检测", 9, 4, 48, 15, NoStyle},
    {id::DriverValue, ControlKind::Edit, u"", 143, 22, 212, 14, kEditStyle},
    {-1, ControlKind::Static, u"检测间隔(秒):", 9, 70, 49, 8, NoStyle},
    {id::Interval, ControlKind::Edit, u"", 64, 67, 71, 14, kEditStyle},
    {-1, ControlKind::Static, u"检测次数:", 149, 70, 36, 8, NoStyle},
    {id::Times, ControlKind::Edit, u"", 188, 67, 71, 14, kEditStyle},
    {id::Add, ControlKind::PushButton, u"添加 ↓", 417, 132, 50, 14, kButtonStyle},
    {-1, ControlKind::Static, u"回调类型：", 9, 47, 41, 8, NoStyle},
    {id::ProcessType, ControlKind::CheckBox, u"进程", 64, 47, 32, 10, kCheckStyle},
    {id::ThreadType, ControlKind::CheckBox, u"线程", 134, 47, 32, 10, kCheckStyle},
    {id::ImageType, ControlKind::CheckBox, u"映像", 206, 47, 32, 10, kCheckStyle},
    {id::RegistryType, ControlKind::CheckBox, u"注册表", 278, 47, 40, 10, kCheckStyle},
    {id::FileType, ControlKind::CheckBox, u"文件", 352, 47, 32, 10, kCheckStyle},
    {-1, ControlKind::Static, u"处理方式：", 9, 92, 41, 8, NoStyle},
    {id::Remove, ControlKind::RadioButton, u"移除", 64, 92, 32, 10, Group},
    {id::RemoveAndKillThread, ControlKind::RadioButton, u"移除并杀掉线程", 109, 92, 72, 10, NoStyle},
};

} // namespace

const DialogTemplate kDialog140 = {
    id::Template, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
