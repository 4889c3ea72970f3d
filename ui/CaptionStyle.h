#pragma once

#include <QColor>
#include <QFont>

namespace ui {

// The font and colour of every form caption: set once by the main window
// before any form is created, only read afterwards.
void SetCaptionStyle(const QFont &font, const QColor &colour);
QFont CaptionFont();
QColor CaptionColour();

} // namespace ui
