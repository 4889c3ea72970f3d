#include "res/Templates.h"

// The "数据连接" rule form (to be completed).
namespace res {
namespace {

constexpr ControlTemplate kControls[] = {
    {1169, ControlKind::Static, u"数据连接", 9, 4, 48, 15, NoStyle},
};

} // namespace

const DialogTemplate kDialog138 = {
    138, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
