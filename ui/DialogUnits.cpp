/*
 * Turns dialog-template coordinates into pixels from the metrics of the dialog's font, and builds
 * that font from the template with fallback families.
 */
#include "ui/DialogUnits.h"

#include "res/DialogTemplate.h"

#include <QFontMetrics>
#include <QStringList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

// Like MulDiv: the product divided, rounded half away from zero.
int MulDiv(int value, int numerator, int denominator)
{
    // Worked in double so the product cannot overflow int: 10 units at base 7 over 4 gives 17.5,
    // which rounds to 18.
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

int AverageCharWidth(const QFontMetrics &metrics)
{
    const int width = metrics.horizontalAdvance(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"_s);
    // The 52 letters' width over 26 is twice the average, and (x + 1) / 2 halves it rounding up:
    // 364 pixels gives 14, then 7.
    return (width / 26 + 1) / 2;
}

} // namespace

DialogUnits::DialogUnits(const QFont &font)
{
    const QFontMetrics metrics(font);
    m_baseX = AverageCharWidth(metrics);
    m_baseY = metrics.height();
}

int DialogUnits::ToPixelsX(int units) const { return MulDiv(units, m_baseX, 4); }

int DialogUnits::ToPixelsY(int units) const { return MulDiv(units, m_baseY, 8); }

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const
{
    return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(width), ToPixelsY(height));
}

QFont DialogFont(const res::DialogTemplate &dialog)
{
    QFont font;
    font.setFamilies({QString::fromUtf16(dialog.font), u"Microsoft YaHei"_s, u"WenQuanYi Micro Hei"_s,
                      u"Noto Sans CJK SC"_s, u"Droid Sans Fallback"_s, u"sans-serif"_s});
    font.setPointSize(dialog.pointSize);
    return font;
}

} // namespace ui
