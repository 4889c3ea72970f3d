/*
 * Reads a rules file's bytes as text and writes text back as bytes. DecodeText checks the
 * byte-order marks first, then scans for UTF-8, and falls back to GB18030. Each check is a scan
 * that runs before any decoding, so a refusal can give the offset of the first bad byte in the
 * file. The fast GB18030 reader hands any four-byte character or unmapped pair to the full codec.
 * The line-feed helpers turn bare line feeds into "\r\n" in a single pass.
 */
#include "rules/TextDecoding.h"

#include "rules/AnsiCodec.h"
#include "rules/CodePages.h"

#include <QStringDecoder>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace rules {
namespace {

struct Scan
{
    qsizetype badOffset = -1; // -1 when every byte is accepted
    // Set once a valid multi-byte sequence is passed, so bytes that are all ASCII leave it false.
    bool nonAscii = false;
};

bool IsContinuation(uchar c)
{
    // Continuation bytes have the bit pattern 10xxxxxx, that is 0x80..0xBF.
    return (c & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence at p, or 0 when it is not one: overlong
// forms, surrogates and values past U+10FFFF are refused as the standard
// says.
qsizetype Utf8SequenceLength(const uchar *p, const uchar *end)
{
    const uchar c = p[0];
    qsizetype length = 0;
    // The second byte's default range, 0x80..0xBF, is narrowed for four lead bytes: E0 needs A0..
    // and F0 needs 90.., which refuses overlong forms; ED stops at 9F, which refuses surrogates
    // (ED A0 80 would be U+D800); F4 stops at 8F, which caps the value at U+10FFFF.
    uchar low = 0x80;
    uchar high = 0xBF;
    // C0 and C1 could only start overlong two-byte forms, and F5..FF go past U+10FFFF, so the else
    // branch refuses all of them.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        low = c == 0xE0 ? 0xA0 : 0x80;
        high = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        low = c == 0xF0 ? 0x90 : 0x80;
        high = c == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length check comes before any read past p, so a sequence cut short at the end of the
    // buffer is refused rather than read out of bounds.
    if (end - p < length || p[1] < low || p[1] > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i) {
        if (!IsContinuation(p[i]))
            return 0;
    }
    return length;
}

Scan ScanUtf8(QByteArrayView bytes)
{
    Scan scan;
    const auto *begin = reinterpret_cast<const uchar *>(bytes.data());
    const uchar *end = begin + bytes.size();
    for (const uchar *p = begin; p < end;) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const qsizetype length = Utf8SequenceLength(p, end);
        if (length == 0) {
            // The offset is relative to the view passed in; DecodeText adds 3 when a UTF-8 mark
            // was cut off.
            scan.badOffset = p - begin;
            return scan;
        }
        scan.nonAscii = true;
        p += length;
    }
    return scan;
}

bool InRange(uchar c, uchar low, uchar high)
{
    return c >= low && c <= high;
}

// A four-byte character's place in GB18030's linear order, which must fall
// on the Basic Multilingual Plane's part or on the supplementary planes.
bool IsMappedFourByte(const uchar *p)
{
    const auto linear = [](const uchar *q) {
        // Raw bytes are weighted 12600, 1260, 10 and 1. The weight of each position exceeds the
        // span of everything after it (digits span 9, trail bytes 0x81..0xFE span 125), so the
        // value rises in byte order and the ranges can be compared as plain numbers.
        return ((q[0] * 10 + q[1]) * 126 + q[2]) * 10 + q[3];
    };
    const int value = linear(p);
    static const uchar bmpFirst[] = {0x81, 0x30, 0x81, 0x30};
    static const uchar bmpLast[] = {0x84, 0x31, 0xA4, 0x39};
    static const uchar supplementaryFirst[] = {0x90, 0x30, 0x81, 0x30};
    static const uchar supplementaryLast[] = {0xE3, 0x32, 0x9A, 0x35};
    return (value >= linear(bmpFirst) && value <= linear(bmpLast))
           || (value >= linear(supplementaryFirst) && value <= linear(supplementaryLast));
}

qsizetype Gb18030SequenceLength(const uchar *p, const uchar *end)
{
    if (p[0] < 0x80)
        return 1;
    // A lead byte must be in 0x81..0xFE, and it needs at least one byte after it.
    if (!InRange(p[0], 0x81, 0xFE) || end - p < 2)
        return 0;
    // Two-byte trail bytes skip 0x7F; a trail byte that is a digit (0x30..0x39) instead marks a
    // four-byte form.
    if (InRange(p[1], 0x40, 0x7E) || InRange(p[1], 0x80, 0xFE))
        return 2;
    if (!InRange(p[1], 0x30, 0x39) || end - p < 4)
        return 0;
    if (!InRange(p[2], 0x81, 0xFE) || !InRange(p[3], 0x30, 0x39))
        return 0;
    return IsMappedFourByte(p) ? 4 : 0;
}

qsizetype FirstBadGb18030Byte(QByteArrayView bytes)
{
    const auto *begin = reinterpret_cast<const uchar *>(bytes.data());
    const uchar *end = begin + bytes.size();
    for (const uchar *p = begin; p < end;) {
        const qsizetype length = Gb18030SequenceLength(p, end);
        if (length == 0)
            return p - begin;
        p += length;
    }
    return -1;
}

// Reads GB18030 in the same pass that checks it, for texts of one- and
// two-byte characters, which rule files are; a four-byte character leaves
// the text to the whole reader. Nothing when the bytes are refused or left.
std::optional<QString> ReadOneAndTwoByteGb18030(QByteArrayView bytes, qsizetype &badOffset)
{
    // Each byte yields at most one UTF-16 unit (an ASCII byte gives one, a pair gives one), so
    // bytes.size() is enough room; the string is truncated at the end.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    const auto *begin = reinterpret_cast<const uchar *>(bytes.data());
    const uchar *end = begin + bytes.size();
    for (const uchar *p = begin; p < end;) {
        if (*p < 0x80) {
            *out++ = *p++;
            continue;
        }
        const qsizetype length = Gb18030SequenceLength(p, end);
        // A four-byte character returns nothing but leaves badOffset at -1, so the caller knows to
        // use the full reader rather than refuse the text.
        if (length != 2) {
            if (length == 0)
                badOffset = p - begin;
            return std::nullopt;
        }
        const char16_t c = codepages::Gb18030Pair(p[0], p[1]);
        // A pair that Gb18030Pair maps to 0 is handed to the full reader in the same way, without
        // an offset.
        if (c == 0)
            return std::nullopt;
        *out++ = c;
        p += 2;
    }
    text.truncate(out - reinterpret_cast<const char16_t *>(text.constData()));
    return text;
}

DecodedText Decoded(TextEncoding encoding, QStringDecoder decoder, QByteArrayView bytes)
{
    DecodedText result;
    result.encoding = encoding;
    result.text = decoder.decode(bytes);
    result.ok = !decoder.hasError();
    return result;
}

DecodedText DecodedGb18030(QByteArrayView bytes)
{
    DecodedText result;
    result.encoding = TextEncoding::Gb18030;
    bool error = false;
    result.text = codepages::DecodeGb18030(bytes, &error);
    result.ok = !error;
    return result;
}

// The result's ok stays false and its text stays empty; only the encoding and the offset are
// filled in.
DecodedText Refused(qsizetype offset, TextEncoding encoding)
{
    DecodedText result;
    result.encoding = encoding;
    result.badOffset = offset;
    return result;
}

// The offset in units of the first surrogate without its partner, or -1.
// The decoder would put U+FFFD there without a word, and a save would then
// write that in place of what the file held.
qsizetype FirstUnpairedSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return i;
    }
    return -1;
}

// UTF-16 has no invalid bytes to point at except an odd length or an
// unpaired surrogate; offsets count from the start of the file.
DecodedText DecodeUtf16(QByteArrayView bytes, TextEncoding encoding)
{
    const QByteArrayView body = bytes.sliced(2);
    if (body.size() % 2 != 0)
        return Refused(bytes.size() - 1, encoding);
    DecodedText result;
    result.encoding = encoding;
    result.text.resize(body.size() / 2);
    const bool little = encoding == TextEncoding::Utf16LittleEndian;
    char16_t *out = reinterpret_cast<char16_t *>(result.text.data());
    for (qsizetype i = 0; i < body.size(); i += 2) {
        const auto first = uchar(body[i]);
        const auto second = uchar(body[i + 1]);
        *out++ = little ? char16_t(first | second << 8) : char16_t(first << 8 | second);
    }
    if (const qsizetype unit = FirstUnpairedSurrogate(result.text); unit >= 0)
        return Refused(2 + 2 * unit, encoding);
    result.ok = true;
    return result;
}

} // namespace

QString EncodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8WithBom: return u"UTF-8 (BOM)"_s;
    case TextEncoding::Utf16LittleEndian: return u"UTF-16LE"_s;
    case TextEncoding::Utf16BigEndian: return u"UTF-16BE"_s;
    case TextEncoding::Utf8: return u"UTF-8"_s;
    case TextEncoding::Gb18030: return u"GB18030"_s;
    }
    // Reached only for a value outside the enum.
    return QString();
}

DecodedText DecodeText(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        const Scan scan = ScanUtf8(bytes.sliced(3));
        if (scan.badOffset >= 0)
            return Refused(scan.badOffset + 3, TextEncoding::Utf8WithBom);
        return Decoded(TextEncoding::Utf8WithBom, QStringDecoder(QStringConverter::Utf8),
                       bytes.sliced(3));
    }
    if (bytes.startsWith("\xFF\xFE"))
        return DecodeUtf16(bytes, TextEncoding::Utf16LittleEndian);
    if (bytes.startsWith("\xFE\xFF"))
        return DecodeUtf16(bytes, TextEncoding::Utf16BigEndian);
    const Scan scan = ScanUtf8(bytes);
    if (scan.badOffset < 0) {
        // Bytes that are all ASCII read the same in every encoding here, so they are labelled
        // GB18030 and copied with fromLatin1 without a decoder.
        const TextEncoding encoding = scan.nonAscii ? TextEncoding::Utf8 : TextEncoding::Gb18030;
        if (!scan.nonAscii) {
            DecodedText ascii;
            ascii.ok = true;
            ascii.encoding = encoding;
            ascii.text = QString::fromLatin1(bytes);
            return ascii;
        }
        return Decoded(encoding, QStringDecoder(QStringConverter::Utf8), bytes);
    }
    qsizetype bad = -1;
    if (std::optional<QString> text = ReadOneAndTwoByteGb18030(bytes, bad)) {
        // The encoding is left at the struct's default, GB18030.
        DecodedText result;
        result.ok = true;
        result.text = std::move(*text);
        return result;
    }
    // No offset means the fast reader stopped at a four-byte character or an unmapped pair, so a
    // full scan finds the first bad byte, if there is one.
    if (bad < 0)
        bad = FirstBadGb18030Byte(bytes);
    if (bad >= 0)
        return Refused(bad, TextEncoding::Gb18030);
    return DecodedGb18030(bytes);
}

std::optional<TextEncoding> UnicodeEncodingOf(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return TextEncoding::Utf8WithBom;
    if (bytes.startsWith("\xFF\xFE"))
        return TextEncoding::Utf16LittleEndian;
    if (bytes.startsWith("\xFE\xFF"))
        return TextEncoding::Utf16BigEndian;
    const Scan scan = ScanUtf8(bytes);
    // Bytes that are all ASCII give nothing here, although DecodeText reads them as GB18030.
    if (scan.badOffset < 0 && scan.nonAscii)
        return TextEncoding::Utf8;
    return std::nullopt;
}

QByteArray EncodeText(QStringView text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8WithBom: return "\xEF\xBB\xBF" + text.toUtf8();
    case TextEncoding::Utf8: return text.toUtf8();
    case TextEncoding::Gb18030: return ToGb18030(text);
    case TextEncoding::Utf16LittleEndian:
    // Both UTF-16 cases break out of the switch to the writer below.
    case TextEncoding::Utf16BigEndian: break;
    }
    const bool little = encoding == TextEncoding::Utf16LittleEndian;
    QByteArray bytes(little ? "\xFF\xFE" : "\xFE\xFF");
    bytes.reserve(2 + 2 * text.size());
    for (const QChar c : text) {
        const auto low = char(c.unicode() & 0xFF);
        const auto high = char(c.unicode() >> 8);
        // Each unit is written on its own, so a surrogate pair comes out as its two units in
        // order.
        bytes.append(little ? low : high).append(little ? high : low);
    }
    return bytes;
}

namespace {

bool HasBackslashBeforeLineFeed(QStringView text)
{
    // Without an early exit the loop runs on vectors.
    const char16_t *characters = text.utf16();
    bool found = false;
    for (qsizetype i = 1; i < text.size(); ++i)
        found |= (characters[i] == u'\n') & (characters[i - 1] == u'\\');
    return found;
}

template<typename Text>
bool HasBareLineFeed(const Text &text)
{
    for (qsizetype i = text.indexOf(u'\n'); i >= 0; i = text.indexOf(u'\n', i + 1)) {
        // A line feed at index 0 has no carriage return before it, so it counts as bare.
        if (i == 0 || text[i - 1] != u'\r')
            return true;
    }
    return false;
}

template<typename Text>
Text WithCrLfOf(const Text &text)
{
    if (!HasBareLineFeed(text))
        return text;
    Text out;
    // Reserving one extra unit per line feed is an upper bound, since line feeds that already
    // follow a "\r" add nothing.
    out.reserve(text.size() + text.count(u'\n'));
    bool afterCarriageReturn = false;
    for (const auto c : text) {
        if (c == u'\n' && !afterCarriageReturn)
            out.append(u'\r');
        out.append(c);
        // Tracking the previous character keeps existing "\r\n" from being doubled: "a\nb\r\n"
        // becomes "a\r\nb\r\n".
        afterCarriageReturn = c == u'\r';
    }
    return out;
}

} // namespace

QString WithCrLf(const QString &text)
{
    return WithCrLfOf(text);
}

QByteArray WithCrLf(const QByteArray &text)
{
    return WithCrLfOf(text);
}

void ReadLineFeedsAsTheEditorDoes(QString &text)
{
    // Only line feeds straight after a backslash change; other bare line feeds stay as they are.
    if (HasBackslashBeforeLineFeed(text))
        text.replace(QStringLiteral("\\\n"), QStringLiteral("\\\r\n"));
}

} // namespace rules
