#pragma once

#include "rules/RuleHighlighting.h"

#include <QList>
#include <QObject>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTimer>

#include <functional>
#include <vector>

class CRulesEditor;
class QTextBlock;
class QTextDocument;

// Colours the rules buffer as the rule language reads, without ever going
// over the whole text at once: the blocks on screen get their formats just
// before they are painted, and each line's reading state (an open comment,
// a header waiting for its "{") is carried forward through the rest of the
// text in short slices while the window is idle. A million-line buffer opens
// and takes keystrokes as fast as a plain one.
class CRulesHighlighter final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CRulesHighlighter)

public:
    explicit CRulesHighlighter(CRulesEditor *editor);

    static QTextCharFormat FormatOf(rules::HighlightCategory category);

    // Extra formats (the problems' underlines) for a block, by its number.
    using ExtraFormats = std::function<void(int block, int length, QList<QTextLayout::FormatRange> &)>;
    void SetExtraFormats(ExtraFormats extra) { m_extra = std::move(extra); }
    // Formats the blocks on screen again: the extra formats changed.
    void Refresh();

    // Colouring on or off; off, the text is plain and nothing runs.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_enabled; }
    // Reads every line's state now instead of in idle slices.
    void FinishReading();
    bool IsReading() const { return m_readFrom >= 0; }

Q_SIGNALS:
    // An edit of the text (not of its formats): blocks first to last, as
    // they are numbered now, hold new text, and the count of blocks grew
    // by added (shrank when negative).
    void TextEdited(int first, int last, int added);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OnContentsChange(int position, int removed, int added);
    void OnUpdateRequest(const QRect &rect, int dy);
    void FormatVisible();
    void FormatIfStale(const QTextBlock &block);
    void Format(const QTextBlock &block, rules::HighlightState in);
    rules::HighlightState StateBefore(const QTextBlock &block);
    void ReadStatesUpTo(const QTextBlock &target);
    void MarkToRead(int first, int last, int added);
    void ReadSlice();
    bool ReadOne(QTextBlock &block, int &number);
    void RepaintIfStatesChanged();

    CRulesEditor *m_editor;
    QTextDocument *m_document;
    ExtraFormats m_extra;
    bool m_enabled = true;
    bool m_applying = false; // our own format changes come back as contents changes
    int m_blockCount = 1;
    quint64 m_generation = 1;
    // Blocks whose state is still to be read: from m_readFrom on, at least
    // up to m_readTo, and further while the state read differs from the one
    // kept. m_readFrom < 0 when there are none.
    int m_readFrom = -1;
    int m_readTo = -1;
    bool m_statesChanged = false;
    // Whether blocks on screen may want formats: it came into view, or
    // states or extra formats changed since the last paint.
    bool m_lookAtScreen = true;
    QTimer m_reader;
    std::vector<rules::HighlightSpan> m_spans;
};
