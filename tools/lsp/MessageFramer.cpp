#include "MessageFramer.h"

#include <QJsonDocument>

#include <cctype>

using namespace Qt::StringLiterals;

namespace lsp {
namespace {

constexpr QByteArrayView kLengthName = "content-length:";
constexpr QByteArrayView kHeaderEnd = "\r\n\r\n";
// More than any rule file an editor holds; a larger length is a broken header.
constexpr qsizetype kLongestBody = qsizetype(1) << 30;
// A header is a few dozen bytes; one that never ends is not a header.
constexpr qsizetype kLongestHeader = 4096;

qsizetype IndexOfLengthName(const QByteArray &buffer, qsizetype from)
{
    for (qsizetype at = buffer.indexOf(':', from); at >= 0; at = buffer.indexOf(':', at + 1)) {
        const qsizetype start = at + 1 - kLengthName.size();
        if (start >= from && QByteArrayView(buffer).sliced(start, kLengthName.size()).compare(
                                 kLengthName, Qt::CaseInsensitive) == 0)
            return start;
    }
    return -1;
}

bool IsTokenCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

enum class Start { Header, Garbage, Unknown };

// Whether bytes start with a header field's name and its ":", or cannot
// yet tell.
Start HeaderStart(QByteArrayView bytes)
{
    qsizetype i = 0;
    while (i < bytes.size() && i <= kLongestHeader && IsTokenCharacter(bytes[i]))
        ++i;
    if (i == bytes.size())
        return Start::Unknown;
    return i > 0 && bytes[i] == ':' ? Start::Header : Start::Garbage;
}

bool OnlyBlanks(QByteArrayView bytes)
{
    return bytes.trimmed().isEmpty();
}

// The value of Content-Length in a header's lines, -1 when it has none that
// is a plain decimal number within bounds.
qsizetype ContentLength(QByteArrayView header)
{
    qsizetype length = -1;
    for (QByteArrayView line : QByteArray(header.toByteArray()).split('\n')) {
        line = line.trimmed();
        if (line.size() < kLengthName.size()
            || line.first(kLengthName.size()).compare(kLengthName, Qt::CaseInsensitive) != 0)
            continue;
        const QByteArrayView digits = line.sliced(kLengthName.size()).trimmed();
        bool ok = !digits.isEmpty() && digits.size() <= 12;
        for (char c : digits)
            ok = ok && c >= '0' && c <= '9';
        length = ok ? digits.toLongLong() : -1;
        if (length > kLongestBody)
            length = -1;
    }
    return length;
}

} // namespace

void MessageFramer::Feed(QByteArrayView bytes)
{
    m_buffer.append(bytes);
}

// Each step reads a message, or moves on; none that moves on means that
// more bytes are needed.
std::optional<FramedMessage> MessageFramer::Next()
{
    for (;;) {
        const qsizetype start = m_start;
        const qsizetype bodyLength = m_bodyLength;
        std::optional<FramedMessage> message = m_bodyLength >= 0 ? ReadBody() : SkipToHeader();
        if (message || (m_start == start && m_bodyLength == bodyLength)) {
            Compact();
            return message;
        }
    }
}

std::optional<FramedMessage> MessageFramer::Finish()
{
    const QByteArray rest = m_buffer.sliced(m_start);
    const bool blanks = m_bodyLength < 0 && OnlyBlanks(rest);
    const bool leftOver = (m_afterError || m_afterBody) && m_bodyLength < 0
                          && HeaderStart(rest.trimmed()) == Start::Garbage && IndexOfLengthName(rest, 0) < 0;
    m_buffer.clear();
    m_start = 0;
    m_bodyLength = -1;
    if (blanks || leftOver)
        return std::nullopt;
    return FramedMessage{{}, u"the input ended inside a message"_s};
}

QByteArray MessageFramer::Frame(const QByteArray &body)
{
    return "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// A header starts with a field name and ":"; after anything else, bytes
// are skipped up to the next "Content-Length:".
std::optional<FramedMessage> MessageFramer::SkipToHeader()
{
    while (m_start < m_buffer.size() && std::isspace(static_cast<unsigned char>(m_buffer[m_start])))
        ++m_start;
    if (!m_inGarbage) {
        switch (HeaderStart(QByteArrayView(m_buffer).sliced(m_start))) {
        case Start::Header: return ReadHeader();
        case Start::Unknown: return std::nullopt;
        case Start::Garbage: break;
        }
    }
    const qsizetype header = IndexOfLengthName(m_buffer, m_start);
    // Keep what may be the start of the name, cut by the read.
    m_start = header >= 0 ? header : qMax(m_start, m_buffer.size() - kLengthName.size());
    const bool reported = m_inGarbage || m_afterBody;
    m_inGarbage = header < 0;
    if (reported)
        return std::nullopt;
    return Fail(u"bytes where a message header should stand"_s, m_start);
}

std::optional<FramedMessage> MessageFramer::ReadHeader()
{
    const qsizetype end = m_buffer.indexOf(kHeaderEnd, m_start);
    if (end < 0) {
        if (m_buffer.size() - m_start > kLongestHeader)
            return Fail(u"a message header that never ends"_s, m_start + 1);
        return std::nullopt;
    }
    const qsizetype length = ContentLength(QByteArrayView(m_buffer).sliced(m_start, end - m_start));
    if (length < 0)
        return Fail(u"a message header without a valid Content-Length"_s, end + kHeaderEnd.size());
    m_start = end + kHeaderEnd.size();
    m_bodyLength = length;
    m_afterBody = false;
    m_scanned = m_start;
    return ReadBody();
}

// A body still short of its length that holds the next header where its
// JSON could end was given too long a length: it is cut there, so that the
// next message is not swallowed.
std::optional<FramedMessage> MessageFramer::ReadBody()
{
    const qsizetype available = m_buffer.size() - m_start;
    if (available >= m_bodyLength) {
        FramedMessage message{m_buffer.mid(m_start, m_bodyLength)};
        m_start += m_bodyLength;
        m_bodyLength = -1;
        m_afterError = false;
        m_afterBody = true;
        return message;
    }
    const qsizetype next = IndexOfLengthName(m_buffer, qMax(m_start, m_scanned - kLengthName.size()));
    m_scanned = m_buffer.size();
    if (next < 0)
        return std::nullopt;
    const QByteArray before = m_buffer.mid(m_start, next - m_start);
    if (m_buffer[next - 1] != '\n' && QJsonDocument::fromJson(before).isNull())
        return std::nullopt;
    m_bodyLength = -1;
    return Fail(u"a message shorter than its Content-Length"_s, next);
}

std::optional<FramedMessage> MessageFramer::Fail(const QString &why, qsizetype resumeFrom)
{
    m_start = resumeFrom;
    m_bodyLength = -1;
    if (m_afterError)
        return std::nullopt;
    m_afterError = true;
    return FramedMessage{{}, why};
}

void MessageFramer::Compact()
{
    if (m_start > (1 << 16) && m_start * 2 > m_buffer.size()) {
        m_buffer.remove(0, m_start);
        m_scanned -= m_start;
        m_start = 0;
    }
}

} // namespace lsp
