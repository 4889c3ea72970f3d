#include "app/CRulesEditor.h"

#include "app/CChangedLinesLayout.h"
#include "app/CKeptScrollBar.h"

#include "res/Strings.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>
#include <QTextBlock>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString kCommentMark = u"//"_s;
constexpr qreal kUsualPointSize = 10.0;
// From 4 to 40 points.
constexpr int kLeastZoom = -6;
constexpr int kMostZoom = 30;

QFont FixedPitchFont()
{
    QFont font;
    // Latin letters in a fixed pitch; Chinese characters from a face made
    // for them, at twice the width where the face is a "Mono" one.
    font.setFamilies({u"Consolas"_s, u"WenQuanYi Micro Hei Mono"_s, u"DejaVu Sans Mono"_s,
                      u"微软雅黑"_s, u"Microsoft YaHei"_s, u"WenQuanYi Micro Hei"_s,
                      u"Noto Sans Mono CJK SC"_s, u"monospace"_s});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(kUsualPointSize);
    return font;
}

class Gutter final : public QWidget
{
public:
    explicit Gutter(CRulesEditor *editor)
        : QWidget(editor)
        , m_editor(editor)
    {
        setObjectName(u"lineNumbers"_s);
        // It paints every pixel, so scrolling moves what is drawn rather
        // than repainting the editor behind it.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    QSize sizeHint() const override { return QSize(m_editor->GutterWidth(), 0); }

protected:
    void paintEvent(QPaintEvent *event) override { m_editor->PaintGutter(this, event->region()); }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        m_editor->DoubleClickLineNumber(event->position().toPoint().y());
    }

private:
    CRulesEditor *m_editor;
};

// The blocks from the selection's start to its end, leaving out a last
// block that the selection only reaches at its very start.
std::pair<QTextBlock, QTextBlock> SelectedBlocks(const QTextCursor &cursor)
{
    QTextDocument *document = cursor.document();
    const QTextBlock first = document->findBlock(cursor.selectionStart());
    QTextBlock last = document->findBlock(cursor.selectionEnd());
    if (cursor.hasSelection() && last != first && cursor.selectionEnd() == last.position())
        last = last.previous();
    return {first, last};
}

bool EveryBlockStartsWith(QTextBlock block, const QTextBlock &last, const QString &mark)
{
    for (;; block = block.next()) {
        if (!block.text().startsWith(mark))
            return false;
        if (block == last)
            return true;
    }
}

} // namespace

CRulesEditor::CRulesEditor(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_gutter(new Gutter(this))
{
    auto *document = new QTextDocument(this);
    document->setDocumentLayout(new CChangedLinesLayout(document));
    setDocument(document);
    setVerticalScrollBar(new CKeptScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new CKeptScrollBar(Qt::Horizontal, this));
    setFont(FixedPitchFont());
    setLineWrapMode(NoWrap);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &CRulesEditor::MarkCaretLine);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &CRulesEditor::UpdateGutterWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &CRulesEditor::ScrollGutter);
    UpdateGutterWidth();
    MakeEditActions();
}

// Each works while the buffer has the focus, as its own keys do: a form's
// edit keeps Ctrl+A, Ctrl+V and the rest for itself.
QAction *CRulesEditor::AddEditAction(const QString &text, const QList<QKeySequence> &keys,
                                     void (QPlainTextEdit::*command)())
{
    auto *action = new QAction(text, this);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, command);
    addAction(action);
    m_editActions.append(action);
    return action;
}

void CRulesEditor::MakeEditActions()
{
    QAction *undo = AddEditAction(res::menu::Undo, {QKeySequence::Undo}, &QPlainTextEdit::undo);
    // Both keys people bring for redo, on every system.
    QAction *redo = AddEditAction(res::menu::Redo, {QKeySequence(u"Ctrl+Y"_s), QKeySequence(u"Ctrl+Shift+Z"_s)},
                                  &QPlainTextEdit::redo);
    QAction *cut = AddEditAction(res::menu::Cut, {QKeySequence::Cut}, &QPlainTextEdit::cut);
    QAction *copy = AddEditAction(res::menu::CopySelection, {QKeySequence::Copy}, &QPlainTextEdit::copy);
    AddEditAction(res::menu::Paste, {QKeySequence::Paste}, &QPlainTextEdit::paste);
    AddEditAction(res::menu::SelectAll, {QKeySequence::SelectAll}, &QPlainTextEdit::selectAll);
    connect(this, &QPlainTextEdit::undoAvailable, undo, &QAction::setEnabled);
    connect(this, &QPlainTextEdit::redoAvailable, redo, &QAction::setEnabled);
    connect(this, &QPlainTextEdit::copyAvailable, cut, &QAction::setEnabled);
    connect(this, &QPlainTextEdit::copyAvailable, copy, &QAction::setEnabled);
    UpdateEditActions();
}

void CRulesEditor::UpdateEditActions()
{
    const bool selected = textCursor().hasSelection();
    const bool enabled[] = {document()->isUndoAvailable(), document()->isRedoAvailable(), selected && !isReadOnly(),
                            selected, canPaste(), !document()->isEmpty()};
    for (qsizetype i = 0; i < m_editActions.size(); ++i)
        m_editActions[i]->setEnabled(enabled[i]);
}

void CRulesEditor::DoubleClickLineNumber(int y)
{
    QTextCursor cursor = cursorForPosition(QPoint(0, y));
    cursor.movePosition(QTextCursor::StartOfBlock);
    setTextCursor(cursor);
    Q_EMIT LineNumberDoubleClicked();
}

int CRulesEditor::GutterWidth() const
{
    const int digits = qMax(3, int(QString::number(blockCount()).size()));
    return 8 + fontMetrics().horizontalAdvance(u'9') * digits;
}

void CRulesEditor::UpdateGutterWidth()
{
    if (viewportMargins().left() != GutterWidth())
        setViewportMargins(GutterWidth(), 0, 0, 0);
}

void CRulesEditor::ScrollGutter(const QRect &rect, int dy)
{
    if (dy != 0)
        m_gutter->scroll(0, dy);
    else
        m_gutter->update(0, rect.y(), m_gutter->width(), rect.height());
}

void CRulesEditor::paintEvent(QPaintEvent *event)
{
    Q_EMIT AboutToPaint();
    QPlainTextEdit::paintEvent(event);
}

std::pair<QTextBlock, QTextBlock> CRulesEditor::VisibleBlocks() const
{
    const QTextBlock first = firstVisibleBlock();
    QTextBlock last = first;
    qreal top = blockBoundingGeometry(first).translated(contentOffset()).top();
    const int bottom = viewport()->height();
    for (QTextBlock block = first; block.isValid() && top <= bottom; block = block.next()) {
        last = block;
        top += blockBoundingRect(block).height();
    }
    return {first, last};
}

void CRulesEditor::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    PlaceGutter();
}

void CRulesEditor::PlaceGutter()
{
    const QRect area = contentsRect();
    m_gutter->setGeometry(QRect(area.left(), area.top(), GutterWidth(), area.height()));
}

// A line wider than the view, once laid out, brings in the horizontal
// scroll bar, which takes height from the view: the caret that was in
// sight, at the end after an Add say, is brought back into it. The view
// is resized while it paints, so this waits for the paint to end.
bool CRulesEditor::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        if (resize->size().height() < resize->oldSize().height()
            && QRect(QPoint(), resize->oldSize()).contains(cursorRect())) {
            QMetaObject::invokeMethod(this, &QPlainTextEdit::ensureCursorVisible, Qt::QueuedConnection);
        }
    }
    return QPlainTextEdit::viewportEvent(event);
}

// The gutter shows the caret's line number darker: only the rows of the
// line the caret left and the line it is on need drawing again.
void CRulesEditor::MarkCaretLine()
{
    const QTextBlock now = textCursor().block();
    if (now.blockNumber() == m_caretBlock)
        return;
    UpdateGutterRow(document()->findBlockByNumber(m_caretBlock));
    UpdateGutterRow(now);
    m_caretBlock = now.blockNumber();
}

void CRulesEditor::UpdateGutterRow(const QTextBlock &block)
{
    if (!block.isValid() || !block.isVisible())
        return;
    const QRect row = blockBoundingGeometry(block).translated(contentOffset()).toAlignedRect();
    m_gutter->update(0, row.top(), m_gutter->width(), row.height());
}

void CRulesEditor::PaintGutter(QWidget *gutter, const QRegion &region)
{
    QPainter painter(gutter);
    for (const QRect &area : region)
        painter.fillRect(area, palette().color(QPalette::Window));
    const QRect area = region.boundingRect();
    painter.setFont(font());
    const int current = textCursor().blockNumber();
    QTextBlock block = firstVisibleBlock();
    // A block's number costs a walk through the document's tree: the
    // first one is looked up, the others counted on from it.
    int number = block.blockNumber();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= area.bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible() && region.intersects(QRect(0, top, gutter->width(), height))) {
            painter.setPen(number == current ? palette().color(QPalette::Text)
                                             : palette().color(QPalette::PlaceholderText));
            painter.drawText(0, top, gutter->width() - 4, height, Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(number + 1));
        }
        top += height;
        block = block.next();
        ++number;
    }
}

int CRulesEditor::CaretLine() const
{
    return textCursor().blockNumber() + 1;
}

int CRulesEditor::CaretColumn() const
{
    return textCursor().positionInBlock() + 1;
}

void CRulesEditor::ToggleComment()
{
    const auto [first, last] = SelectedBlocks(textCursor());
    const bool remove = EveryBlockStartsWith(first, last, kCommentMark);
    QTextCursor edit(document());
    edit.beginEditBlock();
    for (QTextBlock block = first;; block = block.next()) {
        edit.setPosition(block.position());
        if (remove) {
            edit.setPosition(block.position() + kCommentMark.size(), QTextCursor::KeepAnchor);
            edit.removeSelectedText();
        } else {
            edit.insertText(kCommentMark);
        }
        if (block == last)
            break;
    }
    edit.endEditBlock();
}

void CRulesEditor::GoToLine(int line)
{
    const QTextBlock block = document()->findBlockByNumber(qBound(1, line, blockCount()) - 1);
    QTextCursor cursor(block);
    setTextCursor(cursor);
    centerCursor();
    setFocus(Qt::ShortcutFocusReason);
}

void CRulesEditor::contextMenuEvent(QContextMenuEvent *event)
{
    auto *menu = new QMenu(this);
    UpdateEditActions();
    menu->addActions(m_editActions.first(2));
    menu->addSeparator();
    menu->addActions(m_editActions.sliced(2));
    Q_EMIT ContextMenuOpening(menu, event->pos());
    menu->exec(event->globalPos());
    delete menu;
}

void CRulesEditor::SetLayer(Layer layer, QList<QTextEdit::ExtraSelection> marks)
{
    m_layers[std::size_t(layer)] = std::move(marks);
    QList<QTextEdit::ExtraSelection> all;
    for (const QList<QTextEdit::ExtraSelection> &marksOfLayer : m_layers)
        all += marksOfLayer;
    setExtraSelections(all);
}

void CRulesEditor::SetZoom(int zoom)
{
    zoom = qBound(kLeastZoom, zoom, kMostZoom);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    QFont zoomed = font();
    zoomed.setPointSizeF(kUsualPointSize + zoom);
    setFont(zoomed);
    UpdateGutterWidth();
    PlaceGutter();
    Q_EMIT ZoomChanged(m_zoom);
}

// Ctrl with the wheel zooms, a step a notch, as in every editor; without
// Ctrl the wheel scrolls.
void CRulesEditor::wheelEvent(QWheelEvent *event)
{
    if (!event->modifiers().testFlag(Qt::ControlModifier)) {
        QPlainTextEdit::wheelEvent(event);
        return;
    }
    m_wheelSteps += event->angleDelta().y();
    const int notches = m_wheelSteps / QWheelEvent::DefaultDeltasPerStep;
    m_wheelSteps -= notches * QWheelEvent::DefaultDeltasPerStep;
    SetZoom(m_zoom + notches);
    event->accept();
}
