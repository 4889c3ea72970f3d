/*
 * Turns the checker's findings that touch a selected range into the protocol's quick-fix code
 * actions. Findings runs the checker on the document. Each finding that overlaps from..to and has
 * a fix from rules::FixFor becomes one action, which carries that finding's Diagnostic JSON and
 * its edits under the document's uri.
 */
#include "Features.h"

#include "formmodel/FormVocabulary.h"
#include "rules/QuickFixes.h"

using namespace Qt::StringLiterals;

namespace lsp {
namespace {

// Both ends count. A finding that ends exactly at from, or starts exactly at to, touches the
// range. For example, a finding at 10 with length 0 touches the range 10..10.
bool Touches(const rules::Diagnostic &diagnostic, qsizetype from, qsizetype to)
{
    return diagnostic.offset <= to && from <= diagnostic.offset + diagnostic.length;
}

// A fix's edits all go under the one uri, as a WorkspaceEdit's changes. Every action is marked as
// preferred.
QJsonObject Action(const TextDocument &document, const QString &uri, const QJsonObject &diagnostic,
                   const rules::QuickFix &fix)
{
    QJsonArray edits;
    for (const rules::TextEdit &edit : fix.edits)
        edits.append(TextEditJson(document, edit.span.offset, edit.span.End(), edit.text));
    return {
        {u"title"_s, fix.title},
        {u"kind"_s, u"quickfix"_s},
        {u"diagnostics"_s, QJsonArray{diagnostic}},
        {u"isPreferred"_s, true},
        {u"edit"_s, QJsonObject{{u"changes"_s, QJsonObject{{uri, edits}}}}},
    };
}

} // namespace

// A text the checker read with a line feed changed has offsets of its own:
// no fix is offered on it.
QJsonArray QuickFixes(const TextDocument &document, const QString &uri, qsizetype from, qsizetype to)
{
    const Findings findings(document);
    QJsonArray actions;
    if (!findings.SameText())
        return actions;
    for (const rules::Diagnostic &found : findings.Found()) {
        if (!Touches(found, from, to))
            continue;
        if (const std::optional<rules::QuickFix> fix = rules::FixFor(document.Text(), found, rules::FormVocabulary()))
            actions.append(Action(document, uri, findings.JsonObject(found), *fix));
    }
    return actions;
}

} // namespace lsp
