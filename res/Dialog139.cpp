#include "res/Templates.h"

// The "HTTP" rule form (to be completed).
namespace res {
namespace {

constexpr ControlTemplate kControls[] = {
    {1191, ControlKind::Static, u"HTTP", 9, 4, 48, 15, NoStyle},
};

} // namespace

const DialogTemplate kDialog139 = {
    139, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
