#include "rules/Organiser.h"

#include "rules/AnsiCodec.h"
#include "rules/Gb18030Text.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace rules {
namespace {

using gb18030::CharacterLength;
using gb18030::CompareFolded;

// Inside parentheses everything is value text, nested parentheses aside; a
// ')' with no '(' open is an ordinary character.
class ParenthesisDepth final
{
public:
    void Pass(char c)
    {
        if (c == '(')
            ++m_depth;
        else if (c == ')' && m_depth > 0)
            --m_depth;
    }
    bool Outside() const { return m_depth == 0; }

private:
    qsizetype m_depth = 0;
};

// Blank space outside parentheses goes as the stripped text is written.
class BlankCompactor final
{
public:
    explicit BlankCompactor(char *out) : m_out(out) {}

    void Put(char c)
    {
        const bool blank = c == ' ' || c == '\r' || c == '\n';
        if (blank && m_depth.Outside())
            return;
        m_depth.Pass(c);
        *m_out++ = c;
    }
    char *End() const { return m_out; }

private:
    char *m_out;
    ParenthesisDepth m_depth;
};

enum class StripState { Normal, Parenthesis, LineComment, BlockComment };

constexpr int kNoCharacter = -1;
constexpr int kWideCharacter = 0x100; // any character of two or four bytes

// A '/' is held back until the next character shows whether it opens a
// comment. Inside parentheses nothing is a comment, so values such as
// network paths keep their "//"; parentheses nest, and the ')' that closes
// the first '(' ends the value.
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
        if (c == '(') {
            m_state = StripState::Parenthesis;
            m_depth.Pass('(');
        }
        m_previous = c;
    }

    void Parenthesis(int c, const char *character, qsizetype length)
    {
        Write(character, length);
        if (length == 1)
            m_depth.Pass(*character);
        if (m_depth.Outside())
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
    ParenthesisDepth m_depth;
};

// Stripping and compacting never write more than they have read, nor past
// the character being read, so the text is compacted where it stands.
void StripCommentsAndBlanks(QByteArray &text)
{
    char *data = text.data();
    CommentStripper stripper(data);
    const char *end = data + text.size();
    for (const char *p = data; p < end;) {
        const qsizetype length = CharacterLength(p, end);
        stripper.Feed(p, length);
        p += length;
    }
    text.truncate(stripper.End() - data);
}

struct Span
{
    qsizetype start = 0;
    qsizetype length = 0;
};

// One statement with its scope, as offsets into the compacted text. The
// prefix holds the first eight bytes of the statement's sort key, so most
// comparisons never leave the record. A million of them are held at once,
// so they are kept small: no statement is 4 GB long.
struct Record
{
    quint64 prefix = 0;
    qsizetype start = 0;
    quint32 length = 0;
    quint32 rule = 0;   // where its header is
    quint32 header = 0; // the header's rank among all headers
};

struct CutText
{
    std::vector<Span> headers; // one per complete rule, in text order
    std::vector<Record> records;
};

// At most one record per ';', so the records never move while they are cut.
void ReserveRecords(QByteArrayView text, std::vector<Record> &records)
{
    records.reserve(std::size_t(std::count(text.begin(), text.end(), ';')));
}

// Rules are "#" header "{" statements "}"; only those four characters
// outside parentheses shape them, and a byte that only now follows a lead
// byte is part of its character. Text outside rules, text after the last
// ';' of a rule, and a rule that is never closed are not collected. A "#"
// with no "{" after it ends the cutting.
CutText CutIntoRecords(QByteArrayView text)
{
    enum class Seeking { Header, Open, Statements };
    CutText cut;
    ReserveRecords(text, cut.records);
    ParenthesisDepth depth;
    Seeking seeking = Seeking::Header;
    qsizetype hash = 0;
    qsizetype from = 0;
    std::size_t ruleRecords = 0;
    const char *begin = text.data();
    const char *end = begin + text.size();
    for (const char *p = begin; p < end; p += CharacterLength(p, end)) {
        const char c = *p;
        const bool outside = depth.Outside();
        depth.Pass(c);
        if (!outside)
            continue;
        const qsizetype at = p - begin;
        if (seeking == Seeking::Header && c == '#') {
            hash = at;
            seeking = Seeking::Open;
        } else if (seeking == Seeking::Open && c == '{') {
            cut.headers.push_back({hash + 1, at - hash - 1});
            ruleRecords = cut.records.size();
            from = at + 1;
            seeking = Seeking::Statements;
        } else if (seeking == Seeking::Statements && c == ';') {
            const qsizetype length = at + 1 - from;
            cut.records.push_back({gb18030::FoldedPrefix(begin + from, length), from,
                                   quint32(length), quint32(cut.headers.size() - 1), 0});
            from = at + 1;
        } else if (seeking == Seeking::Statements && c == '}') {
            seeking = Seeking::Header;
        }
    }
    if (seeking == Seeking::Statements) {
        cut.headers.pop_back();
        cut.records.resize(ruleRecords);
    }
    return cut;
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
        record.header = quint32(rank[record.rule]);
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
    return OrganiseBytes(buffer.toByteArray());
}

OrganisedBytes OrganiseBytes(QByteArray &&buffer)
{
    if (buffer.isEmpty())
        return {OrganiseOutcome::Empty, {}};
    QByteArray text = std::move(buffer);
    StripCommentsAndBlanks(text);
    CutText cut = CutIntoRecords(text);
    if (cut.records.empty())
        return {OrganiseOutcome::NoCompleteRule, {}};
    const qsizetype blocks = RankHeaders(cut, text.constData());
    SortRecords(cut.records, text.constData());
    return {OrganiseOutcome::Organised, BuildText(cut, blocks, text.constData(), text.size())};
}

std::vector<OrganiserRecord> OrganiserRecords(QByteArrayView buffer)
{
    QByteArray text = buffer.toByteArray();
    StripCommentsAndBlanks(text);
    const CutText cut = CutIntoRecords(text);
    std::vector<OrganiserRecord> records;
    for (const Record &record : cut.records) {
        const Span &header = cut.headers[std::size_t(record.rule)];
        records.push_back({text.mid(header.start, header.length), text.mid(record.start, record.length)});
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
