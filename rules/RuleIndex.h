#pragma once

#include "rules/FoldedHash.h"

#include <QStringView>

#include <unordered_map>

// The statements of a rules text by what the organiser compares: the
// header and the statement without blanks and comments, ASCII letters
// without regard to case. It tells an Add whether its block says anything
// new without reading the whole buffer again.
namespace rules {

class RuleIndex final
{
public:
    // Adds the statements of text, whose first line is firstLine of the
    // whole; a statement already there keeps its first place.
    void Add(QStringView text, qsizetype firstLine = 1);
    void Clear() { m_headerLines.clear(); }
    bool IsEmpty() const { return m_headerLines.empty(); }

    // When every statement of block already stands under an equal header,
    // the header line of the block that holds the first of them; 0 when one
    // of them is new, and for a block without statements.
    qsizetype RepeatedAt(QStringView block) const;

private:
    struct KeyHash
    {
        std::size_t operator()(const FoldedHash &key) const { return std::size_t(key.a ^ (key.b >> 7)); }
    };

    std::unordered_map<FoldedHash, qsizetype, KeyHash> m_headerLines;
};

} // namespace rules
