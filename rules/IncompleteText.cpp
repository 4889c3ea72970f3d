#include "rules/IncompleteText.h"

#include "rules/RuleReader.h"
#include "rules/RuleVocabulary.h"

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace rules {
namespace {

// A block or a run of text outside blocks, as the organiser meets them: an
// unclosed "(" swallows the rest of the text from within one of them.
struct Construct
{
    qsizetype start = 0;
    qsizetype open = -1; // a block's "{"
    bool block = false;
};

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

class Finder final : public RuleSink
{
public:
    explicit Finder(QStringView text) : m_text(text) {}

    void Statement(const RuleStatement &statement, const RuleBlock &) override
    {
        if (statement.terminated)
            m_tail = -1;
        else
            KeepTail(statement.span.offset);
    }

    void Stray(TextSpan span, const RuleBlock *block) override
    {
        if (block) {
            KeepTail(span.offset);
            return;
        }
        StartConstruct({span.offset, -1, false});
        m_pieces.push_back({IncompleteKind::OutsideBlocks, span.offset, span.length});
    }

    void BlockEnd(const RuleBlock &block) override
    {
        StartConstruct({block.header.offset, block.open, true});
        if (block.open < 0 || block.close < 0)
            AddUnfinishedBlock(block);
        else if (m_tail >= 0)
            m_pieces.push_back({IncompleteKind::UnfinishedStatement, m_tail, Trimmed(m_tail, block.close) - m_tail});
        m_tail = -1;
    }

    void UnclosedParenthesis(qsizetype offset) override
    {
        if (m_unclosed < 0)
            m_unclosed = offset;
    }

    std::vector<IncompletePiece> Result()
    {
        EndRunningPiece(m_text.size());
        if (m_unclosed >= 0)
            SwallowFromUnclosedParenthesis();
        return std::move(m_pieces);
    }

private:
    // Text since the block's last ";" is left out, a "{" included.
    void KeepTail(qsizetype offset)
    {
        m_tail = m_tail < 0 ? offset : std::min(m_tail, offset);
    }

    // A header without its block or a block left open goes whole: up to its
    // "}", or else to the next rule.
    void AddUnfinishedBlock(const RuleBlock &block)
    {
        const IncompleteKind kind = block.open < 0 ? IncompleteKind::HeaderWithoutBlock : IncompleteKind::OpenBlock;
        const qsizetype start = block.header.offset;
        m_pieces.push_back({kind, start, block.close >= 0 ? block.close + 1 - start : 0});
        if (block.close < 0)
            m_runsToNext = m_pieces.size() - 1;
    }

    void StartConstruct(const Construct &construct)
    {
        EndRunningPiece(construct.start);
        m_constructs.push_back(construct);
    }

    // A block that no "}" closes ends where the next rule or stray text
    // starts, without the blank space before it.
    void EndRunningPiece(qsizetype next)
    {
        if (!m_runsToNext)
            return;
        IncompletePiece &piece = m_pieces[*m_runsToNext];
        piece.length = Trimmed(piece.offset, next) - piece.offset;
        m_runsToNext.reset();
    }

    qsizetype Trimmed(qsizetype from, qsizetype end) const
    {
        while (end > from && IsBlank(m_text[end - 1]))
            --end;
        return end;
    }

    // The organiser takes everything after a "(" that never closes for its
    // value, so the rule or stray text around it runs to the end of the text.
    void SwallowFromUnclosedParenthesis()
    {
        const auto after = std::upper_bound(m_constructs.begin(), m_constructs.end(), m_unclosed,
                                            [](qsizetype at, const Construct &c) { return at < c.start; });
        const Construct around = after == m_constructs.begin() ? Construct{m_unclosed} : *std::prev(after);
        std::erase_if(m_pieces, [&](const IncompletePiece &piece) { return piece.offset >= around.start; });
        const qsizetype before = Trimmed(around.start, m_unclosed);
        if (before > around.start)
            m_pieces.push_back({KindBefore(around), around.start, before - around.start});
        m_pieces.push_back({IncompleteKind::UnclosedParenthesis, m_unclosed, m_text.size() - m_unclosed});
    }

    IncompleteKind KindBefore(const Construct &around) const
    {
        if (!around.block)
            return IncompleteKind::OutsideBlocks;
        return around.open < 0 || m_unclosed < around.open ? IncompleteKind::HeaderWithoutBlock
                                                            : IncompleteKind::OpenBlock;
    }

    QStringView m_text;
    std::vector<IncompletePiece> m_pieces;
    std::vector<Construct> m_constructs;
    std::optional<std::size_t> m_runsToNext; // the piece of a block left open
    qsizetype m_tail = -1;                   // where the current block's unfinished text starts
    qsizetype m_unclosed = -1;               // the first "(" never closed
};

} // namespace

std::vector<IncompletePiece> FindIncompleteText(QStringView text)
{
    Finder finder(text);
    // Where rules are whole is a matter of their structure, which no word of
    // a vocabulary changes, as it changes nothing the organiser keeps.
    ReadRules(text, Vocabulary(), finder);
    return finder.Result();
}

std::vector<TextPosition> StartPositions(QStringView text, const std::vector<IncompletePiece> &pieces)
{
    std::vector<qsizetype> offsets;
    offsets.reserve(pieces.size());
    for (const IncompletePiece &piece : pieces)
        offsets.push_back(piece.offset);
    return ResolvePositions(text, offsets);
}

QString DroppedTextMessage(IncompleteKind kind)
{
    static const QString kWhat[] = {
        u"规则块之外的文字"_s,
        u"没有规则块的规则头"_s,
        u"没有结尾“}”的规则块"_s,
        u"没有结尾“;”的语句"_s,
        u"没有对应“)”的“(”及其后的全部文字"_s,
    };
    return u"整理时丢弃%1"_s.arg(kWhat[int(kind)]);
}

} // namespace rules
