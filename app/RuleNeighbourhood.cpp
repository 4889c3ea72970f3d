/*
 * Builds the text of the lines that NeighbourLinesAt picks around position, reading only those
 * lines from the document. It also records where that text starts, so that offsets in the text map
 * back to document positions.
 */
#include "app/RuleNeighbourhood.h"

#include "rules/DocumentLineBreaks.h"
#include "rules/RuleNeighbourhood.h"

#include <QTextBlock>
#include <QTextDocument>

RuleNeighbourhood NeighbourhoodAt(const QTextDocument &document, int position)
{
    const QTextBlock at = document.findBlock(position);
    const rules::NeighbourLines lines =
        rules::NeighbourLinesAt(at.blockNumber(), document.blockCount(),
                                [&document](qsizetype line) { return document.findBlockByNumber(int(line)).text(); });
    RuleNeighbourhood region;
    if (!lines.headed)
        region.text = rules::StandInHeader();
    region.standIn = int(region.text.size());
    QTextBlock block = document.findBlockByNumber(int(lines.first));
    region.start = block.position();
    for (qsizetype line = lines.first; line <= lines.last && block.isValid(); ++line, block = block.next()) {
        if (line != lines.first)
            region.text += u'\n';
        region.text += block.text();
    }
    // Each document line break becomes one '\n', so the text keeps one character for each document
    // character.
    for (QChar &c : region.text) {
        if (rules::IsDocumentLineBreak(c))
            c = u'\n';
    }
    return region;
}
