#include "res/Templates.h"

// The "销毁进程" rule form (to be completed).
namespace res {
namespace {

constexpr ControlTemplate kControls[] = {
    {1049, ControlKind::Static, u"销毁进程", 9, 4, 48, 15, NoStyle},
};

} // namespace

const DialogTemplate kDialog203 = {
    203, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
