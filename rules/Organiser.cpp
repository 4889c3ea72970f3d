#include "rules/Organiser.h"

#include "rules/AnsiCodec.h"
#include "rules/Gb18030Text.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

namespace rules {
namespace {

using gb18030::CharacterLength;
using gb18030::CompareFolded;
using gb18030::FindCharacter;

// Blank space outside parentheses goes as the stripped text is written; the
// depth may fall below zero on unbalanced text, and blanks stay dropped then.
class BlankCompactor final
{
public:
    explicit BlankCompactor(char *out) : m_out(out) {}

    void Put(char c)
    {
        if (c == '(')
            ++m_depth;
        else if (c == ')')
            --m_depth;
        else if (m_depth <= 0 && (c == ' ' || c == '\r' || c == '\n'))
            return;
        *m_out++ = c;
    }
    char *End() const { return m_out; }

private:
    char *m_out;
    qsizetype m_depth = 0;
};

enum class StripState { Normal, Parenthesis, LineComment, BlockComment };

constexpr int kNoCharacter = -1;
constexpr int kWideCharacter = 0x100; // any character of two or four bytes

// A '/' is held back until the next character shows whether it opens a
// comment. Inside parentheses nothing is a comment, so values such as
// network paths keep their "//"; the first ')' ends that, nested or not.
class CommentStripper final
{
public:
    explicit CommentStripper(char *out) : m_sink(out) {}

    void Feed(const char *character, qsizetype length)
    {
        const int c = length == 1 ? uchar(*character) : kWideCharacter;
        switch (m_state) {
        case StripState::Normal: Normal(c, character, length); break;
        case StripState::Parenthesis: Parenthesis(c, character, length); break;
        case StripState::LineComment: LineComment(c); break;
        case StripState::BlockComment: BlockComment(c); break;
        }
    }
    char *End() const { return m_sink.End(); }

private:
    void Write(const char *character, qsizetype length)
    {
        for (qsizetype i = 0; i < length; ++i)
            m_sink.Put(character[i]);
    }

    void Normal(int c, const char *character, qsizetype length)
    {
        const bool afterSlash = m_previous == '/';
        if (c == '/') {
            if (afterSlash)
                m_state = StripState::LineComment;
            m_previous = c;
            return;
        }
        if (c == '*' && afterSlash) {
            m_state = StripState::BlockComment;
            m_previous = c;
            return;
        }
        if (afterSlash)
            m_sink.Put('/');
        Write(character, length);
        if (c == '(')
            m_state = StripState::Parenthesis;
        m_previous = c;
    }

    void Parenthesis(int c, const char *character, qsizetype length)
    {
        Write(character, length);
        if (c == ')')
            m_state = StripState::Normal;
        m_previous = c;
    }

    // A backslash right before the line feed carries the comment on; buffer
    // lines end in "\r\n", so a backslash at the end of a line does not.
    void LineComment(int c)
    {
        if (c == '\n' && m_previous != '\\') {
            m_sink.Put('\n');
            m_state = StripState::Normal;
            m_previous = kNoCharacter;
            return;
        }
        m_previous = c;
    }

    // The '*' that opens a comment also counts towards closing it: "/*/" is
    // a whole comment.
    void BlockComment(int c)
    {
        if (c == '/' && m_previous == '*') {
            m_state = StripState::Normal;
            m_previous = kNoCharacter;
            return;
        }
        m_previous = c;
    }

    BlankCompactor m_sink;
    StripState m_state = StripState::Normal;
    int m_previous = kNoCharacter;
};

// Stripping and compacting never write more than they read, so the text
// needs one buffer of the input's size.
QByteArray StripCommentsAndBlanks(QByteArrayView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    CommentStripper stripper(out.data());
    const char *end = text.data() + text.size();
    for (const char *p = text.data(); p < end;) {
        const qsizetype length = CharacterLength(p, end);
        stripper.Feed(p, length);
        p += length;
    }
    out.truncate(stripper.End() - out.constData());
    return out;
}

struct Span
{
    qsizetype start = 0;
    qsizetype length = 0;
};

// One statement with its scope, as offsets into the compacted text. The
// prefix holds the first eight bytes of the statement's sort key, so most
// comparisons never leave the record.
struct Record
{
    quint64 prefix = 0;
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype rule = 0;   // where its header is
    qsizetype header = 0; // the header's rank among all headers
};

struct CutText
{
    std::vector<Span> headers; // one per complete rule, in text order
    std::vector<Record> records;
};

// A ';' never is the second byte of a character, so a plain byte search
// finds only real ones. Text after the last ';' of a rule is dropped.
void AddStatements(const char *text, const char *from, const char *close, qsizetype rule,
                   std::vector<Record> &records)
{
    while (const auto *semicolon = static_cast<const char *>(std::memchr(from, ';', close - from))) {
        const qsizetype length = semicolon + 1 - from;
        records.push_back({gb18030::FoldedPrefix(from, length), from - text, length, rule, 0});
        from = semicolon + 1;
    }
}

// Rules are "#" header "{" statements "}"; text outside them, and a rule
// that is never closed, is not collected. A "#" with no "{" after it ends
// the cutting.
CutText CutIntoRecords(const QByteArray &compacted)
{
    CutText cut;
    const char *text = compacted.constData();
    const qsizetype size = compacted.size();
    for (qsizetype from = 0;;) {
        const qsizetype hash = FindCharacter(text, size, from, '#');
        const qsizetype open = hash == size ? size : FindCharacter(text, size, hash + 1, '{');
        const qsizetype close = open == size ? size : FindCharacter(text, size, open + 1, '}');
        if (close == size)
            return cut;
        const auto rule = qsizetype(cut.headers.size());
        cut.headers.push_back({hash + 1, open - hash - 1});
        AddStatements(text, text + open + 1, text + close, rule, cut.records);
        from = close + 1;
    }
}

int CompareSpans(const Span &a, const Span &b, const char *text)
{
    return CompareFolded(text + a.start, a.length, text + b.start, b.length);
}

// Headers that differ only in letter case share a rank, so that records
// compare by number first. Returns how many ranks there are.
qsizetype RankHeaders(CutText &cut, const char *text)
{
    const std::vector<Span> &headers = cut.headers;
    std::vector<qsizetype> order(headers.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return CompareSpans(headers[a], headers[b], text) < 0;
    });
    std::vector<qsizetype> rank(headers.size());
    qsizetype ranks = 0;
    for (qsizetype i = 0; i < qsizetype(order.size()); ++i) {
        if (i == 0 || CompareSpans(headers[order[i - 1]], headers[order[i]], text) != 0)
            ++ranks;
        rank[order[i]] = ranks - 1;
    }
    for (Record &record : cut.records)
        record.header = rank[record.rule];
    return ranks;
}

// A key no longer than its prefix is decided by the prefix and its length:
// the shorter of two such keys is the start of the other.
int CompareRecords(const Record &a, const Record &b, const char *text)
{
    if (a.header != b.header)
        return a.header < b.header ? -1 : 1;
    if (a.prefix != b.prefix)
        return a.prefix < b.prefix ? -1 : 1;
    if (a.length <= 8 || b.length <= 8)
        return a.length < b.length ? -1 : int(a.length > b.length);
    return CompareFolded(text + a.start, a.length, text + b.start, b.length);
}

// Equal records keep their text order, so the first of several spellings of
// a statement is the one kept.
void SortRecords(std::vector<Record> &records, const char *text)
{
    std::sort(records.begin(), records.end(), [text](const Record &a, const Record &b) {
        const int c = CompareRecords(a, b, text);
        return c != 0 ? c < 0 : a.start < b.start;
    });
}

void Append(QByteArray &out, const char *text, const Span &span)
{
    out.append(text + span.start, span.length);
}

// A block is written under the header of its first record, so of headers
// that differ only in letter case the one of the first statement wins.
QByteArray BuildText(const CutText &cut, qsizetype blocks, const char *text, qsizetype textSize)
{
    const std::vector<Record> &records = cut.records;
    QByteArray out;
    out.reserve(textSize + 2 * qsizetype(records.size()) + 9 * blocks + 1);
    const Record *previous = nullptr;
    for (const Record &record : records) {
        if (previous && CompareRecords(*previous, record, text) == 0)
            continue;
        if (!previous || previous->header != record.header) {
            if (previous)
                out.append("}\r\n");
            out.append('#');
            Append(out, text, cut.headers[record.rule]);
            out.append("\r\n{\r\n");
        }
        Append(out, text, {record.start, record.length});
        out.append("\r\n");
        previous = &record;
    }
    out.append('}');
    return out;
}

} // namespace

QString OrganiseMessage(OrganiseOutcome outcome)
{
    switch (outcome) {
    case OrganiseOutcome::Empty: return message::RulesEmpty;
    case OrganiseOutcome::NoCompleteRule: return message::NoCompleteRule;
    case OrganiseOutcome::Organised: break;
    }
    return message::RulesOrganised;
}

OrganisedBytes OrganiseBytes(QByteArrayView buffer)
{
    if (buffer.isEmpty())
        return {OrganiseOutcome::Empty, {}};
    const QByteArray compacted = StripCommentsAndBlanks(buffer);
    CutText cut = CutIntoRecords(compacted);
    if (cut.records.empty())
        return {OrganiseOutcome::NoCompleteRule, {}};
    const char *text = compacted.constData();
    const qsizetype blocks = RankHeaders(cut, text);
    SortRecords(cut.records, text);
    return {OrganiseOutcome::Organised, BuildText(cut, blocks, text, compacted.size())};
}

std::vector<OrganiserRecord> OrganiserRecords(QByteArrayView buffer)
{
    const QByteArray compacted = StripCommentsAndBlanks(buffer);
    const CutText cut = CutIntoRecords(compacted);
    std::vector<OrganiserRecord> records;
    for (const Record &record : cut.records) {
        const Span &header = cut.headers[std::size_t(record.rule)];
        records.push_back({compacted.mid(header.start, header.length), compacted.mid(record.start, record.length)});
    }
    return records;
}

OrganiseResult Organise(const QString &buffer)
{
    if (buffer.isEmpty())
        return {OrganiseOutcome::Empty, {}};
    const OrganisedBytes organised = OrganiseBytes(ToGb18030(buffer));
    if (organised.outcome != OrganiseOutcome::Organised)
        return {organised.outcome, {}};
    return {organised.outcome, FromGb18030(organised.text)};
}

} // namespace rules
