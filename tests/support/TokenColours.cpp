/*
 * Checks the rule buffer's colouring. For each expected token, it finds the requested occurrence
 * in the document text and maps each character's merged layout formats to a highlight category by
 * foreground and font weight. It warns about the first character that does not match.
 */
#include "support/TokenColours.h"

#include "app/CRulesHighlighter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

using Category = rules::HighlightCategory;

namespace {

// The colour a character is drawn in, with every format over it merged.
QTextCharFormat FormatAt(const QTextDocument *document, int position)
{
    const QTextBlock block = document->findBlock(position);
    const int offset = position - block.position();
    QTextCharFormat merged;
    // The ranges covering the character are merged in list order, so a later range's properties
    // override an earlier one's.
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        if (offset >= range.start && offset < range.start + range.length)
            merged.merge(range.format);
    }
    return merged;
}

std::optional<Category> CategoryAt(const QTextDocument *document, int position)
{
    const QTextCharFormat format = FormatAt(document, position);
    // The first category in enum order whose foreground and weight both match wins; a foreground
    // that matches none gives Count, and no foreground gives no category.
    for (int i = 0; i < int(Category::Count); ++i) {
        const QTextCharFormat wanted = CRulesHighlighter::FormatOf(Category(i));
        if (format.foreground() == wanted.foreground() && format.fontWeight() == wanted.fontWeight())
            return Category(i);
    }
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        return Category::Count; // a colour of no category
    return std::nullopt;
}

} // namespace

const char *CategoryName(std::optional<Category> category)
{
    static const char *const names[] = {"comment", "header", "brace", "keyword", "function",
                                        "value", "verdict", "extra action", "parameter", "other"};
    return category ? names[int(*category)] : "plain";
}

bool HasColours(const QTextDocument *document, const Tokens &tokens)
{
    const QString text = document->toPlainText();
    for (const Token &token : tokens) {
        qsizetype at = -1;
        // Each search starts one past the previous match, so occurrence 1 of "aa" in "aaa" is
        // found at index 1.
        for (int i = 0; i <= token.occurrence; ++i)
            at = text.indexOf(token.text, at + 1);
        if (at < 0) {
            qWarning("no \"%s\" in the buffer", qPrintable(token.text));
            return false;
        }
        // Every character of the token must be in the expected category, not just the first.
        for (qsizetype i = at; i < at + token.text.size(); ++i) {
            const std::optional<Category> found = CategoryAt(document, int(i));
            if (found != token.category) {
                qWarning("\"%s\" (occurrence %d), character %d: %s, expected %s", qPrintable(token.text),
                         token.occurrence, int(i - at), CategoryName(found), CategoryName(token.category));
                return false;
            }
        }
    }
    return true;
}
