/*
 * Paints the scroll bar from a kept pixmap unless it is hovered or its slider is down. Each paint
 * compares Look's Appearance with the one recorded, and KeepPicture redraws the pixmap through the
 * style only when they differ or no pixmap exists yet.
 */
#include "app/CKeptScrollBar.h"

#include <QPainter>
#include <QStyleOptionSlider>

void CKeptScrollBar::paintEvent(QPaintEvent *event)
{
    // Hovered and pressed parts are drawn as Qt draws them.
    if (underMouse() || isSliderDown()) {
        QScrollBar::paintEvent(event);
        return;
    }
    const Appearance look = Look();
    // The pixmap is also redrawn when it is null, which covers the first paint while m_look is
    // still default.
    if (look != m_look || m_copy.isNull()) {
        KeepPicture();
        m_look = look;
    }
    QPainter(this).drawPixmap(0, 0, m_copy);
}

void CKeptScrollBar::KeepPicture()
{
    // Sized in device pixels and tagged with the ratio: at ratio 2, a 12×300 bar keeps a 24×600
    // pixmap drawn back at 12×300.
    m_copy = QPixmap(size() * devicePixelRatio());
    m_copy.setDevicePixelRatio(devicePixelRatio());
    m_copy.fill(Qt::transparent);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    QPainter painter(&m_copy);
    style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
}

CKeptScrollBar::Appearance CKeptScrollBar::Look() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
            size(),
            sliderPosition() == minimum(),
            sliderPosition() == maximum(),
            int(option.state),
            palette().cacheKey(),
            style(),
            devicePixelRatio()};
}
