#pragma once

#include "rules/RuleText.h"

#include <QString>
#include <QStringView>

// The lines around a place that hold the rule text there, for completing,
// explaining and fixing what stands at a caret without reading a whole
// file: the block that holds the place, from its header line to its "}"
// line, or between blocks the lines since the last "}". Lines are told
// apart by their first non-blank character, so a "#" or "}" that starts a
// line inside a "/* */" comment or a value is taken for a header or a
// block's end. A block that runs on for more than a few thousand lines
// above the place is read from there, under a stand-in header.
namespace rules {

struct NeighbourLines
{
    qsizetype first = 0;
    qsizetype last = 0;
    bool headed = true; // false: read from inside a block, under StandInHeader()
};

// Lines read on either side of the place at the most: well past any block
// the forms write, and still far less than a frame's work.
inline constexpr qsizetype kMostNeighbourLines = 4000;

// What stands before lines read from inside a block.
inline QString StandInHeader()
{
    return u'#' + AnyProcessScope + QStringLiteral("\n{\n");
}

inline bool LineStartsWith(QStringView line, QChar c)
{
    const QStringView text = line.trimmed();
    return !text.isEmpty() && text.front() == c;
}

// line is the place's line of count; lineAt(i) gives line i's text without
// its line end.
template <typename LineAt>
NeighbourLines NeighbourLinesAt(qsizetype line, qsizetype count, LineAt lineAt)
{
    NeighbourLines lines{line, line, true};
    // Backwards to the header line (kept) or to the "}" line (left out) of
    // the block before.
    for (qsizetype read = 0;; ++read) {
        const auto text = lineAt(lines.first);
        if (LineStartsWith(text, u'#'))
            break;
        if (lines.first != line && LineStartsWith(text, u'}')) {
            ++lines.first;
            break;
        }
        if (lines.first == 0)
            break;
        if (read == kMostNeighbourLines) {
            lines.headed = false;
            break;
        }
        --lines.first;
    }
    // Forwards to the "}" line (kept) or to the next header line (left out).
    for (qsizetype next = line + 1; next < count && next - line <= kMostNeighbourLines; ++next) {
        const auto text = lineAt(next);
        if (LineStartsWith(text, u'#'))
            break;
        lines.last = next;
        if (LineStartsWith(text, u'}'))
            break;
    }
    return lines;
}

} // namespace rules
