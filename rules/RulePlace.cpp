/*
 * Finds what holds a text position by running the whole text through the rule reader into a
 * RuleSink that keeps the first statement whose span holds the position, that statement's block
 * once the block ends, and else the first block whose header holds the position or whose inside
 * holds it outside any statement.
 */
#include "rules/RulePlace.h"

namespace rules {
namespace {

class PlaceReader final : public RuleSink
{
public:
    explicit PlaceReader(qsizetype position) : m_position(position) {}

    void Statement(const RuleStatement &statement, const RuleBlock &) override
    {
        if (!place.statement && Holds(statement.span))
            place.statement = statement;
    }

    void BlockEnd(const RuleBlock &block) override
    {
        if (place.statement && !place.block)
            place.block = block;
        if (place.header || place.inBlock)
            return;
        if (block.header.length > 0 && Holds(block.header))
            place.header = block;
        else if (block.open >= 0 && block.open < m_position && (block.close < 0 || m_position <= block.close))
            place.inBlock = !place.statement;
    }

    RulePlace place;

private:
    // Both ends count, so a caret just past a statement's last character still stands in that
    // statement.
    bool Holds(TextSpan span) const { return span.offset <= m_position && m_position <= span.End(); }

    qsizetype m_position;
};

} // namespace

RulePlace RulePlaceAt(QStringView text, const Vocabulary &vocabulary, qsizetype position)
{
    PlaceReader reader(position);
    ReadRules(text, vocabulary, reader);
    return reader.place;
}

} // namespace rules
