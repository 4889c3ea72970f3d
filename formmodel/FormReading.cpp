#include "formmodel/FormReading.h"

#include "formmodel/FormTexts.h"
#include "formmodel/FormVocabulary.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace rules {
namespace {

using Kind = ConditionDeclaration::Kind;
using Refusal = FormRefusal::Kind;

// Stands for a value while the forward code writes a piece of text, so the
// text around it becomes the pattern around a value. Sanitising leaves it
// alone, and no rule text holds it.
constexpr QChar kValueMark = QChar(0xE000);

// A value typed after its selector was typed over writes nothing at all:
// the scope header "#" alone comes back as a typed-over parent selector
// with this value, which writes "#" again.
const QString kTypedOverValue = u"*"_s;

// What a named group of a pattern stands for.
struct Capture
{
    enum What {
        Value,    // the text of edit id
        Entry,    // selector id at entry index, its value into edit valueId
        AnyScope, // "path(*)": selector id at its first entry, no value
        TypedOver,// selector id typed over
        Ticked,   // the options of the Ticked condition that holds option id
        Radio,    // radio button id
        Stronger, // radio button id with check box valueId
        Check,    // check box id
    };
    What what = Value;
    int id = 0;
    int index = 0;
    int valueId = 0;
};

// The text around kValueMark in written, split in two.
std::pair<QString, QString> AroundMark(const QString &written)
{
    const qsizetype at = written.indexOf(kValueMark);
    return {written.first(at), written.sliced(at + 1)};
}

QString Escaped(const QString &text)
{
    return QRegularExpression::escape(text);
}

// A pattern of one declaration, its named groups recorded as captures.
class PatternBuilder final
{
public:
    QString Group(Capture capture, const QString &inner)
    {
        m_captures.push_back(capture);
        return u"(?<g%1>"_s.arg(m_captures.size() - 1) + inner + u')';
    }
    // The written text with the value's place taken by a group.
    QString Around(const QString &written, Capture capture, const QString &value = u".+?"_s)
    {
        const auto [before, after] = AroundMark(written);
        return Escaped(before) + Group(capture, value) + Escaped(after);
    }
    std::vector<Capture> Take() { return std::move(m_captures); }

private:
    std::vector<Capture> m_captures;
};

int EntryCount(SelectorKind kind)
{
    return int(SelectorEntries(kind).size());
}

// One alternative per selector entry, each written as the forward code
// writes it; sanitised values hold no ",", "(" or ")".
QStringList EntryAlternatives(PatternBuilder &builder, const SelectorField &field, bool header)
{
    QStringList alternatives;
    for (int i = 0; i < EntryCount(field.kind); ++i) {
        const QString written = header ? HeaderCondition(field.kind, i, kValueMark)
                                       : StatementCondition(field.kind, i, kValueMark);
        alternatives.append(builder.Around(written, {Capture::Entry, field.selectorId, i, field.valueId},
                                           u"[^(),]+?"_s));
    }
    return alternatives;
}

QString Optional(const QString &pattern)
{
    return u"(?:"_s + pattern + u")?"_s;
}

QString HeaderPattern(PatternBuilder &builder, const FormDeclaration &form)
{
    switch (form.scope) {
    case ScopeKind::AnyProcess: return Escaped(ScopeHeader(AnyProcessScope));
    case ScopeKind::Global: return Escaped(ScopeHeader(GlobalScope));
    case ScopeKind::Parent: break;
    }
    const SelectorField &parent = form.parent.parent;
    // "#" alone (or with a level) is a typed-over selector rather than a
    // custom value that starts with the level's ">.".
    QStringList scopes = {builder.Group({Capture::AnyScope, parent.selectorId}, Escaped(AnyProcessScope)),
                          builder.Group({Capture::TypedOver, parent.selectorId}, QString())};
    scopes += EntryAlternatives(builder, parent, true);
    const QString level = builder.Around(LevelSuffix(kValueMark), {Capture::Value, form.parent.levelId});
    return Escaped(ScopeHeader(QString())) + u"(?:"_s + scopes.join(u'|') + u')' + Optional(level);
}

QString ConditionPattern(PatternBuilder &builder, const ConditionDeclaration &condition,
                         const ModeDeclaration *mode)
{
    switch (condition.kind) {
    case Kind::Selector:
        return u"(?:"_s + EntryAlternatives(builder, condition.selector, false).join(u'|') + u")?"_s;
    case Kind::Value:
        return Optional(builder.Around(Condition(condition.function, kValueMark),
                                       {Capture::Value, condition.value.id}));
    case Kind::Ticked:
        return Optional(builder.Around(Condition(condition.function, kValueMark),
                                       {Capture::Ticked, condition.options.first().id}));
    case Kind::Protocol:
        return builder.Around(Condition(condition.function, kValueMark), {Capture::Value, condition.value.id});
    case Kind::Mode:
        if (!mode)
            return QString();
        return Optional(builder.Around(Condition(mode->function, kValueMark),
                                       {Capture::Value, condition.value.id}));
    }
    return QString();
}

QString VerdictPattern(PatternBuilder &builder, const ActionDeclaration &action)
{
    if (action.verdicts.isEmpty())
        return Escaped(action.fixedVerdict);
    QStringList alternatives;
    for (const VerdictControl &control : action.verdicts) {
        if (control.strongerId) {
            alternatives.append(builder.Group({Capture::Stronger, control.radioId, 0, control.strongerId},
                                              Escaped(control.stronger)));
        }
        QString verdict = Escaped(control.verdict);
        if (control.targetId)
            verdict += builder.Group({Capture::Value, control.targetId}, u".*?"_s);
        alternatives.append(builder.Group({Capture::Radio, control.radioId}, verdict));
    }
    return u"(?:"_s + alternatives.join(u'|') + u')';
}

ExtraActions OnlyExtra(ExtraAction action, const QString &value)
{
    ExtraActions extras;
    extras.Check(action);
    extras.shutdownSeconds = extras.restartSeconds = extras.runPath = value;
    return extras;
}

// An extra action as written without its value and with one; a value that
// may be left out comes after the bare token.
QString ExtraPattern(PatternBuilder &builder, const ExtraControl &control)
{
    const QString bare = ExtraActionText(OnlyExtra(control.action, QString()));
    const QString valued = ExtraActionText(OnlyExtra(control.action, kValueMark));
    QString inner;
    if (!valued.contains(kValueMark)) {
        inner = Escaped(bare);
    } else if (bare.isEmpty()) {
        inner = builder.Around(valued, {Capture::Value, control.valueId});
    } else {
        inner = Escaped(bare) + Optional(builder.Around(valued.sliced(bare.size()),
                                                          {Capture::Value, control.valueId}));
    }
    return Optional(builder.Group({Capture::Check, control.checkId}, inner));
}

QString ActionPattern(PatternBuilder &builder, const ActionDeclaration &action)
{
    if (!action.written)
        return QString();
    QList<ExtraControl> extras = action.AllExtras();
    // The extra actions stand in their one written order, whatever the form's.
    std::stable_sort(extras.begin(), extras.end(),
                     [](const ExtraControl &a, const ExtraControl &b) { return a.action < b.action; });
    QString inner = VerdictPattern(builder, action);
    for (const ExtraControl &control : extras)
        inner += ExtraPattern(builder, control);
    const auto [before, after] = AroundMark(ActionList(kValueMark));
    return Escaped(before) + inner + Escaped(after);
}

// The items after the action list are joined by ","; the start-process
// statement, which has no action list, starts with its first parameter.
QString ParametersPattern(PatternBuilder &builder, const FormDeclaration &form)
{
    QString pattern;
    for (const ParameterDeclaration &parameter : form.parameters) {
        pattern += Optional(u",?"_s + builder.Around(Parameter(parameter.name, kValueMark),
                                                    {Capture::Value, parameter.value.id}));
    }
    return pattern;
}

QString StatementPattern(PatternBuilder &builder, const FormDeclaration &form, const QString &keyword,
                         const ModeDeclaration *mode)
{
    QString pattern = Escaped(keyword);
    for (const ConditionDeclaration &condition : form.conditions)
        pattern += ConditionPattern(builder, condition, mode);
    pattern += ActionPattern(builder, form.action);
    pattern += ParametersPattern(builder, form);
    return pattern + Escaped(Statement(QString(), {}, {}));
}

struct CompiledPattern
{
    QRegularExpression expression;
    std::vector<Capture> captures;
};

CompiledPattern Compile(PatternBuilder &builder, const QString &pattern)
{
    return {QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                               QRegularExpression::DotMatchesEverythingOption),
            builder.Take()};
}

// Built once for each form and keyword, on first use.
const CompiledPattern &HeaderPatternOf(const FormDeclaration &form)
{
    static std::map<const FormDeclaration *, CompiledPattern> patterns;
    auto found = patterns.find(&form);
    if (found == patterns.end()) {
        PatternBuilder builder;
        const QString pattern = HeaderPattern(builder, form);
        found = patterns.emplace(&form, Compile(builder, pattern)).first;
    }
    return found->second;
}

const CompiledPattern &StatementPatternOf(const FormDeclaration &form, const QString &keyword,
                                          const ModeDeclaration *mode)
{
    static std::map<std::pair<const FormDeclaration *, QString>, CompiledPattern> patterns;
    const auto key = std::make_pair(&form, keyword);
    auto found = patterns.find(key);
    if (found == patterns.end()) {
        PatternBuilder builder;
        const QString pattern = StatementPattern(builder, form, keyword, mode);
        found = patterns.emplace(key, Compile(builder, pattern)).first;
    }
    return found->second;
}

QList<int> ButtonIds(const FormDeclaration &form)
{
    QList<int> ids;
    for (const Option &option : form.keyword.options)
        ids.append(option.id);
    for (const ConditionDeclaration &condition : form.conditions) {
        for (const Option &option : condition.options)
            ids.append(option.id);
    }
    for (const VerdictControl &verdict : form.action.verdicts)
        ids += {verdict.radioId, verdict.strongerId};
    for (const ExtraControl &extra : form.action.AllExtras())
        ids.append(extra.checkId);
    ids.removeAll(0);
    return ids;
}

// The edits whose values the text speaks of, each at the value that writes
// nothing: a starting value that stands for "any" stays, one that would be
// written (an interval, a count) goes.
void ClearValues(const FormDeclaration &form, ControlValues &values)
{
    for (const ConditionDeclaration &condition : form.conditions) {
        if (condition.kind == Kind::Value || condition.kind == Kind::Mode)
            values.texts[condition.value.id] = condition.value.unset;
    }
    for (const ParameterDeclaration &parameter : form.parameters)
        values.texts[parameter.value.id] = parameter.value.unset;
    for (int id : ButtonIds(form))
        values.checked[id] = false;
}

const ConditionDeclaration *TickedConditionOf(const FormDeclaration &form, int optionId)
{
    const ConditionDeclaration *condition = form.ConditionOf(optionId);
    return condition && condition->kind == Kind::Ticked ? condition : nullptr;
}

// The ticked options written as "a||b"; false when one is not an option.
bool TickOptions(const QList<Option> &options, const QString &written, ControlValues &values)
{
    const QString separator = AnyOf({QString(), QString()});
    for (const QString &text : written.split(separator)) {
        const auto option = std::find_if(options.begin(), options.end(),
                                         [&](const Option &o) { return o.text == text; });
        if (option == options.end())
            return false;
        values.checked[option->id] = true;
    }
    return true;
}

bool Apply(const FormDeclaration &form, const Capture &capture, const QString &text, ControlValues &values)
{
    switch (capture.what) {
    case Capture::Value: values.texts[capture.id] = text; break;
    case Capture::Entry:
        values.selections[capture.id] = capture.index;
        values.texts[capture.valueId] = text;
        break;
    case Capture::AnyScope: break;
    case Capture::TypedOver:
        values.selections[capture.id] = -1;
        values.texts[form.parent.parent.valueId] = kTypedOverValue;
        break;
    case Capture::Ticked:
        return TickOptions(TickedConditionOf(form, capture.id)->options, text, values);
    case Capture::Stronger: values.checked[capture.valueId] = true; [[fallthrough]];
    case Capture::Radio:
    case Capture::Check: values.checked[capture.id] = true; break;
    }
    return true;
}

bool ApplyMatch(const FormDeclaration &form, const CompiledPattern &pattern, const QString &text,
                ControlValues &values)
{
    const QRegularExpressionMatch match = pattern.expression.match(text);
    if (!match.hasMatch())
        return false;
    for (std::size_t i = 0; i < pattern.captures.size(); ++i) {
        const QString name = u"g%1"_s.arg(i);
        if (match.capturedStart(name) >= 0 && !Apply(form, pattern.captures[i], match.captured(name), values))
            return false;
    }
    return true;
}

// A statement or header as it stands, and as the organiser sees it without
// blanks and comments; a reading may match any.
QStringList Variants(const QStringList &texts)
{
    QStringList variants;
    for (const QString &text : texts) {
        if (!variants.contains(text))
            variants.append(text);
    }
    return variants;
}

QString WithoutBlanks(QStringView text)
{
    QString kept;
    for (QChar c : text) {
        if (!c.isSpace())
            kept += c;
    }
    return kept;
}

// A statement of the text, kept past the reader's call.
struct ReadStatement
{
    TextSpan span;
    QString keyword;    // without blanks
    QString joined;     // without blanks and comments
    QString rawRest;    // after the keyword, as it stands
    QString joinedRest; // after the keyword, without blanks and comments
    std::vector<RuleItem> items;
    std::vector<TextSpan> actions;
    std::vector<bool> actionKnown;
    bool known = false;
};

struct ReadBlock
{
    TextSpan header;
    QString headerLine; // from "#" to the end of its line
    QString joinedHeader;
    TextSpan whole;
    std::vector<ReadStatement> statements;
};

// Keeps the block that holds position, with its statements.
class BlockAt final : public RuleSink
{
public:
    BlockAt(QStringView text, qsizetype position)
        : m_text(text)
        , m_position(position)
    {
    }

    void Statement(const RuleStatement &statement, const RuleBlock &) override
    {
        if (m_found)
            return;
        ReadStatement read;
        read.span = statement.span;
        read.keyword = WithoutBlanks(m_text.sliced(statement.keyword.offset, statement.keyword.length));
        read.joined = JoinPieces(m_text, statement.pieces);
        read.rawRest = m_text.sliced(statement.keyword.End(), statement.span.End() - statement.keyword.End()).toString();
        read.joinedRest = read.joined.sliced(qMin(read.keyword.size(), read.joined.size()));
        read.items = statement.items;
        read.actions = statement.actions;
        read.actionKnown = statement.actionKnown;
        read.known = statement.vocabulary != nullptr;
        m_current.statements.push_back(std::move(read));
    }

    void BlockEnd(const RuleBlock &block) override
    {
        if (m_found)
            return;
        const qsizetype end = block.close >= 0 ? block.close + 1 : LastStatementEnd(block);
        if (block.header.length > 0 && block.header.offset <= m_position && m_position <= end) {
            m_current.header = block.header;
            m_current.joinedHeader = u'#' + JoinPieces(m_text, block.headerPieces);
            m_current.headerLine = LineFrom(block.header.offset);
            m_current.whole = {block.header.offset, end - block.header.offset};
            m_block = std::move(m_current);
            m_found = true;
        }
        m_current = ReadBlock();
    }

    const ReadBlock *Found() const { return m_found ? &m_block : nullptr; }

private:
    QString LineFrom(qsizetype offset) const
    {
        qsizetype end = offset;
        while (end < m_text.size() && m_text[end] != u'\r' && m_text[end] != u'\n')
            ++end;
        return m_text.sliced(offset, end - offset).toString();
    }

    qsizetype LastStatementEnd(const RuleBlock &block) const
    {
        return m_current.statements.empty() ? block.header.End() : m_current.statements.back().span.End();
    }

    QStringView m_text;
    qsizetype m_position;
    ReadBlock m_current;
    ReadBlock m_block;
    bool m_found = false;
};

const ReadStatement *StatementAt(const ReadBlock &block, qsizetype position)
{
    for (const ReadStatement &statement : block.statements) {
        if (statement.span.offset <= position && position <= statement.span.End())
            return &statement;
    }
    return block.statements.empty() ? nullptr : &block.statements.front();
}

// The form that writes keyword (letters in any case), with the keyword as
// it writes it and the mode that writes it.
const FormDeclaration *FormWriting(const QString &keyword, QString &written, int &mode)
{
    for (const FormDeclaration &form : FormDeclarations()) {
        const QStringList keywords = form.Keywords();
        for (qsizetype i = 0; i < keywords.size(); ++i) {
            if (keywords[i].compare(keyword, Qt::CaseInsensitive) != 0)
                continue;
            written = keywords[i];
            mode = form.keyword.kind == KeywordDeclaration::Kind::Mode ? int(i) : -1;
            return &form;
        }
    }
    return nullptr;
}

bool HasSelectorCondition(const FormDeclaration &form)
{
    return std::any_of(form.conditions.begin(), form.conditions.end(),
                       [](const ConditionDeclaration &c) { return c.kind == Kind::Selector; });
}

QString SpanText(QStringView text, TextSpan span)
{
    return text.sliced(span.offset, span.length).toString();
}

// What the reader already tells about the words of the statement.
FormRefusal WordRefusal(QStringView text, const ReadStatement &statement, const FormDeclaration &form)
{
    for (const RuleItem &item : statement.items) {
        const QString name = WithoutBlanks(SpanText(text, item.name));
        if (item.kind == RuleItem::Kind::Condition && !item.known)
            return {Refusal::UnknownCondition, name + u'('};
        if (item.kind == RuleItem::Kind::CustomCondition && !HasSelectorCondition(form))
            return {Refusal::CustomCondition, SpanText(text, item.value).trimmed()};
    }
    for (std::size_t i = 0; i < statement.actions.size(); ++i) {
        if (i < statement.actionKnown.size() && !statement.actionKnown[i])
            return {Refusal::UnknownAction, WithoutBlanks(SpanText(text, statement.actions[i]))};
    }
    return {};
}

// The statements read together: the one at the caret and, for a form that
// writes one statement per ticked type, those of its block that differ from
// it in the keyword only, one for each of the form's keywords.
std::vector<const ReadStatement *> StatementsRead(const ReadBlock &block, const ReadStatement &first,
                                                  const FormDeclaration &form)
{
    if (form.keyword.kind != KeywordDeclaration::Kind::PerTicked)
        return {&first};
    std::vector<const ReadStatement *> read;
    QStringList keywords;
    for (const ReadStatement &statement : block.statements) {
        const QString keyword = statement.keyword.toLower();
        const bool same = &statement == &first
                          || (statement.joinedRest == first.joinedRest && form.Keywords().contains(keyword)
                              && !keywords.contains(keyword) && keyword != first.keyword.toLower());
        if (same) {
            read.push_back(&statement);
            keywords.append(keyword);
        }
    }
    return read;
}

// The verdict chosen that the form offers only while another keyword is
// the one written, or null.
const VerdictControl *VerdictNotOffered(const FormDeclaration &form, const ControlValues &values)
{
    for (const VerdictControl &verdict : form.action.verdicts) {
        if (verdict.onlyWith.isEmpty() || !values.IsChecked(verdict.radioId))
            continue;
        for (const Option &option : form.keyword.options) {
            if (values.IsChecked(option.id) != (option.text == verdict.onlyWith))
                return &verdict;
        }
    }
    return nullptr;
}

void TickKeywords(const FormDeclaration &form, const std::vector<const ReadStatement *> &read,
                  ControlValues &values)
{
    for (const Option &option : form.keyword.options) {
        const bool written = std::any_of(read.begin(), read.end(), [&](const ReadStatement *statement) {
            return statement->keyword.compare(option.text, Qt::CaseInsensitive) == 0;
        });
        values.checked[option.id] = written;
    }
}

// The first variant of the header the form writes back as it stands.
bool ReadHeader(const FormDeclaration &form, const QStringList &variants, ControlValues &values,
                QString &written)
{
    const CompiledPattern &pattern = HeaderPatternOf(form);
    for (const QString &variant : variants) {
        ControlValues tried = values;
        if (ApplyMatch(form, pattern, variant, tried)
            && WriteBlock(form, tried, -1).section(u"\r\n"_s, 0, 0) == variant) {
            values = tried;
            written = variant;
            return true;
        }
    }
    return false;
}

} // namespace

ControlValues StartingValues(const FormDeclaration &form)
{
    ControlValues values;
    for (const SelectorField &selector : form.Selectors()) {
        values.selections[selector.selectorId] = 0;
        values.texts[selector.valueId] = QString();
    }
    if (form.scope == ScopeKind::Parent)
        values.texts[form.parent.levelId] = QString();
    for (const ConditionDeclaration &condition : form.conditions) {
        if (condition.kind == Kind::Protocol)
            values.texts[condition.value.id] = Protocols.first();
        else if (condition.kind == Kind::Value || condition.kind == Kind::Mode)
            values.texts[condition.value.id] = QString();
    }
    for (const ParameterDeclaration &parameter : form.parameters)
        values.texts[parameter.value.id] = QString();
    for (const VerdictControl &verdict : form.action.verdicts) {
        if (verdict.targetId)
            values.texts[verdict.targetId] = QString();
    }
    for (const ExtraControl &extra : form.action.AllExtras()) {
        if (extra.valueId)
            values.texts[extra.valueId] = QString();
    }
    for (const InitialState::Text &text : form.initial.texts)
        values.texts[text.id] = text.text;
    for (int id : ButtonIds(form))
        values.checked[id] = form.initial.checked.contains(id);
    return values;
}

FormReading ReadIntoForm(QStringView text, qsizetype position)
{
    FormReading reading;
    BlockAt sink(text, position);
    ReadRules(text, FormVocabulary(), sink);
    const ReadBlock *block = sink.Found();
    const ReadStatement *statement = block ? StatementAt(*block, position) : nullptr;
    if (!statement) {
        reading.refusal = {Refusal::NoStatement, QString()};
        return reading;
    }
    QString keyword;
    const FormDeclaration *form = statement->known ? FormWriting(statement->keyword, keyword, reading.mode) : nullptr;
    if (!form) {
        reading.refusal = {Refusal::UnknownKeyword,
                           statement->keyword.isEmpty() ? statement->joined : statement->keyword};
        return reading;
    }
    reading.form = form;
    const ModeDeclaration *mode = reading.mode >= 0 ? &form->modes[reading.mode] : nullptr;
    ControlValues values = StartingValues(*form);
    ClearValues(*form, values);
    QString header;
    // A header's line keeps the blanks that end a custom scope value.
    const QStringList headers = {block->headerLine, SpanText(text, block->header), block->joinedHeader};
    if (!ReadHeader(*form, Variants(headers), values, header)) {
        reading.refusal = {Refusal::Header, SpanText(text, block->header)};
        return reading;
    }
    const std::vector<const ReadStatement *> read = StatementsRead(*block, *statement, *form);
    TickKeywords(*form, read, values);
    const CompiledPattern &pattern = StatementPatternOf(*form, keyword, mode);
    for (const QString &rest : Variants({statement->rawRest, statement->joinedRest})) {
        ControlValues tried = values;
        if (!ApplyMatch(*form, pattern, keyword + rest, tried))
            continue;
        QStringList statements = {keyword + rest};
        if (form->keyword.kind == KeywordDeclaration::Kind::PerTicked) {
            statements.clear();
            for (const Option &option : form->keyword.options) {
                if (tried.checked.value(option.id))
                    statements.append(option.text + rest);
            }
        }
        if (WriteBlock(*form, tried, reading.mode) != Block(header, statements))
            continue;
        if (const VerdictControl *verdict = VerdictNotOffered(*form, tried)) {
            reading.refusal = {Refusal::VerdictNotOffered, verdict->verdict, verdict->onlyWith};
            return reading;
        }
        reading.values = tried;
        reading.headerWritten = header;
        reading.header = block->header;
        reading.block = block->whole;
        for (const ReadStatement *one : read)
            reading.statements.push_back(one->span);
        std::sort(reading.statements.begin(), reading.statements.end(),
                  [](TextSpan a, TextSpan b) { return a.offset < b.offset; });
        reading.blockHoldsOthers = block->statements.size() > read.size();
        return reading;
    }
    // The reader's view of the words says best what the form cannot hold.
    reading.refusal = WordRefusal(text, *statement, *form);
    if (reading.refusal.kind == Refusal::None)
        reading.refusal = {Refusal::Statement, SpanText(text, statement->span)};
    return reading;
}

QString RefusalText(const FormReading &reading, const QString &caption)
{
    const QString &what = reading.refusal.what;
    switch (reading.refusal.kind) {
    case Refusal::None:
    case Refusal::NoStatement: return refusal::NoStatement;
    case Refusal::UnknownKeyword: return refusal::UnknownKeyword.arg(what);
    case Refusal::UnknownCondition: return refusal::UnknownCondition.arg(caption, what);
    case Refusal::CustomCondition: return refusal::CustomCondition.arg(caption, what);
    case Refusal::UnknownAction: return refusal::UnknownAction.arg(caption, what);
    case Refusal::Header: return refusal::Header.arg(caption, what);
    case Refusal::VerdictNotOffered: return refusal::VerdictNotOffered.arg(caption, reading.refusal.context, what);
    case Refusal::Statement: break;
    }
    return refusal::Statement.arg(caption, what);
}

} // namespace rules
