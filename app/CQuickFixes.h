#pragma once

#include "rules/QuickFixes.h"

#include <QObject>
#include <QString>

#include <vector>

class CRulesEditor;
class QMenu;

// The fixes the language server offers as code actions, in the window: for
// the problems on a line of the rules buffer, each fix that is certain
// (rules::FixFor), found on the block around the place, titled as the
// server titles it and applied as one step that Ctrl+Z undoes.
class CQuickFixes final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CQuickFixes)

public:
    explicit CQuickFixes(CRulesEditor *editor);

    // The fixes for the problems on position's line, their edits in
    // document positions.
    std::vector<rules::QuickFix> At(int position) const;
    void Apply(const rules::QuickFix &fix);
    // Ctrl+.: the one fix on the caret's line applied, a choice of them
    // offered under the caret, or the status line says there is none.
    void FixAtCaret();
    // The fixes at position (in the viewport) as the menu's first entries.
    void AddToMenu(QMenu *menu, const QPoint &position);

Q_SIGNALS:
    void Status(const QString &text);

private:
    CRulesEditor *m_editor;
};
