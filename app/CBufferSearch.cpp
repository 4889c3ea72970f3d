/*
 * Finds, replaces and counts matches of one pattern in an editor's document, one block (line) at a
 * time. SetPattern builds the expression and restarts the count. Find, ReplaceNext, ReplaceAll and
 * the count all take their matches from MatchesIn, so they all drop the same empty matches. The
 * count runs in short slices on a zero-interval timer and keeps each match's start in m_starts,
 * which CurrentMatch searches. Any edit that changes text stops the count, and after a pause
 * Recount starts it again from the first block.
 */
#include "app/CBufferSearch.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <climits>

using namespace Qt::StringLiterals;

namespace {

// A slice of counting leaves the window free to answer between slices.
constexpr qint64 kSliceMs = 10;
// Edits come in bursts while the analyst types; the count waits for a pause.
constexpr int kRecountPauseMs = 200;

QRegularExpression::PatternOptions PatternOptions(CBufferSearch::Options options)
{
    // With Unicode properties, \w, \d and the like count letters and digits beyond ASCII.
    QRegularExpression::PatternOptions flags = QRegularExpression::UseUnicodePropertiesOption;
    if (!options.matchCase)
        flags |= QRegularExpression::CaseInsensitiveOption;
    return flags;
}

} // namespace

CBufferSearch::CBufferSearch(QPlainTextEdit *editor)
    : m_editor(editor)
{
    // Interval 0 runs each slice as soon as the event loop is idle, after the events that are
    // already waiting.
    m_counter.setInterval(0);
    connect(&m_counter, &QTimer::timeout, this, &CBufferSearch::CountSlice);
    m_recount.setSingleShot(true);
    m_recount.setInterval(kRecountPauseMs);
    connect(&m_recount, &QTimer::timeout, this, &CBufferSearch::Recount);
    // Every change reaches CountLater, including changes to formats only, where nothing is removed
    // or added.
    connect(editor->document(), &QTextDocument::contentsChange, this, &CBufferSearch::CountLater);
}

QString CBufferSearch::SetPattern(const QString &text, Options options)
{
    // Only a regular expression has groups to expand; literal text is inserted as typed.
    m_expandCaptures = options.regularExpression;
    const QRegularExpression typed(text, PatternOptions(options));
    // A bad expression leaves no pattern, so searching and counting find nothing until the text is
    // fixed; Recount still runs so that the old count is replaced.
    if (options.regularExpression && !typed.isValid()) {
        m_pattern = QRegularExpression();
        Recount();
        return typed.errorString();
    }
    // Escaped so that characters such as '.' or '(' match themselves.
    QString pattern = options.regularExpression ? text : QRegularExpression::escape(text);
    // A word's edge is where no letter, digit or underscore goes on.
    if (options.wholeWord && !pattern.isEmpty())
        pattern = u"(?<!\\w)(?:%1)(?!\\w)"_s.arg(pattern);
    // With whole words on, cat becomes (?<!\w)(?:cat)(?!\w): it matches in 'a cat.' but not in
    // 'concat'. An empty text gives a pattern that HasPattern rejects.
    m_pattern = QRegularExpression(pattern, PatternOptions(options));
    Recount();
    return QString();
}

// Each block's text is matched on its own, so no match crosses a line end. Empty matches, from
// patterns such as a* or ^, are left out.
QList<QRegularExpressionMatch> CBufferSearch::MatchesIn(const QTextBlock &block) const
{
    QList<QRegularExpressionMatch> matches;
    if (!HasPattern())
        return matches;
    for (QRegularExpressionMatchIterator it = m_pattern.globalMatch(block.text()); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedLength() > 0)
            matches.append(match);
    }
    return matches;
}

// Turns a match's offsets within its block into a document cursor that selects the match.
QTextCursor CBufferSearch::Select(const QTextBlock &block, const QRegularExpressionMatch &match) const
{
    QTextCursor cursor(m_editor->document());
    cursor.setPosition(block.position() + int(match.capturedStart()));
    cursor.setPosition(block.position() + int(match.capturedEnd()), QTextCursor::KeepAnchor);
    return cursor;
}

// from is a place in block: forwards the first match starting there or
// later, backwards the last starting before it; later (earlier) blocks are
// searched whole.
QTextCursor CBufferSearch::FindFrom(QTextBlock block, int from, bool backwards) const
{
    while (block.isValid()) {
        const QList<QRegularExpressionMatch> matches = MatchesIn(block);
        if (backwards) {
            for (auto it = matches.crbegin(); it != matches.crend(); ++it) {
                // Strictly before from, so a backward search from the selection's start never
                // picks the selection itself.
                if (it->capturedStart() < from)
                    return Select(block, *it);
            }
            block = block.previous();
            // INT_MAX lets every match in an earlier block count as before the place.
            from = INT_MAX;
        } else {
            for (const QRegularExpressionMatch &match : matches) {
                // A match may start exactly at from, so two matches side by side, such as 'aa'
                // twice in 'aaaa', are found one after the other.
                if (match.capturedStart() >= from)
                    return Select(block, match);
            }
            block = block.next();
            from = 0;
        }
    }
    return {};
}

// Searching from the selection's end (backwards, from its start) skips the current selection. If
// nothing lies that way, the whole buffer is searched once from the other end and the outcome is
// marked wrapped.
CBufferSearch::Outcome CBufferSearch::Find(bool backwards)
{
    QTextDocument *document = m_editor->document();
    const QTextCursor selection = m_editor->textCursor();
    const int position = backwards ? selection.selectionStart() : selection.selectionEnd();
    const QTextBlock block = document->findBlock(position);
    QTextCursor found = FindFrom(block, position - block.position(), backwards);
    Outcome outcome;
    if (found.isNull()) {
        // A wrapped search may land on the match already selected, when it is the only one.
        found = backwards ? FindFrom(document->lastBlock(), INT_MAX, true) : FindFrom(document->firstBlock(), 0, false);
        outcome.wrapped = !found.isNull();
    }
    // Nothing found anywhere: the selection stays as it was.
    if (found.isNull())
        return outcome;
    m_editor->setTextCursor(found);
    outcome.found = true;
    return outcome;
}

// The match that starts where the selection starts and ends where it ends.
QRegularExpressionMatch CBufferSearch::MatchAtSelection() const
{
    const QTextCursor selection = m_editor->textCursor();
    if (!selection.hasSelection() || !HasPattern())
        return {};
    const QTextBlock block = m_editor->document()->findBlock(selection.selectionStart());
    const int start = selection.selectionStart() - block.position();
    // Anchored, the pattern must match at the selection's start. The lookbehind of a whole-word
    // pattern still sees the text before it.
    const QRegularExpressionMatch match = m_pattern.match(block.text(), start, QRegularExpression::NormalMatch,
                                                          QRegularExpression::AnchorAtOffsetMatchOption);
    // A match longer or shorter than the selection means the selection is not a match, for example
    // after it was widened by hand.
    if (!match.hasMatch() || block.position() + match.capturedEnd() != selection.selectionEnd())
        return {};
    return match;
}

// In a regular expression's replacement \1 … \9 stand for what the groups
// caught, \0 for the whole match and \\ for a backslash.
QString CBufferSearch::Expand(const QRegularExpressionMatch &match, const QString &replacement) const
{
    // With groups (\w+)=(\w+) matched on x=1, the replacement \2=\1 gives 1=x.
    if (!m_expandCaptures)
        return replacement;
    QString expanded;
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement[i];
        // QChar() past the end, so a trailing backslash is kept as it is.
        const QChar next = i + 1 < replacement.size() ? replacement[i + 1] : QChar();
        // A digit above the last group caught is no reference: the backslash and the digit both
        // stay as text.
        if (c == u'\\' && next.isDigit() && next.digitValue() <= match.lastCapturedIndex()) {
            expanded += match.captured(next.digitValue());
            ++i;
        } else if (c == u'\\' && next == u'\\') {
            expanded += c;
            ++i;
        } else {
            expanded += c;
        }
    }
    return expanded;
}

CBufferSearch::Outcome CBufferSearch::ReplaceNext(const QString &replacement)
{
    // Replaces only when the selection is exactly a match, so a first press on any other selection
    // just finds.
    const QRegularExpressionMatch match = MatchAtSelection();
    if (match.hasMatch()) {
        QTextCursor cursor = m_editor->textCursor();
        cursor.insertText(Expand(match, replacement));
        // The cursor now sits after the inserted text with nothing selected, so the next find
        // starts past the replacement.
        m_editor->setTextCursor(cursor);
    }
    return Find(false);
}

int CBufferSearch::ReplaceAll(const QString &replacement)
{
    if (!HasPattern())
        return 0;
    QTextDocument *document = m_editor->document();
    int count = 0;
    QTextCursor edit(document);
    // One edit block makes every replacement a single undo step.
    edit.beginEditBlock();
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
        const QList<QRegularExpressionMatch> matches = MatchesIn(block);
        // From the line's end, so that the places of those before hold.
        for (auto it = matches.crbegin(); it != matches.crend(); ++it) {
            edit.setPosition(block.position() + int(it->capturedStart()));
            edit.setPosition(block.position() + int(it->capturedEnd()), QTextCursor::KeepAnchor);
            edit.insertText(Expand(*it, replacement));
            ++count;
        }
    }
    edit.endEditBlock();
    return count;
}

// The first slice runs at once, so that a buffer of usual size is counted
// before the bar next draws.
void CBufferSearch::Recount()
{
    // Stops a pending pause so that this count is not followed by another.
    m_recount.stop();
    m_count = Count();
    m_starts.clear();
    m_countAt = m_editor->document()->firstBlock();
    CountSlice();
    // Only a buffer too big for one slice needs the timer.
    if (!m_count.done)
        m_counter.start();
}

// The blocks being counted may go with the edit: counting stops until the
// pause after it.
void CBufferSearch::CountLater(int position, int removed, int added)
{
    Q_UNUSED(position);
    // A change to formats only, such as colours, leaves the count true.
    if (removed == 0 && added == 0)
        return;
    m_counter.stop();
    m_countAt = QTextBlock();
    // Not done: the bar shows no count while the text differs from what was counted.
    m_count.done = false;
    if (HasPattern())
        m_recount.start();
}

void CBufferSearch::CountSlice()
{
    QElapsedTimer clock;
    clock.start();
    while (m_countAt.isValid() && !m_count.overflow && clock.elapsed() < kSliceMs) {
        for (const QRegularExpressionMatch &match : MatchesIn(m_countAt)) {
            // With 10000 counted, the next match sets overflow and counting ends, so m_starts
            // holds at most kMostCounted starts.
            if (m_count.matches == kMostCounted) {
                m_count.overflow = true;
                break;
            }
            // Later blocks start further down, so m_starts stays sorted for the binary search in
            // CurrentMatch.
            m_starts.push_back(m_countAt.position() + int(match.capturedStart()));
            ++m_count.matches;
        }
        m_countAt = m_countAt.next();
    }
    // More blocks remain and there is no overflow: the timer runs the next slice.
    if (m_countAt.isValid() && !m_count.overflow)
        return;
    m_counter.stop();
    m_count.done = true;
    Q_EMIT Counted();
}

int CBufferSearch::CurrentMatch() const
{
    // The selection must be a match. A match past kMostCounted is not in m_starts, so it gives 0.
    if (!m_count.done || !MatchAtSelection().hasMatch())
        return 0;
    const int start = m_editor->textCursor().selectionStart();
    const auto found = std::lower_bound(m_starts.begin(), m_starts.end(), start);
    if (found == m_starts.end() || *found != start)
        return 0;
    // For starts {4, 17, 30} and a selection starting at 17, lower_bound lands on index 1, giving
    // match 2.
    return int(found - m_starts.begin()) + 1;
}
