#include "Features.h"

#include "formmodel/FormVocabulary.h"
#include "rules/RuleChecker.h"
#include "rules/TextDecoding.h"

using namespace Qt::StringLiterals;

namespace lsp {
namespace {

// DiagnosticSeverity.Error and .Warning.
constexpr int kError = 1;
constexpr int kWarning = 2;

// Where the checked text differs from the document (a "\r" read before a
// line feed), a position is the checked text's, brought back within the
// document's line.
class CheckedText final
{
public:
    explicit CheckedText(const TextDocument &document)
        : m_document(document)
        , m_checked(ReadAsTheEditorDoes(document.Text()), document.Version())
    {
    }

    const QString &Text() const { return m_checked.Text(); }

    QJsonObject Range(qsizetype from, qsizetype to) const
    {
        if (m_checked.Text().size() == m_document.Text().size())
            return RangeJson(m_document, from, to);
        return QJsonObject{{u"start"_s, PositionJson(InDocument(from))}, {u"end"_s, PositionJson(InDocument(to))}};
    }

private:
    static QString ReadAsTheEditorDoes(QString text)
    {
        rules::ReadLineFeedsAsTheEditorDoes(text);
        return text;
    }

    Position InDocument(qsizetype offset) const
    {
        return m_document.PositionOf(*m_document.Offset(m_checked.PositionOf(offset)));
    }

    const TextDocument &m_document;
    TextDocument m_checked;
};

} // namespace

Findings Check(const TextDocument &document)
{
    const CheckedText checked(document);
    Findings findings{checked.Text(), {}};
    for (const rules::Diagnostic &found : rules::CheckRules(checked.Text(), rules::FormVocabulary())) {
        const bool error = rules::SeverityOf(found.code) == rules::Severity::Error;
        findings.found.push_back({found, QJsonObject{
            {u"range"_s, checked.Range(found.offset, found.offset + found.length)},
            {u"severity"_s, error ? kError : kWarning},
            {u"code"_s, rules::CodeName(found.code)},
            {u"source"_s, u"pennant"_s},
            {u"message"_s, rules::DiagnosticMessage(found, checked.Text(), rules::Language::Chinese)},
        }});
    }
    return findings;
}

QJsonArray Diagnostics(const TextDocument &document)
{
    QJsonArray diagnostics;
    for (const Finding &finding : Check(document).found)
        diagnostics.append(finding.json);
    return diagnostics;
}

} // namespace lsp
