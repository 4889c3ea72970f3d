#include "res/Templates.h"

// The "回调检测" rule form (to be completed).
namespace res {
namespace {

constexpr ControlTemplate kControls[] = {
    {1225, ControlKind::Static, u"回调检测", 9, 4, 48, 15, NoStyle},
};

} // namespace

const DialogTemplate kDialog140 = {
    140, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
