/*
 * Chooses, for each document change, how much of the view the plain text layout repaints, going by
 * the block count from the last change and the range the change covers.
 */
#include "app/CChangedLinesLayout.h"

#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>

#include <utility>

void CChangedLinesLayout::documentChanged(int from, int removed, int added)
{
    QTextDocument *doc = document();
    const int lines = doc->blockCount();
    // Starts at -1, so the first change never takes the one-line path.
    const int linesBefore = std::exchange(m_blockCount, lines);
    const QTextBlock first = doc->findBlock(from);
    const int changed = qMax(1, qMax(removed, added));
    // Same number of lines, and the whole range lies in one block: laid out as a change to that
    // line alone.
    if (lines == linesBefore && first == doc->findBlock(from + changed - 1)) {
        QPlainTextDocumentLayout::documentChanged(from, 0, changed);
        return;
    }
    // Fewer lines, a change that stops before the end of the text, or too many lines to repaint:
    // the stock handling.
    if (lines < linesBefore || from + added < doc->characterCount() - 1
        || lines - first.blockNumber() > kMaxRepaintedBlocks) {
        QPlainTextDocumentLayout::documentChanged(from, removed, added);
        return;
    }
    RepaintFrom(first, from, removed, added);
}

void CChangedLinesLayout::RepaintFrom(const QTextBlock &first, int from, int removed, int added)
{
    {
        // Holds back the stock layout's signals, so that it cannot ask for a repaint of the whole
        // view.
        const QSignalBlocker quiet(this);
        QPlainTextDocumentLayout::documentChanged(from, removed, added);
    }
    Q_EMIT documentSizeChanged(documentSize());
    for (QTextBlock block = first; block.isValid(); block = block.next())
        Q_EMIT updateBlock(block);
}
