#pragma once

#include <QPixmap>
#include <QScrollBar>

class QStyle;

// A scroll bar over a long text changes its range and position with every
// line added, mostly without moving its handle by a pixel, and the editor
// around it has it repainted each time. While the pointer is elsewhere it
// draws the same picture again from a copy for as long as what it shows
// stays the same; the copy is Qt's own drawing of it.
class CKeptScrollBar final : public QScrollBar
{
    Q_DISABLE_COPY_MOVE(CKeptScrollBar)

public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Everything the picture depends on, and not the range and position
    // themselves.
    struct Appearance
    {
        QRect handle;
        QSize size;
        bool atMinimum = false;
        bool atMaximum = false;
        int state = 0;
        qint64 palette = 0;
        const QStyle *style = nullptr;
        qreal pixelRatio = 0;
        bool operator==(const Appearance &) const = default;
    };

    Appearance Look() const;
    void KeepPicture();

    Appearance m_look;
    QPixmap m_copy;
};
