/*
 * Colours one line of rule text at a time: LineReader unpacks the state the line before left into
 * State, walks the line appending HighlightSpans, and packs the state again for the next line.
 * Within a block it tracks whether a statement has begun, how many parentheses of a value are open
 * and whether that value is the action list, whose verdict and "&&" extras it splits with the
 * reader's ActionTokenEnd. It never looks past the line's end, so anything spanning lines carries
 * over only through the packed state.
 */
#include "rules/RuleHighlighting.h"

#include "rules/RuleReader.h"
#include "rules/RuleVocabulary.h"

#include <QString>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace rules {
namespace {

using Category = HighlightCategory;

// The state packed into an int: comments, where in a block the line starts,
// and how deep in a function's value.
enum Context { Free = 0, Header = 1, StatementStart = 2, Statement = 3 };
enum ValueKind { PlainValue = 0, VerdictValue = 1, ExtrasValue = 2 };

constexpr int kBlockComment = 1 << 0;
constexpr int kContextShift = 2;
constexpr int kDepthShift = 4;
constexpr int kDepthMask = 0xF;
constexpr int kValueShift = 8;
constexpr int kActionSeen = 1 << 10;

struct State
{
    bool blockComment = false;
    Context context = Free;
    int depth = 0;
    ValueKind value = PlainValue;
    bool actionSeen = false;

    static State From(HighlightState packed)
    {
        State s;
        s.blockComment = packed & kBlockComment;
        s.context = Context((packed >> kContextShift) & 3);
        s.depth = (packed >> kDepthShift) & kDepthMask;
        s.value = ValueKind((packed >> kValueShift) & 3);
        s.actionSeen = packed & kActionSeen;
        return s;
    }
    HighlightState Packed() const
    {
        // Depth is capped at 15 to fit its four bits, so a value nested deeper at a line end reads
        // back on the next line as depth 15.
        return (blockComment ? kBlockComment : 0)
            | (int(context) << kContextShift) | (std::min(depth, kDepthMask) << kDepthShift)
            | (int(value) << kValueShift) | (actionSeen ? kActionSeen : 0);
    }
};

bool IsBlank(QChar c)
{
    // The CR of a CR LF line end counts as a blank, so it is passed over between tokens and
    // trimmed from a header's end.
    return c == u' ' || c == u'\t' || c == u'\r';
}

// Where a name ends: at anything the language gives a meaning outside
// parentheses.
bool EndsName(QChar c)
{
    return IsBlank(c) || QStringView(u":;,(){}#").contains(c);
}

// "interval(" names the parameter "interval".
bool NamesAny(QStringView name, const QStringList &prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(), [&](const QString &prefix) {
        // Only the part before "(" is compared, without regard to case, so a prefix such as
        // "calc(md5," is matched by the name alone, whatever the value.
        return name.compare(QStringView(prefix).first(prefix.indexOf(u'(')), Qt::CaseInsensitive) == 0;
    });
}

class LineReader final
{
public:
    LineReader(QStringView line, const Vocabulary &vocabulary, State state, std::vector<HighlightSpan> &spans)
        : m_line(line), m_vocabulary(vocabulary), m_state(state), m_spans(spans)
    {
    }

    HighlightState Run();

private:
    QChar At(qsizetype i) const { return i < m_line.size() ? m_line[i] : QChar(); }
    void Emit(qsizetype from, qsizetype to, Category category);
    void LineComment();
    void BlockComment(qsizetype searchFrom);
    void Value();
    void EmitActions(qsizetype from, qsizetype to);
    void InHeader();
    void InStatement();
    void Name();
    void OpenValue(ValueKind kind);

    QStringView m_line;
    const Vocabulary &m_vocabulary;
    State m_state;
    std::vector<HighlightSpan> &m_spans;
    qsizetype m_pos = 0;
    const KeywordVocabulary *m_keyword = nullptr;
};

void LineReader::Emit(qsizetype from, qsizetype to, Category category)
{
    if (to > from)
        m_spans.push_back({from, to - from, category});
}

// The buffer's lines end in CR LF, after which a backslash never carries
// a comment on.
void LineReader::LineComment()
{
    Emit(m_pos, m_line.size(), Category::Comment);
    m_pos = m_line.size();
}

// The "*" that opens a comment counts towards closing it: "/*/" is whole.
void LineReader::BlockComment(qsizetype searchFrom)
{
    const qsizetype start = m_pos;
    // Starting at index 1 or later keeps m_line[i - 1] in range; a comment carried in from the
    // line before is searched from the line's start.
    for (qsizetype i = std::max<qsizetype>(searchFrom, 1); i < m_line.size(); ++i) {
        if (m_line[i] == u'/' && m_line[i - 1] == u'*') {
            m_state.blockComment = false;
            m_pos = i + 1;
            Emit(start, m_pos, Category::Comment);
            return;
        }
    }
    // Still open at the line's end: the flag goes into the packed state, and on the next line Run
    // begins with BlockComment(0).
    m_state.blockComment = true;
    m_pos = m_line.size();
    Emit(start, m_pos, Category::Comment);
}

// Inside a function's parentheses everything is value text; parentheses nest.
void LineReader::Value()
{
    const qsizetype start = m_pos;
    qsizetype i = m_pos;
    for (; i < m_line.size(); ++i) {
        if (m_line[i] == u'(') {
            ++m_state.depth;
        } else if (m_line[i] == u')' && --m_state.depth == 0) {
            break;
        }
    }
    if (m_state.value == PlainValue)
        Emit(start, i, Category::Value);
    else
        EmitActions(start, i);
    m_pos = std::min(i + 1, m_line.size());
}

// The verdict, then each "&&" extra action with its value, split where the
// reader splits them.
void LineReader::EmitActions(qsizetype from, qsizetype to)
{
    const QStringView list = m_line.sliced(from, to - from);
    bool verdict = m_state.value == VerdictValue;
    for (qsizetype at = 0; at < list.size(); verdict = false) {
        const qsizetype end = ActionTokenEnd(list, at, verdict);
        Emit(from + at, from + end, verdict ? Category::Verdict : Category::ExtraAction);
        // More tokens follow, so a continuation on the next line belongs to an extra action.
        // Example: "deny&&kill" colours "deny" as Verdict and "&&kill" as ExtraAction.
        if (end < list.size())
            m_state.value = ExtrasValue;
        at = end;
    }
}

void LineReader::OpenValue(ValueKind kind)
{
    m_state.depth = 1;
    m_state.value = kind;
    ++m_pos;
}

void LineReader::InHeader()
{
    const QChar c = m_line[m_pos];
    if (c == u'{') {
        Emit(m_pos, m_pos + 1, Category::Brace);
        m_state.context = StatementStart;
        ++m_pos;
        return;
    }
    if (c == u'}') {
        Emit(m_pos, m_pos + 1, Category::Brace);
        m_state.context = Free;
        ++m_pos;
        return;
    }
    // The run stops before "{", "}" or a comment, which the next turn of Run handles; it includes
    // the "#", because Run switches to Header without moving past it.
    qsizetype end = m_pos + 1;
    while (end < m_line.size() && m_line[end] != u'{' && m_line[end] != u'}'
           && !(m_line[end] == u'/' && (At(end + 1) == u'/' || At(end + 1) == u'*')))
        ++end;
    qsizetype last = end;
    while (last > m_pos && IsBlank(m_line[last - 1]))
        --last;
    Emit(m_pos, last, Category::Header);
    m_pos = end;
}

void LineReader::InStatement()
{
    const QChar c = m_line[m_pos];
    if (c == u'}') {
        Emit(m_pos, m_pos + 1, Category::Brace);
        m_state = State();
        ++m_pos;
    } else if (c == u'#') {
        // Nothing is consumed: the next turn finds "#" in Header context and colours it with the
        // header.
        m_state = State();
        m_state.context = Header;
    } else if (c == u';') {
        m_state.context = StatementStart;
        // Each statement may have its own "action(", so the flag is cleared at every ";".
        m_state.actionSeen = false;
        ++m_pos;
    } else if (c == u'(') {
        m_state.context = Statement;
        OpenValue(PlainValue);
    } else if (c == u',' || c == u')' || c == u':' || c == u'{') {
        ++m_pos;
    } else {
        Name();
    }
}

// A keyword before ":", a function before "(", or a custom condition.
void LineReader::Name()
{
    qsizetype end = m_pos;
    while (end < m_line.size() && !EndsName(m_line[end])
           && !(m_line[end] == u'/' && (At(end + 1) == u'/' || At(end + 1) == u'*')))
        ++end;
    if (end == m_pos)
        end = m_pos + 1;
    const QStringView name = m_line.sliced(m_pos, end - m_pos);
    qsizetype next = end;
    while (next < m_line.size() && IsBlank(m_line[next]))
        ++next;
    // Only a name at a statement's start can be its keyword; the span takes in the ":", and the
    // looked-up text is trimmed, so "proc :" is looked up as "proc:".
    if (At(next) == u':' && m_state.context == StatementStart) {
        m_keyword = m_vocabulary.Find(m_line.sliced(m_pos, next - m_pos).trimmed().toString() + u':');
        Emit(m_pos, next + 1, Category::Keyword);
        m_state.context = Statement;
        m_pos = next + 1;
        return;
    }
    m_state.context = Statement;
    // A name without "(" after it is a custom condition and is coloured as a value.
    if (At(next) != u'(') {
        Emit(m_pos, end, Category::Value);
        m_pos = end;
        return;
    }
    Category category = Category::Function;
    ValueKind kind = PlainValue;
    // Only the first "action(" of a statement opens the action list; its name stays a Function
    // while its value splits into verdict and extras. Other functions become parameters when the
    // keyword's vocabulary names them or once the action list has been seen.
    if (!m_state.actionSeen && name.compare(u"action", Qt::CaseInsensitive) == 0) {
        m_state.actionSeen = true;
        kind = VerdictValue;
    } else if ((m_keyword && NamesAny(name, m_keyword->parameters)) || m_state.actionSeen) {
        category = Category::Parameter;
    }
    Emit(m_pos, end, category);
    m_pos = next;
    OpenValue(kind);
}

HighlightState LineReader::Run()
{
    if (m_state.blockComment)
        BlockComment(0);
    while (m_pos < m_line.size()) {
        if (m_state.depth > 0) {
            Value();
            continue;
        }
        const QChar c = m_line[m_pos];
        if (IsBlank(c)) {
            ++m_pos;
        } else if (c == u'/' && At(m_pos + 1) == u'/') {
            LineComment();
        } else if (c == u'/' && At(m_pos + 1) == u'*') {
            BlockComment(m_pos + 2);
        } else if (m_state.context == Header) {
            InHeader();
        } else if (m_state.context != Free) {
            InStatement();
        } else if (c == u'#') {
            m_state.context = Header;
        } else if (c == u'{' || c == u'}') {
            Emit(m_pos, m_pos + 1, Category::Brace);
            m_state.context = c == u'{' ? StatementStart : Free;
            ++m_pos;
        } else {
            ++m_pos; // text outside a block: the checker says so
        }
    }
    return m_state.Packed();
}

} // namespace

HighlightState HighlightLine(QStringView line, const Vocabulary &vocabulary, HighlightState state,
                             std::vector<HighlightSpan> &spans)
{
    return LineReader(line, vocabulary, State::From(state), spans).Run();
}

} // namespace rules
