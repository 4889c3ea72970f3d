#include "app/RuleNeighbourhood.h"

#include "rules/DocumentLineBreaks.h"
#include "rules/RuleText.h"

#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// Lines read on either side of the place at the most: well past any block
// the forms write, and still far less than a frame's work.
constexpr int kMostLines = 4000;

QStringView Leading(const QString &line)
{
    QStringView text(line);
    while (!text.isEmpty() && text.front().isSpace())
        text = text.sliced(1);
    return text;
}

bool StartsWith(const QString &line, QChar c)
{
    const QStringView text = Leading(line);
    return !text.isEmpty() && text.front() == c;
}

} // namespace

// Backwards to the header line (kept) or to the "}" line (left out) of the
// block before; forwards to the "}" line (kept) or to the next header line
// (left out).
RuleNeighbourhood NeighbourhoodAt(const QTextDocument &document, int position)
{
    const QTextBlock at = document.findBlock(position);
    QTextBlock first = at;
    bool headed = true;
    for (int lines = 0;; ++lines) {
        const QString text = first.text();
        if (StartsWith(text, u'#'))
            break;
        if (first != at && StartsWith(text, u'}')) {
            first = first.next();
            break;
        }
        if (!first.previous().isValid())
            break;
        if (lines == kMostLines) {
            headed = false;
            break;
        }
        first = first.previous();
    }
    RuleNeighbourhood region;
    if (!headed)
        region.text = u'#' + rules::AnyProcessScope + u"\n{\n"_s;
    region.standIn = int(region.text.size());
    region.start = first.position();
    bool after = false;
    int linesAfter = 0;
    for (QTextBlock block = first; block.isValid() && linesAfter <= kMostLines; block = block.next()) {
        const QString text = block.text();
        if (after && StartsWith(text, u'#'))
            break;
        if (block != first)
            region.text += u'\n';
        region.text += text;
        if (after && StartsWith(text, u'}'))
            break;
        after = after || block == at;
        linesAfter += after ? 1 : 0;
    }
    for (QChar &c : region.text) {
        if (rules::IsDocumentLineBreak(c))
            c = u'\n';
    }
    return region;
}
