/*
 * Opens the statement at the caret in its form and writes the form's block back in its place.
 * rules::ReadIntoForm reads the text at the caret, and Begin keeps selecting cursors over the
 * header, block and statements read, then marks them in the editor's OpenInForm layer. Those
 * cursors follow later edits, so Update finds the statements where they now stand. Caret moves and
 * edits that touch a marked part call Leave, except while m_writing is set during Update's own
 * edits. End clears all of this state.
 */
#include "app/COpenInForm.h"

#include "app/CRulesEditor.h"
#include "app/Navigation.h"
#include "forms/CRuleForm.h"
#include "res/Strings.h"
#include "rules/DocumentLineBreaks.h"

#include <QTextBlock>

using namespace Qt::StringLiterals;

namespace {

// Opened statements stand on a pale amber, which keeps the text readable.
const QColor kMarkColour(255, 236, 179);

// The form's block is split on this break, and rewritten statements are joined with it.
const QString kLineBreak = u"\r\n"_s;

// The caption of the form as the navigation shows it.
QString FormCaption(const rules::FormReading &reading)
{
    const NavigationItem *item = NavigationItemOf(reading.form->className, reading.mode);
    return item ? item->caption.toString() : reading.form->className;
}

} // namespace

COpenInForm::COpenInForm(CRulesEditor *editor, ShowForm showForm, QObject *parent)
    : QObject(parent)
    , m_editor(editor)
    , m_showForm(std::move(showForm))
{
    connect(editor, &QPlainTextEdit::cursorPositionChanged, this, &COpenInForm::OnCaretMoved);
    connect(editor->document(), &QTextDocument::contentsChange, this, &COpenInForm::OnContentsChange);
}

// The document keeps one character between lines, so that offsets into
// this text are document positions.
QString COpenInForm::DocumentText() const
{
    // Each break is replaced in place, so the length is unchanged and the caret position handed to
    // ReadIntoForm indexes the same character.
    QString text = m_editor->document()->toRawText();
    for (QChar &c : text) {
        if (rules::IsDocumentLineBreak(c))
            c = u'\n';
    }
    return text;
}

void COpenInForm::Open()
{
    const rules::FormReading reading = rules::ReadIntoForm(DocumentText(), m_editor->textCursor().position());
    if (!reading.Opened()) {
        Q_EMIT Status(RefusalText(reading));
        return;
    }
    // Any earlier update ends first, so its form leaves update mode before another form is shown.
    End();
    CRuleForm *form = m_showForm(*reading.form, reading.mode);
    // When no form is shown, nothing is filled or marked and no status is given.
    if (!form)
        return;
    form->Fill(reading.values);
    Begin(form, reading);
    Q_EMIT Status(res::status::OpenedInForm.arg(FormCaption(reading)).arg(m_line));
}

QString COpenInForm::RefusalText(const rules::FormReading &reading) const
{
    return rules::RefusalText(reading, reading.form ? FormCaption(reading) : QString());
}

void COpenInForm::Begin(CRuleForm *form, const rules::FormReading &reading)
{
    m_form = form;
    m_mode = reading.mode;
    m_header = Selecting(reading.header);
    m_headerWritten = reading.headerWritten;
    m_block = Selecting(reading.block);
    m_statements.clear();
    for (const rules::TextSpan span : reading.statements)
        m_statements.push_back(Selecting(span));
    m_blockHoldsOthers = reading.blockHoldsOthers;
    // m_line is 1-based. Begin needs at least one statement, since it reads front().
    m_line = m_statements.front().block().blockNumber() + 1;
    form->EnterUpdateMode();
    QTextCursor caret = m_editor->textCursor();
    // m_form and m_statements are set before the caret moves. The resulting OnCaretMoved then
    // finds the caret inside the first statement and does not end the update.
    caret.setPosition(m_statements.front().selectionStart());
    m_editor->setTextCursor(caret);
    Mark();
}

QTextCursor COpenInForm::Selecting(rules::TextSpan span) const
{
    QTextCursor cursor(m_editor->document());
    cursor.setPosition(int(span.offset));
    cursor.setPosition(int(span.End()), QTextCursor::KeepAnchor);
    return cursor;
}

void COpenInForm::Mark()
{
    QList<QTextEdit::ExtraSelection> marks;
    for (const QTextCursor &statement : m_statements) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = statement;
        mark.format.setBackground(kMarkColour);
        marks.append(mark);
    }
    m_editor->SetLayer(CRulesEditor::Layer::OpenInForm, marks);
}

void COpenInForm::End()
{
    if (!m_form)
        return;
    m_form->LeaveUpdateMode();
    m_form = nullptr;
    m_statements.clear();
    m_header = m_block = QTextCursor();
    m_editor->SetLayer(CRulesEditor::Layer::OpenInForm, {});
}

void COpenInForm::Leave()
{
    if (!m_form)
        return;
    const int line = m_line;
    End();
    Q_EMIT Status(res::status::UpdateEnded.arg(line));
}

void COpenInForm::FormShown(const CRuleForm *form, int mode)
{
    if (form != m_form || mode != m_mode)
        Leave();
}

bool COpenInForm::Touches(const QTextCursor &marked, int position) const
{
    // Both ends count, so for a selection from 10 to 15, positions 10 and 15 touch it and 16 does
    // not.
    return marked.selectionStart() <= position && position <= marked.selectionEnd();
}

void COpenInForm::OnCaretMoved()
{
    if (!m_form || m_writing)
        return;
    const int caret = m_editor->textCursor().position();
    for (const QTextCursor &statement : m_statements) {
        if (Touches(statement, caret))
            return;
    }
    Leave();
}

// The marked cursors have already moved with the change: one that the
// change reaches into was edited.
void COpenInForm::OnContentsChange(int position, int removed, int added)
{
    Q_UNUSED(removed);
    if (!m_form || m_writing)
        return;
    // The cursors have already moved, so position and position + added bound the inserted text.
    // Typing right against a marked part also counts.
    bool touched = Touches(m_header, position) || Touches(m_header, position + added);
    for (const QTextCursor &statement : m_statements)
        touched = touched || Touches(statement, position) || Touches(statement, position + added);
    if (touched)
        Leave();
}

bool COpenInForm::Update(const CRuleForm *form, const QString &block)
{
    if (!m_form || form != m_form)
        return false;
    // For "H\r\n{\r\na\r\nb\r\n}", header is "H", lines is {, a, b, }, and mid(1, 2) leaves a and
    // b.
    QStringList lines = block.split(kLineBreak);
    const QString header = lines.takeFirst();
    // Between "{" and "}": the block's statements.
    const QStringList statements = lines.mid(1, lines.size() - 2);
    // m_writing keeps OnCaretMoved and OnContentsChange from calling Leave during these edits, and
    // the edit block makes them one undo step.
    m_writing = true;
    QTextCursor edit(m_editor->document());
    edit.beginEditBlock();
    // A header the form writes as it was read stays as it stands.
    const bool headerChanged = header != m_headerWritten;
    // A changed header would rename other statements that share the block, so the updated ones
    // move to a block of their own instead.
    if (m_blockHoldsOthers && headerChanged)
        MoveToNewBlock(block);
    else
        WriteBack(headerChanged ? header : QString(), statements);
    edit.endEditBlock();
    m_writing = false;
    const int line = m_line;
    // End runs after the writing, so the marks are cleared only once the text is in place.
    End();
    Q_EMIT Status(res::status::Updated.arg(line));
    return true;
}

// The statements go back where the first of them stood, and a new header,
// if any, where the old one stood.
void COpenInForm::WriteBack(const QString &header, const QStringList &statements)
{
    if (!header.isEmpty())
        m_header.insertText(header);
    // Every statement but the first is removed. The first is replaced by the joined statements, so
    // they stand where it stood, or it is removed too when the form wrote none.
    for (std::size_t i = m_statements.size(); i-- > 1;)
        RemoveStatement(m_statements[i]);
    QTextCursor first = m_statements.front();
    if (statements.isEmpty()) {
        RemoveStatement(first);
        return;
    }
    const int start = first.selectionStart();
    first.insertText(statements.join(kLineBreak));
    // The document has changed, so the line is taken again from where the new text starts.
    m_line = first.document()->findBlock(start).blockNumber() + 1;
    QTextCursor caret = m_editor->textCursor();
    caret.setPosition(start);
    m_editor->setTextCursor(caret);
}

// The updated statements leave a block that holds others under the old
// header and stand in a block of their own right after it.
void COpenInForm::MoveToNewBlock(const QString &block)
{
    for (std::size_t i = m_statements.size(); i-- > 0;)
        RemoveStatement(m_statements[i]);
    // The copy collapses to the old block's end, and a break is inserted before the new block,
    // which starts at start.
    QTextCursor after = m_block;
    after.setPosition(m_block.selectionEnd());
    after.insertText(kLineBreak);
    const int start = after.position();
    after.insertText(block);
    m_line = after.document()->findBlock(start).blockNumber() + 1;
    QTextCursor caret = m_editor->textCursor();
    caret.setPosition(start);
    m_editor->setTextCursor(caret);
}

// A line left blank by the statement goes with it.
void COpenInForm::RemoveStatement(QTextCursor statement)
{
    statement.removeSelectedText();
    // After the removal, the cursor's block is the line the statement stood on.
    const QTextBlock line = statement.block();
    if (!line.text().trimmed().isEmpty())
        return;
    QTextCursor whole(line);
    const bool first = !line.previous().isValid();
    // A blank line takes the break before it. The first line takes the break after it instead when
    // a next line exists, so no empty line is left.
    whole.setPosition(first ? line.position() : line.position() - 1);
    // This is the end of the line's text, just before its own separator.
    const int end = line.position() + line.length() - 1;
    whole.setPosition(first && line.next().isValid() ? end + 1 : end, QTextCursor::KeepAnchor);
    whole.removeSelectedText();
}
