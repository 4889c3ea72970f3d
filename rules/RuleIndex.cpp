#include "rules/RuleIndex.h"

#include "rules/RuleReader.h"
#include "rules/RuleVocabulary.h"

#include <functional>

namespace rules {
namespace {

// Each statement's key and its block's header line, as the reader finds them.
// A key is the text without blanks and comments, which no word of the
// vocabulary changes: the reader goes without one.
class Keys final : public RuleSink
{
public:
    Keys(QStringView text, std::function<void(const FoldedHash &, qsizetype)> found)
        : m_text(text), m_found(std::move(found))
    {
    }

    void Statement(const RuleStatement &statement, const RuleBlock &block) override
    {
        FoldedHash key;
        for (const TextSpan &piece : block.headerPieces)
            key.Add(m_text.sliced(piece.offset, piece.length));
        key.Add(u"\n");
        for (const TextSpan &piece : statement.pieces)
            key.Add(m_text.sliced(piece.offset, piece.length));
        m_found(key, block.line);
    }

private:
    QStringView m_text;
    std::function<void(const FoldedHash &, qsizetype)> m_found;
};

} // namespace

void RuleIndex::Add(QStringView text, qsizetype firstLine)
{
    Keys keys(text, [&](const FoldedHash &key, qsizetype line) { m_headerLines.emplace(key, line + firstLine - 1); });
    ReadRules(text, Vocabulary(), keys);
}

qsizetype RuleIndex::RepeatedAt(QStringView block) const
{
    qsizetype first = 0;
    bool allThere = true;
    bool any = false;
    Keys keys(block, [&](const FoldedHash &key, qsizetype) {
        const auto found = m_headerLines.find(key);
        if (found == m_headerLines.end()) {
            allThere = false;
        } else if (!any) {
            first = found->second;
        }
        any = true;
    });
    ReadRules(block, Vocabulary(), keys);
    return any && allThere ? first : 0;
}

} // namespace rules
