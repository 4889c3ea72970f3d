/*
 * Cuts out the run of lines that rules::NeighbourLinesAt picks around the line holding offset, so
 * the rules can read it as a text of its own.
 */
#include "Features.h"

#include "rules/RuleNeighbourhood.h"

namespace lsp {

Neighbourhood NeighbourhoodOf(const TextDocument &document, qsizetype offset)
{
    const qsizetype line = document.PositionOf(offset).line;
    const rules::NeighbourLines lines = rules::NeighbourLinesAt(
        line, document.LineCount(), [&document](qsizetype at) { return document.Line(at); });
    const qsizetype start = *document.Offset({lines.first, 0});
    const qsizetype end =
        lines.last + 1 < document.LineCount() ? *document.Offset({lines.last + 1, 0}) : document.Text().size();
    Neighbourhood around;
    if (!lines.headed)
        around.text = rules::StandInHeader();
    around.shift = start - around.text.size();
    around.text += QStringView(document.Text()).sliced(start, end - start);
    return around;
}

} // namespace lsp
