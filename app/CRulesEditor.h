#pragma once

#include <QList>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <array>
#include <utility>

class QAction;
class QMenu;

// The rules buffer's widget: a plain-text editor in a fixed-pitch font with
// line numbers in a gutter, and the editing commands the window's menus and
// keys call.
class CRulesEditor final : public QPlainTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CRulesEditor)

public:
    explicit CRulesEditor(QWidget *parent = nullptr);

    // Puts "//" at the start of every line the selection touches, or takes it
    // away when every one of them starts with it, as one undoable step.
    void ToggleComment();
    // Moves the caret to the start of line (1-based) and shows it.
    void GoToLine(int line);

    // 1-based caret line and column (in characters of the line).
    int CaretLine() const;
    int CaretColumn() const;

    // The blocks the viewport shows, top to bottom (last included).
    std::pair<QTextBlock, QTextBlock> VisibleBlocks() const;
    // Puts the caret at the start of the line shown at height y of the
    // gutter, as a double-click there does.
    void DoubleClickLineNumber(int y);

    int GutterWidth() const;
    void PaintGutter(QWidget *gutter, const QRegion &region);

    // The editing commands, for the window's 编辑 menu and the buffer's
    // own context menu alike, so that each says the same word in both:
    // 撤销, 重做 (Ctrl+Y and Ctrl+Shift+Z), 剪切, 复制, 粘贴, 全选.
    const QList<QAction *> &EditActions() const { return m_editActions; }
    // Enables each as the buffer allows it now; before a menu shows them.
    void UpdateEditActions();

    // What is drawn over the text, by whom: each owner sets its own layer
    // and never clears another's. Later layers are drawn over earlier ones.
    enum class Layer { OpenInForm, FindMatches, Count };
    void SetLayer(Layer layer, QList<QTextEdit::ExtraSelection> marks);
    const QList<QTextEdit::ExtraSelection> &LayerMarks(Layer layer) const { return m_layers[std::size_t(layer)]; }

    // The font's size in points above (below) its usual size, as 放大 and
    // 缩小 and Ctrl with the mouse wheel leave it.
    int Zoom() const { return m_zoom; }
    void SetZoom(int zoom);

Q_SIGNALS:
    void ZoomChanged(int zoom);
    // The context menu is about to open at position (in the editor's
    // viewport); receivers may add entries to menu.
    void ContextMenuOpening(QMenu *menu, const QPoint &position);
    // The viewport is about to paint: the last moment to give the blocks it
    // shows their formats.
    void AboutToPaint();
    // A line number was double-clicked; the caret stands on that line.
    void LineNumberDoubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void UpdateGutterWidth();
    void PlaceGutter();
    void MarkCaretLine();
    void UpdateGutterRow(const QTextBlock &block);
    void ScrollGutter(const QRect &rect, int dy);
    QAction *AddEditAction(const QString &text, const QList<QKeySequence> &keys, void (QPlainTextEdit::*command)());
    void MakeEditActions();

    QWidget *m_gutter;
    QList<QAction *> m_editActions;
    int m_caretBlock = 0;
    int m_zoom = 0;
    int m_wheelSteps = 0; // a high-resolution wheel's eighths of a degree, short of a notch
    std::array<QList<QTextEdit::ExtraSelection>, std::size_t(Layer::Count)> m_layers;
};
