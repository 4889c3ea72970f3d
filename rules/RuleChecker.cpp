#include "rules/RuleChecker.h"

#include "rules/AnsiCodec.h"
#include "rules/RuleReader.h"
#include "rules/RuleText.h"
#include "rules/RuleVocabulary.h"
#include "rules/ValueChecks.h"

#include <QHash>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace rules {
namespace {

// Two independent 64-bit hashes of a text as the organiser compares texts:
// ASCII letters without regard to case. Equal statements are found by their
// hashes alone; with 128 bits a false match needs far more statements than
// any file holds.
struct FoldedHash
{
    quint64 a = 0xcbf29ce484222325ull;
    quint64 b = 0x84222325cbf29ce4ull;

    void Add(QStringView text)
    {
        for (QChar character : text) {
            char16_t c = character.unicode();
            if (c >= u'A' && c <= u'Z')
                c += u'a' - u'A';
            a = (a ^ c) * 0x100000001b3ull;
            b = (b + c + 1) * 0x9e3779b97f4a7c15ull;
            b ^= b >> 29;
        }
    }
    bool operator==(const FoldedHash &) const = default;
};

// Finds the first of equal keys in one flat table, open addressing with
// linear probing: no allocation per statement, and a lookup touches one
// cache line in the common case.
template<typename Value>
class FirstSeen final
{
public:
    // The value stored with an equal key, or null after storing value.
    const Value *Find(const FoldedHash &key, const Value &value)
    {
        if (2 * (m_count + 1) > m_slots.size())
            Grow();
        Slot &slot = Probe(m_slots, key);
        if (slot.used)
            return &slot.value;
        slot = {key, value, true};
        ++m_count;
        return nullptr;
    }

private:
    struct Slot
    {
        FoldedHash key;
        Value value;
        bool used = false;
    };

    static Slot &Probe(std::vector<Slot> &slots, const FoldedHash &key)
    {
        const std::size_t mask = slots.size() - 1;
        quint64 mixed = key.a ^ (key.b >> 31);
        mixed = (mixed ^ (mixed >> 33)) * 0xff51afd7ed558ccdull;
        for (std::size_t i = std::size_t(mixed ^ (mixed >> 29)) & mask;; i = (i + 1) & mask) {
            if (!slots[i].used || slots[i].key == key)
                return slots[i];
        }
    }

    void Grow()
    {
        std::vector<Slot> larger(std::max<std::size_t>(1024, 2 * m_slots.size()));
        for (const Slot &slot : m_slots) {
            if (slot.used)
                Probe(larger, slot.key) = slot;
        }
        m_slots = std::move(larger);
    }

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};

// What the first of several statements left for the later ones.
struct Earlier
{
    qsizetype line = 0;
    FoldedHash verdict;
};

struct Found
{
    Diagnostic diagnostic;
    qsizetype anchorLine;
    qsizetype anchorEndLine;
};

bool IsNamed(QStringView name, QStringView wanted)
{
    return name.trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
}

bool IsKnownProtocol(QStringView value)
{
    return std::any_of(Protocols.begin(), Protocols.end(),
                       [&](const QString &known) { return value.compare(known, Qt::CaseInsensitive) == 0; });
}

bool PassesAnsiCheck(QStringView value, bool (*check)(const char *))
{
    return check(ToAnsi(value).constData());
}

class Checker final : public RuleSink
{
public:
    explicit Checker(QStringView text) : m_text(text) {}

    void Statement(const RuleStatement &statement, const RuleBlock &block) override;
    void BlockEnd(const RuleBlock &block) override;
    void Comment(TextSpan span, qsizetype line, bool alone) override;
    void Problem(const Diagnostic &diagnostic, qsizetype anchorLine, qsizetype anchorEndLine) override
    {
        m_found.push_back({diagnostic, anchorLine, anchorEndLine});
    }

    std::vector<Diagnostic> Result(CodeSet ignored);

private:
    QStringView Text(TextSpan span) const { return m_text.sliced(span.offset, span.length); }
    void Add(DiagnosticCode code, TextSpan span, const RuleStatement &statement, TextSpan context = {});
    void CheckVocabulary(const RuleStatement &statement);
    void CheckItem(const RuleItem &item, const RuleStatement &statement);
    void CheckValue(const RuleItem &item, const RuleStatement &statement);
    void CheckActions(const RuleStatement &statement);
    void CheckRepeats(const RuleStatement &statement, const RuleBlock &block);
    const FoldedHash &HeaderHash(const RuleBlock &block);

    QStringView m_text;
    std::vector<Found> m_found;
    QHash<qsizetype, CodeSet> m_ignoredOnLine;
    FirstSeen<qsizetype> m_statements; // the line of the first
    FirstSeen<Earlier> m_conditions;
    qsizetype m_hashedHeader = -1;
    FoldedHash m_headerHash;
};

void Checker::Add(DiagnosticCode code, TextSpan span, const RuleStatement &statement, TextSpan context)
{
    m_found.push_back({{code, span.offset, span.length, context.offset, context.length, 0}, statement.line,
                       statement.endLine});
}

void Checker::Statement(const RuleStatement &statement, const RuleBlock &block)
{
    if (statement.balanced)
        CheckVocabulary(statement);
    CheckRepeats(statement, block);
}

// What the statement starts with when it names no keyword.
TextSpan FirstToken(const RuleStatement &statement)
{
    if (statement.keyword.length > 0)
        return statement.keyword;
    if (statement.items.empty())
        return {statement.span.offset, 1};
    const RuleItem &item = statement.items.front();
    return item.name.length > 0 ? item.name : item.span;
}

void Checker::CheckVocabulary(const RuleStatement &statement)
{
    if (!statement.vocabulary) {
        Add(DiagnosticCode::UnknownKeyword, FirstToken(statement), statement);
        return;
    }
    for (const RuleItem &item : statement.items)
        CheckItem(item, statement);
    CheckActions(statement);
}

void Checker::CheckItem(const RuleItem &item, const RuleStatement &statement)
{
    switch (item.kind) {
    case RuleItem::Kind::Malformed:
        Add(DiagnosticCode::UnknownFunction, item.span, statement, statement.keyword);
        break;
    case RuleItem::Kind::Condition:
    case RuleItem::Kind::Parameter:
        if (item.known)
            CheckValue(item, statement);
        else
            Add(DiagnosticCode::UnknownFunction, {item.name.offset, item.value.offset - item.name.offset},
                statement, statement.keyword);
        break;
    case RuleItem::Kind::CustomCondition:
    case RuleItem::Kind::ActionList:
        break;
    }
}

// The forms refuse these values; everything else they write as typed.
void Checker::CheckValue(const RuleItem &item, const RuleStatement &statement)
{
    const QStringView name = Text(item.name);
    const QStringView value = Text(item.value);
    bool good = true;
    if (IsNamed(name, function::SourcePort) || IsNamed(name, function::DestinationPort))
        good = PassesAnsiCheck(value, IsValidPortRange);
    else if (IsNamed(name, function::Time))
        good = PassesAnsiCheck(value, IsValidTimeRange);
    else if (IsNamed(name, function::Percent))
        good = IsValidPercentage(value);
    else if (IsNamed(name, function::Protocol) && !IsKnownProtocol(value))
        Add(DiagnosticCode::UnknownProtocol, item.value, statement);
    if (!good)
        Add(DiagnosticCode::BadValue, item.value, statement, item.name);
}

void Checker::CheckActions(const RuleStatement &statement)
{
    const auto action = std::find_if(statement.items.begin(), statement.items.end(), [](const RuleItem &item) {
        return item.kind == RuleItem::Kind::ActionList;
    });
    if (action == statement.items.end()) {
        if (statement.vocabulary->hasActionList)
            Add(DiagnosticCode::MissingVerdict, FirstToken(statement), statement);
        return;
    }
    if (statement.actions.front().length == 0)
        Add(DiagnosticCode::MissingVerdict, action->span, statement);
    for (std::size_t i = 0; i < statement.actions.size(); ++i) {
        if (!statement.actionKnown[i])
            Add(DiagnosticCode::UnknownAction, statement.actions[i], statement, statement.keyword);
    }
}

const FoldedHash &Checker::HeaderHash(const RuleBlock &block)
{
    if (m_hashedHeader != block.header.offset) {
        m_hashedHeader = block.header.offset;
        m_headerHash = FoldedHash();
        for (const TextSpan &piece : block.headerPieces)
            m_headerHash.Add(Text(piece));
    }
    return m_headerHash;
}

// The verdict is the action list's first word: "deny,kill" is "deny", and
// every "file_pathto," target is the same verdict.
FoldedHash VerdictHash(QStringView text, const RuleStatement &statement)
{
    FoldedHash hash;
    QStringView verdict = text.sliced(statement.actions.front().offset, statement.actions.front().length);
    const qsizetype comma = verdict.indexOf(u',');
    hash.Add(comma < 0 ? verdict : verdict.first(comma));
    return hash;
}

// Keys hash the header and then the statement, so that equal statements
// under different headers never meet.
void Checker::CheckRepeats(const RuleStatement &statement, const RuleBlock &block)
{
    FoldedHash key = HeaderHash(block);
    key.Add(u"\n");
    FoldedHash conditions = key;
    const auto action = std::find_if(statement.items.begin(), statement.items.end(), [](const RuleItem &item) {
        return item.kind == RuleItem::Kind::ActionList;
    });
    const qsizetype actionStart = action == statement.items.end() ? -1 : action->span.offset;
    for (const TextSpan &piece : statement.pieces) {
        key.Add(Text(piece));
        if (piece.offset < actionStart)
            conditions.Add(Text({piece.offset, std::min(piece.End(), actionStart) - piece.offset}));
    }
    if (const qsizetype *first = m_statements.Find(key, statement.line)) {
        m_found.push_back({{DiagnosticCode::Duplicate, statement.span.offset, statement.span.length, 0, 0, *first},
                           statement.line, statement.endLine});
        return;
    }
    if (actionStart < 0 || statement.actions.empty())
        return;
    const FoldedHash verdict = VerdictHash(m_text, statement);
    const Earlier *earlier = m_conditions.Find(conditions, Earlier{statement.line, verdict});
    if (earlier && !(earlier->verdict == verdict))
        m_found.push_back({{DiagnosticCode::Conflict, statement.span.offset, statement.span.length, 0, 0,
                            earlier->line}, statement.line, statement.endLine});
}

void Checker::BlockEnd(const RuleBlock &block)
{
    if (block.open >= 0 && block.statementCount == 0)
        m_found.push_back({{DiagnosticCode::EmptyBlock, block.header.offset, 1, 0, 0, 0}, block.line, block.endLine});
}

// "// pennant-ignore: duplicate, conflict" alone on its line speaks for the
// next line, after code for its own.
void Checker::Comment(TextSpan span, qsizetype line, bool alone)
{
    static const QString marker = u"pennant-ignore:"_s;
    QStringView text = Text(span);
    if (!text.startsWith(u"//"))
        return;
    text = text.sliced(2).trimmed();
    if (!text.startsWith(marker))
        return;
    CodeSet codes;
    for (QStringView name : text.sliced(marker.size()).split(u',')) {
        if (const std::optional<DiagnosticCode> code = CodeFromName(name.trimmed()))
            codes.Add(*code);
    }
    m_ignoredOnLine[alone ? line + 1 : line].Add(codes);
}

std::vector<Diagnostic> Checker::Result(CodeSet ignored)
{
    const auto silenced = [&](const Found &found) {
        const DiagnosticCode code = found.diagnostic.code;
        return ignored.Has(code) || m_ignoredOnLine.value(found.anchorLine).Has(code)
            || m_ignoredOnLine.value(found.anchorEndLine).Has(code);
    };
    std::vector<Diagnostic> result;
    for (const Found &found : m_found) {
        if (!silenced(found))
            result.push_back(found.diagnostic);
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const Diagnostic &a, const Diagnostic &b) { return a.offset < b.offset; });
    return result;
}

} // namespace

std::vector<Diagnostic> CheckRules(QStringView text, CodeSet ignored)
{
    Checker checker(text);
    ReadRules(text, checker);
    return checker.Result(ignored);
}

std::vector<TextPosition> ResolvePositions(QStringView text, const std::vector<qsizetype> &offsets)
{
    std::vector<std::size_t> order(offsets.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return offsets[a] < offsets[b]; });
    std::vector<TextPosition> positions(offsets.size());
    TextPosition at;
    qsizetype i = 0;
    for (std::size_t index : order) {
        const qsizetype wanted = std::clamp<qsizetype>(offsets[index], 0, text.size());
        for (; i < wanted; ++i) {
            if (text[i] == u'\n') {
                ++at.line;
                at.column = 1;
            } else if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())) {
                ++at.column;
            }
        }
        positions[index] = at;
    }
    return positions;
}

} // namespace rules
