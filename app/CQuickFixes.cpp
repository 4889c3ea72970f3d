/*
 * Finds and applies the checker's fixes in the rules buffer. At takes the rule block around a
 * position, checks just that text, keeps the diagnostics touching the position's line, asks FixFor
 * for each, maps the edits back to document positions and drops duplicates. FixAtCaret and
 * AddToMenu offer the result; Apply makes the edits as one undo step.
 */
#include "app/CQuickFixes.h"

#include "app/CRulesEditor.h"
#include "app/RuleNeighbourhood.h"
#include "formmodel/FormVocabulary.h"
#include "res/Strings.h"
#include "rules/RuleChecker.h"

#include <QMenu>
#include <QTextBlock>

#include <algorithm>

namespace {

// Both ends count: with from 10 and to 20, a zero-length diagnostic at offset 10 gives 10 <= 20
// and 10 <= 10, so it touches the line.
bool Touches(const rules::Diagnostic &diagnostic, qsizetype from, qsizetype to)
{
    return diagnostic.offset <= to && from <= diagnostic.offset + diagnostic.length;
}

// The edits moved from the neighbourhood's offsets to the document's; none
// when one falls in its stand-in header.
bool ToDocument(const RuleNeighbourhood &region, rules::QuickFix &fix)
{
    for (rules::TextEdit &edit : fix.edits) {
        if (edit.span.offset < region.standIn)
            return false;
        // Only the start moves; the span's length is kept as it is.
        edit.span.offset = region.Position(edit.span.offset);
    }
    return true;
}

bool SameEdits(const rules::QuickFix &a, const rules::QuickFix &b)
{
    // Two diagnostics can yield the same fix; they are told apart by edits alone, whatever their
    // titles.
    return a.edits == b.edits;
}

} // namespace

CQuickFixes::CQuickFixes(CRulesEditor *editor)
    : QObject(editor)
    , m_editor(editor)
{
}

std::vector<rules::QuickFix> CQuickFixes::At(int position) const
{
    const RuleNeighbourhood region = NeighbourhoodAt(*m_editor->document(), position);
    const QTextBlock line = m_editor->document()->findBlock(position);
    // line.length() counts the line's separator, hence the -1 to end on its last character.
    const qsizetype from = region.Offset(line.position());
    const qsizetype to = region.Offset(line.position() + line.length() - 1);
    std::vector<rules::QuickFix> fixes;
    for (const rules::Diagnostic &found : rules::CheckRules(region.text, rules::FormVocabulary())) {
        if (!Touches(found, from, to))
            continue;
        std::optional<rules::QuickFix> fix = rules::FixFor(region.text, found, rules::FormVocabulary());
        if (!fix || !ToDocument(region, *fix))
            continue;
        // The first of equal fixes is kept, so the order follows the checker's diagnostics.
        if (std::none_of(fixes.begin(), fixes.end(), [&](const rules::QuickFix &other) { return SameEdits(other, *fix); }))
            fixes.push_back(std::move(*fix));
    }
    return fixes;
}

// The edits stand in text order and do not overlap: made from the last to
// the first, each leaves the positions of those before it as they were.
void CQuickFixes::Apply(const rules::QuickFix &fix)
{
    // beginEditBlock and endEditBlock make all the edits one undo step.
    QTextCursor edit(m_editor->document());
    edit.beginEditBlock();
    for (auto it = fix.edits.rbegin(); it != fix.edits.rend(); ++it) {
        // Anchor at the start, then KeepAnchor to the end selects the span; insertText replaces
        // it, or simply inserts when the span is empty.
        edit.setPosition(int(it->span.offset));
        edit.setPosition(int(it->span.End()), QTextCursor::KeepAnchor);
        edit.insertText(it->text);
    }
    edit.endEditBlock();
}

void CQuickFixes::FixAtCaret()
{
    const std::vector<rules::QuickFix> fixes = At(m_editor->textCursor().position());
    if (fixes.empty()) {
        Q_EMIT Status(res::status::NoQuickFix);
        return;
    }
    if (fixes.size() == 1) {
        Apply(fixes.front());
        return;
    }
    auto *menu = new QMenu(m_editor);
    menu->setObjectName(QStringLiteral("quickFixes"));
    // The menu is freed when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const rules::QuickFix &fix : fixes)
        menu->addAction(fix.title, this, [this, fix] { Apply(fix); });
    menu->popup(m_editor->viewport()->mapToGlobal(m_editor->cursorRect().bottomLeft()));
}

void CQuickFixes::AddToMenu(QMenu *menu, const QPoint &position)
{
    const std::vector<rules::QuickFix> fixes = At(m_editor->cursorForPosition(position).position());
    if (fixes.empty())
        return;
    // With an empty menu first is null and insertAction appends; otherwise each fix goes before
    // the old first entry, in order, and the separator then parts them from the menu's own
    // entries.
    QAction *first = menu->actions().value(0);
    for (const rules::QuickFix &fix : fixes) {
        auto *action = new QAction(fix.title, menu);
        connect(action, &QAction::triggered, this, [this, fix] { Apply(fix); });
        menu->insertAction(first, action);
    }
    menu->insertSeparator(first);
}
