#pragma once

#include <QList>
#include <QObject>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTimer>

#include <vector>

class QPlainTextEdit;

// What the find bar looks for in the rules buffer, and the finding itself:
// the text as typed or as a regular expression, with case and whole words
// as asked. Matches never reach across a line end and are never empty, so
// that finding, counting, marking and replacing agree on every match.
class CBufferSearch final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CBufferSearch)

public:
    struct Options
    {
        bool matchCase = false;
        bool wholeWord = false;
        bool regularExpression = false;
    };
    // Where a find ended: whether it found a match, and whether it went
    // round the end (or, backwards, the start) of the buffer to get there.
    struct Outcome
    {
        bool found = false;
        bool wrapped = false;
    };
    // How many matches there are, up to kMostCounted, and which of them the
    // selection is (1-based; 0 for none).
    struct Count
    {
        int matches = 0;
        int current = 0;
        bool overflow = false; // more than kMostCounted
        bool done = false;
    };
    static constexpr int kMostCounted = 10000;

    explicit CBufferSearch(QPlainTextEdit *editor);

    // What to look for; returns why a regular expression is wrong, or an
    // empty text. An empty text finds nothing.
    QString SetPattern(const QString &text, Options options);
    bool HasPattern() const { return m_pattern.isValid() && !m_pattern.pattern().isEmpty(); }

    // Selects the next match after the selection (the previous one before
    // it), going round the end once.
    Outcome Find(bool backwards);
    // Replaces the selection when it is a match, then finds the next one.
    Outcome ReplaceNext(const QString &replacement);
    // Replaces every match as one step that Ctrl+Z undoes; returns how many.
    int ReplaceAll(const QString &replacement);

    QList<QRegularExpressionMatch> MatchesIn(const QTextBlock &block) const;

    // Counts the matches a slice at a time while the window is idle, from
    // the start again after each call; Counted says when it is done.
    void Recount();
    const Count &LastCount() const { return m_count; }
    // Which match the selection is now, among those counted.
    int CurrentMatch() const;

Q_SIGNALS:
    void Counted();

private:
    QTextCursor FindFrom(QTextBlock block, int from, bool backwards) const;
    QTextCursor Select(const QTextBlock &block, const QRegularExpressionMatch &match) const;
    QRegularExpressionMatch MatchAtSelection() const;
    QString Expand(const QRegularExpressionMatch &match, const QString &replacement) const;
    void CountLater(int position, int removed, int added);
    void CountSlice();

    QPlainTextEdit *m_editor;
    QRegularExpression m_pattern;
    bool m_expandCaptures = false;
    Count m_count;
    std::vector<int> m_starts; // where each match counted so far starts
    QTextBlock m_countAt;      // the next block to count
    QTimer m_counter;
    QTimer m_recount;
};
