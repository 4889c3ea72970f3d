#include "app/CRulesBuffer.h"

#include "rules/DocumentLineBreaks.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The widget keeps one paragraph per line, and a line break typed with
// Shift+Enter inside one; the rule text has CR LF for both. The text grows
// in place from its end in one pass: replacing one character by two all
// through a large text moves its tail again and again, and a second copy
// of a large text costs as much as the pass.
QString WithCrLf(QString text)
{
    const qsizetype size = text.size();
    const auto breaks = qsizetype(std::count_if(text.cbegin(), text.cend(), rules::IsDocumentLineBreak));
    text.resize(size + breaks);
    QChar *begin = text.data();
    QChar *out = begin + size + breaks;
    for (const QChar *in = begin + size; in != begin;) {
        const QChar c = *--in;
        if (rules::IsDocumentLineBreak(c)) {
            *--out = u'\n';
            *--out = u'\r';
        } else {
            *--out = c;
        }
    }
    return text;
}

} // namespace

QString CRulesBuffer::Text() const
{
    return WithCrLf(m_edit->document()->toRawText());
}

rules::AnsiText CRulesBuffer::AnsiText() const
{
    return rules::EncodeAnsiParagraphs(m_edit->document()->toRawText());
}

bool CRulesBuffer::IsEmpty() const
{
    return m_edit->document()->isEmpty();
}

// A cursor's insertText takes CR LF, a lone LF and a lone CR each for one
// paragraph break, so rule text goes in as it stands.
void CRulesBuffer::Append(const QString &block)
{
    QTextCursor cursor(m_edit->document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    if (!IsEmpty())
        cursor.insertBlock();
    cursor.insertText(block);
    cursor.endEditBlock();
    m_edit->setTextCursor(cursor);
    m_edit->ensureCursorVisible();
}

void CRulesBuffer::Replace(const QString &text)
{
    QTextCursor cursor(m_edit->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    cursor.endEditBlock();
    cursor.movePosition(QTextCursor::Start);
    m_edit->setTextCursor(cursor);
}

void CRulesBuffer::Load(const QString &text)
{
    m_edit->setPlainText(text);
    m_edit->document()->clearUndoRedoStacks();
    MarkSaved();
}

bool CRulesBuffer::IsModified() const
{
    return m_edit->document()->isModified() && !IsEmpty();
}

void CRulesBuffer::MarkSaved()
{
    m_edit->document()->setModified(false);
}
