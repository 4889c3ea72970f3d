#pragma once

#include <QChar>

namespace rules {

// An editor's document ends its lines with U+2029 and keeps a line break
// typed inside a line (Shift+Enter) as U+2028; in the rule text both are
// CR LF.
constexpr bool IsDocumentLineBreak(QChar c)
{
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

} // namespace rules
