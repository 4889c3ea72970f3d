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

// The checker's findings, as pennant-check reports them for the same text:
// each with the protocol's Diagnostic, on the text as it was checked.
struct Finding
{
    rules::Diagnostic diagnostic;
    QJsonObject json;
};
struct Findings
{
    QString checkedText; // the document's, unless a line feed was read as the editor reads it
    std::vector<Finding> found;
};
Findings Check(const TextDocument &document);
QJsonArray Diagnostics(const TextDocument &document);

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

QJsonValue Hover(const TextDocument &document, qsizetype offset);
// What may be typed at offset, with snippets where the client takes them.
QJsonObject Completion(const TextDocument &document, qsizetype offset, bool snippets);
// The fixes of the findings that touch from..to, each with its finding.
QJsonArray QuickFixes(const TextDocument &document, const QString &uri, qsizetype from, qsizetype to);

} // namespace lsp
