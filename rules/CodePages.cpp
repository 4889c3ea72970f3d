/*
 * Turns code page 936 and GB18030 bytes into UTF-16, and UTF-16 into GB18030 bytes, using only the
 * compiled-in tables. Each decoder walks the bytes once. It writes into a string sized at one unit
 * per byte and then truncates it to what was written. GB18030 decoding hands each sequence to
 * Gb18030Reader, which sorts it by its first bytes into ASCII, pair, four-byte or bad. Encoding
 * looks characters up in a reverse map, built once on first use from the same pair and four-byte
 * tables. Supplementary characters are worked out arithmetically from their linear place instead.
 */
#include "rules/CodePages.h"

#include "rules/CodePageTables.h"

#include <array>

namespace rules::codepages {
namespace {

constexpr char16_t kReplacement = 0xFFFD;
// 0x90308130, the first four-byte sequence past the Basic Multilingual Plane.
constexpr int kSupplementaryStart = (0x90 - 0x81) * 12600;

bool InRange(uchar c, uchar low, uchar high)
{
    return c >= low && c <= high;
}

bool IsLead(uchar c)
{
    return InRange(c, 0x81, 0xFE);
}

bool IsTrail(uchar c)
{
    return InRange(c, 0x40, 0x7E) || InRange(c, 0x80, 0xFE);
}

bool IsDigit(uchar c)
{
    return InRange(c, 0x30, 0x39);
}

// A four-byte sequence's place in GB18030's linear order.
int Linear(const uchar *p)
{
    // Mixed radix 126, 10, 126, 10: 0x81308130 is place 0, and 0x8431A439 is 3·12600 + 1·1260 +
    // 35·10 + 9 = 39419, the last BMP place.
    return (p[0] - 0x81) * 12600 + (p[1] - 0x30) * 1260 + (p[2] - 0x81) * 10 + (p[3] - 0x30);
}

// Inverse of Linear. For 39419: 39419/12600 = 3 gives 0x84, 31 % 10 = 1 gives 0x31, 3941 % 126 =
// 35 gives 0xA4, and 9 gives 0x39.
char *PutLinear(char *out, int linear)
{
    *out++ = char(0x81 + linear / 12600);
    *out++ = char(0x30 + linear / 1260 % 10);
    *out++ = char(0x81 + linear / 10 % 126);
    *out++ = char(0x30 + linear % 10);
    return out;
}

// Reads GB18030 into out, which has room for one unit per byte.
class Gb18030Reader final
{
public:
    explicit Gb18030Reader(char16_t *out) : m_out(out) {}

    // Reads the sequence at p and returns the bytes it took; 0 for an
    // incomplete sequence at the end.
    qsizetype Read(const uchar *p, const uchar *end)
    {
        if (p[0] < 0x80)
            return Put(p[0], 1);
        if (!IsLead(p[0]))
            return Bad(1);
        // A lead as the very last byte may begin a sequence that was cut off, so reading stops
        // instead of writing U+FFFD.
        if (end - p < 2)
            return 0;
        if (IsTrail(p[1])) {
            const char16_t c = Gb18030Pair(p[0], p[1]);
            return c ? Put(c, 2) : Bad(2);
        }
        // Here p[1] is neither a trail nor a digit. Apart from 0xFF, such a byte is ASCII, so only
        // the lead is taken and that byte is read next on its own.
        if (!IsDigit(p[1]))
            return Bad(p[1] == 0xFF ? 2 : 1); // a byte that starts nothing goes with the lead
        // A third byte that is not a lead rules out a four-byte sequence. Only the lead becomes
        // U+FFFD, and the digit at p[1] is read next as ASCII.
        if (end - p >= 3 && !IsLead(p[2]))
            return Bad(1);
        if (end - p < 4)
            return 0;
        if (!IsDigit(p[3]))
            return Bad(1);
        return FourByte(Linear(p));
    }

    char16_t *End() const { return m_out; }
    bool HadError() const { return m_error; }

private:
    qsizetype Put(char16_t c, qsizetype taken)
    {
        *m_out++ = c;
        return taken;
    }

    qsizetype Bad(qsizetype taken)
    {
        m_error = true;
        return Put(kReplacement, taken);
    }

    qsizetype FourByte(int linear)
    {
        // Places 0 to 39419 come from the table. From 189000 onward each place is one code point,
        // starting at U+10000, with offsets up to 0xFFFFF. Anything between or beyond reads as
        // U+FFFD.
        if (linear < kFourByteBmp) {
            const char16_t c = kGb18030FourByteBmp[linear];
            return c ? Put(c, 4) : Bad(4);
        }
        const int offset = linear - kSupplementaryStart;
        if (offset < 0 || offset > 0xFFFFF)
            return Bad(4);
        const char32_t c = char32_t(0x10000 + offset);
        // The high surrogate is charged 0 bytes, so the four bytes are counted once. Two units
        // from four bytes still fit a buffer of one unit per byte.
        Put(QChar::highSurrogate(c), 0);
        return Put(QChar::lowSurrogate(c), 4);
    }

    char16_t *m_out;
    bool m_error = false;
};

// The bytes of each character of the Basic Multilingual Plane: a pair as
// lead << 8 | trail, a four-byte sequence as 0x10000 + its linear place.
class Gb18030Table final
{
public:
    // Pairs are learned before four-byte sequences, and Learn keeps the first bytes it sees. So a
    // character with both gets its pair, and among pairs it gets the lowest lead, then the lowest
    // trail.
    Gb18030Table()
    {
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                if (const char16_t c = trail == 0x7F ? 0 : Gb18030Pair(uchar(lead), uchar(trail)))
                    Learn(c, quint32(lead << 8 | trail));
            }
        }
        for (int linear = 0; linear < kFourByteBmp; ++linear) {
            if (const char16_t c = kGb18030FourByteBmp[linear])
                Learn(c, quint32(0x10000 + linear));
        }
    }

    // 0 means no sequence. A pair value lies between 0x8140 and 0xFEFE, so it is never 0 and
    // always below 0x10000, which is how PutCharacter tells pairs from four-byte places.
    quint32 BytesOf(char16_t c) const { return m_bytes[c]; }

private:
    void Learn(char16_t c, quint32 bytes)
    {
        if (m_bytes[c] == 0)
            m_bytes[c] = bytes;
    }

    std::array<quint32, 0x10000> m_bytes{};
};

const Gb18030Table &Table()
{
    // A function-local static is built on the first call only, and C++ makes that initialisation
    // thread-safe.
    static const Gb18030Table table;
    return table;
}

// Writes 1, 2 or 4 bytes, within the four per unit that EncodeGb18030 reserves.
char *PutCharacter(char *out, char32_t c)
{
    if (c < 0x80) {
        *out++ = char(c);
        return out;
    }
    // Supplementary characters need no table: U+10000 lands on place 189000, that is 0x90308130.
    if (c >= 0x10000)
        return PutLinear(out, kSupplementaryStart + int(c - 0x10000));
    const quint32 bytes = Table().BytesOf(char16_t(c));
    if (bytes == 0) {
        *out++ = 0x1A;
        return out;
    }
    if (bytes >= 0x10000)
        return PutLinear(out, int(bytes - 0x10000));
    *out++ = char(bytes >> 8);
    *out++ = char(bytes & 0xFF);
    return out;
}

} // namespace

char16_t Cp936Pair(uchar lead, uchar trail)
{
    // The range checks guard PairIndex, which assumes lead 0x81-0xFE and trail 0x40-0xFE.
    // PairIndex(0xFE, 0xFE) = 125·191 + 190 = 24065, the last slot of kPairs.
    return IsLead(lead) && IsTrail(trail) ? kCp936Pairs[PairIndex(lead, trail)] : 0;
}

char16_t Gb18030Pair(uchar lead, uchar trail)
{
    return IsLead(lead) && IsTrail(trail) ? kGb18030Pairs[PairIndex(lead, trail)] : 0;
}

QString DecodeCp936(QByteArrayView bytes)
{
    // Every character takes at least one byte, so one unit per byte is always enough.
    QString text(bytes.size(), Qt::Uninitialized);
    auto *out = reinterpret_cast<char16_t *>(text.data());
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const uchar *end = p + bytes.size();
    while (p < end) {
        if (*p < 0x80) {
            *out++ = *p++;
        } else if (!IsLead(*p)) {
            // A byte of 0x80 or above that is not a lead can only be 0x80 or 0xFF.
            const char16_t c = kCp936Singles[*p++ - 0x80];
            *out++ = c ? c : kReplacement;
        } else if (end - p < 2) {
            // A lead as the final byte is dropped, so an incomplete sequence reads as nothing.
            break;
        } else if (IsTrail(p[1])) {
            const char16_t c = Cp936Pair(p[0], p[1]);
            *out++ = c ? c : kReplacement;
            p += 2;
        } else {
            *out++ = kReplacement;
            // Only the lead is consumed, so the byte after it is read afresh.
            ++p;
        }
    }
    text.truncate(out - reinterpret_cast<const char16_t *>(text.constData()));
    return text;
}

QString DecodeGb18030(QByteArrayView bytes, bool *error)
{
    QString text(bytes.size(), Qt::Uninitialized);
    Gb18030Reader reader(reinterpret_cast<char16_t *>(text.data()));
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const uchar *end = p + bytes.size();
    while (p < end) {
        const qsizetype taken = reader.Read(p, end);
        // Read returns 0 only for an incomplete sequence at the end, which is left out.
        if (taken == 0)
            break;
        p += taken;
    }
    text.truncate(reader.End() - reinterpret_cast<const char16_t *>(text.constData()));
    if (error)
        *error = reader.HadError();
    return text;
}

QByteArray EncodeGb18030(QStringView text)
{
    // Four bytes per unit bounds the output: a BMP character takes at most four bytes, and a
    // surrogate pair takes four for its two units.
    QByteArray bytes(text.size() * 4, Qt::Uninitialized);
    char *out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!c.isSurrogate()) {
            out = PutCharacter(out, c.unicode());
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out = PutCharacter(out, QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else if (!(c.isHighSurrogate() && i + 1 == text.size())) {
            *out++ = 0x1A;
        }
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}

} // namespace rules::codepages
