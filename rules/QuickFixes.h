#pragma once

#include "rules/RuleDiagnostic.h"
#include "rules/RuleReader.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// Fixes for findings whose fix is certain: the ";" a statement lacks, the
// "}" a block lacks, a statement that repeats an earlier one letter for
// letter, a selector value's ",", "(" and ")" as the forms write them ("?"),
// and a misspelt keyword, function, verdict or extra action within two
// edits of exactly one word the statement's keyword takes. A fix applied
// leaves no finding of its kind there, so it is never offered twice.
namespace rules {

class Vocabulary;

struct TextEdit
{
    TextSpan span; // replaced, as UTF-16 offsets into the text the finding was made on
    QString text;
    bool operator==(const TextEdit &) const = default;
};

struct QuickFix
{
    QString title;
    std::vector<TextEdit> edits; // in text order, none overlapping
};

// Whether a finding of this code can be fixed without asking: always, only
// where exactly one fix fits (a misspelt word, a selector's value), or never.
enum class Fixability { Never, Sometimes, Always };
Fixability FixabilityOf(DiagnosticCode code);

std::optional<QuickFix> FixFor(QStringView text, const Diagnostic &diagnostic, const Vocabulary &vocabulary);

// The text with the edits made.
QString Applied(QStringView text, const std::vector<TextEdit> &edits);

// Levenshtein distance, letters compared without regard to case; counting
// stops past limit (limit + 1 comes back).
int EditDistance(QStringView a, QStringView b, int limit);

} // namespace rules
