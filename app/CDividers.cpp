/*
 * Builds a vertical splitter of three empty panes and reports through Placed each time a pane
 * moves or changes size, so that the real widgets can be laid over the panes. The Pane values are
 * also the splitter's widget indices. A pane's height is kept while it is hidden, so that showing
 * it brings that height back.
 */
#include "app/CDividers.h"

#include <QEvent>

using namespace Qt::StringLiterals;

CDividers::CDividers(QWidget *window)
    : QSplitter(Qt::Vertical, window)
{
    setObjectName(u"dividers"_s);
    setChildrenCollapsible(false);
    for (const QString &name : {u"formAreaPane"_s, u"bufferPane"_s, u"problemsListPane"_s}) {
        auto *pane = new QWidget;
        pane->setObjectName(name);
        // The filter sees every move and resize of each pane.
        pane->installEventFilter(this);
        addWidget(pane);
    }
    setStretchFactor(FormArea, 0);
    setStretchFactor(Buffer, 1);
    setStretchFactor(ProblemsList, 0);
    widget(ProblemsList)->hide();
    // Under the widgets that stand over the panes, so that the handles
    // between them are what the mouse reaches here.
    lower();
}

bool CDividers::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        Q_EMIT Placed();
    return QSplitter::eventFilter(watched, event);
}

QRect CDividers::PaneRect(Pane pane) const
{
    const QWidget *stand = widget(pane);
    return stand->isHidden() ? QRect() : stand->geometry().translated(geometry().topLeft());
}

void CDividers::ShowPane(Pane pane, bool shown)
{
    QWidget *stand = widget(pane);
    // Already shown or hidden as asked: nothing to do.
    if (stand->isHidden() != shown)
        return;
    QList<int> heights = sizes();
    if (!shown) {
        m_hiddenHeights[pane] = heights[pane];
        stand->hide();
        refresh();
        Q_EMIT Placed();
        return;
    }
    // The buffer gives only what leaves it at its minimum, less the handle that appears. Buffer
    // 400, minimum 100, handle 5: room 295, so a pane last 150 high comes back 150 and the buffer
    // drops to 245.
    const int room = heights[Buffer] - widget(Buffer)->minimumHeight() - handleWidth();
    const int height = qMax(stand->minimumHeight(), qMin(m_hiddenHeights[pane], room));
    heights[Buffer] -= height + handleWidth();
    heights[pane] = height;
    stand->show();
    // Its handle shows with it now rather than once the splitter hears of it.
    refresh();
    setSizes(heights);
}

int CDividers::Height(Pane pane) const
{
    return widget(pane)->isHidden() ? m_hiddenHeights[pane] : sizes()[pane];
}

QList<int> CDividers::Heights() const
{
    return {Height(FormArea), Height(ProblemsList)};
}

void CDividers::SetHeights(const QList<int> &heights)
{
    // Any other number of heights is ignored.
    if (heights.size() != 2)
        return;
    QList<int> now = sizes();
    // The buffer gets what the shown panes leave of the current total.
    int rest = now[FormArea] + now[Buffer] + now[ProblemsList];
    const Pane panes[] = {FormArea, ProblemsList};
    for (int i = 0; i < 2; ++i) {
        // Each height is kept between 0 and the pane's maximum.
        const int height = qBound(0, heights[i], widget(panes[i])->maximumHeight());
        if (widget(panes[i])->isHidden()) {
            m_hiddenHeights[panes[i]] = height;
        } else {
            now[panes[i]] = height;
            rest -= height;
        }
    }
    now[Buffer] = rest;
    setSizes(now);
}
