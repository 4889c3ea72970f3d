/*
 * Holds one process-wide caption font and colour in a function-local static; the setter replaces
 * both, the getters return copies.
 */
#include "ui/CaptionStyle.h"

namespace ui {
namespace {

struct CaptionStyle
{
    QFont font;
    QColor colour;
};

CaptionStyle &Style()
{
    static CaptionStyle style;
    return style;
}

} // namespace

void SetCaptionStyle(const QFont &font, const QColor &colour)
{
    Style() = {font, colour};
}

QFont CaptionFont() { return Style().font; }

QColor CaptionColour() { return Style().colour; }

} // namespace ui
