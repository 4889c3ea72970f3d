/*
 * Shows the live problems as a read-only table. A model holds no copy of them: it reads each cell
 * from CLiveProblems when asked and resets itself whenever that list signals Changed, so row
 * numbers always match the list's indices. The view sizes its columns from the font and passes an
 * activated row's number back to the problems object.
 */
#include "app/CProblemsPanel.h"

#include "app/CLiveProblems.h"
#include "res/Strings.h"

#include <QAbstractTableModel>
#include <QHeaderView>

using namespace Qt::StringLiterals;

// The live problems as rows; the model reads them where they are kept.
class CProblemsModel final : public QAbstractTableModel
{
public:
    enum Column { Line, Severity, Code, Message, ColumnCount };

    explicit CProblemsModel(CLiveProblems *problems, QObject *parent)
        : QAbstractTableModel(parent)
        , m_problems(problems)
    {
        // A full reset rather than row inserts or removes, so that views drop every index into the
        // old list before reading the new one.
        connect(problems, &CLiveProblems::Changed, this, [this] {
            beginResetModel();
            endResetModel();
        });
    }

    int rowCount(const QModelIndex &parent) const override
    {
        // A flat table: only the invisible root has rows.
        return parent.isValid() ? 0 : int(m_problems->Problems().size());
    }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : ColumnCount; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // The tooltip repeats the cell's text, so a message clipped by its column can still be
        // read.
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
            return {};
        const LiveProblem &problem = m_problems->Problems()[std::size_t(index.row())];
        switch (index.column()) {
        case Line:
            // Lines are kept counting from zero and shown counting from one: a stored 0 shows as
            // 1.
            return problem.line + 1;
        case Severity:
            return problem.severity == rules::Severity::Error ? res::problems::Error : res::problems::Warning;
        case Code:
            return rules::CodeName(problem.code);
        default:
            return problem.message;
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        // The order follows the Column enum, so section indexes it directly.
        static const QString *const titles[] = {&res::problems::Line, &res::problems::Severity,
                                                &res::problems::Code, &res::problems::Message};
        return *titles[section];
    }

private:
    CLiveProblems *m_problems;
};

CProblemsPanel::CProblemsPanel(CLiveProblems *problems, QWidget *parent)
    : QTableView(parent)
    , m_model(new CProblemsModel(problems, this))
{
    setObjectName(u"problemsList"_s);
    setModel(m_model);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setWordWrap(false);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Widths are measured in digits of the view's font, so they scale with it: eight digits for
    // Line, the Warning label plus three for Severity, "unbalanced-parens" plus two for Code;
    // Message takes the rest.
    const int digit = fontMetrics().horizontalAdvance(u'9');
    setColumnWidth(CProblemsModel::Line, digit * 8);
    setColumnWidth(CProblemsModel::Severity, fontMetrics().horizontalAdvance(res::problems::Warning) + digit * 3);
    setColumnWidth(CProblemsModel::Code, fontMetrics().horizontalAdvance(u"unbalanced-parens"_s) + digit * 2);
    // The row number is the problem's index in the list, because the model reads that list in
    // order.
    connect(this, &QAbstractItemView::activated, problems,
            [problems](const QModelIndex &index) { problems->GoTo(std::size_t(index.row())); });
}
