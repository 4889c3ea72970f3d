#include "res/Templates.h"

// The "注册表" rule form (to be completed).
namespace res {
namespace {

constexpr ControlTemplate kControls[] = {
    {1144, ControlKind::Static, u"注册表", 9, 4, 48, 15, NoStyle},
};

} // namespace

const DialogTemplate kDialog137 = {
    137, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
