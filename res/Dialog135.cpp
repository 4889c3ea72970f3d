#include "res/Templates.h"

// The "驱动" rule form (to be completed).
namespace res {
namespace {

constexpr ControlTemplate kControls[] = {
    {1109, ControlKind::Static, u"驱动", 9, 4, 48, 15, NoStyle},
};

} // namespace

const DialogTemplate kDialog135 = {
    135, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
