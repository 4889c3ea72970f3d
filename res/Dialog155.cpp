#include "res/Templates.h"

// The "窗口" rule form (to be completed).
namespace res {
namespace {

constexpr ControlTemplate kControls[] = {
    {1254, ControlKind::Static, u"窗口", 9, 4, 48, 15, NoStyle},
};

} // namespace

const DialogTemplate kDialog155 = {
    155, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
