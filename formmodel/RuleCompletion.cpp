/*
 * Finds what may be typed at a position in rule text. CompleteAt asks RulePlaceAt where the
 * position stands. In a block header it offers scopes, unless the caret is inside the scope's
 * parentheses. In a statement it hands over to InStatement, elsewhere in a block it offers
 * keywords, and outside blocks it offers nothing. InStatement rescans the statement to learn
 * whether the caret is at the keyword, an item, a verdict, an extra action or a value, collects
 * what the statement already holds, and lets Offer build items from the keyword's FormVocabulary
 * entry.
 */
#include "formmodel/RuleCompletion.h"

#include "formmodel/FormVocabulary.h"
#include "formmodel/WordMeanings.h"
#include "rules/RulePlace.h"
#include "rules/RuleVocabulary.h"

using namespace Qt::StringLiterals;

namespace rules {
namespace {

using Kind = Completion::Kind;

// Where in a statement the position stands, read from its pieces (the
// statement without blanks and comments) up to the position.
struct StatementPlace
{
    enum Where { Keyword, Item, Verdict, Extra, Value } where = Keyword;
    qsizetype wordStart = 0;
    qsizetype actionList = -1; // after "action(", while in it
};

bool IsBlank(QChar c)
{
    return c.isSpace();
}

// Only characters inside pieces, from the keyword's end up to the position, are scanned, so blanks
// and comments between pieces count for nothing. A "(" at depth 0 ends a function name: "action"
// starts the verdict place and records where the list begins, and any other name starts a value. A
// top-level comma starts a new item, and "&&" inside the action list starts an extra. Example: at
// the end of "k path(a), action(deny && x" the place is Extra.
StatementPlace PlaceIn(QStringView text, const RuleStatement &statement, qsizetype position)
{
    // With no keyword, or before its end, the word replaced starts at the statement's start, so
    // the keyword itself is completed.
    if (statement.keyword.length == 0 || position < statement.keyword.End())
        return {StatementPlace::Keyword, statement.span.offset};
    StatementPlace place{StatementPlace::Item, statement.keyword.End()};
    int depth = 0;
    QString function;
    for (const TextSpan &piece : statement.pieces) {
        for (qsizetype at = qMax(piece.offset, statement.keyword.End()); at < piece.End() && at < position; ++at) {
            const QChar c = text[at];
            if (c == u'(' && depth++ == 0) {
                function = text.sliced(place.wordStart, at - place.wordStart).trimmed().toString();
                const bool action = function.compare(u"action"_s, Qt::CaseInsensitive) == 0;
                place = {action ? StatementPlace::Verdict : StatementPlace::Value, at + 1, action ? at + 1 : -1};
            } else if (c == u')' && depth > 0 && --depth == 0) {
                // Back at depth 0 the caret follows a finished call, where nothing is offered.
                // Because actionList is reset, a closed action list's extras are read from the
                // statement's actions instead.
                place = {StatementPlace::Value, at + 1};
            } else if (c == u',' && depth == 0) {
                place = {StatementPlace::Item, at + 1};
            } else if (c == u'&' && depth == 1 && at > 0 && text[at - 1] == u'&'
                       && place.where != StatementPlace::Value) {
                // The action list's start is kept so that ExtrasTyped can see the extras already
                // typed in the list.
                place = {StatementPlace::Extra, at + 1, place.actionList};
            }
        }
    }
    return place;
}

// The word from start to the position, without the blanks before it.
TextSpan Word(QStringView text, qsizetype start, qsizetype position)
{
    // Leading blanks are skipped so the replaced span starts at the first typed character; an
    // all-blank stretch gives an empty span at the position.
    while (start < position && IsBlank(text[start]))
        ++start;
    return {start, position - start};
}

QString Placeholder(const QString &what)
{
    return u"${1:"_s + what + u'}';
}

// What the statement already holds, so that nothing is offered twice.
struct Present
{
    QStringList conditions;
    QStringList extras;
    bool actionList = false;
};

QString WithoutBlanks(QStringView text)
{
    QString kept;
    for (QChar c : text) {
        if (!IsBlank(c))
            kept += c;
    }
    return kept;
}

// The extra actions typed so far in an action list still open.
QStringList ExtrasTyped(QStringView text, qsizetype from, qsizetype to)
{
    QStringList names;
    // Blanks go first. Then "deny && x, 3" splits into "deny" and "x,3": token 0 is the verdict,
    // and each later token gives its name up to the first comma, lower-cased.
    const QStringList tokens = WithoutBlanks(text.sliced(from, to - from)).split(u"&&"_s);
    for (qsizetype i = 1; i < tokens.size(); ++i)
        names.append(tokens[i].section(u',', 0, 0).toLower());
    return names;
}

// Conditions and parameters are named lower-cased with "(", the shape ItemName gives a vocabulary
// prefix, so the two compare. Extras come from the open list's typed text and from every action
// after the first (the verdict), whose "&&" mid(2) drops.
Present PresentIn(QStringView text, const RuleStatement &statement, const StatementPlace &place, qsizetype position)
{
    Present present;
    if (place.actionList >= 0)
        present.extras = ExtrasTyped(text, place.actionList, position);
    for (const RuleItem &item : statement.items) {
        if (item.kind == RuleItem::Kind::ActionList)
            present.actionList = true;
        else if (item.kind == RuleItem::Kind::Condition || item.kind == RuleItem::Kind::Parameter)
            present.conditions.append(WithoutBlanks(text.sliced(item.name.offset, item.name.length)).toLower() + u'(');
    }
    for (std::size_t i = 1; i < statement.actions.size(); ++i) {
        const QString token = WithoutBlanks(text.sliced(statement.actions[i].offset, statement.actions[i].length));
        present.extras.append(token.mid(2).section(u',', 0, 0).toLower());
    }
    return present;
}

// A function's name up to its "(" or fixed argument, as the statement's
// items name it.
QString ItemName(const QString &prefix)
{
    // "calc(md5," becomes "calc(", so a prefix with a fixed argument counts as present once any
    // call of that function stands in the statement.
    return prefix.section(u'(', 0, 0).toLower() + u'(';
}

class Offer final
{
public:
    Offer(QStringView keyword, TextSpan replaces) : m_keyword(keyword.toString()), m_replaces(replaces) {}

    void Add(Kind kind, const QString &label, const QString &snippet, const QString &detail)
    {
        items.push_back({kind, label, snippet, detail, m_replaces});
    }

    // Each keyword is offered once, in declaration order, even when several forms write it.
    void Keywords()
    {
        for (const FormDeclaration &form : FormDeclarations()) {
            for (const QString &keyword : form.Keywords()) {
                if (std::none_of(items.begin(), items.end(), [&](const Completion &c) { return c.label == keyword; }))
                    Add(Kind::Keyword, keyword, keyword, KeywordMeaning(keyword).meaning);
            }
        }
    }

    void Items(const KeywordVocabulary &words, const Present &present)
    {
        // Conditions are offered only while the statement has no action list, or when the keyword
        // takes none. Parameters are offered the other way round: once the list is there, or when
        // the keyword has none.
        const bool conditionsAllowed = !present.actionList || !words.hasActionList;
        for (const QString &prefix : conditionsAllowed ? words.conditions : QStringList()) {
            if (!present.conditions.contains(ItemName(prefix)))
                AddFunction(Kind::Condition, prefix, u","_s);
        }
        if (words.hasActionList && !present.actionList)
            Add(Kind::ActionList, u"action("_s, u"action(${1})"_s, WithoutColon(VerdictLabel()));
        for (const QString &prefix : present.actionList || !words.hasActionList ? words.parameters : QStringList()) {
            if (!present.conditions.contains(ItemName(prefix)))
                AddFunction(Kind::Parameter, prefix, QString());
        }
    }

    void Verdicts(const KeywordVocabulary &words)
    {
        for (const QString &verdict : words.verdicts) {
            const QString detail = VerdictMeaning(m_keyword, verdict).meaning;
            // A verdict ending in a comma takes an argument, so its snippet adds a placeholder
            // showing the verdict's meaning.
            Add(Kind::Verdict, verdict, verdict.endsWith(u',') ? verdict + Placeholder(detail) : verdict, detail);
        }
    }

    void Extras(const KeywordVocabulary &words, const Present &present)
    {
        // Shutdown and restart exclude each other: once either is present, neither is offered.
        // Other extras are offered when the vocabulary holds them and the statement does not.
        const bool restartOrShutdown = present.extras.contains(ExtraActionName(ExtraAction::Shutdown))
                                       || present.extras.contains(ExtraActionName(ExtraAction::Restart));
        for (int i = 0; i < int(ExtraAction::Count); ++i) {
            const ExtraAction action = ExtraAction(i);
            const QString name = ExtraActionName(action);
            const bool exclusive = action == ExtraAction::Shutdown || action == ExtraAction::Restart;
            if (!words.extras.contains(name) || present.extras.contains(name) || (exclusive && restartOrShutdown))
                continue;
            const QString detail = ExtraMeaning(m_keyword, name).meaning;
            // The token's leading "&&" is already typed before the replaced word, so mid(2) drops
            // it.
            const QString token = ExtraActionToken(action).mid(2);
            Add(Kind::ExtraAction, name, token.endsWith(u',') ? token + Placeholder(detail) : token, detail);
        }
    }

    void Scopes()
    {
        Add(Kind::Scope, AnyProcessScope, AnyProcessScope, u"任意进程"_s);
        Add(Kind::Scope, GlobalScope, GlobalScope, u"全局"_s);
        // The placeholder of functions[i] shows entries[i], the selector entry at the same index.
        const QStringList functions = SelectorFunctions(SelectorKind::Process);
        const QStringList entries = SelectorEntries(SelectorKind::Process);
        for (qsizetype i = 0; i < functions.size(); ++i)
            Add(Kind::Scope, functions[i], functions[i] + Placeholder(entries[i]) + u')', ParentLabel() + entries[i]);
    }

    std::vector<Completion> items;

private:
    void AddFunction(Kind kind, const QString &prefix, const QString &after)
    {
        const QString detail = FunctionMeaning(m_keyword, prefix).meaning;
        // The placeholder is the detail after its last full-width colon, so "目标进程：进程名" gives
        // "${1:进程名}". The snippet closes the call and appends after, a comma for conditions.
        Add(kind, prefix, prefix + Placeholder(WithoutColon(detail.section(u'：', -1))) + u')' + after, detail);
    }

    QString m_keyword;
    TextSpan m_replaces;
};

std::vector<Completion> InStatement(QStringView text, const RuleStatement &statement, qsizetype position)
{
    const StatementPlace place = PlaceIn(text, statement, position);
    // The keyword is looked up without blanks. An unknown keyword has no entry, and then only the
    // keyword place offers anything.
    const QString keyword = WithoutBlanks(text.sliced(statement.keyword.offset, statement.keyword.length));
    Offer offer(keyword, Word(text, place.wordStart, position));
    const KeywordVocabulary *words = FormVocabulary().Find(keyword);
    const Present present = PresentIn(text, statement, place, position);
    switch (place.where) {
    case StatementPlace::Keyword: offer.Keywords(); break;
    case StatementPlace::Item:
        if (words)
            offer.Items(*words, present);
        break;
    case StatementPlace::Verdict:
        if (words)
            offer.Verdicts(*words);
        break;
    case StatementPlace::Extra:
        if (words)
            offer.Extras(*words, present);
        break;
    case StatementPlace::Value: break;
    }
    return std::move(offer.items);
}

// Inside a scope's parentheses the value is being typed.
bool InScopeValue(QStringView text, TextSpan header, qsizetype position)
{
    int depth = 0;
    for (qsizetype at = header.offset; at < position; ++at)
        depth += text[at] == u'(' ? 1 : (text[at] == u')' && depth > 0 ? -1 : 0);
    return depth > 0;
}

} // namespace

std::vector<Completion> CompleteAt(QStringView text, qsizetype position)
{
    const RulePlace place = RulePlaceAt(text, FormVocabulary(), position);
    if (place.header) {
        if (InScopeValue(text, place.header->header, position))
            return {};
        // The replaced word starts after the header's first character, so that character stays.
        Offer offer(QString(), Word(text, place.header->header.offset + 1, position));
        offer.Scopes();
        return std::move(offer.items);
    }
    if (place.statement)
        return InStatement(text, *place.statement, position);
    // Outside every block nothing is offered. Between statements in a block, keywords start a new
    // statement at an empty span at the position.
    if (!place.inBlock)
        return {};
    Offer offer(QString(), {position, 0});
    offer.Keywords();
    return std::move(offer.items);
}

// Copies the text up to each "${", then the placeholder's text after its colon ("${1:x}" gives
// "x", "${1}" gives nothing), and goes on after the "}". A "${" with no "}" is copied as it
// stands. For "path(${1:x}),", the result is "path(x)," and first is offset 5, length 1.
PlainSnippet WithoutPlaceholders(QStringView snippet)
{
    PlainSnippet plain;
    bool found = false;
    qsizetype at = 0;
    while (at < snippet.size()) {
        const qsizetype open = snippet.indexOf(u"${"_s, at);
        const qsizetype close = open < 0 ? -1 : snippet.indexOf(u'}', open);
        if (close < 0) {
            plain.text += snippet.sliced(at);
            break;
        }
        plain.text += snippet.sliced(at, open - at);
        const QStringView inside = snippet.sliced(open + 2, close - open - 2);
        const qsizetype colon = inside.indexOf(u':');
        const QStringView shown = colon < 0 ? QStringView() : inside.sliced(colon + 1);
        if (!found)
            plain.first = {plain.text.size(), shown.size()};
        found = true;
        plain.text += shown;
        at = close + 1;
    }
    if (!found)
        plain.first = {plain.text.size(), 0};
    return plain;
}

} // namespace rules
