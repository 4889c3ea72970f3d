#include "Features.h"

#include "formmodel/FormVocabulary.h"
#include "rules/RuleHighlighting.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace lsp {
namespace {

using rules::HighlightCategory;

// The standard token type each of the editor's colours stands for, in the
// order of HighlightCategory.
const QStringList &TokenTypes()
{
    static const QStringList types = {
        u"comment"_s,    // Comment
        u"namespace"_s,  // Header
        u"operator"_s,   // Brace
        u"keyword"_s,    // Keyword
        u"function"_s,   // Function
        u"string"_s,     // Value
        u"enumMember"_s, // Verdict
        u"event"_s,      // ExtraAction
        u"parameter"_s,  // Parameter
    };
    Q_ASSERT(types.size() == int(HighlightCategory::Count));
    return types;
}

// The protocol's relative encoding: each token as its line and start from
// the one before, its length, its type and no modifiers.
class TokenEncoder final
{
public:
    void Add(qsizetype line, const rules::HighlightSpan &span)
    {
        const qsizetype start = line == m_line ? span.offset - m_start : span.offset;
        for (qsizetype number : {line - m_line, start, span.length, qsizetype(span.category), qsizetype(0)})
            m_data.append(number);
        m_line = line;
        m_start = span.offset;
    }
    QJsonArray Take() { return std::move(m_data); }

private:
    QJsonArray m_data;
    qsizetype m_line = 0;
    qsizetype m_start = 0;
};

} // namespace

QJsonObject SemanticTokensLegend()
{
    return {{u"tokenTypes"_s, QJsonArray::fromStringList(TokenTypes())}, {u"tokenModifiers"_s, QJsonArray()}};
}

QJsonObject SemanticTokens(const TextDocument &document, qsizetype firstLine, qsizetype lastLine)
{
    TokenEncoder encoder;
    rules::HighlightState state = 0;
    std::vector<rules::HighlightSpan> spans;
    for (qsizetype line = 0; line <= lastLine && line < document.LineCount(); ++line) {
        spans.clear();
        state = rules::HighlightLine(document.Line(line), rules::FormVocabulary(), state, spans);
        if (line < firstLine)
            continue;
        for (const rules::HighlightSpan &span : spans) {
            if (span.length > 0)
                encoder.Add(line, span);
        }
    }
    return {{u"data"_s, encoder.Take()}};
}

} // namespace lsp
