#pragma once

#include <QTableView>

class CLiveProblems;
class CProblemsModel;

// The problems list under the rules buffer: one row per problem with its
// line, severity, code and message. Activating a row (double-click, Enter)
// takes the caret there; the rows follow every new check.
class CProblemsPanel final : public QTableView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CProblemsPanel)

public:
    CProblemsPanel(CLiveProblems *problems, QWidget *parent);

private:
    CProblemsModel *m_model;
};
