#pragma once

#include "formmodel/RuleCompletion.h"

#include <QObject>

#include <vector>

class CRulesEditor;
class QKeyEvent;
class QTreeWidget;
class QTreeWidgetItem;

// The rules buffer's completion list: Ctrl+Space, or typing ":", "(", ","
// (or "#" at a line's start), opens it under the caret with what may be
// typed there (rules::CompleteAt), each word beside what the forms call it.
// Typing narrows it; Enter, Tab or a double-click puts the chosen word in
// place of the word typed so far, as one step that Ctrl+Z undoes, with the
// caret on the first value to fill in; Escape closes it. It reads only the
// block around the caret, so a long buffer opens it as fast as a short one.
class CRuleCompleter final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CRuleCompleter)

public:
    explicit CRuleCompleter(CRulesEditor *editor);

    // Opens (or brings up to date) the list at the caret; false when
    // nothing can be typed there.
    bool Complete();
    bool IsOpen() const;
    // The list as it is shown, for the window's pictures and its tests.
    QTreeWidget *List() const { return m_list; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool OnKey(QKeyEvent *key);
    void Type(QKeyEvent *key);
    bool OpensList(const QKeyEvent *key) const;
    void Fill(const std::vector<rules::Completion> &items);
    void Place();
    void Insert(QTreeWidgetItem *row);
    void Move(int rows);
    void Close();
    void CreateList();

    CRulesEditor *m_editor;
    QTreeWidget *m_list = nullptr;
    std::vector<rules::Completion> m_shown; // in document positions, one per row
    bool m_editing = false; // the caret moves and the text changes through the list
};
