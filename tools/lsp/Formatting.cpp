#include "Features.h"

#include "rules/IncompleteText.h"
#include "rules/Organiser.h"
#include "rules/TextDecoding.h"

using namespace Qt::StringLiterals;

namespace lsp {
namespace {

// The lines the first pieces of incomplete text start on, "3、7、12…".
QString FirstLines(const QString &text)
{
    constexpr std::size_t kNamed = 3;
    const std::vector<rules::IncompletePiece> pieces = rules::FindIncompleteText(text);
    const std::vector<rules::TextPosition> starts = rules::StartPositions(text, pieces);
    QStringList lines;
    for (std::size_t i = 0; i < starts.size() && i < kNamed; ++i)
        lines.append(QString::number(starts[i].line));
    return lines.join(u'、') + (starts.size() > kNamed ? u"…"_s : QString());
}

// The organiser writes "\r\n"; a document with bare line feeds keeps them.
QString InDocumentLineEnds(QString organised, const QString &document)
{
    if (!document.contains(u"\r\n"_s))
        organised.replace(u"\r\n"_s, u"\n"_s);
    if (document.endsWith(u'\n'))
        organised += document.contains(u"\r\n"_s) ? u"\r\n"_s : u"\n"_s;
    return organised;
}

} // namespace

// Rule text that is not complete would be lost: the document is left as it
// is and the message says where, so that it can be finished first.
Formatted Format(const TextDocument &document)
{
    const QString text = rules::WithCrLf(document.Text());
    const rules::OrganiseResult result = rules::Organise(text);
    if (result.outcome != rules::OrganiseOutcome::Organised)
        return {QJsonArray(), rules::OrganiseMessage(result.outcome)};
    if (result.droppedText) {
        const QString why = u"整理规则会丢弃不完整的规则文字（从第 %1 行起），未整理；请先补全或删去这些文字。"_s;
        return {QJsonArray(), why.arg(FirstLines(text))};
    }
    const QString formatted = InDocumentLineEnds(result.text, document.Text());
    if (formatted == document.Text())
        return {QJsonArray(), QString()};
    return {QJsonArray{TextEditJson(document, 0, document.Text().size(), formatted)}, QString()};
}

} // namespace lsp
