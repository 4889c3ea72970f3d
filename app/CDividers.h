#pragma once

#include <array>

#include <QList>
#include <QRect>
#include <QSplitter>

// The dividers between the form area, the rules buffer and the problems
// list, which the analyst drags to share the height between them. The
// splitter's panes stand in for the three: the form, the buffer and the list
// stay children of the window, laid out by hand over their panes (Placed
// says when), so only the handles between the panes show. Extra height goes
// to the buffer.
class CDividers final : public QSplitter
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDividers)

public:
    enum Pane { FormArea, Buffer, ProblemsList };

    explicit CDividers(QWidget *window);

    // Where a pane stands, in the window's coordinates; empty while hidden.
    QRect PaneRect(Pane pane) const;
    QWidget *Stand(Pane pane) const { return widget(pane); }
    // Shows or hides a pane; a pane comes back as high as it last was,
    // taking its height from the buffer.
    void ShowPane(Pane pane, bool shown);

    // The form area's height and the problems list's (as they last were,
    // while hidden), as the settings keep them; the buffer has the rest.
    QList<int> Heights() const;
    void SetHeights(const QList<int> &heights);

Q_SIGNALS:
    // A pane moved or changed its size.
    void Placed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int Height(Pane pane) const;

    std::array<int, 3> m_hiddenHeights{}; // each pane's height when it was hidden
};
