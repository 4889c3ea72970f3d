#pragma once

#include <QPlainTextDocumentLayout>

// The stock layout repaints the whole view whenever one change touches
// more than one line. Here a change that runs to the end of the text
// without taking lines away (an Add, with the colours of its lines)
// repaints only the lines from where it starts, so an Add into a long
// buffer paints no more than one into a short buffer does.
//
// A line's text and its colours set in the same change reach the layout as
// one range whose removed and added lengths together run past the line's
// end; taken as the change of one line it is, a keystroke repaints its line.
class CChangedLinesLayout final : public QPlainTextDocumentLayout
{
    Q_DISABLE_COPY_MOVE(CChangedLinesLayout)

public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    void documentChanged(int from, int removed, int added) override;

private:
    // Lines added at the end repaint one by one only up to this many.
    static constexpr int kMaxRepaintedBlocks = 200;

    // Lays out the change, then repaints the lines from first to the end.
    void RepaintFrom(const QTextBlock &first, int from, int removed, int added);

    int m_blockCount = -1;
};
