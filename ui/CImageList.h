#pragma once

#include <QIcon>
#include <QList>
#include <QSize>

namespace ui {

// Pictures of one size, addressed by their index.
class CImageList final
{
public:
    explicit CImageList(QSize size) : m_size(size) {}

    int Add(const QIcon &icon);
    int Count() const { return static_cast<int>(m_icons.size()); }
    QSize Size() const { return m_size; }
    // The picture at index, or a null icon past the end.
    QIcon Icon(int index) const;

private:
    QSize m_size;
    QList<QIcon> m_icons;
};

} // namespace ui
