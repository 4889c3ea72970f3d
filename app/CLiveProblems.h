#pragma once

#include "app/CTextLines.h"
#include "rules/RuleDiagnostic.h"
#include "rules/RuleIndex.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTextLayout>
#include <QTimer>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

class CRulesEditor;
class CRulesHighlighter;

// A problem of the rules buffer, by block (0-based) and offset in it.
struct LiveProblem
{
    int line = 0;
    int column = 0;
    int endLine = 0;
    int endColumn = 0; // after its last character
    rules::DiagnosticCode code = rules::DiagnosticCode::StrayText;
    rules::Severity severity = rules::Severity::Error;
    QString message;
};

// The checker's findings on the rules buffer as it is edited: a pause in the
// typing starts a check of the whole text on a thread of its own, on a copy
// of the lines kept in step with the edits; the problems found are
// underlined, counted and listed, and move with their lines as lines are
// added or taken away above them until the next check replaces them.
class CLiveProblems final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CLiveProblems)

public:
    CLiveProblems(CRulesEditor *editor, CRulesHighlighter *highlighter);
    ~CLiveProblems() override;

    const std::vector<LiveProblem> &Problems() const { return m_problems; }
    int ErrorCount() const { return m_errors; }
    int WarningCount() const { return m_warnings; }
    // The buffer's statements as of the last check, with the blocks
    // appended since (as an Add appends them).
    const rules::RuleIndex &Index() const { return m_index; }

    // Checks the text as it stands now if a check is due.
    void CheckNow();
    // Moves the caret to the next problem after it (or the previous one
    // before it), going round the end; false when there is none.
    bool GoToNext(bool backwards);
    void GoTo(std::size_t index);
    // The message of the problem at a place in a block, or an empty text.
    QString MessageAt(int line, int column) const;

    // The buffer's lines as they stand, for a copy of the whole text that
    // costs next to nothing; none while checking is off or while the lines
    // of a large edit are still being read.
    std::optional<CTextLines> Lines();

    void SetEnabled(bool enabled);
    // Whether a check is still to come or running.
    bool IsBusy() const { return m_enabled && (m_due || m_working || m_staleFrom >= 0); }

Q_SIGNALS:
    // The problems were replaced by those of a new check.
    void Changed();
    // The caret went to a problem.
    void Visited(const QString &message);

private:
    struct Checked
    {
        std::vector<LiveProblem> problems;
        rules::RuleIndex index;
        quint64 edits = 0;
    };

    void OnTextEdited(int first, int last, int added);
    void MoveProblems(int first, int last, int added);
    void IndexAppended(int first, int last);
    void ReadSlice();
    bool ReadLines(qint64 budgetMs);
    void StartCheck();
    void OnChecked(Checked checked);
    void Apply(Checked checked);
    void Recount();
    void JoinWorker();
    void AddUnderlines(int line, int length, QList<QTextLayout::FormatRange> &ranges) const;
    static Checked Check(const CTextLines &lines, quint64 edits);

    CRulesEditor *m_editor;
    CRulesHighlighter *m_highlighter;
    bool m_enabled = true;
    // The buffer's lines, as the check reads them; those from m_staleFrom
    // to m_staleTo still to be read from the document.
    CTextLines m_lines;
    int m_staleFrom = -1;
    int m_staleTo = -1;
    quint64 m_edits = 0;
    bool m_due = true; // the text changed since the last check started
    std::vector<LiveProblem> m_problems;
    rules::RuleIndex m_index;
    // Results replaced, freed on the next check's thread: a million
    // problems and statements take longer to free than a frame.
    std::vector<Checked> m_retired;
    std::vector<std::size_t> m_multiLine; // problems over more than one line
    int m_errors = 0;
    int m_warnings = 0;
    QTimer m_pause;
    QTimer m_reader;
    std::thread m_worker;
    std::atomic<bool> m_working{false};
};
