#pragma once

#include <QObject>
#include <QString>

class CLiveProblems;
class CRulesEditor;
class QHelpEvent;

// The rules buffer's tooltip: over a header, a statement or a word, what it
// means in the forms' words (rules::ExplainAt, read from the block around
// it); over a problem's underline, the problem's message first and the
// meaning below it.
class CRuleHover final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CRuleHover)

public:
    CRuleHover(CRulesEditor *editor, const CLiveProblems *problems);

    // The tooltip's rich text for the character at position (with its
    // explanation unless the mouse is past the line's end), or an empty text
    // for nothing to say.
    QString TextAt(int position, bool explained) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Show(const QHelpEvent *help);

    CRulesEditor *m_editor;
    const CLiveProblems *m_problems;
};
