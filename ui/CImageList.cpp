/*
 * Stores icons in the order they are added and returns them by index, giving a null icon when the
 * index is out of range.
 */
#include "ui/CImageList.h"

namespace ui {

int CImageList::Add(const QIcon &icon)
{
    m_icons.append(icon);
    return Count() - 1;
}

QIcon CImageList::Icon(int index) const
{
    return index >= 0 && index < Count() ? m_icons.at(index) : QIcon();
}

} // namespace ui
