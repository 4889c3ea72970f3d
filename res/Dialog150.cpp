#include "res/Templates.h"

// The "远程线程" rule form (to be completed).
namespace res {
namespace {

constexpr ControlTemplate kControls[] = {
    {1235, ControlKind::Static, u"远程线程", 9, 4, 48, 15, NoStyle},
};

} // namespace

const DialogTemplate kDialog150 = {
    150, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
