#include "Features.h"

#include "formmodel/RuleExplanation.h"

using namespace Qt::StringLiterals;

namespace lsp {

QJsonValue Hover(const TextDocument &document, qsizetype offset)
{
    const rules::Explanation explanation = rules::ExplainAt(document.Text(), offset);
    if (explanation.text.isEmpty())
        return QJsonValue::Null;
    return QJsonObject{
        {u"contents"_s, QJsonObject{{u"kind"_s, u"markdown"_s}, {u"value"_s, explanation.text}}},
        {u"range"_s, RangeJson(document, explanation.span.offset, explanation.span.End())},
    };
}

} // namespace lsp
