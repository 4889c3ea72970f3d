#include "res/Templates.h"

// The "文件" rule form (to be completed).
namespace res {
namespace {

constexpr ControlTemplate kControls[] = {
    {1125, ControlKind::Static, u"文件", 9, 4, 48, 15, NoStyle},
};

} // namespace

const DialogTemplate kDialog136 = {
    136, 473, 189, u"MS Shell Dlg", 8, u"", kFormStyle, kControls};

} // namespace res
