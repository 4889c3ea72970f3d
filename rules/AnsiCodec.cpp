#include "rules/AnsiCodec.h"

#include "rules/CodePageTables.h"
#include "rules/CodePages.h"
#include "rules/DocumentLineBreaks.h"


#include <array>

namespace rules {
namespace {

// The bytes of each character of the Basic Multilingual Plane in code page
// 936: one byte below 0x100, a lead and a trail byte above; 0 where the code
// page has no such character. Built once from every byte and byte pair the
// code page can hold, so the table holds exactly the characters that come
// back from a file unchanged. Where two byte pairs stand for one character,
// the lower pair is written.
class AnsiTable final
{
public:
    AnsiTable()
    {
        for (int byte = 0x80; byte <= 0xFF; ++byte)
            Learn(codepages::kCp936Singles[byte - 0x80], quint16(byte));
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail)
                Learn(codepages::Cp936Pair(uchar(lead), uchar(trail)), quint16(lead << 8 | trail));
        }
    }

    quint16 BytesOf(char16_t c) const { return m_bytes[c]; }

private:
    void Learn(char16_t c, quint16 value)
    {
        if (c == 0 || c == 0xFFFD || QChar::isSurrogate(c))
            return;
        quint16 &known = m_bytes[c];
        if (known == 0)
            known = value;
    }

    std::array<quint16, 0x10000> m_bytes{};
};

const AnsiTable &Table()
{
    static const AnsiTable table;
    return table;
}

bool IsAscii(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// A surrogate pair is one character; a lone surrogate is one as well.
qsizetype CharacterWidth(QStringView text, qsizetype i)
{
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    return pair ? 2 : 1;
}

void NoteLoss(AnsiLoss &loss, QStringView character, qsizetype line)
{
    if (loss.count++ == 0) {
        loss.firstLine = line;
        loss.firstCharacter = character.toString();
    }
}

char *PutBytes(char *out, quint16 bytes)
{
    if (bytes == 0) {
        *out++ = '?';
    } else if (bytes > 0xFF) {
        *out++ = char(bytes >> 8);
        *out++ = char(bytes & 0xFF);
    } else {
        *out++ = char(bytes);
    }
    return out;
}

enum class Breaks {
    CrLf,       // the text's own line breaks, written as they stand
    Paragraphs, // U+2029 and U+2028 end lines, each written as CR LF
};

// One pass over the text: ASCII is copied, other characters are looked up,
// and each one the code page lacks is counted and written as '?'. Without
// out, only the loss is found. No character takes more than two bytes per
// UTF-16 unit, and out keeps room for one byte more.
AnsiLoss Encode(QStringView text, QByteArray *out, Breaks breaks = Breaks::CrLf)
{
    AnsiLoss loss;
    char *next = nullptr;
    if (out) {
        out->resize(text.size() * 2 + 1);
        next = out->data();
    }
    const AnsiTable &table = Table();
    qsizetype line = 1;
    for (qsizetype i = 0; i < text.size();) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            line += c == u'\n';
            if (next)
                *next++ = char(c);
            ++i;
            continue;
        }
        if (breaks == Breaks::Paragraphs && IsDocumentLineBreak(c)) {
            ++line;
            if (next) {
                *next++ = '\r';
                *next++ = '\n';
            }
            ++i;
            continue;
        }
        const qsizetype width = CharacterWidth(text, i);
        const quint16 bytes = width == 1 ? table.BytesOf(c) : 0;
        if (bytes == 0)
            NoteLoss(loss, text.mid(i, width), line);
        if (next)
            next = PutBytes(next, bytes);
        i += width;
    }
    if (out)
        out->truncate(next - out->constData());
    return loss;
}

} // namespace

AnsiText EncodeAnsi(QStringView text)
{
    AnsiText encoded;
    encoded.loss = Encode(text, &encoded.bytes);
    return encoded;
}

AnsiText EncodeAnsiParagraphs(QStringView text)
{
    AnsiText encoded;
    encoded.loss = Encode(text, &encoded.bytes, Breaks::Paragraphs);
    return encoded;
}

bool HoldsAnsi(char16_t c)
{
    return c < 0x80 || Table().BytesOf(c) != 0;
}

QByteArray ToAnsi(QStringView text)
{
    return EncodeAnsi(text).bytes;
}

AnsiLoss FindAnsiLoss(QStringView text)
{
    return Encode(text, nullptr);
}

QString FromAnsi(QByteArrayView bytes)
{
    return codepages::DecodeCp936(bytes);
}

QByteArray ToGb18030(QStringView text)
{
    if (IsAscii(text))
        return text.toLatin1();
    return codepages::EncodeGb18030(text);
}

QString FromGb18030(QByteArrayView bytes)
{
    return codepages::DecodeGb18030(bytes);
}

} // namespace rules
