#pragma once

#include <QStringView>

#include <vector>

// The rule language read a line at a time, for colouring the text as it is
// edited: each line is read from the state the line before it left, so
// that an edit re-reads its own line and only goes on while the state it
// leaves changes (a "/*" opened, a header whose "{" has not come yet).
namespace rules {

enum class HighlightCategory {
    Comment,
    Header,      // "#" and the scope up to "{"
    Brace,
    Keyword,     // "proc:"
    Function,    // a condition's name, and "action"
    Value,       // between a function's parentheses
    Verdict,     // the action list's first word
    ExtraAction, // "&&kill" and its value
    Parameter,   // a parameter's name ("interval")
    Count
};

struct HighlightSpan
{
    qsizetype offset = 0;
    qsizetype length = 0;
    HighlightCategory category = HighlightCategory::Value;
    bool operator==(const HighlightSpan &) const = default;
};

// Where a line leaves the reading, as a small non-negative number that an
// editor keeps with the line; 0 is the state at the start of the text.
using HighlightState = int;

class Vocabulary;

// Appends the spans of line (without its line end) to spans, in order, and
// returns the state for the next line. The vocabulary tells a parameter
// from a condition.
HighlightState HighlightLine(QStringView line, const Vocabulary &vocabulary, HighlightState state,
                             std::vector<HighlightSpan> &spans);

} // namespace rules
