#pragma once

#include "rules/QuickFixes.h"
#include "rules/RuleDiagnostic.h"

#include <QString>

#include <vector>

namespace rules {
class Vocabulary;
}

// One fix made, where it was made.
struct FixMade
{
    rules::DiagnosticCode code;
    qsizetype offset; // in the text as it stood when the fix was made
    QString title;
    QString textBefore; // that text, for the fix's line and column
};

struct FixedText
{
    QString text;
    std::vector<FixMade> fixes;
};

// Makes every certain fix, round after round while fixes make findings a
// later round can fix, never two fixes that touch the same text in one
// round. Codes in ignored are left as they are. Fixing the result again
// changes nothing.
FixedText FixAll(const QString &text, const rules::Vocabulary &vocabulary, rules::CodeSet ignored);
