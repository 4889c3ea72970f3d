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

    // A '/' held back at the end opens no comment: it is text, which the
    // cut then finds outside any rule.
    void Finish()
    {
        if (m_state == StripState::Normal && m_previous == '/')
            m_sink.Put('/');
    }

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
    stripper.Finish();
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
    std::vector<Span> headers; // one per block opened, in text order
    std::vector<Record> records;
    bool dropped = false; // text other than comments and blank space was left out
};

// At most one record per ';', so the records never move while they are cut.
void ReserveRecords(QByteArrayView text, std::vector<Record> &records)
{
    records.reserve(std::size_t(std::count(text.begin(), text.end(), ';')));
}

// A tab is blank space to the analyst, as to the rule reader; the organiser
// only keeps it where it stands inside a rule.
bool HoldsText(const char *text, qsizetype length)
{
    return std::any_of(text, text + length, [](char c) { return c != '\t'; });
}

// Rules are "#" header "{" statements "}"; only those four characters and
// ';' outside parentheses shape them, as the rule reader reads them, and a
// byte that only now follows a lead byte is part of its character. A ';' or
// '}' before the '{' leaves the header without a block, whose statements
// then run to the next '}'; a '#' starts the next rule, whatever was left
// unfinished before it. Text outside rules, text after the last ';' of a
// block, headers without a block and blocks never closed are not collected.
class Cutter final
{
public:
    explicit Cutter(QByteArrayView text) : m_begin(text.data()) { ReserveRecords(text, m_cut.records); }

    void Pass(char c, qsizetype at)
    {
        switch (m_seeking) {
        case Seeking::Header: return SeekHeader(c, at);
        case Seeking::Open: return SeekOpen(c, at);
        case Seeking::BlockEnd: return SeekBlockEnd(c, at);
        case Seeking::Statements: return SeekStatements(c, at);
        }
    }

    CutText Finish()
    {
        if (m_seeking == Seeking::Statements)
            DropRule();
        if (m_seeking == Seeking::Open)
            m_cut.dropped = true;
        return std::move(m_cut);
    }

private:
    enum class Seeking { Header, Open, BlockEnd, Statements };

    void StartHeader(qsizetype at)
    {
        m_hash = at;
        m_seeking = Seeking::Open;
    }

    void SeekHeader(char c, qsizetype at)
    {
        if (c == '#')
            StartHeader(at);
        else if (c != '\t')
            m_cut.dropped = true;
    }

    void SeekOpen(char c, qsizetype at)
    {
        if (c == '{') {
            m_cut.headers.push_back({m_hash + 1, at - m_hash - 1});
            m_ruleRecords = m_cut.records.size();
            m_from = at + 1;
            m_seeking = Seeking::Statements;
            return;
        }
        if (c != '#' && c != ';' && c != '}')
            return;
        m_cut.dropped = true;
        if (c == '#')
            StartHeader(at);
        else
            m_seeking = c == ';' ? Seeking::BlockEnd : Seeking::Header;
    }

    void SeekBlockEnd(char c, qsizetype at)
    {
        if (c == '}')
            m_seeking = Seeking::Header;
        else if (c == '#')
            StartHeader(at);
    }

    void SeekStatements(char c, qsizetype at)
    {
        if (c == ';') {
            const qsizetype length = at + 1 - m_from;
            m_cut.records.push_back({gb18030::FoldedPrefix(m_begin + m_from, length), m_from, quint32(length),
                                     quint32(m_cut.headers.size() - 1), 0});
            m_from = at + 1;
        } else if (c == '}') {
            m_cut.dropped = m_cut.dropped || HoldsText(m_begin + m_from, at - m_from);
            m_seeking = Seeking::Header;
        } else if (c == '#') {
            DropRule();
            StartHeader(at);
        }
    }

    void DropRule()
    {
        m_cut.headers.pop_back();
        m_cut.records.resize(m_ruleRecords);
        m_cut.dropped = true;
    }

    const char *m_begin;
    CutText m_cut;
    Seeking m_seeking = Seeking::Header;
    qsizetype m_hash = 0;
    qsizetype m_from = 0;
    std::size_t m_ruleRecords = 0;
};

CutText CutIntoRecords(QByteArrayView text)
{
    Cutter cutter(text);
    ParenthesisDepth depth;
    const char *begin = text.data();
    const char *end = begin + text.size();
    for (const char *p = begin; p < end; p += CharacterLength(p, end)) {
        const bool outside = depth.Outside();
        depth.Pass(*p);
        if (outside)
            cutter.Pass(*p, p - begin);
    }
    return cutter.Finish();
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
        return {OrganiseOutcome::NoCompleteRule, {}, cut.dropped};
    const qsizetype blocks = RankHeaders(cut, text.constData());
    SortRecords(cut.records, text.constData());
    return {OrganiseOutcome::Organised, BuildText(cut, blocks, text.constData(), text.size()), cut.dropped};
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
        return {organised.outcome, {}, organised.droppedText};
    return {organised.outcome, FromGb18030(organised.text), organised.droppedText};
}

} // namespace rules
