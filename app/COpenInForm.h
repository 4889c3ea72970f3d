#pragma once

#include "formmodel/FormReading.h"

#include <QObject>
#include <QTextCursor>

#include <functional>
#include <vector>

class CRuleForm;
class CRulesEditor;

// Opens the rule statement at the buffer's caret in the form that writes
// it and marks the statements opened. While they stay as opened, that
// form's Add reads "更新 ↓" and writes its block back in their place, as one
// step that Ctrl+Z undoes. Moving the caret out of them, editing them by
// hand, switching forms or an update ends it, and Add appends again.
class COpenInForm final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(COpenInForm)

public:
    // Shows the form of the declaration in mode, as the navigation does.
    using ShowForm = std::function<CRuleForm *(const rules::FormDeclaration &, int mode)>;

    COpenInForm(CRulesEditor *editor, ShowForm showForm, QObject *parent = nullptr);

    void Open();
    // Writes block in place of the statements opened in form; false when
    // form holds none, so that the block is appended as usual.
    bool Update(const CRuleForm *form, const QString &block);
    // The navigation showed form in mode: any other form or mode than the
    // one opened ends the update.
    void FormShown(const CRuleForm *form, int mode);
    bool IsOpen() const { return m_form != nullptr; }
    // Ends the update without a word, as a command that says what it did.
    void End();

Q_SIGNALS:
    void Status(const QString &text);

private:
    QString DocumentText() const;
    QString RefusalText(const rules::FormReading &reading) const;
    void Begin(CRuleForm *form, const rules::FormReading &reading);
    QTextCursor Selecting(rules::TextSpan span) const;
    void Mark();
    // Ends the update because the analyst moved on, and says so.
    void Leave();
    void OnCaretMoved();
    void OnContentsChange(int position, int removed, int added);
    bool Touches(const QTextCursor &marked, int position) const;
    void WriteBack(const QString &header, const QStringList &statements);
    void MoveToNewBlock(const QString &block);
    void RemoveStatement(QTextCursor statement);

    CRulesEditor *m_editor;
    ShowForm m_showForm;
    CRuleForm *m_form = nullptr;
    int m_mode = -1;
    int m_line = 0;
    QTextCursor m_header;
    QString m_headerWritten;
    QTextCursor m_block;
    std::vector<QTextCursor> m_statements;
    bool m_blockHoldsOthers = false;
    bool m_writing = false;
};
