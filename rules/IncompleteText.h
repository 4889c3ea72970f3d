#pragma once

#include "rules/RuleChecker.h"

#include <QString>
#include <QStringView>

#include <vector>

// Text that the organiser leaves out although it is neither a comment nor
// blank space: whatever the rule reader cannot place in a complete rule.
// The organiser tells whether it left any out (droppedText); this tells
// where, in the text as the analyst wrote it, so that 整理规则 and
// pennant-organise can say so before a rule is lost.
namespace rules {

enum class IncompleteKind {
    OutsideBlocks,       // text before, between or after the rules
    HeaderWithoutBlock,  // a header no "{" follows, with its statements up to "}"
    OpenBlock,           // a block that no "}" closes
    UnfinishedStatement, // text after the last ";" of a block
    UnclosedParenthesis, // a "(" that no ")" closes, and all the text after it
};

struct IncompletePiece
{
    IncompleteKind kind = IncompleteKind::OutsideBlocks;
    qsizetype offset = 0; // UTF-16, from its first character
    qsizetype length = 0; // to its last; a block that no "}" closes runs to the next rule
    bool operator==(const IncompletePiece &) const = default;
};

// The pieces in text order. Comments and blank space within a piece are part
// of it; around it they are not.
std::vector<IncompletePiece> FindIncompleteText(QStringView text);

// Where each piece starts, as pennant-check counts lines and columns.
std::vector<TextPosition> StartPositions(QStringView text, const std::vector<IncompletePiece> &pieces);

// What pennant-organise says of a piece it drops.
QString DroppedTextMessage(IncompleteKind kind);

} // namespace rules
