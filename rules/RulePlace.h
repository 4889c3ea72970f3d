#pragma once

#include "rules/RuleReader.h"

#include <QStringView>

#include <optional>

// What holds a position of the text, as the reader finds it in text that may
// be half typed: the statement (from its first character to its ";" or
// where it stops), the block's header, or the inside of a block between
// statements. For explaining and completing what stands at the caret.
namespace rules {

class Vocabulary;

struct RulePlace
{
    std::optional<RuleStatement> statement;
    std::optional<RuleBlock> block;  // the statement's, with its end
    std::optional<RuleBlock> header; // the block whose header holds the position
    bool inBlock = false;            // between "{" and "}", in no statement
};

RulePlace RulePlaceAt(QStringView text, const Vocabulary &vocabulary, qsizetype position);

} // namespace rules
