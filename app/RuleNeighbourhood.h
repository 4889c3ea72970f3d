#pragma once

#include <QString>

class QTextDocument;

// The rule text around a place of the buffer, for the completion, the
// explanation and the fixes of what stands there: the block that holds it,
// from its header line to its "}" line, read from the document alone so that
// a million-line buffer costs what a block costs. Between blocks it is the
// text since the last "}". A block that runs on for more than a few thousand
// lines above the place is read from there, under a stand-in header.
struct RuleNeighbourhood
{
    QString text;  // lines joined with "\n": one character between lines, as in the document
    int start = 0; // the document position of text's first character after the stand-in
    int standIn = 0; // characters of stand-in header before it

    // Offsets into text and document positions, both ways.
    qsizetype Offset(int position) const { return position - start + standIn; }
    int Position(qsizetype offset) const { return int(offset - standIn) + start; }
};

RuleNeighbourhood NeighbourhoodAt(const QTextDocument &document, int position);
