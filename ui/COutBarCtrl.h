#pragma once

#include <QColor>
#include <QFrame>
#include <QList>

class QScrollArea;
class QToolButton;
class QPushButton;
class QVBoxLayout;

namespace ui {

class CImageList;

// What the navigation bar tells its notification window.
struct OutBarNotification
{
    int index = -1;       // the item within the open folder, or the folder
    int dragTarget = -1;
    int dragSource = -1;
    QString text;         // the item's or the folder's caption
    int folderFlag = 0;   // 1 when the record describes a folder
    int data = 0;         // the item's or the folder's data, as given when added
};

class IOutBarNotify
{
public:
    virtual ~IOutBarNotify() = default;
    // Returns 1 to consent to a requested change.
    virtual long OnOutBarNotify(int code, const OutBarNotification &record) = 0;
};

// An Outlook-style navigation bar: folders that open one at a time, the open
// folder's items as large icons with their captions under them. Folder
// headers are named "folder:<caption>", items "item:<caption>". The item last
// opened stays highlighted. The bar takes focus with Tab: Up and Down move
// between items across folders, Left and Right from folder to folder, Enter
// or Space opens the item under the cursor.
class COutBarCtrl final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(COutBarCtrl)

public:
    enum Notification { ItemClicked = 1, FolderChanging = 5 };
    enum ImageListKind { SmallIcons = 1, LargeIcons = 2 };

    explicit COutBarCtrl(QWidget *parent = nullptr);

    void SetImageList(const CImageList *list, int which);
    int AddFolder(const QString &caption, int data);
    void InsertItem(int folder, int position, const QString &caption, int image, int data);
    void SetOwner(IOutBarNotify *owner);
    void SetSelFolder(int folder);
    int GetSelFolder() const { return m_selected; }
    void SetTextColor(const QColor &colour);
    void SetBackColor(const QColor &colour);

    int GetFolderCount() const { return static_cast<int>(m_folders.size()); }
    // Opens the folder, highlights its item and tells the owner it was
    // clicked.
    void SelectItem(int folder, int index);
    // Opens the item step places after the highlighted one, across folders,
    // wrapping around at either end.
    void SelectNextItem(int step);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    struct Item
    {
        QString caption;
        int image;
        int data;
    };
    struct Folder
    {
        QString caption;
        int data;
        QList<Item> items;
        QPushButton *header = nullptr;
    };

    struct Place
    {
        int folder = -1;
        int item = -1;
    };

    long Notify(int code, const OutBarNotification &record);
    // The place step items after from, counted across folders.
    Place Step(Place from, int step) const;
    void MoveCursor(Place to);
    void MarkItems();
    void ShowFolderItems();
    QToolButton *MakeItemButton(const Item &item, int index);
    void ApplyColours();

    QVBoxLayout *m_layout;
    QScrollArea *m_itemArea;
    QList<Folder> m_folders;
    const CImageList *m_largeIcons = nullptr;
    const CImageList *m_smallIcons = nullptr;
    IOutBarNotify *m_owner = nullptr;
    int m_selected = -1;
    Place m_current; // the item last opened
    Place m_cursor;  // where the keyboard is, while the bar has focus
    QColor m_textColour = Qt::black;
    QColor m_backColour = Qt::white;
};

} // namespace ui
