#pragma once

#include "rules/RuleDiagnostic.h"

#include <QString>

// A page for every finding's code: what it means, why it matters, rule text
// that draws it and the same text mended, and whether it can be fixed
// without asking. pennant-check --explain prints it, SARIF carries it, and
// a test checks every example against the checker and the fixes, so the
// pages cannot drift from what the program does.
namespace rules {

struct DiagnosticHelp
{
    QString summary; // one line, as a rule's short description
    QString meaning;
    QString why;
    QString wrong; // rule text the checker finds fault with under this code
    QString right; // the same text mended, with no finding at all
};

DiagnosticHelp HelpFor(DiagnosticCode code, Language language);

// The whole page as pennant-check --explain prints it, ending in a line
// feed.
QString HelpPage(DiagnosticCode code, Language language);

} // namespace rules
