/*
 * Builds the outline and the folding ranges from one pass of the rule reader over the document's
 * text with the form vocabulary. OutlineReader is the reader's sink and collects each statement
 * until its block ends. Then a headed block becomes a symbol with those statements as children,
 * plus a region fold. Comments standing alone on consecutive lines are merged into one comment
 * fold. DocumentSymbols and FoldingRanges each read the document afresh and keep one of the two
 * results.
 */
#include "Features.h"

#include "formmodel/FormVocabulary.h"
#include "rules/RuleReader.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace lsp {
namespace {

// SymbolKind.Namespace for a block, .Event for a statement.
constexpr int kBlockSymbol = 3;
constexpr int kStatementSymbol = 24;
constexpr qsizetype kLongestName = 120;

// A name longer than kLongestName keeps its first 120 characters and gains an ellipsis, so a
// 300-character statement shows as 121.
QString Shortened(QString name)
{
    return name.size() > kLongestName ? name.first(kLongestName) + u"…"_s : name;
}

// The blocks, their statements and the comments as the reader finds them.
class OutlineReader final : public rules::RuleSink
{
public:
    explicit OutlineReader(const TextDocument &document) : m_document(document) {}

    void Statement(const rules::RuleStatement &statement, const rules::RuleBlock &) override
    {
        // The selection falls on the statement's keyword, or on the whole statement when it has
        // none.
        const rules::TextSpan name = statement.keyword.length > 0 ? statement.keyword : statement.span;
        // Kept for BlockEndOffset, which ends a block without a closing brace at its last
        // statement.
        m_lastStatementEnd = statement.span.End();
        m_statements.append(QJsonObject{
            {u"name"_s, Shortened(rules::JoinPieces(m_document.Text(), statement.pieces))},
            {u"kind"_s, kStatementSymbol},
            {u"range"_s, RangeJson(m_document, statement.span.offset, statement.span.End())},
            {u"selectionRange"_s, RangeJson(m_document, name.offset, name.End())},
        });
    }

    void BlockEnd(const rules::RuleBlock &block) override
    {
        const qsizetype end = BlockEndOffset(block);
        if (block.header.length > 0) {
            symbols.append(QJsonObject{
                {u"name"_s, Shortened(u'#' + rules::JoinPieces(m_document.Text(), block.headerPieces))},
                {u"kind"_s, kBlockSymbol},
                {u"range"_s, RangeJson(m_document, block.header.offset, end)},
                {u"selectionRange"_s, RangeJson(m_document, block.header.offset, block.header.End())},
                {u"children"_s, m_statements},
            });
            AddFold(block.header.offset, end, u"region"_s);
        }
        // Statements of a block without a header are dropped with it; clearing here keeps them out
        // of the next block's children.
        m_statements = QJsonArray();
        m_lastStatementEnd = -1;
    }

    void Comment(rules::TextSpan span, qsizetype, bool alone) override
    {
        const qsizetype firstLine = m_document.PositionOf(span.offset).line;
        const qsizetype lastLine = m_document.PositionOf(span.End()).line;
        if (alone && m_commentRun.offset >= 0 && firstLine == m_commentRunEndLine + 1) {
            m_commentRun.length = span.End() - m_commentRun.offset;
        } else {
            EndCommentRun();
            m_commentRun = alone ? span : rules::TextSpan{-1, 0};
        }
        m_commentRunEndLine = lastLine;
    }

    void EndCommentRun()
    {
        // An offset of -1 marks that no run is open.
        if (m_commentRun.offset >= 0)
            AddFold(m_commentRun.offset, m_commentRun.End(), u"comment"_s);
        m_commentRun = {-1, 0};
    }

    QJsonArray symbols;
    QJsonArray folds;

private:
    qsizetype BlockEndOffset(const rules::RuleBlock &block) const
    {
        // With a closing brace the block ends just past it; otherwise at its last statement's end,
        // or at its header's end when it has no statements.
        if (block.close >= 0)
            return block.close + 1;
        return m_lastStatementEnd >= 0 ? m_lastStatementEnd : block.header.End();
    }

    void AddFold(qsizetype from, qsizetype to, const QString &kind)
    {
        const qsizetype first = m_document.PositionOf(from).line;
        const qsizetype last = m_document.PositionOf(to).line;
        // A span within one line folds nothing, so only spans over two or more lines are kept.
        if (last > first)
            folds.append(QJsonObject{{u"startLine"_s, first}, {u"endLine"_s, last}, {u"kind"_s, kind}});
    }

    const TextDocument &m_document;
    QJsonArray m_statements;
    qsizetype m_lastStatementEnd = -1;
    rules::TextSpan m_commentRun{-1, 0};
    // At -2, no first comment can count as following the run, since no line is -1.
    qsizetype m_commentRunEndLine = -2;
};

OutlineReader ReadOutline(const TextDocument &document)
{
    OutlineReader reader(document);
    rules::ReadRules(document.Text(), rules::FormVocabulary(), reader);
    // A comment run still open when the text ends is folded here.
    reader.EndCommentRun();
    return reader;
}

} // namespace

QJsonArray DocumentSymbols(const TextDocument &document)
{
    return ReadOutline(document).symbols;
}

QJsonArray FoldingRanges(const TextDocument &document)
{
    return ReadOutline(document).folds;
}

} // namespace lsp
