#pragma once

#include <QtGlobal>

// Reading GB18030 text a byte at a time without taking part of a character
// for ASCII: the second byte of a two-byte character may be '{', '}', '\\'
// or a letter. A byte that starts no valid character stands for itself, so
// any bytes at all can be read. Texts passed here start with a character.
namespace rules::gb18030 {

qsizetype MultiByteLength(const char *p, const char *end);

// 1, 2 or 4.
inline qsizetype CharacterLength(const char *p, const char *end)
{
    return uchar(*p) < 0x81 ? 1 : MultiByteLength(p, end);
}

// Whether a character starts at a position, asked for rising positions of
// one text. Each question parses forward from the last answer or from the
// nearest byte before the position that can only be a character of its
// own, so a whole text costs one pass however many questions are asked.
class CharacterStarts final
{
public:
    CharacterStarts(const char *text, qsizetype length, qsizetype known = 0)
        : m_text(text), m_length(length), m_known(known)
    {
    }

    bool IsStart(qsizetype i);

private:
    const char *m_text;
    qsizetype m_length;
    qsizetype m_known; // a position known to start a character
};

// The organiser's order: ASCII capitals compare as small letters, every
// other byte, those of Chinese characters included, by its unsigned value.
int CompareFolded(const char *a, qsizetype aLength, const char *b, qsizetype bLength);

// The first eight bytes as CompareFolded sees them, the first one highest,
// zeros after the end: comparing prefixes orders texts as far as they go.
quint64 FoldedPrefix(const char *text, qsizetype length);

} // namespace rules::gb18030
