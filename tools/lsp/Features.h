#pragma once

#include "Protocol.h"
#include "TextDocument.h"
#include "rules/RuleDiagnostic.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <vector>

// What the server answers about a document, as the protocol's JSON: each
// maps what a library layer works out (the checker, the organiser, the
// colouring, the forms' reading, the completion and the fixes) and nothing
// more.
namespace lsp {

// The checker's findings on a document, as pennant-check reports them for
// the same text, and each as the protocol's Diagnostic. They are written as
// JSON text: a document may have tens of thousands.
class Findings final
{
public:
    explicit Findings(const TextDocument &document);

    const std::vector<rules::Diagnostic> &Found() const { return m_found; }
    // The checker read the document's text as it stands (it reads a line
    // feed after a backslash as the editor does, and offsets shift then).
    bool SameText() const;
    QJsonObject JsonObject(const rules::Diagnostic &found) const;
    QByteArray JsonArray() const;

private:
    Position InDocument(qsizetype offset) const;
    void AppendJson(QByteArray &out, const rules::Diagnostic &found) const;

    const TextDocument &m_document;
    TextDocument m_checked;
    std::vector<rules::Diagnostic> m_found;
};

// Blocks by their headers, with their statements as children.
QJsonArray DocumentSymbols(const TextDocument &document);
// Blocks and runs of comment lines.
QJsonArray FoldingRanges(const TextDocument &document);

QJsonObject SemanticTokensLegend();
// The colours of lines firstLine to lastLine, read from the start of the text.
QJsonObject SemanticTokens(const TextDocument &document, qsizetype firstLine, qsizetype lastLine);

// The organiser's text as one edit of the whole document, or why there is
// none.
struct Formatted
{
    QJsonValue edits;
    QString refusal;
};
Formatted Format(const TextDocument &document);

// The rule text around offset, read without the rest of the document (see
// rules/RuleNeighbourhood.h): completion and hover cost what a block costs.
// An offset into text stands at offset + shift in the document.
struct Neighbourhood
{
    QString text;
    qsizetype shift = 0;
};
Neighbourhood NeighbourhoodOf(const TextDocument &document, qsizetype offset);

// What the text at offset means, and, for a finding there (of found), what
// its code means and why it matters.
QJsonValue Hover(const TextDocument &document, qsizetype offset, const std::vector<rules::Diagnostic> &found);
// What may be typed at offset, with snippets where the client takes them.
QJsonObject Completion(const TextDocument &document, qsizetype offset, bool snippets);
// The fixes of the findings that touch from..to, each with its finding.
QJsonArray QuickFixes(const TextDocument &document, const QString &uri, qsizetype from, qsizetype to);

} // namespace lsp
