#include "res/Templates.h"

// The "查杀进程" rule form (to be completed).
namespace res {
namespace {

constexpr ControlTemplate kControls[] = {
    {1070, ControlKind::Static, u"查杀进程", 9, 4, 48, 15, NoStyle},
};

} // namespace

const DialogTemplate kDialog132 = {
    132, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
