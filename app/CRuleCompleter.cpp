/*
 * Drives the rules editor's completion list as an event filter on the editor and its viewport. A
 * key press goes to OnKey, which either handles the list's own keys or, when the list is open or
 * the key opens it, passes the key to the editor through Type and then opens or refreshes the list
 * with Complete. Complete asks rules::CompleteAt for the words at the caret, using only the
 * neighbourhood around it, and drops those that do not start with what was typed. Fill then builds
 * the rows, and Place puts the list in the editor's window. m_editing marks changes the completer
 * makes itself, so the signals that would close the list, and the key filter, let them pass.
 */
#include "app/CRuleCompleter.h"

#include "app/CRulesEditor.h"
#include "app/RuleNeighbourhood.h"

#include <QAbstractItemDelegate>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// The list shows at most this many rows before it scrolls; PageUp and PageDown move by the same
// count.
constexpr int kMostRows = 10;
// Typing one of these opens the list, and a snippet whose first value comes right after one opens
// it again.
const QString kOpeners = u":(,"_s;

// The words offered at position, in document positions.
std::vector<rules::Completion> CompletionsAt(const QTextDocument &document, int position)
{
    // CompleteAt sees only the neighbourhood's text. region.Offset turns the caret into an offset
    // in that text, and region.Position turns each replaced span back into document positions, so
    // Insert can edit the document directly.
    const RuleNeighbourhood region = NeighbourhoodAt(document, position);
    std::vector<rules::Completion> items = rules::CompleteAt(region.text, region.Offset(position));
    for (rules::Completion &item : items)
        item.replaces.offset = region.Position(item.replaces.offset);
    return items;
}

QString Typed(const QTextDocument &document, rules::TextSpan span)
{
    // The span is read from the block its start falls in.
    const QTextBlock block = document.findBlock(int(span.offset));
    return block.text().mid(int(span.offset) - block.position(), int(span.length));
}

// Those that start with what was typed of the word; none once the word
// is typed in full, so that the Enter after it is the editor's.
std::vector<rules::Completion> Narrowed(const QTextDocument &document, std::vector<rules::Completion> items)
{
    const auto typedInFull = [&](const rules::Completion &item) {
        // A completion labelled "ABC" with "abc" typed counts as typed in full, because case is
        // ignored, so the list stays closed and Enter goes to the editor. An empty span never
        // counts.
        return item.replaces.length > 0 && Typed(document, item.replaces).compare(item.label, Qt::CaseInsensitive) == 0;
    };
    if (std::any_of(items.begin(), items.end(), typedInFull))
        return {};
    std::erase_if(items, [&](const rules::Completion &item) {
        // With "ab" typed, "abc" stays and "xyz" goes.
        return !item.label.startsWith(Typed(document, item.replaces), Qt::CaseInsensitive);
    });
    return items;
}

// The first row's height with the text of both columns, Chinese details
// drawn in a face taller than the editor's own.
int RowHeight(const QTreeWidget &list)
{
    // The delegate's size hint for row 0 is taken in each column with the list's font, and the
    // taller one wins. Fill always leaves at least one row here.
    QStyleOptionViewItem option;
    option.font = list.font();
    option.fontMetrics = QFontMetrics(list.font());
    int height = 0;
    for (int column = 0; column < list.columnCount(); ++column)
        height = qMax(height, list.itemDelegate()->sizeHint(option, list.model()->index(0, column)).height());
    return height;
}

} // namespace

CRuleCompleter::CRuleCompleter(CRulesEditor *editor)
    : QObject(editor)
    , m_editor(editor)
{
    editor->installEventFilter(this);
    // The viewport is filtered too, because a scroll area delivers its mouse presses and wheel
    // turns there rather than to the editor.
    editor->viewport()->installEventFilter(this);
    // The caret moved or the text changed other than by typing into the
    // list: what it offers no longer stands.
    connect(editor, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (!m_editing)
            Close();
    });
    connect(editor->document(), &QTextDocument::contentsChange, this, [this] {
        if (!m_editing)
            Close();
    });
}

bool CRuleCompleter::IsOpen() const
{
    return m_list && m_list->isVisible();
}

bool CRuleCompleter::Complete()
{
    const QTextDocument &document = *m_editor->document();
    const std::vector<rules::Completion> items = Narrowed(document, CompletionsAt(document, m_editor->textCursor().position()));
    // When nothing can be offered, or text is selected at the caret, the list closes and the call
    // returns false.
    if (items.empty() || m_editor->textCursor().hasSelection()) {
        Close();
        return false;
    }
    Fill(items);
    Place();
    return true;
}

void CRuleCompleter::CreateList()
{
    // Parented to the top-level window, so the list can reach past the editor's viewport. NoFocus
    // keeps the keyboard in the editor, whose keys the filter steers to the list.
    m_list = new QTreeWidget(m_editor->window());
    m_list->setObjectName(u"completions"_s);
    m_list->setColumnCount(2);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setFont(m_editor->font());
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setUniformRowHeights(true);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *row) { Insert(row); });
}

void CRuleCompleter::Fill(const std::vector<rules::Completion> &items)
{
    if (!m_list)
        CreateList();
    // m_shown is kept in row order, so Insert finds a row's item by its index.
    m_shown = items;
    m_list->clear();
    QList<QTreeWidgetItem *> rows;
    for (const rules::Completion &item : items) {
        auto *row = new QTreeWidgetItem({item.label, item.detail});
        row->setForeground(1, m_list->palette().color(QPalette::PlaceholderText));
        rows.append(row);
    }
    m_list->addTopLevelItems(rows);
    // The first row is made current, so Enter right after opening inserts it.
    m_list->setCurrentItem(rows.first());
}

// Under the caret's line, or above it when the window has no room below;
// as wide as its longest row.
void CRuleCompleter::Place()
{
    QWidget *window = m_list->parentWidget();
    m_list->resizeColumnToContents(0);
    m_list->resizeColumnToContents(1);
    const int rowHeight = RowHeight(*m_list);
    const int frame = m_list->frameWidth() * 2;
    // With 14 items, rows is 10 and scrolls is true, so the width leaves room for the scroll bar.
    // With 4 items the list is 4 rows tall and gets no scroll bar.
    const int rows = qMin(kMostRows, m_list->topLevelItemCount());
    const bool scrolls = m_list->topLevelItemCount() > rows;
    const int width = m_list->columnWidth(0) + m_list->columnWidth(1) + frame
                      + (scrolls ? m_list->verticalScrollBar()->sizeHint().width() : 0) + 8;
    const QSize size(qMin(width, window->width()), rowHeight * rows + frame);
    const QRect caret = m_editor->cursorRect();
    const QPoint below = m_editor->viewport()->mapTo(window, caret.bottomLeft() + QPoint(0, 2));
    const QPoint above = m_editor->viewport()->mapTo(window, caret.topLeft()) - QPoint(0, size.height() + 2);
    // If the window is 600 tall, the caret's bottom is at 550 and the list is 200 tall, then 552 +
    // 200 > 600 and the list goes above. x is clamped to keep the list inside the window's width,
    // and y is kept at 0 or more.
    QPoint at = below.y() + size.height() <= window->height() ? below : above;
    at.setX(qBound(0, at.x(), window->width() - size.width()));
    at.setY(qMax(0, at.y()));
    m_list->setGeometry(QRect(at, size));
    m_list->show();
    m_list->raise();
}

void CRuleCompleter::Close()
{
    if (m_list)
        m_list->hide();
}

void CRuleCompleter::Move(int rows)
{
    const int count = m_list->topLevelItemCount();
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    // Move clamps rather than wraps: PageUp from row 2 lands on row 0, and Down on the last row
    // stays there.
    m_list->setCurrentItem(m_list->topLevelItem(qBound(0, row + rows, count - 1)));
}

// The word in place of what was typed of it, and the caret on the first
// value to fill in; right after a ":", "(" or "," the list opens again on
// what may follow.
void CRuleCompleter::Insert(QTreeWidgetItem *row)
{
    const int index = m_list->indexOfTopLevelItem(row);
    // A row that is not in the list, or that has no item in m_shown, leaves the text untouched.
    if (index < 0 || std::size_t(index) >= m_shown.size())
        return;
    const rules::Completion item = m_shown[std::size_t(index)];
    const rules::PlainSnippet plain = rules::WithoutPlaceholders(item.snippet);
    Close();
    // Setting m_editing keeps the caret and content signals from this edit from closing the list.
    m_editing = true;
    QTextCursor edit = m_editor->textCursor();
    // The replacement is one edit block, so a single Ctrl+Z takes it back.
    edit.beginEditBlock();
    edit.setPosition(int(item.replaces.offset));
    edit.setPosition(int(item.replaces.End()), QTextCursor::KeepAnchor);
    // This is where the inserted text begins, whichever way the span was selected; the first
    // value's offsets count from here.
    const int start = edit.selectionStart();
    edit.insertText(plain.text);
    edit.endEditBlock();
    // The first value is left selected, so typing replaces it; when it has zero length, only the
    // caret sits there.
    edit.setPosition(start + int(plain.first.offset));
    edit.setPosition(start + int(plain.first.End()), QTextCursor::KeepAnchor);
    m_editor->setTextCursor(edit);
    m_editing = false;
    const QString before = plain.text.left(plain.first.offset).right(1);
    // A plain text "f(" with a zero-length first value at offset 2 gives "(" before it, which is
    // an opener, so the list opens again.
    if (plain.first.length == 0 && !before.isEmpty() && kOpeners.contains(before))
        Complete();
}

bool CRuleCompleter::OpensList(const QKeyEvent *key) const
{
    const QString text = key->text();
    // Only one typed character without Ctrl or Alt can open the list.
    if (text.size() != 1 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    if (kOpeners.contains(text))
        return true;
    const QTextCursor caret = m_editor->textCursor();
    // "#" opens the list only when everything before the caret on its line is blank.
    return text == u"#"_s && caret.block().text().left(caret.positionInBlock()).trimmed().isEmpty();
}

// The key goes to the editor first; then the list follows the text, and
// closes when the key moved the caret without typing (a Shift pressed
// before a letter leaves it as it is).
void CRuleCompleter::Type(QKeyEvent *key)
{
    // The revision shows whether the key changed the text, and the cursor before and after shows
    // whether it only moved the caret.
    const int revision = m_editor->document()->revision();
    const QTextCursor before = m_editor->textCursor();
    const bool opens = OpensList(key);
    m_editing = true;
    // sendEvent delivers the key at once. m_editing makes the filter pass it on instead of sending
    // it back into OnKey.
    QCoreApplication::sendEvent(m_editor, key);
    m_editing = false;
    const QTextCursor after = m_editor->textCursor();
    // An opener opens the list. An open list is refreshed after any text change, so typing narrows
    // it and Backspace widens it.
    if (opens || (IsOpen() && m_editor->document()->revision() != revision))
        Complete();
    else if (after.position() != before.position() || after.anchor() != before.anchor())
        Close();
}

bool CRuleCompleter::OnKey(QKeyEvent *key)
{
    const bool open = IsOpen();
    switch (key->key()) {
    case Qt::Key_Escape:
        Close();
        // Escape is consumed only when it closed an open list; otherwise the editor gets it.
        return open;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        if (open)
            Insert(m_list->currentItem());
        return open;
    // Arrows and page keys move in the list only while it is open; when it is closed they return
    // false and reach the editor.
    case Qt::Key_Up: return open ? (Move(-1), true) : false;
    case Qt::Key_Down: return open ? (Move(1), true) : false;
    case Qt::Key_PageUp: return open ? (Move(-kMostRows), true) : false;
    case Qt::Key_PageDown: return open ? (Move(kMostRows), true) : false;
    default: break;
    }
    // Other keys go through Type only while the list is open or when they open it.
    if (!open && !OpensList(key))
        return false;
    Type(key);
    return true;
}

bool CRuleCompleter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // m_editing keeps the key that Type sends again from being filtered a second time.
        if (watched == m_editor && !m_editing)
            return OnKey(static_cast<QKeyEvent *>(event));
        break;
    case QEvent::ShortcutOverride:
        // Escape and Enter reach the list before any shortcut.
        if (watched == m_editor && IsOpen()) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Accepting the override keeps a window shortcut on the same key from taking it,
                // so the KeyPress still arrives here.
                event->accept();
                return true;
            }
        }
        break;
    case QEvent::FocusOut:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::Resize:
        // A click, a scroll, a focus change or a resize can leave the list out of place, so it
        // closes, and the event still goes on.
        Close();
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
