#pragma once

#include <QFont>
#include <QRect>

namespace res {
struct DialogTemplate;
}

namespace ui {

// Dialog units become pixels as the Windows dialog manager does it: one
// horizontal unit is a quarter of the dialog font's average character width,
// one vertical unit an eighth of its height.
class DialogUnits final
{
public:
    explicit DialogUnits(const QFont &font);

    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
    QRect ToPixels(int x, int y, int width, int height) const;

    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }

private:
    int m_baseX;
    int m_baseY;
};

// The font a template names; faces the system lacks fall back to a CJK sans
// serif face, so that Chinese captions keep their metrics.
QFont DialogFont(const res::DialogTemplate &dialog);

} // namespace ui
