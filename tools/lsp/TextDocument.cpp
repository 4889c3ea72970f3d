/*
 * Keeps the text with a sorted list of line starts: the first is 0, and each "\n" adds the offset
 * just after it. Offsets and line/column positions then convert by index one way and by binary
 * search the other. Replace and SetText change the text and re-index it, Replace from the edited
 * line on and SetText from the top.
 */
#include "TextDocument.h"

#include <algorithm>

namespace lsp {

TextDocument::TextDocument(QString text, int version)
{
    SetText(std::move(text), version);
}

std::optional<qsizetype> TextDocument::Offset(Position position) const
{
    if (position.line < 0 || position.character < 0 || position.line >= LineCount())
        return std::nullopt;
    const qsizetype start = m_lineStarts[std::size_t(position.line)];
    // A column past the line's end is cut to that end: for line "ab\r\n" at 0, character 9 gives
    // min(9, 2) = 2.
    return std::min(start + position.character, LineEnd(position.line));
}

Position TextDocument::PositionOf(qsizetype offset) const
{
    offset = std::clamp<qsizetype>(offset, 0, m_text.size());
    const auto after = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset);
    const qsizetype line = qsizetype(after - m_lineStarts.begin()) - 1;
    return {line, std::min(offset, LineEnd(line)) - m_lineStarts[std::size_t(line)]};
}

QStringView TextDocument::Line(qsizetype line) const
{
    const qsizetype start = m_lineStarts[std::size_t(line)];
    return QStringView(m_text).sliced(start, LineEnd(line) - start);
}

void TextDocument::Replace(qsizetype from, qsizetype to, QStringView with, int version)
{
    // The line is found before the text changes, because the starts up to it stay valid after the
    // edit.
    const qsizetype line = PositionOf(from).line;
    m_text.replace(from, to - from, with.data(), with.size());
    m_version = version;
    IndexLines(line);
}

void TextDocument::SetText(QString text, int version)
{
    m_text = std::move(text);
    m_version = version;
    IndexLines(0);
}

qsizetype TextDocument::LineEnd(qsizetype line) const
{
    if (line + 1 >= LineCount())
        return m_text.size();
    qsizetype end = m_lineStarts[std::size_t(line + 1)] - 1;
    // "\r" is cut only when the line holds a character before its "\n".
    if (end > m_lineStarts[std::size_t(line)] && m_text[end - 1] == u'\r')
        --end;
    return end;
}

// The lines before fromLine start where they did.
void TextDocument::IndexLines(qsizetype fromLine)
{
    // The entries up to fromLine are kept, and scanning restarts from that line's start.
    m_lineStarts.resize(std::size_t(std::max<qsizetype>(fromLine, 0) + 1));
    m_lineStarts[0] = 0;
    const char16_t *text = QStringView(m_text).utf16();
    for (qsizetype i = m_lineStarts.back(); i < m_text.size(); ++i) {
        if (text[i] == u'\n')
            m_lineStarts.push_back(i + 1);
    }
}

} // namespace lsp
