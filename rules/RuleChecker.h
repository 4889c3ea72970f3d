#pragma once

#include "rules/RuleDiagnostic.h"

#include <QStringView>

#include <vector>

// The checker: the reader's structural findings, the vocabulary's words and
// the value checks, duplicates and conflicts, with "// pennant-ignore: CODE"
// comments applied. One pass over the text; memory in proportion to the
// number of statements, not to their length.
namespace rules {

class Vocabulary;

// The diagnostics of a text read with vocabulary, sorted by position; codes
// in ignored are left out.
std::vector<Diagnostic> CheckRules(QStringView text, const Vocabulary &vocabulary, CodeSet ignored = {});

// A position as editors and compilers count: 1-based line, and 1-based
// column in Unicode code points (a tab is one).
struct TextPosition
{
    qsizetype line = 1;
    qsizetype column = 1;
};

// The positions of many offsets in one pass over the text.
std::vector<TextPosition> ResolvePositions(QStringView text, const std::vector<qsizetype> &offsets);

} // namespace rules
