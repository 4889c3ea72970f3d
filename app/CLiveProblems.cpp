#include "app/CLiveProblems.h"

#include "app/CRulesEditor.h"
#include "app/CRulesHighlighter.h"
#include "formmodel/FormVocabulary.h"
#include "rules/RuleChecker.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTextBlock>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Typing goes on for this long without a check.
constexpr int kPauseMs = 300;
// Edits up to this many lines are copied at once, larger ones in slices.
constexpr int kAtOnce = 64;
constexpr qint64 kSliceMs = 8;
constexpr std::ptrdiff_t kMostUnderlines = 200;
// Lines still to be read that a copy of the lines reads at once: a few
// milliseconds' worth.
constexpr int kMostToCatchUp = 4096;

QTextCharFormat Underline(rules::Severity severity)
{
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    format.setUnderlineColor(severity == rules::Severity::Error ? QColor(0xd3, 0x2f, 0x2f)
                                                                : QColor(0xe0, 0xa0, 0x00));
    return format;
}

bool Before(const LiveProblem &problem, int line, int column)
{
    return problem.line < line || (problem.line == line && problem.column < column);
}

} // namespace

CLiveProblems::CLiveProblems(CRulesEditor *editor, CRulesHighlighter *highlighter)
    : QObject(editor)
    , m_editor(editor)
    , m_highlighter(highlighter)
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseMs);
    m_reader.setSingleShot(true);
    m_reader.setInterval(0);
    connect(&m_pause, &QTimer::timeout, this, &CLiveProblems::StartCheck);
    connect(&m_reader, &QTimer::timeout, this, &CLiveProblems::ReadSlice);
    connect(highlighter, &CRulesHighlighter::TextEdited, this, &CLiveProblems::OnTextEdited);
    highlighter->SetExtraFormats([this](int line, int length, QList<QTextLayout::FormatRange> &ranges) {
        AddUnderlines(line, length, ranges);
    });
    const int count = editor->document()->blockCount();
    m_lines.Insert(0, count);
    m_staleFrom = 0;
    m_staleTo = count - 1;
    m_pause.start();
}

CLiveProblems::~CLiveProblems()
{
    JoinWorker();
}

void CLiveProblems::JoinWorker()
{
    if (m_worker.joinable())
        m_worker.join();
}

void CLiveProblems::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    m_pause.stop();
    m_reader.stop();
    JoinWorker();
    if (enabled) {
        const int count = m_editor->document()->blockCount();
        m_lines = CTextLines();
        m_lines.Insert(0, count);
        m_staleFrom = 0;
        m_staleTo = count - 1;
        m_due = true;
        m_pause.start();
    } else {
        m_lines = CTextLines();
        m_staleFrom = m_staleTo = -1;
        Apply({});
    }
}

std::optional<CTextLines> CLiveProblems::Lines()
{
    if (!m_enabled || m_staleTo - m_staleFrom >= kMostToCatchUp)
        return std::nullopt;
    ReadLines(-1);
    return m_lines;
}

// The copy of the lines follows the edit: the lines first to last are new,
// and added lines came in (or went) with them.
void CLiveProblems::OnTextEdited(int first, int last, int added)
{
    if (!m_enabled)
        return;
    ++m_edits;
    m_due = true;
    const int oldLast = last - added;
    if (added > 0)
        m_lines.Insert(first, added);
    else if (added < 0)
        m_lines.Remove(first, -added);
    if (m_staleFrom < 0) {
        m_staleFrom = first;
        m_staleTo = last;
    } else {
        if (m_staleFrom > oldLast)
            m_staleFrom += added;
        if (m_staleTo > oldLast)
            m_staleTo += added;
        m_staleFrom = qMax(0, qMin(m_staleFrom, first));
        m_staleTo = qMin(qMax(m_staleTo, last), m_lines.Size() - 1);
    }
    MoveProblems(first, oldLast, added);
    if (last - first < kAtOnce && oldLast == first && last == m_lines.Size() - 1)
        IndexAppended(first, last);
    if (last - first < kAtOnce && m_staleTo - m_staleFrom < kAtOnce)
        ReadLines(-1);
    else
        m_reader.start();
    m_pause.start();
}

// Lines added at the end (as an Add adds them) join the index at once, so
// that the next Add finds them before the next check.
void CLiveProblems::IndexAppended(int first, int last)
{
    QString text;
    QTextBlock block = m_editor->document()->findBlockByNumber(first);
    for (int line = first; block.isValid() && line <= last; ++line, block = block.next()) {
        if (line > first)
            text += u"\r\n";
        text += block.text();
    }
    m_index.Add(text, first + 1);
}

// Problems below the edit move with their lines until the next check.
// Those of the edited lines stay where they were, unless their line is
// gone or the edit is large: a whole text replaced takes its problems with
// it, rather than piling them on its last line.
void CLiveProblems::MoveProblems(int first, int oldLast, int added)
{
    if (m_problems.empty())
        return;
    const auto byLine = [](const LiveProblem &problem, int line) { return problem.line < line; };
    auto edited = std::lower_bound(m_problems.begin(), m_problems.end(), first, byLine);
    auto below = std::lower_bound(edited, m_problems.end(), oldLast + 1, byLine);
    const int lastLine = m_lines.Size() - 1;
    bool moved = false;
    for (std::size_t index : m_multiLine) {
        LiveProblem &problem = m_problems[index];
        if (problem.line < first && problem.endLine > oldLast && added != 0) {
            problem.endLine += added;
            moved = true;
        }
    }
    for (auto it = below; added != 0 && it != m_problems.end(); ++it) {
        it->line += added;
        it->endLine += added;
        moved = true;
    }
    const bool large = oldLast - first >= kAtOnce || oldLast - first + added >= kAtOnce;
    const auto gone = std::remove_if(edited, below, [&](const LiveProblem &problem) {
        return large || problem.line > lastLine;
    });
    for (auto it = edited; it != gone; ++it)
        it->endLine = std::clamp(it->endLine, it->line, lastLine);
    if (gone != below) {
        m_problems.erase(gone, below);
        Recount();
        moved = true;
    }
    if (!moved)
        return;
    m_highlighter->Refresh();
    Q_EMIT Changed();
}

// Copies stale lines from the document for at most budgetMs (no limit when
// negative); true when none is left.
bool CLiveProblems::ReadLines(qint64 budgetMs)
{
    if (m_staleFrom < 0)
        return true;
    QElapsedTimer clock;
    clock.start();
    QTextBlock block = m_editor->document()->findBlockByNumber(m_staleFrom);
    int number = m_staleFrom;
    for (; block.isValid() && number <= m_staleTo; block = block.next(), ++number) {
        m_lines.Set(number, block.text());
        if ((number & 255) == 255 && budgetMs >= 0 && clock.elapsed() >= budgetMs) {
            m_staleFrom = number + 1;
            return false;
        }
    }
    m_staleFrom = m_staleTo = -1;
    return true;
}

void CLiveProblems::ReadSlice()
{
    if (!ReadLines(kSliceMs))
        m_reader.start();
    else if (m_due && !m_pause.isActive())
        StartCheck();
}

void CLiveProblems::StartCheck()
{
    if (!m_enabled || !m_due || m_working)
        return;
    if (!ReadLines(kSliceMs)) {
        m_reader.start();
        return;
    }
    JoinWorker();
    m_due = false;
    m_working = true;
    m_worker = std::thread([this, lines = m_lines, edits = m_edits, retired = std::move(m_retired)]() mutable {
        retired.clear();
        Checked checked = Check(lines, edits);
        // The lines share their chunks with the ones the window goes on
        // editing, and whether a chunk is shared decides whether an edit
        // copies it: they are let go on the window's thread.
        QMetaObject::invokeMethod(
            this,
            [this, checked = std::move(checked), lines = std::move(lines)]() mutable {
                lines = CTextLines();
                OnChecked(std::move(checked));
            },
            Qt::QueuedConnection);
        m_working = false;
    });
    m_retired.clear();
}

void CLiveProblems::OnChecked(Checked checked)
{
    JoinWorker();
    if (checked.edits == m_edits && m_enabled)
        Apply(std::move(checked));

    if (m_due && !m_pause.isActive())
        StartCheck();
}

void CLiveProblems::CheckNow()
{
    if (!m_enabled || (!m_due && !m_working))
        return;
    m_pause.stop();
    m_reader.stop();
    JoinWorker();
    ReadLines(-1);
    m_due = false;
    Apply(Check(m_lines, m_edits));
}

// The lines joined as the saved text joins them, with CR LF.
CLiveProblems::Checked CLiveProblems::Check(const CTextLines &lines, quint64 edits)
{
    std::vector<qsizetype> starts;
    QString text = lines.Join(u"\r\n", starts);
    // A line break inside a block (Shift+Enter) counts as blank space, so that
    // line numbers stay those of the blocks, as the gutter shows them.
    std::replace(text.begin(), text.end(), QChar(QChar::LineSeparator), QChar(u' '));
    const auto place = [&](qsizetype offset) {
        const auto after = std::upper_bound(starts.begin(), starts.end(), offset);
        const auto line = std::max<qsizetype>(0, after - starts.begin() - 1);
        return std::pair<int, int>(int(line), int(offset - starts[std::size_t(line)]));
    };
    Checked checked;
    checked.edits = edits;
    for (const rules::Diagnostic &diagnostic : rules::CheckRules(text, rules::FormVocabulary())) {
        LiveProblem problem;
        std::tie(problem.line, problem.column) = place(diagnostic.offset);
        const auto [endLine, lastColumn] = place(diagnostic.offset + qMax<qsizetype>(1, diagnostic.length) - 1);
        problem.endLine = endLine;
        problem.endColumn = lastColumn + 1;
        problem.code = diagnostic.code;
        problem.severity = rules::SeverityOf(diagnostic.code);
        problem.message = rules::DiagnosticMessage(diagnostic, text, rules::Language::Chinese);
        checked.problems.push_back(std::move(problem));
    }
    checked.index.Add(text);
    return checked;
}

void CLiveProblems::Apply(Checked checked)
{
    std::swap(m_problems, checked.problems);
    std::swap(m_index, checked.index);
    m_retired.push_back(std::move(checked));
    Recount();
    m_highlighter->Refresh();
    Q_EMIT Changed();
}

void CLiveProblems::Recount()
{
    m_multiLine.clear();
    m_errors = m_warnings = 0;
    for (std::size_t i = 0; i < m_problems.size(); ++i) {
        if (m_problems[i].endLine > m_problems[i].line)
            m_multiLine.push_back(i);
        ++(m_problems[i].severity == rules::Severity::Error ? m_errors : m_warnings);
    }
}

void CLiveProblems::AddUnderlines(int line, int length, QList<QTextLayout::FormatRange> &ranges) const
{
    const auto add = [&](const LiveProblem &problem) {
        int start = problem.line == line ? problem.column : 0;
        int end = problem.endLine == line ? problem.endColumn : length;
        start = std::clamp(start, 0, qMax(0, length - 1));
        end = std::clamp(end, start + 1, qMax(start + 1, length));
        if (length > 0)
            ranges.append({start, end - start, Underline(problem.severity)});
    };
    const auto first = std::lower_bound(m_problems.begin(), m_problems.end(), line,
                                        [](const LiveProblem &problem, int wanted) { return problem.line < wanted; });
    // A line's layout slows down with the square of its formats: beyond a
    // screenful of underlines on one line, more show nothing new.
    const auto end = first + std::min<std::ptrdiff_t>(kMostUnderlines, m_problems.end() - first);
    for (auto it = first; it != end && it->line == line; ++it)
        add(*it);
    for (std::size_t index : m_multiLine) {
        const LiveProblem &problem = m_problems[index];
        if (problem.line < line && problem.endLine >= line)
            add(problem);
    }
}

QString CLiveProblems::MessageAt(int line, int column) const
{
    QStringList messages;
    for (const LiveProblem &problem : m_problems) {
        const bool starts = problem.line < line || (problem.line == line && problem.column <= column);
        const bool ends = problem.endLine > line || (problem.endLine == line && column < problem.endColumn);
        if (starts && ends)
            messages.append(problem.message);
        if (problem.line > line)
            break;
    }
    return messages.join(u'\n');
}

bool CLiveProblems::GoToNext(bool backwards)
{
    CheckNow();
    if (m_problems.empty())
        return false;
    const QTextCursor caret = m_editor->textCursor();
    const int line = caret.blockNumber();
    const int column = caret.positionInBlock();
    if (backwards) {
        auto it = std::find_if(m_problems.rbegin(), m_problems.rend(),
                               [&](const LiveProblem &problem) { return Before(problem, line, column); });
        GoTo(it == m_problems.rend() ? m_problems.size() - 1 : std::size_t(m_problems.rend() - it - 1));
    } else {
        auto it = std::find_if(m_problems.begin(), m_problems.end(), [&](const LiveProblem &problem) {
            return !Before(problem, line, column + 1);
        });
        GoTo(it == m_problems.end() ? 0 : std::size_t(it - m_problems.begin()));
    }
    return true;
}

void CLiveProblems::GoTo(std::size_t index)
{
    if (index >= m_problems.size())
        return;
    const LiveProblem &problem = m_problems[index];
    const QTextBlock block = m_editor->document()->findBlockByNumber(problem.line);
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + qMin(problem.column, block.length() - 1));
    m_editor->setTextCursor(cursor);
    m_editor->ensureCursorVisible();
    m_editor->setFocus(Qt::ShortcutFocusReason);
    Q_EMIT Visited(problem.message);
}
