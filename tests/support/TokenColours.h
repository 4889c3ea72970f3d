#pragma once

#include "rules/RuleHighlighting.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

class QTextDocument;

// The colours the buffer draws its tokens in, for the tests of colouring and
// of the layout that repaints coloured lines.

// A token of the buffer and the colour it should have; occurrence counts
// equal tokens before it; no category means plain text.
struct Token
{
    QString text;
    std::optional<rules::HighlightCategory> category;
    int occurrence = 0;
};
using Tokens = QList<Token>;
Q_DECLARE_METATYPE(Tokens)

// "comment", "verdict" …, "plain" for none: for failure messages.
const char *CategoryName(std::optional<rules::HighlightCategory> category);

// Whether every token stands in document in its category's colour; the
// first that does not is said with a warning.
bool HasColours(const QTextDocument *document, const Tokens &tokens);
