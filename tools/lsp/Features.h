#pragma once

#include "Protocol.h"
#include "TextDocument.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// What the server answers about a document, as the protocol's JSON: each
// maps what a library layer works out (the checker, the organiser, the
// colouring, the forms' reading, the completion and the fixes) and nothing
// more.
namespace lsp {

// The checker's findings, as pennant-check reports them for the same text.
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
QJsonArray Completion(const TextDocument &document, qsizetype offset);
// The fixes of the findings that touch from..to, each with its finding.
QJsonArray QuickFixes(const TextDocument &document, const QString &uri, qsizetype from, qsizetype to);

} // namespace lsp
