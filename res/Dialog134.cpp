#include "res/Templates.h"

// The "动态库" rule form (to be completed).
namespace res {
namespace {

constexpr ControlTemplate kControls[] = {
    {1087, ControlKind::Static, u"动态库", 9, 4, 48, 15, NoStyle},
};

} // namespace

const DialogTemplate kDialog134 = {
    134, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
