/*
 * Answers a hover with what the text at an offset means and with the help for any finding there.
 * The explanation comes from the neighbourhood around the offset, and its span is shifted back to
 * document offsets. The findings' help is Markdown, with one entry per code. Either part may be
 * missing; with neither, the answer is null.
 */
#include "Features.h"

#include "formmodel/RuleExplanation.h"
#include "rules/DiagnosticHelp.h"

using namespace Qt::StringLiterals;

namespace lsp {
namespace {

// The help of each code found at offset, once each, as Markdown.
QString FindingsHelp(const std::vector<rules::Diagnostic> &found, qsizetype offset)
{
    QString text;
    QStringList said;
    for (const rules::Diagnostic &finding : found) {
        const QString code = rules::CodeName(finding.code);
        // Both ends of a finding count: a finding at 10 with length 5 covers offsets 10 through
        // 15. A code already written is skipped, so a code found twice is explained once.
        if (offset < finding.offset || offset > finding.offset + finding.length || said.contains(code))
            continue;
        said.append(code);
        const rules::DiagnosticHelp help = rules::HelpFor(finding.code, rules::Language::Chinese);
        text += u"**%1** %2\n\n%3\n\n"_s.arg(code, help.summary, help.why);
    }
    return text;
}

} // namespace

QJsonValue Hover(const TextDocument &document, qsizetype offset, const std::vector<rules::Diagnostic> &found)
{
    const Neighbourhood around = NeighbourhoodOf(document, offset);
    rules::Explanation explanation = rules::ExplainAt(around.text, offset - around.shift);
    explanation.span.offset += around.shift;
    const QString help = FindingsHelp(found, offset);
    if (explanation.text.isEmpty() && help.isEmpty())
        return QJsonValue::Null;
    // The help comes first, followed by a "---" rule and then the explanation. Help shown alone is
    // trimmed of its trailing blank lines.
    const QString text = explanation.text.isEmpty() ? help.trimmed() : help.isEmpty() ? explanation.text
                                                                     : help + u"---\n\n"_s + explanation.text;
    // With no explanation, the range is empty and stands at the offset itself.
    const rules::TextSpan span = explanation.text.isEmpty() ? rules::TextSpan{offset, 0} : explanation.span;
    return QJsonObject{
        {u"contents"_s, QJsonObject{{u"kind"_s, u"markdown"_s}, {u"value"_s, text}}},
        {u"range"_s, RangeJson(document, span.offset, span.End())},
    };
}

} // namespace lsp
