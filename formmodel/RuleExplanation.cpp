/*
 * Builds the explanation shown for a position in rule text. ExplainAt asks RulePlaceAt: a block
 * header gets a scope account, a statement goes to ExplainStatement, and any other place an empty
 * explanation. ExplainStatement reads the statement into its form with ReadIntoForm. When the form
 * opens it, FormAccount lists every control holding a value, and the caret's word is explained
 * first. When refused, the refusal heads a word-by-word account built from the vocabulary's
 * meanings and notes. The returned span marks the text the explanation covers.
 */
#include "formmodel/RuleExplanation.h"

#include "formmodel/FormReading.h"
#include "formmodel/FormVocabulary.h"
#include "formmodel/WordMeanings.h"
#include "formmodel/WordNotes.h"
#include "rules/RulePlace.h"

using namespace Qt::StringLiterals;

namespace rules {
namespace {

using Kind = ConditionDeclaration::Kind;

QString Slice(QStringView text, TextSpan span)
{
    return text.sliced(span.offset, span.length).toString();
}

QString WithoutBlanks(QString text)
{
    // Removes space, tab, CR and LF only, not every character QChar::isSpace counts as blank.
    text.remove(u' ').remove(u'\t').remove(u'\r').remove(u'\n');
    return text;
}

QString Quoted(const QString &code)
{
    return u'`' + code + u'`';
}

// The explanation of an opened statement, a line per control that holds a
// value, in the form's order.
class FormAccount final
{
public:
    // Dereferences reading.form, so only an opened reading may be passed. The account keeps
    // references to the reading's form and values and must not outlive it.
    explicit FormAccount(const FormReading &reading)
        : m_form(*reading.form)
        , m_values(reading.values)
        , m_mode(reading.mode)
    {
    }

    // Lines go scope, ticked keywords, conditions in declaration order, verdict, extras, then
    // parameters. A control without a value gives an empty line, which removeAll drops, and the
    // rest follow a bold headline as "- " items.
    QString Text() const
    {
        QStringList lines = {Scope(), Keywords()};
        for (const ConditionDeclaration &condition : m_form.conditions)
            lines.append(Condition(condition));
        lines += {Verdict(), Extras()};
        for (const ParameterDeclaration &parameter : m_form.parameters)
            lines.append(Valued(ControlLabel(m_form, parameter.value.id), ReadField(m_values, parameter.value)));
        lines.removeAll(QString());
        QString text = u"**"_s + Headline() + u"**"_s;
        for (const QString &line : lines)
            text += u"\n- "_s + line;
        return text;
    }

private:
    QString Headline() const
    {
        // A declared mode's name replaces the form caption; a verdict, when there is one, follows
        // an arrow.
        const QString caption = m_mode >= 0 ? m_form.modes[m_mode].name : FormCaption(m_form);
        const QString verdict = VerdictCaption();
        return verdict.isEmpty() ? caption : caption + u" → "_s + verdict;
    }

    static QString Valued(const QString &label, const QString &value)
    {
        return value.isEmpty() ? QString() : label + value;
    }

    QString Selected(const SelectorField &field) const
    {
        const int entry = m_values.Selection(field.selectorId);
        const QString value = m_values.Text(field.valueId);
        // A selector typed over (-1) or an empty value says nothing. Otherwise the line is the
        // selector entry's name, a space and the value. An entry index past the list gives an
        // empty name.
        if (entry < 0 || value.isEmpty())
            return QString();
        return SelectorEntries(field.kind).value(entry) + u' ' + value;
    }

    // The two fixed scopes give fixed lines. A parent scope names the parent selector's value, or
    // any process when none, and adds the level only when LevelSuffix has a suffix to write for
    // it.
    QString Scope() const
    {
        switch (m_form.scope) {
        case ScopeKind::Global: return u"作用范围：全局"_s;
        case ScopeKind::AnyProcess: return u"作用范围：任意进程"_s;
        case ScopeKind::Parent: break;
        }
        const SelectorField &parent = m_form.parent.parent;
        const QString selected = Selected(parent);
        QString line = ControlLabel(m_form, parent.selectorId) + (selected.isEmpty() ? u"任意进程"_s : selected);
        const QString level = m_values.Text(m_form.parent.levelId);
        if (!LevelSuffix(level).isEmpty())
            line += u"，"_s + ControlLabel(m_form, m_form.parent.levelId) + level;
        return line;
    }

    QString Ticked(const QList<Option> &options) const
    {
        QStringList captions;
        for (const Option &option : options) {
            if (m_values.IsChecked(option.id))
                captions.append(ControlCaption(m_form, option.id));
        }
        // The line is labelled by the first option's control. first() is reached only when some
        // option is ticked, so the list is never empty there.
        return captions.isEmpty() ? QString() : ControlLabel(m_form, options.first().id) + captions.join(u'、');
    }

    QString Keywords() const
    {
        // Only keywords chosen by ticked options are listed; a fixed keyword adds no line.
        const bool options = m_form.keyword.kind == KeywordDeclaration::Kind::PerTicked
                             || m_form.keyword.kind == KeywordDeclaration::Kind::FirstTicked;
        return options ? Ticked(m_form.keyword.options) : QString();
    }

    QString Condition(const ConditionDeclaration &condition) const
    {
        switch (condition.kind) {
        case Kind::Selector:
            return Valued(ControlLabel(m_form, condition.selector.selectorId), Selected(condition.selector));
        case Kind::Value:
        case Kind::Protocol: return Valued(ControlLabel(m_form, condition.value.id), ReadField(m_values, condition.value));
        case Kind::Ticked: return Ticked(condition.options);
        case Kind::Mode:
            // A mode condition holds a value only when a mode was read, and that mode's own label
            // names it.
            return m_mode < 0 ? QString() : Valued(m_form.modes[m_mode].label, ReadField(m_values, condition.value));
        }
        return QString();
    }

    // The first ticked verdict radio wins. Its stronger option follows in full-width parentheses
    // when ticked, and its target's text after a space. With no radio ticked, a fixed verdict is
    // named by its meaning under the form's first keyword; otherwise there is no verdict.
    QString VerdictCaption() const
    {
        for (const VerdictControl &control : m_form.action.verdicts) {
            if (!m_values.IsChecked(control.radioId))
                continue;
            QString caption = ControlCaption(m_form, control.radioId);
            if (control.strongerId && m_values.IsChecked(control.strongerId))
                caption += u'（' + ControlCaption(m_form, control.strongerId) + u'）';
            if (control.targetId)
                caption += u' ' + m_values.Text(control.targetId);
            return caption;
        }
        if (m_form.action.fixedVerdict.isEmpty())
            return QString();
        return VerdictMeaning(m_form.Keywords().value(0), m_form.action.fixedVerdict).meaning;
    }

    QString Verdict() const
    {
        const QString caption = VerdictCaption();
        if (caption.isEmpty())
            return QString();
        return VerdictLabel(m_form) + caption;
    }

    QString Extras() const
    {
        QStringList captions;
        for (const ExtraControl &extra : m_form.action.AllExtras()) {
            if (!m_values.IsChecked(extra.checkId))
                continue;
            // An extra shows its value only when it has a value control and that control holds
            // text.
            const QString value = extra.valueId ? m_values.Text(extra.valueId) : QString();
            captions.append(ControlCaption(m_form, extra.checkId) + (value.isEmpty() ? QString() : u' ' + value));
        }
        return captions.isEmpty() ? QString() : u"同时："_s + captions.join(u'、');
    }

    const FormDeclaration &m_form;
    const ControlValues &m_values;
    int m_mode;
};

// One explained piece: its code as the vocabulary spells it, the meaning found for it, the span it
// covers, and an optional note.
struct Word
{
    QString code;
    WordMeaning meaning;
    TextSpan span;
    QString note = {}; // what the word does, as the rule reference says
};

// A condition as the vocabulary holds its prefix: the name and "(", or with
// its fixed first argument ("calc(md5,").
Word ItemWord(QStringView keyword, QStringView text, const RuleItem &item)
{
    const WordKind kind = item.kind == RuleItem::Kind::Parameter ? WordKind::Parameter : WordKind::Condition;
    const QString name = WithoutBlanks(Slice(text, item.name)) + u'(';
    const QString value = Slice(text, item.value);
    if (const qsizetype comma = value.indexOf(u','); comma >= 0) {
        const QString prefix = name + value.first(comma + 1);
        if (const WordMeaning meaning = FunctionMeaning(keyword, prefix); meaning.Known())
            return {prefix, meaning, item.span, WordNote(kind, prefix)};
    }
    return {name, FunctionMeaning(keyword, name), item.span, WordNote(kind, name)};
}

// Drops blanks and the leading "&&", then keeps the name up to the first comma: "&& x, 3" gives
// "x".
QString ExtraName(QString token)
{
    token = WithoutBlanks(token);
    token.remove(0, 2);
    return token.section(u',', 0, 0);
}

// The meaning of each piece of the statement, in text order.
std::vector<Word> Words(QStringView text, const RuleStatement &statement)
{
    const QString keyword = WithoutBlanks(Slice(text, statement.keyword));
    std::vector<Word> words;
    // A statement without a keyword lists no keyword word, yet its items are still looked up under
    // the empty keyword.
    if (!keyword.isEmpty())
        words.push_back({keyword, KeywordMeaning(keyword), statement.keyword, WordNote(WordKind::Keyword, keyword)});
    for (const RuleItem &item : statement.items) {
        if (item.kind == RuleItem::Kind::Condition || item.kind == RuleItem::Kind::Parameter)
            words.push_back(ItemWord(keyword, text, item));
        else if (item.kind == RuleItem::Kind::CustomCondition)
            words.push_back({Slice(text, item.value).trimmed(), {u"自定义条件"_s, {}}, item.span});
    }
    // The first action is the verdict, looked up whole without blanks; later ones are extras,
    // looked up by name but shown with their full token.
    for (std::size_t i = 0; i < statement.actions.size(); ++i) {
        const QString token = Slice(text, statement.actions[i]);
        const QString verdict = WithoutBlanks(token);
        const Word word = i == 0 ? Word{verdict, VerdictMeaning(keyword, verdict), statement.actions[i],
                                        WordNote(WordKind::Verdict, verdict)}
                                 : Word{verdict, ExtraMeaning(keyword, ExtraName(token)), statement.actions[i],
                                        WordNote(WordKind::Extra, ExtraName(token))};
        words.push_back(word);
    }
    return words;
}

QString WordLine(const Word &word)
{
    // An unknown word is shown as not written by the forms. A known one gives its meaning, then
    // the form that writes it when the meaning names one, then the note after a dash.
    if (!word.meaning.Known())
        return Quoted(word.code) + u"：表单不写这个词"_s;
    const QString form = word.meaning.form.isEmpty() ? QString() : u"（“%1”表单写出）"_s.arg(word.meaning.form);
    const QString note = word.note.isEmpty() ? QString() : u"——"_s + word.note;
    return Quoted(word.code) + u"："_s + word.meaning.meaning + form + note;
}

// Piece by piece, for a statement no form can hold as it stands.
QString PieceByPiece(QStringView text, const RuleStatement &statement, const FormReading &reading)
{
    const QString caption = reading.form ? FormCaption(*reading.form) : QString();
    QString account = u"**"_s + RefusalText(reading, caption) + u"**"_s;
    for (const Word &word : Words(text, statement))
        account += u"\n- "_s + WordLine(word);
    return account;
}

// The last word whose span holds the position wins. A position on a blank between words finds
// none.
const Word *WordAt(const std::vector<Word> &words, qsizetype position)
{
    const Word *found = nullptr;
    for (const Word &word : words) {
        if (word.span.offset <= position && position < word.span.End())
            found = &word;
    }
    return found;
}

// The form reads the statement's block alone: the rest of the text says
// nothing about it, and a long file is read once instead of twice.
FormReading ReadBlockIntoForm(QStringView text, const RulePlace &place, qsizetype position)
{
    // The slice runs from the header to just past the closing brace, or to the text's end when the
    // block is unclosed. The position is shifted to match, so the reading's spans count from the
    // header.
    const qsizetype from = place.block->header.offset;
    const qsizetype to = place.block->close >= 0 ? place.block->close + 1 : text.size();
    return ReadIntoForm(text.sliced(from, to - from), position - from);
}

Explanation ExplainStatement(QStringView text, const RulePlace &place, qsizetype position)
{
    const RuleStatement &statement = *place.statement;
    // The block is read alone only when it has a header at or before the statement; otherwise the
    // whole text is read.
    const bool inBlock = place.block && place.block->header.length > 0
                         && place.block->header.offset <= statement.span.offset;
    const FormReading reading = inBlock ? ReadBlockIntoForm(text, place, position) : ReadIntoForm(text, position);
    const QString account = reading.Opened() ? FormAccount(reading).Text() : PieceByPiece(text, statement, reading);
    const std::vector<Word> words = Words(text, statement);
    // Only an opened statement puts the caret's word first and returns that word's span. A refused
    // one already lists every word, so the span is the whole statement.
    if (const Word *word = WordAt(words, position); word && reading.Opened())
        return {WordLine(*word) + u"\n\n"_s + account, word->span};
    return {account, statement.span};
}

// "path(" … ")" of a scope, as its selector entry says it.
QString ScopeCondition(const QString &scope)
{
    // Tries process, then window-parent selector functions, case-insensitively, on a scope ending
    // in ")". A match gives the entry's name, "为 " and the text between the function and the final
    // ")"; anything else counts as a custom condition.
    for (SelectorKind kind : {SelectorKind::Process, SelectorKind::WindowParent}) {
        const QStringList functions = SelectorFunctions(kind);
        for (qsizetype i = 0; i < functions.size(); ++i) {
            if (scope.startsWith(functions[i], Qt::CaseInsensitive) && scope.endsWith(u')'))
                return SelectorEntries(kind).value(i) + u"为 "_s + scope.sliced(functions[i].size()).chopped(1);
        }
    }
    return u"自定义条件 "_s + scope;
}

QString ScopeAccount(const QString &header)
{
    // Drops the header's first character, the mark before the scope.
    QString scope = header.sliced(1);
    if (scope.compare(GlobalScope, Qt::CaseInsensitive) == 0)
        return u"**作用范围：全局**\n- 规则不限定进程"_s;
    if (scope == AnyProcessScope)
        return u"**作用范围：任意进程**\n- 规则对所有进程起作用"_s;
    // The level mark is LevelSuffix's text for level "1" without its last character. It counts
    // only after the last ")", so a mark inside the parentheses stays part of the scope.
    const QString levelMark = LevelSuffix(u"1"_s).chopped(1);
    QString level;
    if (const qsizetype at = scope.lastIndexOf(levelMark); at >= 0 && at > scope.lastIndexOf(u')')) {
        level = scope.sliced(at + levelMark.size());
        scope.truncate(at);
    }
    QString account = u"**作用范围："_s + WithoutColon(ParentLabel()) + u"的"_s + ScopeCondition(scope) + u"**"_s;
    if (!level.isEmpty())
        account += u"\n- "_s + LevelLabel() + level;
    return account;
}

} // namespace

// ExplainAt prefixes "#" to the joined header pieces because ScopeAccount drops the first
// character. A position in neither a header nor a statement gives an empty explanation.
Explanation ExplainAt(QStringView text, qsizetype position)
{
    const RulePlace place = RulePlaceAt(text, FormVocabulary(), position);
    if (place.header)
        return {ScopeAccount(u'#' + JoinPieces(text, place.header->headerPieces)), place.header->header};
    if (place.statement)
        return ExplainStatement(text, place, position);
    return {};
}

} // namespace rules
