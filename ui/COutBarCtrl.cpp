/*
 * An outlook-style bar of folders, each with a header button and a list of captioned items.
 * Clicking a header goes through SetSelFolder, which asks the owner through Notify and then moves
 * the single scroll area under that header. ShowFolderItems rebuilds the open folder's item
 * buttons, and MarkItems checks the opened item (m_current) and frames the keyboard cursor
 * (m_cursor). Arrow keys move the cursor across all folders with wrap-around, and Enter selects
 * it.
 */
#include "ui/COutBarCtrl.h"

#include "ui/CImageList.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace ui {

COutBarCtrl::COutBarCtrl(QWidget *parent)
    : QFrame(parent)
    , m_layout(new QVBoxLayout(this))
    , m_itemArea(new QScrollArea(this))
{
    setFrameShape(QFrame::StyledPanel);
    // The bar alone takes keyboard focus, because headers and item buttons are NoFocus, so every
    // arrow key reaches keyPressEvent.
    setFocusPolicy(Qt::TabFocus);
    m_layout->setContentsMargins(1, 1, 1, 1);
    m_layout->setSpacing(0);
    m_itemArea->setWidgetResizable(true);
    m_itemArea->setFrameShape(QFrame::NoFrame);
    m_itemArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_layout->addWidget(m_itemArea, 1);
    ApplyColours();
}

void COutBarCtrl::SetImageList(const CImageList *list, int which)
{
    (which == LargeIcons ? m_largeIcons : m_smallIcons) = list;
    // The shown page is rebuilt, so the new icons appear at once.
    ShowFolderItems();
}

int COutBarCtrl::AddFolder(const QString &caption, int data)
{
    const int index = static_cast<int>(m_folders.size());
    auto *header = new QPushButton(caption, this);
    header->setObjectName(u"folder:"_s + caption);
    header->setFocusPolicy(Qt::NoFocus);
    connect(header, &QPushButton::clicked, this, [this, index] { SetSelFolder(index); });
    m_folders.append(Folder{caption, data, {}, header});
    // Headers are appended after every widget already in the layout; until a folder is opened, the
    // item area stays above all headers.
    m_layout->insertWidget(m_layout->count(), header);
    return index;
}

void COutBarCtrl::InsertItem(int folder, int position, const QString &caption, int image, int data)
{
    if (folder < 0 || folder >= m_folders.size())
        return;
    QList<Item> &items = m_folders[folder].items;
    // The position is clamped: with 3 items, 99 appends at 3 and -1 inserts at 0.
    const qsizetype at = qBound(qsizetype(0), qsizetype(position), items.size());
    items.insert(at, Item{caption, image, data});
    if (folder == m_selected)
        ShowFolderItems();
}

void COutBarCtrl::SetOwner(IOutBarNotify *owner)
{
    m_owner = owner;
}

void COutBarCtrl::SetSelFolder(int folder)
{
    if (folder < 0 || folder >= m_folders.size() || folder == m_selected)
        return;
    const OutBarNotification record{folder, -1, -1, m_folders[folder].caption, 1, m_folders[folder].data};
    // Notify gives 1 when there is no owner; an owner that returns anything else vetoes the
    // change, and the folder stays closed.
    if (Notify(FolderChanging, record) != 1)
        return;
    m_selected = folder;
    // The open folder's items stand right under its header; the headers of
    // the folders after it move to the bottom of the bar.
    m_layout->removeWidget(m_itemArea);
    // Once the area is removed, only headers remain, so index folder + 1 is just after that
    // folder's header. With 3 folders, opening folder 1 gives header 0, header 1, the items,
    // header 2.
    m_layout->insertWidget(folder + 1, m_itemArea, 1);
    ShowFolderItems();
}

void COutBarCtrl::SetTextColor(const QColor &colour)
{
    m_textColour = colour;
    ApplyColours();
}

void COutBarCtrl::SetBackColor(const QColor &colour)
{
    m_backColour = colour;
    ApplyColours();
}

long COutBarCtrl::Notify(int code, const OutBarNotification &record)
{
    return m_owner ? m_owner->OnOutBarNotify(code, record) : 1;
}

void COutBarCtrl::ShowFolderItems()
{
    // Each call builds a fresh page, so item indexes in the click lambdas always match the open
    // folder's list.
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(2, 6, 2, 6);
    column->setSpacing(4);
    if (m_selected >= 0) {
        const QList<Item> &items = m_folders[m_selected].items;
        for (int i = 0; i < items.size(); ++i)
            column->addWidget(MakeItemButton(items[i], i), 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    // The old page is deleted, and the new page needs the colours and marks applied again.
    delete m_itemArea->takeWidget();
    m_itemArea->setWidget(page);
    ApplyColours();
    MarkItems();
}

QToolButton *COutBarCtrl::MakeItemButton(const Item &item, int index)
{
    auto *button = new QToolButton;
    button->setObjectName(u"item:"_s + item.caption);
    button->setText(item.caption);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    if (m_largeIcons) {
        button->setIcon(m_largeIcons->Icon(item.image));
        button->setIconSize(m_largeIcons->Size());
    }
    // The width is capped at 110 pixels, or the bar's width minus 8 when the bar is narrower.
    button->setMinimumWidth(qMin(width() - 8, 110));
    const QString caption = item.caption;
    button->setCheckable(true);
    // The click reads m_selected when it happens; the page holds only the open folder's buttons,
    // so this is that folder.
    connect(button, &QToolButton::clicked, this, [this, index] { SelectItem(m_selected, index); });
    return button;
}

void COutBarCtrl::SelectItem(int folder, int index)
{
    if (folder < 0 || folder >= m_folders.size())
        return;
    const QList<Item> &items = m_folders[folder].items;
    if (index < 0 || index >= items.size())
        return;
    // Opening the folder may be vetoed; the item is marked and reported only when its folder
    // really opened.
    SetSelFolder(folder);
    if (m_selected != folder)
        return;
    m_current = Place{folder, index};
    m_cursor = m_current;
    MarkItems();
    Notify(ItemClicked, OutBarNotification{index, -1, -1, items[index].caption, 0, items[index].data});
}

void COutBarCtrl::SelectNextItem(int step)
{
    // With nothing opened yet, the search starts from the first item of the open folder, or of
    // folder 0.
    const Place from = m_current.folder >= 0 ? m_current : Place{qMax(m_selected, 0), 0};
    const Place to = Step(from, step);
    SelectItem(to.folder, to.item);
}

COutBarCtrl::Place COutBarCtrl::Step(Place from, int step) const
{
    QList<Place> places;
    int at = 0;
    for (int folder = 0; folder < m_folders.size(); ++folder) {
        for (int item = 0; item < m_folders[folder].items.size(); ++item) {
            // If from is not found, at stays 0, so Step(Place{}, 0) gives the first item of the
            // first folder that has any.
            if (folder == from.folder && item == from.item)
                at = static_cast<int>(places.size());
            places.append(Place{folder, item});
        }
    }
    if (places.isEmpty())
        return Place{};
    const int count = static_cast<int>(places.size());
    // The double modulo wraps both ways: with 5 places, 4 + 1 gives 0 and 0 - 1 gives 4. When no
    // folder has items, a default Place is returned.
    return places[((at + step) % count + count) % count];
}

void COutBarCtrl::keyPressEvent(QKeyEvent *event)
{
    const Place cursor = m_cursor.folder >= 0 ? m_cursor : Step(Place{}, 0);
    const int folders = GetFolderCount();
    switch (event->key()) {
    case Qt::Key_Down:
        MoveCursor(Step(cursor, 1));
        break;
    case Qt::Key_Up:
        MoveCursor(Step(cursor, -1));
        break;
    case Qt::Key_Right:
    case Qt::Key_Left:
        if (folders > 0) {
            const int delta = event->key() == Qt::Key_Right ? 1 : -1;
            // Left and Right jump to item 0 of the neighbouring folder, wrapping around: with 3
            // folders, Left from folder 0 gives folder 2.
            MoveCursor(Place{((cursor.folder + delta) % folders + folders) % folders, 0});
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        SelectItem(cursor.folder, cursor.item);
        break;
    default:
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
}

// The cursor opens the folder it moves into, so that its item can be seen.
void COutBarCtrl::MoveCursor(Place to)
{
    // A folder with no items is refused, because item 0 is not below its size of 0.
    if (to.folder < 0 || to.item >= m_folders[to.folder].items.size())
        return;
    SetSelFolder(to.folder);
    if (m_selected != to.folder)
        return;
    m_cursor = to;
    MarkItems();
}

void COutBarCtrl::focusInEvent(QFocusEvent *event)
{
    // The cursor is placed on gaining focus: on the opened item if there is one, otherwise on the
    // first item.
    if (m_cursor.folder < 0)
        m_cursor = m_current.folder >= 0 ? m_current : Step(Place{}, 0);
    QFrame::focusInEvent(event);
    MarkItems();
}

void COutBarCtrl::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    // The base handler runs first; by then the bar no longer has focus, so MarkItems removes the
    // cursor's frame.
    MarkItems();
}

// The opened item is checked; the keyboard's cursor, while the bar has focus,
// is drawn with a focus frame.
void COutBarCtrl::MarkItems()
{
    QWidget *page = m_itemArea->widget();
    if (!page)
        return;
    const QList<QToolButton *> buttons = page->findChildren<QToolButton *>();
    // The i-th button found is taken as item i, which matches the order ShowFolderItems added
    // them.
    for (int i = 0; i < buttons.size(); ++i) {
        const bool current = m_current.folder == m_selected && m_current.item == i;
        const bool cursor = hasFocus() && m_cursor.folder == m_selected && m_cursor.item == i;
        buttons[i]->setChecked(current);
        buttons[i]->setStyleSheet(cursor ? u"QToolButton { border: 1px dotted palette(text); }"_s
                                         : QString());
    }
}

void COutBarCtrl::ApplyColours()
{
    QPalette palette = m_itemArea->palette();
    palette.setColor(QPalette::Window, m_backColour);
    palette.setColor(QPalette::Base, m_backColour);
    palette.setColor(QPalette::WindowText, m_textColour);
    palette.setColor(QPalette::ButtonText, m_textColour);
    m_itemArea->setPalette(palette);
    m_itemArea->setAutoFillBackground(true);
    // The page is replaced on every rebuild, so it is coloured here as well as the scroll area.
    if (QWidget *page = m_itemArea->widget()) {
        page->setPalette(palette);
        page->setAutoFillBackground(true);
    }
}

} // namespace ui

