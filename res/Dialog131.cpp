#include "res/Templates.h"

// The "打开进程" rule form (to be completed).
namespace res {
namespace {

constexpr ControlTemplate kControls[] = {
    {1068, ControlKind::Static, u"打开进程", 9, 4, 48, 15, NoStyle},
};

} // namespace

const DialogTemplate kDialog131 = {
    131, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
