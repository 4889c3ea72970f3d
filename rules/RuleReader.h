#pragma once

#include "rules/RuleDiagnostic.h"

#include <QStringView>

#include <vector>

// Reads Tessel's rule language as the forms write it and as analysts edit
// it. Blank space and comments outside parentheses are insignificant;
// inside parentheses everything is value text except parentheses, which
// nest. The reader never gives up: after a mistake it goes on at the next
// ";", "}" or "#" outside parentheses, so one mistake is one diagnostic.
namespace rules {

struct KeywordVocabulary;
class Vocabulary;

// A piece of the text, as UTF-16 offsets.
struct TextSpan
{
    qsizetype offset = 0;
    qsizetype length = 0;

    qsizetype End() const { return offset + length; }
    bool operator==(const TextSpan &) const = default;
};

struct RuleItem
{
    enum class Kind {
        Condition,       // name(value) before the action list
        CustomCondition, // text without parentheses, followed by ","
        ActionList,      // action(…)
        Parameter,       // name(value) the keyword takes as a parameter
        Malformed,       // anything else between two ","
    };
    Kind kind = Kind::Malformed;
    TextSpan span;
    TextSpan name;  // before "(", blanks and comments included
    TextSpan value; // between the parentheses; the whole text of a custom condition
    bool known = false; // a function the vocabulary gives the statement's keyword
};

struct RuleStatement
{
    TextSpan span;    // from the first character to the ";" (or where it stopped)
    TextSpan keyword; // up to its ":" included; empty when there is none
    const KeywordVocabulary *vocabulary = nullptr; // null for an unknown keyword
    std::vector<TextSpan> pieces; // the statement without blanks and comments
    std::vector<RuleItem> items;
    // The action list's verdict (possibly empty) and then each extra action
    // from its "&&"; empty when the statement has no action list.
    std::vector<TextSpan> actions;
    std::vector<bool> actionKnown; // parallel to actions
    qsizetype line = 0;    // 1-based, of the first character
    qsizetype endLine = 0; // of the last character
    bool terminated = false; // ends in ";"
    bool balanced = true;    // its parentheses match
};

struct RuleBlock
{
    TextSpan header; // from "#" to the header's last character
    std::vector<TextSpan> headerPieces; // after "#", without blanks and comments
    qsizetype open = -1;  // offset of "{", -1 when missing
    qsizetype close = -1; // offset of "}", -1 when missing
    qsizetype line = 0;
    qsizetype endLine = 0; // of the header's last character
    qsizetype statementCount = 0;
};

// What the reader finds, in text order. A statement arrives with the block
// it stands in; the block arrives once more when it ends. The structures
// passed are reused by the reader: copy what must outlive the call.
class RuleSink
{
public:
    virtual ~RuleSink() = default;
    virtual void Statement(const RuleStatement &, const RuleBlock &) {}
    virtual void BlockEnd(const RuleBlock &) {}
    // A comment; alone when nothing but blanks stands before it on its line.
    virtual void Comment(TextSpan, qsizetype /*line*/, bool /*alone*/) {}
    // Text read as no part of a rule: a run outside any block (block is
    // null), or a "{" inside one.
    virtual void Stray(TextSpan, const RuleBlock * /*block*/) {}
    // A "(" that no ")" closes. The reader reads on as if it were any other
    // character; the organiser takes the rest of the text for its value.
    virtual void UnclosedParenthesis(qsizetype /*offset*/) {}
    // A problem, with the lines of the header or statement it belongs to
    // (its own line otherwise), which a pennant-ignore comment may name.
    virtual void Problem(const Diagnostic &, qsizetype /*anchorLine*/, qsizetype /*anchorEndLine*/) {}
};

// Reads text with the words of vocabulary: they decide which items are
// known, and which are parameters rather than conditions.
void ReadRules(QStringView text, const Vocabulary &vocabulary, RuleSink &sink);

// Where the action-list token starting at from ends (the verdict when
// verdict is true, else an "&&" extra action): a token with a value takes
// it as typed, "&&" included, up to the next "&&" that starts an extra
// action of the language.
qsizetype ActionTokenEnd(QStringView list, qsizetype from, bool verdict);

// The text of pieces joined: a statement or header as the organiser sees it.
QString JoinPieces(QStringView text, const std::vector<TextSpan> &pieces);

} // namespace rules
