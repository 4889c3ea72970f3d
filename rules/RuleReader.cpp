/*
 * Reads rule text in one pass and tells a RuleSink what it finds: comments, stray text, each
 * statement with its keyword, items and actions, each block's end, and problems with the lines
 * they belong to. Lex turns the text into units, skipping blanks and comments and taking a
 * parenthesised group as one unit, with OpenParens deciding beforehand which "(" never close. Run,
 * ParseBlock, ParseBody and ParseStatement consume the units, using one unit of pushback and Seek
 * to re-read; m_replayedUpTo stops re-read comments and characters from being reported twice.
 * Unencodable characters wait in m_encoding until their header or statement is complete, so they
 * are reported on its lines.
 */
#include "rules/RuleReader.h"

#include "rules/AnsiCodec.h"
#include "rules/RuleVocabulary.h"

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace rules {
namespace {

// Which "(" are never closed, so that an unclosed one does not swallow the
// rest of the text as its value. A "(" is closed when the count of "(" less
// ")" after it falls back to the count before it; one backward pass, taken
// only when the whole text does not balance, finds those that never are.
class OpenParens final
{
public:
    // Forward pass: depth ends as the count of "(" less ")", and lowest is the furthest it fell
    // below zero. Example: "a(b" ends at depth 1 with lowest 0, so the backward pass runs; "(x)"
    // ends at 0, equal to lowest, and allocates nothing.
    explicit OpenParens(QStringView text)
    {
        qsizetype depth = 0;
        qsizetype lowest = 0;
        for (QChar c : text) {
            if (c == u'(')
                ++depth;
            else if (c == u')')
                lowest = std::min(lowest, --depth);
        }
        if (depth != lowest)
            MarkUnclosed(text, depth);
    }

    bool IsUnclosed(qsizetype i) const { return !m_unclosed.empty() && m_unclosed[std::size_t(i)]; }

private:
    void MarkUnclosed(QStringView text, qsizetype depth)
    {
        m_unclosed.assign(std::size_t(text.size()), false);
        qsizetype lowestAfter = depth;
        // Going backwards, depth is the count before position i; a "(" is unclosed when stepping
        // over it drops below every depth seen after it. Example: "(x)(" starts at depth 1; the
        // last "(" drops to 0, below 1, and is unclosed, while the first drops to 0 again, not
        // below the 0 already seen, and closes.
        for (qsizetype i = text.size(); i-- > 0;) {
            if (text[i] == u')') {
                ++depth;
            } else if (text[i] == u'(') {
                --depth;
                if (depth < lowestAfter)
                    m_unclosed[std::size_t(i)] = true;
            }
            lowestAfter = std::min(lowestAfter, depth);
        }
    }

    std::vector<bool> m_unclosed;
};

// One significant thing outside parentheses: a character, or a parenthesised
// group with everything inside it.
struct Unit
{
    // A Group runs from its "(" through its matching ")"; End marks the text's end, with offset
    // and end both at its size.
    enum class Kind { Char, Group, End };
    Kind kind = Kind::End;
    qsizetype offset = 0;
    qsizetype end = 0;
    char16_t c = 0;
    qsizetype line = 0;
    qsizetype endLine = 0;

    bool Is(char16_t wanted) const { return kind == Kind::Char && c == wanted; }
    bool IsAnyOf(QStringView set) const
    {
        return kind == Kind::Char && std::find(set.begin(), set.end(), QChar(c)) != set.end();
    }
    TextSpan Span() const { return {offset, end - offset}; }
};

constexpr qsizetype kLongestName = 64; // names kept for looking up; longer ones are unknown anyway

bool StartsWithFolded(QStringView text, QStringView prefix)
{
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

// Whether name(value…) is the function prefix ("path(", "calc(md5,").
bool IsFunction(QStringView name, QStringView value, QStringView prefix)
{
    // Example: prefix "calc(md5," accepts name "Calc" with value "MD5,x", since the name matches
    // the part before "(" and the value begins with the rest, both without regard to case; a
    // prefix ending in "(" accepts any value.
    const qsizetype open = prefix.indexOf(u'(');
    return name.compare(prefix.first(open), Qt::CaseInsensitive) == 0
        && StartsWithFolded(value, prefix.sliced(open + 1));
}

bool IsAnyFunction(QStringView name, QStringView value, const QStringList &prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const QString &prefix) { return IsFunction(name, value, prefix); });
}

bool IsKnownVerdict(QStringView verdict, const KeywordVocabulary &vocabulary)
{
    return std::any_of(vocabulary.verdicts.begin(), vocabulary.verdicts.end(), [&](const QString &known) {
        // A known verdict ending in "," takes a value and matches as a prefix; any other must
        // match the whole verdict.
        return known.endsWith(u',') ? StartsWithFolded(verdict, known)
                                    : verdict.compare(known, Qt::CaseInsensitive) == 0;
    });
}

// "&&run,C:\a.exe" is the extra action "run".
QStringView ExtraName(QStringView extra)
{
    // extra must begin with "&&", as every non-verdict token from ActionTokenEnd does.
    QStringView name = extra.sliced(2);
    const qsizetype comma = name.indexOf(u',');
    return comma >= 0 ? name.first(comma) : name;
}

bool IsAnyOf(QStringView name, const QStringList &names)
{
    return std::any_of(names.begin(), names.end(),
                       [&](const QString &known) { return name.compare(known, Qt::CaseInsensitive) == 0; });
}

bool IsKnownExtra(QStringView extra, const KeywordVocabulary &vocabulary)
{
    return IsAnyOf(ExtraName(extra), vocabulary.extras);
}

// Extra actions of any keyword: where a typed value that may hold "&&" ends.
bool IsExtraOfTheLanguage(QStringView extra)
{
    // A function-local static, built on the first call and kept from then on.
    static const QStringList names = AllExtraActionNames();
    return IsAnyOf(ExtraName(extra), names);
}

class Reader final
{
public:
    Reader(QStringView text, const Vocabulary &vocabulary, RuleSink &sink)
        : m_text(text), m_vocabulary(vocabulary), m_parens(text), m_sink(sink)
    {
    }

    void Run();

private:
    enum class Context { Free, Header, Statement };

    // Lexing
    Unit Next();
    Unit Lex();
    void Seek(const Unit &unit);
    bool Fresh(qsizetype offset) const { return offset >= m_replayedUpTo; }
    void NewLine() { ++m_line; m_lineHasCode = false; }
    void LineComment();
    void BlockComment();
    qsizetype GroupEnd(qsizetype open);
    void CheckCharacter(qsizetype &i);
    void AddUnencodable(qsizetype offset, qsizetype length);

    // Reporting
    void Report(DiagnosticCode code, TextSpan span, qsizetype anchorLine, qsizetype anchorEndLine);
    void ReportAtUnit(DiagnosticCode code, const Unit &unit);
    void ReportUnbalanced(const Unit &parenthesis);
    void FlushEncoding(qsizetype anchorLine, qsizetype anchorEndLine);

    // Parsing
    void StrayText(const Unit &first);
    void StrayBrace(const Unit &brace);
    void ParseBlock(const Unit &hash);
    void MissingBrace(const Unit &stop, const std::optional<Unit> &laterLine);
    void ParseBody(bool braced);
    void EndBlock();
    void ParseStatement(const Unit &first);
    void TakeStatementUnit(const Unit &unit);
    void FinishKeyword(const Unit &colon);
    void FinishItem();
    RuleItem::Kind FunctionKind(QStringView name, QStringView value, bool &known);
    void ResetItem();
    void ReadActions(const RuleItem &item);
    void FinishStatement();
    static void AddPiece(std::vector<TextSpan> &pieces, const Unit &unit);

    QStringView m_text;
    const Vocabulary &m_vocabulary;
    OpenParens m_parens;
    RuleSink &m_sink;

    qsizetype m_pos = 0;
    qsizetype m_line = 1;
    bool m_lineHasCode = false;
    qsizetype m_replayedUpTo = 0; // comments and characters before this were reported already
    std::optional<Unit> m_pushedBack;

    Context m_context = Context::Free;
    // Characters code page 936 cannot hold, waiting for the lines of their
    // header or statement; those outside any have their own line.
    struct Unencodable
    {
        Diagnostic diagnostic;
        qsizetype line;
        bool free;
    };
    std::vector<Unencodable> m_encoding;

    RuleBlock m_block;
    RuleStatement m_statement;
    bool m_keywordDone = false;
    // The item being read: where it stands and its group; its name, the
    // characters before the group, is kept apart.
    struct Item
    {
        qsizetype start = -1;
        qsizetype end = -1;
        std::optional<Unit> group;
        bool afterGroup = false;
        int groups = 0;
    } m_item;
    // The characters before the group, without blanks, since the lexer skips them: "pa th(x)"
    // gives "path". It holds at most kLongestName characters.
    QString m_itemName;
    bool m_actionSeen = false;
    std::optional<Unit> m_unbalanced; // the statement's first "(" or ")" without its partner
};

// ---- lexing

Unit Reader::Next()
{
    if (m_pushedBack) {
        const Unit unit = *m_pushedBack;
        m_pushedBack.reset();
        return unit;
    }
    return Lex();
}

Unit Reader::Lex()
{
    const qsizetype size = m_text.size();
    while (m_pos < size) {
        const char16_t c = m_text[m_pos].unicode();
        if (c == u' ' || c == u'\t' || c == u'\r') {
            ++m_pos;
            continue;
        }
        if (c == u'\n') {
            NewLine();
            ++m_pos;
            continue;
        }
        if (c == u'/' && m_pos + 1 < size && (m_text[m_pos + 1] == u'/' || m_text[m_pos + 1] == u'*')) {
            m_text[m_pos + 1] == u'/' ? LineComment() : BlockComment();
            continue;
        }
        Unit unit{Unit::Kind::Char, m_pos, m_pos + 1, c, m_line, m_line};
        // A "(" known to close becomes one Group unit holding its whole value; an unclosed one
        // stays a single character, so it cannot swallow the rest of the text, and the sink hears
        // of it only on first reading.
        if (c == u'(' && !m_parens.IsUnclosed(m_pos)) {
            unit.kind = Unit::Kind::Group;
            unit.end = GroupEnd(m_pos);
            unit.endLine = m_line;
        } else if (c == u'(') {
            if (Fresh(m_pos))
                m_sink.UnclosedParenthesis(m_pos);
        } else if (c >= 0x80) {
            qsizetype last = m_pos;
            CheckCharacter(last);
            unit.end = last + 1;
        }
        m_pos = unit.end;
        // Once a unit is taken the line holds code, so a comment later on that line is not alone.
        m_lineHasCode = true;
        return unit;
    }
    return Unit{Unit::Kind::End, size, size, 0, m_line, m_line};
}

// Replays the text from a unit already read, as the start of something else.
void Reader::Seek(const Unit &unit)
{
    // Everything lexed so far counts as reported; m_line goes back to the unit's line,
    // m_lineHasCode is left as it is, and any pushed-back unit, which came after this one, is
    // dropped.
    m_replayedUpTo = std::max(m_replayedUpTo, m_pos);
    m_pos = unit.offset;
    m_line = unit.line;
    m_pushedBack.reset();
}

// A backslash right before the line feed carries the comment on to the next
// line, as the organiser reads it; "\r\n" line ends never do.
void Reader::LineComment()
{
    const qsizetype start = m_pos;
    const qsizetype startLine = m_line;
    const bool alone = !m_lineHasCode;
    qsizetype i = start + 2;
    for (; i < m_text.size(); ++i) {
        const char16_t c = m_text[i].unicode();
        if (c == u'\n') {
            // With "\r\n" the character before "\n" is "\r", so only a bare "\n" after a backslash
            // continues the comment; m_line then counts the line it enters.
            if (m_text[i - 1] != u'\\')
                break;
            ++m_line;
        } else if (c >= 0x80) {
            CheckCharacter(i);
        }
    }
    m_pos = i;
    if (Fresh(start))
        m_sink.Comment({start, i - start}, startLine, alone);
}

// The "*" that opens the comment counts towards closing it: "/*/" is whole.
void Reader::BlockComment()
{
    const qsizetype start = m_pos;
    const qsizetype startLine = m_line;
    const bool alone = !m_lineHasCode;
    qsizetype i = start + 2;
    bool closed = false;
    for (; i < m_text.size(); ++i) {
        const char16_t c = m_text[i].unicode();
        if (c == u'/' && m_text[i - 1] == u'*') {
            closed = true;
            ++i;
            break;
        }
        if (c == u'\n')
            NewLine();
        else if (c >= 0x80)
            CheckCharacter(i);
    }
    m_pos = i;
    if (!Fresh(start))
        return;
    m_sink.Comment({start, i - start}, startLine, alone);
    if (!closed)
        Report(DiagnosticCode::UnclosedComment, {start, 2}, startLine, startLine);
}

qsizetype Reader::GroupEnd(qsizetype open)
{
    // Depth starts at 0 and the first character read is the "(" itself; characters inside are
    // checked here, since the group never passes through Lex one by one.
    qsizetype depth = 0;
    for (qsizetype i = open; i < m_text.size(); ++i) {
        const char16_t c = m_text[i].unicode();
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            if (--depth == 0)
                return i + 1;
        } else if (c == u'\n') {
            // Line feeds inside a value are counted without NewLine, so m_lineHasCode stays set on
            // the group's last line.
            ++m_line;
        } else if (c >= 0x80) {
            CheckCharacter(i);
        }
    }
    return m_text.size(); // not reached: the group was known to close
}

// A surrogate pair is one character; i moves onto its second half.
void Reader::CheckCharacter(qsizetype &i)
{
    const QChar c = m_text[i];
    // A valid pair is taken as unencodable without asking HoldsAnsi and covered as one character;
    // a lone surrogate goes to HoldsAnsi like any other.
    if (c.isHighSurrogate() && i + 1 < m_text.size() && m_text[i + 1].isLowSurrogate()) {
        AddUnencodable(i, 2);
        ++i;
        return;
    }
    if (!HoldsAnsi(c.unicode()))
        AddUnencodable(i, 1);
}

// Neighbouring characters make one diagnostic.
void Reader::AddUnencodable(qsizetype offset, qsizetype length)
{
    if (!Fresh(offset))
        return;
    if (!m_encoding.empty()) {
        Diagnostic &last = m_encoding.back().diagnostic;
        // Example: unencodable characters at offsets 10 and 11 make one diagnostic at 10 of length
        // 2; a blank between them makes two.
        if (last.offset + last.length == offset) {
            last.length += length;
            return;
        }
    }
    m_encoding.push_back({{DiagnosticCode::NotEncodable, offset, length, 0, 0, 0}, m_line,
                          m_context == Context::Free});
}

// ---- reporting

void Reader::Report(DiagnosticCode code, TextSpan span, qsizetype anchorLine, qsizetype anchorEndLine)
{
    m_sink.Problem({code, span.offset, span.length, 0, 0, 0}, anchorLine, anchorEndLine);
}

void Reader::ReportAtUnit(DiagnosticCode code, const Unit &unit)
{
    Report(code, {unit.offset, 1}, unit.line, unit.line);
}

void Reader::FlushEncoding(qsizetype anchorLine, qsizetype anchorEndLine)
{
    for (const Unencodable &found : m_encoding) {
        if (found.free)
            m_sink.Problem(found.diagnostic, found.line, found.line);
        else
            m_sink.Problem(found.diagnostic, anchorLine, anchorEndLine);
    }
    m_encoding.clear();
}

// ---- parsing

void Reader::Run()
{
    for (;;) {
        const Unit unit = Next();
        if (unit.kind == Unit::Kind::End)
            break;
        if (unit.Is(u'#'))
            ParseBlock(unit);
        else
            StrayText(unit);
        // Between blocks the reader is outside any block again; flushing here reports characters
        // met in comments before the next block.
        m_context = Context::Free;
        FlushEncoding(m_line, m_line);
    }
    // Comments after the last block may still hold characters waiting to be reported.
    FlushEncoding(m_line, m_line);
}

// Text outside a block is one mistake up to the next header.
void Reader::StrayText(const Unit &first)
{
    Unit last = first;
    for (;;) {
        const Unit unit = Next();
        if (unit.kind == Unit::Kind::End)
            break;
        if (unit.Is(u'#')) {
            m_pushedBack = unit;
            break;
        }
        last = unit;
    }
    // One span from the first unit to the end of the last, blanks and comments between included;
    // Stray is given no block.
    const TextSpan stray{first.offset, last.end - first.offset};
    Report(DiagnosticCode::StrayText, stray, first.line, last.endLine);
    m_sink.Stray(stray, nullptr);
}

// A "{" where a statement or the next one may stand.
void Reader::StrayBrace(const Unit &brace)
{
    ReportAtUnit(DiagnosticCode::StrayText, brace);
    m_sink.Stray(brace.Span(), &m_block);
}

void Reader::ParseBlock(const Unit &hash)
{
    m_block.header = hash.Span();
    m_block.headerPieces.clear();
    m_block.open = m_block.close = -1;
    m_block.line = m_block.endLine = hash.line;
    m_block.statementCount = 0;
    m_context = Context::Header;
    // Any "(" or ")" lexed as a single character, unclosed or closing nothing, marks the header
    // unbalanced; closed groups arrive as Group units and never set it.
    bool balanced = true;
    std::optional<Unit> laterLine; // the first unit on a line after the "#"
    for (;;) {
        const Unit unit = Next();
        const bool ends = unit.kind == Unit::Kind::End || unit.IsAnyOf(u"{;}#");
        // Reported once, when the header ends, over the whole header read so far.
        if (ends && !balanced)
            Report(DiagnosticCode::UnbalancedParens, m_block.header, m_block.line, m_block.endLine);
        if (unit.Is(u'{')) {
            m_block.open = unit.offset;
            // The header's unencodable characters are flushed before the body, so they are
            // anchored to the header's lines, not the first statement's.
            FlushEncoding(m_block.line, m_block.endLine);
            m_context = Context::Free;
            ParseBody(true);
            return;
        }
        if (unit.kind == Unit::Kind::End || unit.IsAnyOf(u";}#")) {
            MissingBrace(unit, laterLine);
            return;
        }
        if (unit.IsAnyOf(u"()"))
            balanced = false;
        // Keeps the first unit on a later line than "#": if no "{" comes, the header is cut back
        // to its own line and reading goes on from this unit.
        if (unit.line > hash.line && !laterLine)
            laterLine = unit;
        AddPiece(m_block.headerPieces, unit);
        m_block.header.length = unit.end - hash.offset;
        m_block.endLine = unit.endLine;
    }
}

// Without "{" the header is taken to end with its line, and what follows
// it up to "}" is read as the block's statements.
void Reader::MissingBrace(const Unit &stop, const std::optional<Unit> &laterLine)
{
    if (laterLine) {
        // Example: "#a\nx;" keeps the piece "a", which ends at 2, and drops "x", which ends at 4,
        // past laterLine's offset 3; the header becomes "#a", length 2, and "x;" is read again as
        // a statement.
        const auto keep = std::find_if(m_block.headerPieces.begin(), m_block.headerPieces.end(),
                                       [&](const TextSpan &piece) { return piece.End() > laterLine->offset; });
        m_block.headerPieces.erase(keep, m_block.headerPieces.end());
        m_block.header.length = (m_block.headerPieces.empty() ? m_block.header.offset + 1
                                                              : m_block.headerPieces.back().End())
            - m_block.header.offset;
        m_block.endLine = m_block.line;
    }
    Report(DiagnosticCode::MissingBrace, m_block.header, m_block.line, m_block.endLine);
    FlushEncoding(m_block.line, m_block.endLine);
    m_context = Context::Free;
    if (laterLine) {
        // Seek re-reads from the later line as the block's statements; comments and characters
        // already reported while reading the header are not reported again.
        Seek(*laterLine);
        ParseBody(false);
    } else if (stop.Is(u';')) {
        ParseBody(false);
    } else if (stop.Is(u'}')) {
        m_block.close = stop.offset;
        EndBlock();
    } else {
        if (stop.kind != Unit::Kind::End)
            m_pushedBack = stop;
        EndBlock();
    }
}

void Reader::ParseBody(bool braced)
{
    for (;;) {
        const Unit unit = Next();
        if (unit.Is(u'}')) {
            m_block.close = unit.offset;
            break;
        }
        if (unit.kind == Unit::Kind::End || unit.Is(u'#')) {
            // Only a block opened with "{" counts as unclosed; the mark runs from "#" through the
            // "{".
            if (braced)
                Report(DiagnosticCode::UnclosedBlock, {m_block.header.offset, m_block.open + 1 - m_block.header.offset},
                       m_block.line, m_block.endLine);
            if (unit.kind != Unit::Kind::End)
                m_pushedBack = unit;
            break;
        }
        if (unit.Is(u'{')) {
            StrayBrace(unit);
            continue;
        }
        ParseStatement(unit); // a "}" or "#" that ends it comes back on the next turn
    }
    EndBlock();
}

void Reader::EndBlock()
{
    m_sink.BlockEnd(m_block);
}

void Reader::AddPiece(std::vector<TextSpan> &pieces, const Unit &unit)
{
    // Units with no blank or comment between them merge: "ab" is one piece {0, 2}, "a b" two
    // pieces.
    if (!pieces.empty() && pieces.back().End() == unit.offset)
        pieces.back().length += unit.end - unit.offset;
    else
        pieces.push_back(unit.Span());
}

void Reader::ParseStatement(const Unit &first)
{
    m_context = Context::Statement;
    // One statement object serves every statement, so every field is reset here; clearing the
    // vectors keeps their storage.
    m_statement.span = {first.offset, 0};
    m_statement.keyword = {first.offset, 0};
    m_statement.vocabulary = nullptr;
    m_statement.pieces.clear();
    m_statement.items.clear();
    m_statement.actions.clear();
    m_statement.actionKnown.clear();
    m_statement.line = m_statement.endLine = first.line;
    m_statement.terminated = false;
    m_statement.balanced = true;
    m_keywordDone = false;
    ResetItem();
    m_actionSeen = false;
    m_unbalanced.reset();
    for (Unit unit = first;; unit = Next()) {
        if (unit.kind == Unit::Kind::End)
            break;
        if (unit.IsAnyOf(u"}#")) {
            // Only "}" reports a missing ";"; a "#" or the text's end stops the statement without
            // one.
            if (unit.Is(u'}'))
                Report(DiagnosticCode::MissingSemicolon, {first.offset, qMax<qsizetype>(1, m_statement.span.length)},
                       m_statement.line, m_statement.endLine);
            m_pushedBack = unit;
            break;
        }
        if (unit.Is(u'{')) {
            StrayBrace(unit);
            continue;
        }
        TakeStatementUnit(unit);
        if (unit.Is(u';')) {
            m_statement.terminated = true;
            break;
        }
    }
    // Only the statement's first unpaired parenthesis is reported, after the span is complete, so
    // a "(" can be marked to the statement's end.
    if (m_unbalanced)
        ReportUnbalanced(*m_unbalanced);
    FinishItem();
    FinishStatement();
}

// What the parenthesis leaves open: from a "(" to the statement's end, or
// from its start to a ")".
void Reader::ReportUnbalanced(const Unit &parenthesis)
{
    const TextSpan &statement = m_statement.span;
    // Example: in "a(b;" the unclosed "(" at 1 gives {1, 3}, "(b;"; in "a)b;" the ")" gives {0,
    // 2}, "a)".
    const TextSpan span = parenthesis.Is(u'(') ? TextSpan{parenthesis.offset, statement.End() - parenthesis.offset}
                                               : TextSpan{statement.offset, parenthesis.end - statement.offset};
    Report(DiagnosticCode::UnbalancedParens, span, m_statement.line, m_statement.endLine);
}

void Reader::TakeStatementUnit(const Unit &unit)
{
    AddPiece(m_statement.pieces, unit);
    m_statement.span.length = unit.end - m_statement.span.offset;
    m_statement.endLine = unit.endLine;
    if (unit.IsAnyOf(u"()") && m_statement.balanced) { // a "(" that never closes or a ")" that closes nothing
        m_statement.balanced = false;
        m_unbalanced = unit;
    }
    if (unit.Is(u';'))
        return;
    // A ":" ends the keyword only before the first item is done and before the current item has a
    // group; any later ":" is item text.
    if (!m_keywordDone && unit.Is(u':') && m_item.groups == 0) {
        FinishKeyword(unit);
        return;
    }
    // Only commas outside parentheses reach here and split items; a comma inside a value travels
    // in its group.
    if (unit.Is(u',')) {
        FinishItem();
        return;
    }
    if (m_item.start < 0)
        m_item.start = unit.offset;
    m_item.end = unit.end;
    if (unit.kind == Unit::Kind::Group) {
        // The first group becomes the item's value; a second group, or any character after the
        // first, keeps FinishItem from reading the item as a function.
        if (m_item.groups++ == 0)
            m_item.group = unit;
    } else if (m_item.groups > 0) {
        m_item.afterGroup = true;
    } else if (m_itemName.size() < kLongestName) {
        m_itemName += QChar(unit.c);
    }
}

void Reader::FinishKeyword(const Unit &colon)
{
    m_keywordDone = true;
    // The keyword span runs from the statement's start through the ":", blanks included, while the
    // looked-up name has none: "proc :" is looked up as "proc:".
    m_statement.keyword = {m_statement.span.offset, colon.end - m_statement.span.offset};
    m_itemName += u':';
    m_statement.vocabulary = m_vocabulary.Find(m_itemName);
    ResetItem();
}

// The name's buffer is kept, so that reading an item allocates nothing.
void Reader::ResetItem()
{
    m_item = Item();
    m_itemName.resize(0);
}

void Reader::FinishItem()
{
    const Item item = m_item;
    // An empty item, as between ",," or after a keyword's ":" right before ";", adds nothing.
    if (item.start < 0)
        return;
    if (!m_keywordDone)
        m_keywordDone = true; // no keyword: the statement starts with its first item
    RuleItem rule;
    rule.span = {item.start, item.end - item.start};
    if (item.groups == 0) {
        rule.kind = RuleItem::Kind::CustomCondition;
        // Without parentheses the whole item is a custom condition, its own value, and always
        // counted as known.
        rule.value = rule.span;
        rule.known = true;
    } else if (item.groups == 1 && !item.afterGroup) {
        rule.name = {item.start, item.group->offset - item.start};
        // Example: "path(C:\x)" at offset 0 has its group at 4 to 10, so the name is {0, 4} and
        // the value {5, 4}, "C:\x", without the parentheses.
        rule.value = {item.group->offset + 1, item.group->end - item.group->offset - 2};
        const QStringView value = m_text.sliced(rule.value.offset, rule.value.length);
        rule.kind = FunctionKind(m_itemName, value, rule.known);
    }
    ResetItem();
    m_statement.items.push_back(rule);
    if (rule.kind == RuleItem::Kind::ActionList)
        ReadActions(rule);
}

RuleItem::Kind Reader::FunctionKind(QStringView name, QStringView value, bool &known)
{
    // Only the first "action(" of a statement is its action list; a second is read like any other
    // function.
    if (!m_actionSeen && name.compare(u"action", Qt::CaseInsensitive) == 0) {
        m_actionSeen = true;
        known = true;
        return RuleItem::Kind::ActionList;
    }
    const KeywordVocabulary *vocabulary = m_statement.vocabulary;
    if (vocabulary && IsAnyFunction(name, value, vocabulary->parameters)) {
        known = true;
        return RuleItem::Kind::Parameter;
    }
    known = vocabulary && IsAnyFunction(name, value, vocabulary->conditions);
    // Without a vocabulary, when there is no keyword or it was not found, nothing is known. An
    // unknown function after the action list is a parameter; before it, a condition.
    return m_actionSeen && !known ? RuleItem::Kind::Parameter : RuleItem::Kind::Condition;
}

// verdict ("&&" extra)*
void Reader::ReadActions(const RuleItem &item)
{
    const QStringView list = m_text.sliced(item.value.offset, item.value.length);
    const KeywordVocabulary *vocabulary = m_statement.vocabulary;
    qsizetype from = 0;
    for (bool verdict = true;; verdict = false) {
        const qsizetype to = ActionTokenEnd(list, from, verdict);
        const QStringView token = list.sliced(from, to - from);
        m_statement.actions.push_back({item.value.offset + from, to - from});
        // With no vocabulary every action counts as known, and so does an empty verdict, as in
        // "action()".
        const bool known = !vocabulary
            || (verdict ? token.isEmpty() || IsKnownVerdict(token, *vocabulary)
                        : IsKnownExtra(token, *vocabulary));
        m_statement.actionKnown.push_back(known);
        // At least one token is recorded, even for an empty list; the loop ends when a token
        // reaches the list's end.
        if (to == list.size())
            return;
        from = to;
    }
}

void Reader::FinishStatement()
{
    FlushEncoding(m_statement.line, m_statement.endLine);
    ++m_block.statementCount;
    m_sink.Statement(m_statement, m_block);
    m_context = Context::Free;
}

} // namespace

static qsizetype NextAmpersands(QStringView list, qsizetype from)
{
    const qsizetype next = list.indexOf(u"&&"_s, from);
    return next < 0 ? list.size() : next;
}

// Where the token starting at from ends. A token with a value (a redirect
// target, seconds, a run path) takes the value as typed, "&&" included, up to
// the next "&&" that starts an extra action of the language.
qsizetype ActionTokenEnd(QStringView list, qsizetype from, bool verdict)
{
    // A verdict starts at from itself; an extra starts with its own "&&", which the search must
    // step over.
    qsizetype next = NextAmpersands(list, verdict ? from : from + 2);
    if (!list.sliced(from, next - from).contains(u','))
        return next;
    while (next < list.size()
           && !IsExtraOfTheLanguage(list.sliced(next, NextAmpersands(list, next + 2) - next)))
        next = NextAmpersands(list, next + 2);
    return next;
}

void ReadRules(QStringView text, const Vocabulary &vocabulary, RuleSink &sink)
{
    Reader(text, vocabulary, sink).Run();
}

QString JoinPieces(QStringView text, const std::vector<TextSpan> &pieces)
{
    // Example: the pieces of "proc: a , b;" are {0, 5}, {6, 1}, {8, 1} and {10, 2}, which join to
    // "proc:a,b;".
    QString joined;
    for (const TextSpan &piece : pieces)
        joined += text.sliced(piece.offset, piece.length);
    return joined;
}

} // namespace rules
