#include "rules/RuleChecker.h"

#include "rules/AnsiCodec.h"
#include "rules/FoldedHash.h"
#include "rules/RuleReader.h"
#include "rules/RuleText.h"
#include "rules/RuleVocabulary.h"
#include "rules/ValueChecks.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <numeric>
#include <span>

using namespace Qt::StringLiterals;

namespace rules {
namespace {

void Prefetch(const void *address)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    Q_UNUSED(address);
#endif
}

// Finds the first of equal keys. The keys and their values stand in the
// order they came; an open-addressing table of small slots (linear probing)
// points into them, so that a lookup touches one slot and, only when part of
// the hash matches, one entry, and growing the table moves slots alone.
template<typename Value>
class FirstSeen final
{
public:
    // The value stored with an equal key, or null after storing value. The
    // pointer holds until the next call.
    const Value *Find(const FoldedHash &key, const Value &value)
    {
        if (2 * (m_entries.size() + 1) > m_slots.size())
            Grow();
        const quint64 mixed = Mixed(key);
        const quint32 tag = quint32(mixed >> 32);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = std::size_t(mixed) & mask;; i = (i + 1) & mask) {
            Slot &slot = m_slots[i];
            if (slot.entry == kEmpty) {
                slot = {tag, quint32(m_entries.size())};
                m_entries.push_back({key, value});
                return nullptr;
            }
            if (slot.tag == tag && m_entries[slot.entry].key == key)
                return &m_entries[slot.entry].value;
        }
    }

    // Asks for the memory that a Find of key will look at first: its slot,
    // then, once the slot is at hand, the entry it points to. Only a hint;
    // nothing changes.
    void PrefetchSlot(const FoldedHash &key) const
    {
        if (!m_slots.empty())
            Prefetch(&m_slots[std::size_t(Mixed(key)) & (m_slots.size() - 1)]);
    }
    void PrefetchEntry(const FoldedHash &key) const
    {
        if (m_slots.empty())
            return;
        const quint64 mixed = Mixed(key);
        const Slot &slot = m_slots[std::size_t(mixed) & (m_slots.size() - 1)];
        if (slot.entry != kEmpty && slot.tag == quint32(mixed >> 32))
            Prefetch(&m_entries[slot.entry]);
    }

private:
    static constexpr quint32 kEmpty = 0xFFFFFFFF;

    // 32 bits number the entries: a statement takes at least one
    // character, and no text comes near four thousand million of them.
    struct Slot
    {
        quint32 tag = 0; // the hash's high half
        quint32 entry = kEmpty;
    };

    struct Entry
    {
        FoldedHash key;
        Value value;
    };

    // Entries in chunks that never move: a million statements neither copy
    // their entries over and over as they grow nor fault in fresh pages for
    // each copy.
    class Entries final
    {
    public:
        std::size_t size() const { return m_size; }
        Entry &operator[](std::size_t i) { return m_chunks[i / kChunk][i % kChunk]; }
        const Entry &operator[](std::size_t i) const { return m_chunks[i / kChunk][i % kChunk]; }
        void push_back(const Entry &entry)
        {
            if (m_size % kChunk == 0)
                m_chunks.emplace_back().reserve(kChunk);
            m_chunks.back().push_back(entry);
            ++m_size;
        }

    private:
        static constexpr std::size_t kChunk = 4096;
        std::vector<std::vector<Entry>> m_chunks;
        std::size_t m_size = 0;
    };

    static quint64 Mixed(const FoldedHash &key)
    {
        quint64 mixed = key.a ^ (key.b >> 31);
        mixed = (mixed ^ (mixed >> 33)) * 0xff51afd7ed558ccdull;
        return mixed ^ (mixed >> 29);
    }

    void Grow()
    {
        std::vector<Slot> larger(std::max<std::size_t>(1024, 2 * m_slots.size()));
        const std::size_t mask = larger.size() - 1;
        for (std::size_t entry = 0; entry < m_entries.size(); ++entry) {
            const quint64 mixed = Mixed(m_entries[entry].key);
            std::size_t i = std::size_t(mixed) & mask;
            while (larger[i].entry != kEmpty)
                i = (i + 1) & mask;
            larger[i] = {quint32(mixed >> 32), quint32(entry)};
        }
        m_slots = std::move(larger);
    }

    std::vector<Slot> m_slots;
    Entries m_entries;
};

// What the first of several statements left for the later ones.
struct Earlier
{
    qsizetype line = 0;
    FoldedHash verdict;
};

// A statement whose repeats are still to be looked up: the lookups of
// several statements are made together, so that they wait on memory at
// once instead of one after the other.
struct Pending
{
    FoldedHash key;        // header and statement
    FoldedHash conditions; // header and what stands before the action list
    FoldedHash verdict;
    bool hasVerdict = false;
    TextSpan span;
    qsizetype line = 0;
    qsizetype endLine = 0;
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
    void CheckReach(const RuleStatement &statement, const RuleBlock &block);
    bool SelectsEveryProcess(const RuleBlock &block) const;
    bool StopsOrKills(const RuleStatement &statement) const;
    void CheckRepeats(const RuleStatement &statement, const RuleBlock &block);
    void LookUpRepeats();
    void LookUp(const Pending &pending);
    const FoldedHash &HeaderHash(const RuleBlock &block);

    QStringView m_text;
    std::vector<Found> m_found;
    QHash<qsizetype, CodeSet> m_ignoredOnLine;
    FirstSeen<qsizetype> m_statements; // the line of the first
    FirstSeen<Earlier> m_conditions;
    qsizetype m_hashedHeader = -1;
    FoldedHash m_headerHash;
    std::array<Pending, 16> m_pending;
    std::size_t m_pendingCount = 0;
};

void Checker::Add(DiagnosticCode code, TextSpan span, const RuleStatement &statement, TextSpan context)
{
    m_found.push_back({{code, span.offset, span.length, context.offset, context.length, 0}, statement.line,
                       statement.endLine});
}

void Checker::Statement(const RuleStatement &statement, const RuleBlock &block)
{
    if (statement.balanced) {
        CheckVocabulary(statement);
        CheckReach(statement, block);
    }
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

// A statement that stops or kills with no condition, under a header that
// selects every process, acts on everything its keyword watches: written
// by a form left empty, or a selector typed over so that the header lost
// its value.
void Checker::CheckReach(const RuleStatement &statement, const RuleBlock &block)
{
    if (!statement.vocabulary || !StopsOrKills(statement) || !SelectsEveryProcess(block))
        return;
    const bool conditioned = std::any_of(statement.items.begin(), statement.items.end(), [](const RuleItem &item) {
        return item.kind == RuleItem::Kind::Condition || item.kind == RuleItem::Kind::CustomCondition
            || item.kind == RuleItem::Kind::Malformed;
    });
    if (!conditioned)
        Add(DiagnosticCode::CatchAll, statement.span, statement, statement.keyword);
}

// "#path(*)" or a bare "#".
bool Checker::SelectsEveryProcess(const RuleBlock &block) const
{
    const QString scope = JoinPieces(m_text, block.headerPieces);
    return scope.isEmpty() || SameWord(scope, AnyProcessScope);
}

// The verdict blocks ("deny", "deny,kill") or ends a process or thread.
bool Checker::StopsOrKills(const RuleStatement &statement) const
{
    if (statement.actions.empty())
        return false;
    QStringView verdict = Text(statement.actions.front());
    const qsizetype comma = verdict.indexOf(u',');
    if (comma >= 0)
        verdict = verdict.first(comma);
    static const QString stopping[] = {verdict::Deny, verdict::KillProcess, verdict::KillThread,
                                       verdict::RemoveAndKillThread};
    return std::any_of(std::begin(stopping), std::end(stopping),
                       [&](const QString &word) { return IsNamed(verdict, word); });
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
    Pending &pending = m_pending[m_pendingCount++];
    const auto action = std::find_if(statement.items.begin(), statement.items.end(), [](const RuleItem &item) {
        return item.kind == RuleItem::Kind::ActionList;
    });
    const qsizetype actionStart = action == statement.items.end() ? -1 : action->span.offset;
    // Both keys hash the same characters up to the action list: the
    // statement's key goes on from where its conditions' key stops.
    FoldedHash hash = HeaderHash(block);
    hash.Add(u"\n");
    pending.conditions = hash;
    bool conditionsDone = actionStart < 0;
    for (const TextSpan &piece : statement.pieces) {
        if (conditionsDone || piece.End() < actionStart) {
            hash.Add(Text(piece));
            continue;
        }
        const qsizetype before = std::max<qsizetype>(0, actionStart - piece.offset);
        hash.Add(Text({piece.offset, before}));
        pending.conditions = hash;
        conditionsDone = true;
        hash.Add(Text({piece.offset + before, piece.length - before}));
    }
    pending.key = hash;
    pending.hasVerdict = actionStart >= 0 && !statement.actions.empty();
    if (pending.hasVerdict)
        pending.verdict = VerdictHash(m_text, statement);
    pending.span = statement.span;
    pending.line = statement.line;
    pending.endLine = statement.endLine;
    m_statements.PrefetchSlot(pending.key);
    m_conditions.PrefetchSlot(pending.conditions);
    if (m_pendingCount == m_pending.size())
        LookUpRepeats();
}

void Checker::LookUpRepeats()
{
    const auto pending = std::span(m_pending).first(m_pendingCount);
    for (const Pending &statement : pending) {
        m_statements.PrefetchEntry(statement.key);
        m_conditions.PrefetchEntry(statement.conditions);
    }
    for (const Pending &statement : pending)
        LookUp(statement);
    m_pendingCount = 0;
}

void Checker::LookUp(const Pending &pending)
{
    if (const qsizetype *first = m_statements.Find(pending.key, pending.line)) {
        m_found.push_back({{DiagnosticCode::Duplicate, pending.span.offset, pending.span.length, 0, 0, *first},
                           pending.line, pending.endLine});
        return;
    }
    if (!pending.hasVerdict)
        return;
    const Earlier *earlier = m_conditions.Find(pending.conditions, Earlier{pending.line, pending.verdict});
    if (earlier && !(earlier->verdict == pending.verdict))
        m_found.push_back({{DiagnosticCode::Conflict, pending.span.offset, pending.span.length, 0, 0,
                            earlier->line}, pending.line, pending.endLine});
}

void Checker::BlockEnd(const RuleBlock &block)
{
    if (block.open >= 0 && block.statementCount == 0)
        m_found.push_back({{DiagnosticCode::EmptyBlock, block.header.offset, qMax<qsizetype>(1, block.header.length), 0, 0, 0}, block.line, block.endLine});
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
    LookUpRepeats();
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

std::vector<Diagnostic> CheckRules(QStringView text, const Vocabulary &vocabulary, CodeSet ignored)
{
    Checker checker(text);
    ReadRules(text, vocabulary, checker);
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
