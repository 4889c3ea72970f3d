#include "app/CRuleHover.h"

#include "app/CLiveProblems.h"
#include "app/CRulesEditor.h"
#include "app/RuleNeighbourhood.h"
#include "formmodel/RuleExplanation.h"

#include <QHelpEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

QString ExplanationAt(const QTextDocument &document, int position)
{
    const RuleNeighbourhood region = NeighbourhoodAt(document, position);
    return rules::ExplainAt(region.text, region.Offset(position)).text;
}

// The message as Markdown that says it letter for letter: every ASCII
// punctuation mark escaped, each line a paragraph.
QString Literal(const QString &message)
{
    QString text;
    for (QChar c : message) {
        if (c.unicode() < 0x80 && (c.isPunct() || c.isSymbol()))
            text += u'\\';
        text += c == u'\n' ? u"\n\n"_s : QString(c);
    }
    return text;
}

} // namespace

CRuleHover::CRuleHover(CRulesEditor *editor, const CLiveProblems *problems)
    : QObject(editor)
    , m_editor(editor)
    , m_problems(problems)
{
    editor->viewport()->installEventFilter(this);
}

QString CRuleHover::TextAt(int position, bool explained) const
{
    const QTextBlock block = m_editor->document()->findBlock(position);
    const QString message = m_problems->MessageAt(block.blockNumber(), position - block.position());
    QStringList parts;
    if (!message.isEmpty())
        parts.append(Literal(message));
    if (const QString explanation = explained ? ExplanationAt(*m_editor->document(), position) : QString();
        !explanation.isEmpty())
        parts.append(explanation);
    if (parts.isEmpty())
        return QString();
    QTextDocument tip;
    tip.setMarkdown(parts.join(u"\n\n---\n\n"_s));
    return tip.toHtml();
}

bool CRuleHover::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QObject::eventFilter(watched, event);
    Show(static_cast<QHelpEvent *>(event));
    return true;
}

// The place under the mouse is the character after the nearest gap, or
// before it when the mouse is on its left half; past a line's end there is
// nothing under it.
void CRuleHover::Show(const QHelpEvent *help)
{
    QTextCursor cursor = m_editor->cursorForPosition(help->pos());
    const QRect gap = m_editor->cursorRect(cursor);
    if (gap.center().x() > help->pos().x() && cursor.positionInBlock() > 0)
        cursor.movePosition(QTextCursor::PreviousCharacter);
    const bool pastTheEnd = cursor.atBlockEnd() && help->pos().x() > gap.right() + m_editor->fontMetrics().averageCharWidth();
    const QString text = TextAt(cursor.position(), !pastTheEnd);
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, m_editor->viewport());
}
