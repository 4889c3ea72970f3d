#include "res/Templates.h"

// The "启动进程" rule form (to be completed).
namespace res {
namespace {

constexpr ControlTemplate kControls[] = {
    {1079, ControlKind::Static, u"启动进程", 9, 4, 48, 15, NoStyle},
};

} // namespace

const DialogTemplate kDialog133 = {
    133, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
