#include "rules/Gb18030Text.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace rules::gb18030 {
namespace {

// Bytes that are never the second, third or fourth byte of a character.
bool StandsAlone(uchar c)
{
    return c < 0x30 || (c >= 0x3A && c <= 0x3F) || c == 0x7F || c == 0xFF;
}

bool IsDigit(uchar c)
{
    return c >= 0x30 && c <= 0x39;
}

bool IsLead(uchar c)
{
    return c >= 0x81 && c <= 0xFE;
}

// Where two texts first differ byte for byte, eight bytes at a time where
// the machine's byte order allows.
qsizetype FirstDifference(const char *a, const char *b, qsizetype from, qsizetype to)
{
    qsizetype i = from;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= to; i += 8) {
            quint64 x = 0;
            quint64 y = 0;
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            if (x != y)
                return i + std::countr_zero(x ^ y) / 8;
        }
    }
    while (i < to && a[i] == b[i])
        ++i;
    return i;
}

uchar SortByte(const char *text, qsizetype i, CharacterStarts &starts)
{
    const auto c = uchar(text[i]);
    return c >= 'A' && c <= 'Z' && starts.IsStart(i) ? uchar(c + ('a' - 'A')) : c;
}

} // namespace

qsizetype MultiByteLength(const char *p, const char *end)
{
    if (!IsLead(uchar(p[0])) || end - p < 2)
        return 1;
    const auto second = uchar(p[1]);
    if (second >= 0x40 && second != 0x7F && second != 0xFF)
        return 2;
    const bool fourBytes = IsDigit(second) && end - p >= 4 && IsLead(uchar(p[2]))
        && IsDigit(uchar(p[3]));
    return fourBytes ? 4 : 1;
}

bool CharacterStarts::IsStart(qsizetype i)
{
    qsizetype p = i;
    while (p > m_known && !StandsAlone(uchar(m_text[p - 1])))
        --p;
    const char *end = m_text + m_length;
    for (qsizetype next = p; next <= i && next < m_length; next += CharacterLength(m_text + next, end))
        p = next;
    m_known = p;
    return p == i;
}

// Bytes equal as they stand are equal as sorted, so only where the texts
// differ does it matter whether a letter is a character of its own.
int CompareFolded(const char *a, qsizetype aLength, const char *b, qsizetype bLength)
{
    const qsizetype common = std::min(aLength, bLength);
    CharacterStarts aStarts(a, aLength);
    CharacterStarts bStarts(b, bLength);
    for (qsizetype i = FirstDifference(a, b, 0, common); i < common;
         i = FirstDifference(a, b, i + 1, common)) {
        const uchar x = SortByte(a, i, aStarts);
        const uchar y = SortByte(b, i, bStarts);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return aLength < bLength ? -1 : int(aLength > bLength);
}

quint64 FoldedPrefix(const char *text, qsizetype length)
{
    CharacterStarts starts(text, length);
    quint64 prefix = 0;
    for (qsizetype i = 0; i < 8; ++i)
        prefix = prefix << 8 | (i < length ? SortByte(text, i, starts) : 0);
    return prefix;
}

} // namespace rules::gb18030
