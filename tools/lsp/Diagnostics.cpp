/*
 * Runs the checker on a document and writes its findings as the protocol's Diagnostic objects. The
 * text is read as the editor reads it, into m_checked, and the findings' offsets refer to that
 * text; InDocument maps them back to positions in the document. Diagnostics are built as JSON
 * bytes by AppendJson. JsonArray uses those bytes directly, and JsonObject parses them back into
 * an object. m_document is held by reference, so a Findings must not outlive its document.
 */
#include "Features.h"

#include "formmodel/FormVocabulary.h"
#include "rules/JsonText.h"
#include "rules/RuleChecker.h"
#include "rules/TextDecoding.h"

#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace lsp {
namespace {

// DiagnosticSeverity.Error and .Warning.
constexpr int kError = 1;
constexpr int kWarning = 2;

// The text is taken by value, so the document's text is left as it is and the changed copy is
// returned.
QString ReadAsTheEditorDoes(QString text)
{
    rules::ReadLineFeedsAsTheEditorDoes(text);
    return text;
}

void AppendPosition(QByteArray &out, Position position)
{
    out += "{\"line\":";
    out += QByteArray::number(position.line);
    out += ",\"character\":";
    out += QByteArray::number(position.character);
    out += '}';
}

} // namespace

// Where the checked text differs from the document (a "\r" read before a
// line feed), a position is the checked text's, brought back within the
// document's line.
Findings::Findings(const TextDocument &document)
    : m_document(document)
    , m_checked(ReadAsTheEditorDoes(document.Text()), document.Version())
    , m_found(rules::CheckRules(m_checked.Text(), rules::FormVocabulary()))
{
}

bool Findings::SameText() const
{
    // The texts are judged by length alone. InDocument calls this for each position it maps.
    return m_checked.Text().size() == m_document.Text().size();
}

Position Findings::InDocument(qsizetype offset) const
{
    if (SameText())
        return m_document.PositionOf(offset);
    // When the offsets differ, the mapping goes through line and character. The checked text's
    // position becomes a document offset and then a position again, which brings it back within
    // the document's line.
    return m_document.PositionOf(*m_document.Offset(m_checked.PositionOf(offset)));
}

// One place for a finding's fields, as the protocol's Diagnostic.
void Findings::AppendJson(QByteArray &out, const rules::Diagnostic &found) const
{
    // Any severity other than Error is sent as a Warning.
    const bool error = rules::SeverityOf(found.code) == rules::Severity::Error;
    out += "{\"range\":{\"start\":";
    AppendPosition(out, InDocument(found.offset));
    out += ",\"end\":";
    AppendPosition(out, InDocument(found.offset + found.length));
    out += "},\"severity\":";
    out += QByteArray::number(error ? kError : kWarning);
    out += ",\"code\":";
    rules::AppendJsonString(out, rules::CodeName(found.code));
    out += ",\"source\":\"pennant\",\"message\":";
    // The message is built from the checked text, because that is the text the offsets refer to.
    rules::AppendJsonString(out, rules::DiagnosticMessage(found, m_checked.Text(), rules::Language::Chinese));
    out += '}';
}

QJsonObject Findings::JsonObject(const rules::Diagnostic &found) const
{
    QByteArray json;
    AppendJson(json, found);
    // Parsing the bytes just written keeps a single writer of a Diagnostic's fields for both the
    // array and the single object.
    return QJsonDocument::fromJson(json).object();
}

QByteArray Findings::JsonArray() const
{
    QByteArray array = "[";
    for (const rules::Diagnostic &found : m_found) {
        // A size above 1 means an item already follows the "[", so a comma goes before the next
        // one.
        if (array.size() > 1)
            array += ',';
        AppendJson(array, found);
    }
    return array + ']';
}

} // namespace lsp
