#include "app/CRulesBuffer.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// The widget keeps one paragraph per line; the rule text uses CR LF.
QString ToWidgetText(QString text)
{
    text.replace(u"\r\n"_s, u"\n"_s);
    return text;
}

} // namespace

QString CRulesBuffer::Text() const
{
    QString text = m_edit->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u"\r\n"_s);
    text.replace(QChar::LineSeparator, u"\r\n"_s);
    return text;
}

bool CRulesBuffer::IsEmpty() const
{
    return m_edit->document()->isEmpty();
}

void CRulesBuffer::Append(const QString &block)
{
    QTextCursor cursor(m_edit->document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    if (!IsEmpty())
        cursor.insertBlock();
    cursor.insertText(ToWidgetText(block));
    cursor.endEditBlock();
    m_edit->setTextCursor(cursor);
    m_edit->ensureCursorVisible();
}

void CRulesBuffer::Replace(const QString &text)
{
    QTextCursor cursor(m_edit->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(ToWidgetText(text));
    cursor.endEditBlock();
    cursor.movePosition(QTextCursor::Start);
    m_edit->setTextCursor(cursor);
}

bool CRulesBuffer::IsModified() const
{
    return m_edit->document()->isModified() && !IsEmpty();
}

void CRulesBuffer::MarkSaved()
{
    m_edit->document()->setModified(false);
}
