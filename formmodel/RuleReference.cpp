/*
 * Builds the rule reference by walking every form declaration and recording each word the form
 * writes (scope headers, keywords, condition and parameter functions, verdicts, extra actions) in
 * a Collector. The Collector merges all writers of the same word into one entry and keeps the
 * first example block it is given. Each example is built the same way: start from Anchored values,
 * set the controls that write the word, and render the form with WriteBlock. Collect runs once and
 * RuleReference caches its result in a function-local static. The Markdown functions read that
 * cache, group entries into sections by kind, and can keep only the entries that mention a filter
 * text.
 */
#include "formmodel/RuleReference.h"

#include "formmodel/FormReading.h"
#include "formmodel/WordMeanings.h"
#include "rules/RuleVocabulary.h"

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace rules {
namespace {

using Kind = ConditionDeclaration::Kind;
using K = WordKind;

Writer Arrow(const QString &form, const QString &control)
{
    return {form, control};
}

// A token ending in "," takes a value after it, so an ellipsis marks where that value goes: a
// token "x," shows as "x,…", and any other token shows unchanged.
QString ExtraShown(ExtraAction action)
{
    const QString token = ExtraActionToken(action);
    return token.endsWith(u',') ? token + u'…' : token;
}

// Turns a code as the vocabulary holds it into the form the reference shows. For example, the
// condition prefix "path(" becomes "path(…)", and a verdict ending in "," becomes "action(…,…)". A
// scope code without "#" is a selector prefix that opens a call, so it gets "#" in front and "…)"
// after it. The level code ">." gets "N" so the written number shows.
QString Shown(WordKind kind, const QString &code)
{
    switch (kind) {
    case K::Scope:
        if (code == u">.")
            return u">.N"_s;
        return code.startsWith(u'#') ? code : u'#' + code + u"…)"_s;
    case K::Keyword:
    case K::Extra: return code;
    case K::Condition:
    case K::Parameter: return code + u"…)"_s;
    case K::Verdict: return u"action("_s + code + (code.endsWith(u',') ? u"…)"_s : u")"_s);
    }
    // Reached only for a kind value that no case names.
    return code;
}

QString Keyword(const FormDeclaration &form, int mode)
{
    // A mode of -1 means the form has no modes, so the form's first keyword is used; value(0)
    // gives an empty string if the form declares none.
    return mode >= 0 ? form.modes[mode].keyword : form.Keywords().value(0);
}

QString Sample(WordKind kind, const QString &code, const FormDeclaration &form, int mode)
{
    return SampleValue(kind, code, Keyword(form, mode));
}

// The form as it starts, with a value in its first condition that takes
// one, so that an example does not stand for every process.
ControlValues Anchored(const FormDeclaration &form, int mode)
{
    // Conditions are checked in declaration order, and the first Selector, Value or Mode condition
    // gets the sample; Protocol and Ticked conditions are passed over. A Mode condition reads
    // form.modes[mode], so it takes the function of the given mode.
    ControlValues values = StartingValues(form);
    for (const ConditionDeclaration &condition : form.conditions) {
        if (condition.kind == Kind::Selector) {
            const QString prefix = SelectorPrefix(condition.selector.kind, 0);
            values.texts[condition.selector.valueId] = Sample(K::Condition, prefix, form, mode);
            return values;
        }
        if (condition.kind == Kind::Value || condition.kind == Kind::Mode) {
            const QString function = condition.kind == Kind::Mode ? form.modes[mode].function : condition.function;
            values.texts[condition.value.id] = Sample(K::Condition, function + u'(', form, mode);
            return values;
        }
    }
    // Runs only when no condition took a sample: the first parameter gets one instead, and a form
    // with no parameters keeps its starting values.
    if (!form.parameters.isEmpty()) {
        const ParameterDeclaration &first = form.parameters.first();
        values.texts[first.value.id] = Sample(K::Parameter, first.name + u'(', form, mode);
    }
    return values;
}

int FirstMode(const FormDeclaration &form)
{
    // Returns -1 for a form without modes, which Keyword and Sample take as "use the form's first
    // keyword".
    return form.modes.isEmpty() ? -1 : 0;
}

// Gathers the entries from the forms, one per word, with every form and
// control that writes it and an example from the first.
class Collector final
{
public:
    // The sort is stable, so within one kind the entries keep the order in which they were first
    // added. That order follows FormDeclarations, then the order of the collectors in Collect. The
    // vector is returned by value.
    std::vector<ReferenceEntry> Entries()
    {
        std::stable_sort(m_entries.begin(), m_entries.end(),
                         [](const ReferenceEntry &a, const ReferenceEntry &b) { return a.kind < b.kind; });
        return m_entries;
    }

    void Add(WordKind kind, const QString &code, const Writer &writer, const QString &shown = {})
    {
        ReferenceEntry &entry = Find(kind, code, shown);
        // Writer compares both form and control, so the same form and control pair is listed only
        // once, even when several collectors add it.
        if (!entry.writers.contains(writer))
            entry.writers.append(writer);
    }

    // Adds with an example from values, kept when the word has none yet.
    void Add(WordKind kind, const QString &code, const Writer &writer, const FormDeclaration &form,
             const ControlValues &values, int mode, const QString &shown = {})
    {
        Add(kind, code, writer, shown);
        // Looks the entry up again because Add(…) above may just have created it; the reference is
        // taken after any emplace_back, so it stays valid.
        ReferenceEntry &entry = Find(kind, code, shown);
        // The first form to add a word supplies its example, and later forms never replace it.
        // Line ends become "\n" because the entry's example stores its lines joined by "\n".
        if (entry.example.isEmpty())
            entry.example = WriteBlock(form, values, mode).replace(u"\r\n"_s, u"\n"_s);
    }

private:
    // Entries match on kind plus SameWord rather than exact text, so one word written by several
    // forms becomes one entry. The shown text is used only when an entry is created, so the first
    // caller's shown text wins.
    ReferenceEntry &Find(WordKind kind, const QString &code, const QString &shown)
    {
        auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const ReferenceEntry &entry) {
            return entry.kind == kind && SameWord(entry.code, code);
        });
        if (found != m_entries.end())
            return *found;
        const QString text = shown.isEmpty() ? Shown(kind, code) : shown;
        return m_entries.emplace_back(ReferenceEntry{kind, code, text, WordNote(kind, code), {}, {}});
    }

    std::vector<ReferenceEntry> m_entries;
};

// Each selector entry with a function: in the header (kind Scope) for the
// parent, in the statement (kind Condition) for the others.
void CollectSelector(const FormDeclaration &form, const SelectorField &field, WordKind kind, Collector &out)
{
    const int mode = FirstMode(form);
    const QStringList entries = SelectorEntries(field.kind);
    const QString label = WithoutColon(ControlLabel(form, field.selectorId));
    // Walks every entry of the selector's list. An entry whose prefix is empty writes no function
    // and gets no reference entry.
    for (int i = 0; i < entries.size(); ++i) {
        const QString prefix = SelectorPrefix(field.kind, i);
        if (prefix.isEmpty())
            continue;
        // Each selector entry starts from fresh anchored values so the previous entry's selection
        // does not carry over. The text set below overrides the anchor's sample when this selector
        // is the form's first condition.
        ControlValues values = Anchored(form, mode);
        values.selections[field.selectorId] = i;
        values.texts[field.valueId] = Sample(kind, prefix, form, mode);
        // The control part reads as the selector's label, a full-width colon, then the entry, so
        // WriterLines can show it in the form "目标进程：MD5".
        out.Add(kind, prefix, Arrow(FormCaption(form), label + u'：' + entries[i]), form, values, mode);
    }
}

void CollectParentScope(const FormDeclaration &form, Collector &out)
{
    const int mode = FirstMode(form);
    const QString caption = FormCaption(form);
    const SelectorField &parent = form.parent.parent;
    const QString label = WithoutColon(ControlLabel(form, parent.selectorId));
    CollectSelector(form, parent, K::Scope, out);
    // Leaving the parent selector empty writes the any-process scope, so this entry's control text
    // is the parent label followed by "留空".
    out.Add(K::Scope, u'#' + AnyProcessScope,
            Arrow(caption, label + u"留空"_s), form, Anchored(form, mode), mode);
    // The level is written together with a parent, so the level's example also fills the parent
    // value with the selector's first prefix before sampling the level.
    ControlValues values = Anchored(form, mode);
    values.texts[parent.valueId] = Sample(K::Scope, SelectorPrefix(parent.kind, 0), form, mode);
    values.texts[form.parent.levelId] = Sample(K::Scope, u">."_s, form, mode);
    out.Add(K::Scope, u">."_s, Arrow(caption, WithoutColon(LevelLabel())), form, values, mode);
}

void CollectScope(const FormDeclaration &form, Collector &out)
{
    const int mode = FirstMode(form);
    switch (form.scope) {
    case ScopeKind::Parent: CollectParentScope(form, out); return;
    case ScopeKind::AnyProcess:
        // These forms write their scope whatever the controls hold. The writer therefore has an
        // empty control, and WriterLines shows only the caption with "（总是写出）".
        out.Add(K::Scope, u'#' + AnyProcessScope, Arrow(FormCaption(form) + u"（总是写出）"_s, {}), form,
                Anchored(form, mode), mode);
        return;
    case ScopeKind::Global:
        out.Add(K::Scope, u'#' + GlobalScope, Arrow(FormCaption(form) + u"（总是写出）"_s, {}), form,
                Anchored(form, mode), mode);
        return;
    }
}

void CollectKeywords(const FormDeclaration &form, Collector &out)
{
    const QString caption = FormCaption(form);
    const QList<Option> &options = form.keyword.options;
    switch (form.keyword.kind) {
    case KeywordDeclaration::Kind::Fixed:
        // A fixed keyword is passed mode -1, so Anchored and Sample go by the form's first
        // keyword.
        out.Add(K::Keyword, form.keyword.keyword, Arrow(caption, {}), form, Anchored(form, -1), -1);
        return;
    case KeywordDeclaration::Kind::PerTicked:
    case KeywordDeclaration::Kind::FirstTicked:
        for (const Option &option : options) {
            // Ticks only the current option and clears every other one, so the example block
            // contains exactly this option's keyword.
            ControlValues values = Anchored(form, -1);
            for (const Option &other : options)
                values.checked[other.id] = other.id == option.id;
            // The label comes from the first option because the options share the label in front
            // of the first; the caption of the current option is appended to it.
            const QString control = ControlLabel(form, options.first().id) + ControlCaption(form, option.id);
            out.Add(K::Keyword, option.text, Arrow(caption, control), form, values, -1);
        }
        return;
    case KeywordDeclaration::Kind::Mode:
        // Each mode writes its own keyword; the writer is named by the mode rather than by the
        // form caption, and its control is empty.
        for (int mode = 0; mode < form.modes.size(); ++mode)
            out.Add(K::Keyword, form.modes[mode].keyword, Arrow(form.modes[mode].name, {}), form, Anchored(form, mode), mode);
        return;
    }
}


void CollectCondition(const FormDeclaration &form, const ConditionDeclaration &condition, Collector &out)
{
    const int mode = FirstMode(form);
    const QString caption = FormCaption(form);
    switch (condition.kind) {
    case Kind::Selector: CollectSelector(form, condition.selector, K::Condition, out); return;
    case Kind::Value:
    case Kind::Protocol: {
        // For Value and Protocol conditions the reference word is the function with its "(", which
        // matches the prefix form that FunctionMeaning looks up.
        const QString function = condition.function + u'(';
        ControlValues values = Anchored(form, mode);
        values.texts[condition.value.id] = Sample(K::Condition, function, form, mode);
        out.Add(K::Condition, function, Arrow(caption, WithoutColon(ControlLabel(form, condition.value.id))), form,
                values, mode);
        return;
    }
    case Kind::Ticked:
        // A ticked condition takes no typed value, so its example is just the anchored form, and
        // the condition is named by the label in front of its first option.
        out.Add(K::Condition, condition.function + u'(',
                Arrow(caption, WithoutColon(ControlLabel(form, condition.options.first().id))), form,
                Anchored(form, mode), mode);
        return;
    case Kind::Mode:
        // Each mode writes its own function. Anchored(form, m) already fills that mode's function,
        // so its example needs no extra value.
        for (int m = 0; m < form.modes.size(); ++m) {
            const ModeDeclaration &declared = form.modes[m];
            out.Add(K::Condition, declared.function + u'(', Arrow(declared.name, WithoutColon(declared.label)), form,
                    Anchored(form, m), m);
        }
        return;
    }
}

void CollectParameters(const FormDeclaration &form, Collector &out)
{
    const int mode = FirstMode(form);
    for (const ParameterDeclaration &parameter : form.parameters) {
        const QString name = parameter.name + u'(';
        ControlValues values = Anchored(form, mode);
        values.texts[parameter.value.id] = Sample(K::Parameter, name, form, mode);
        out.Add(K::Parameter, name, Arrow(FormCaption(form), WithoutColon(ControlLabel(form, parameter.value.id))),
                form, values, mode);
    }
}

void CollectVerdicts(const FormDeclaration &form, Collector &out)
{
    const int mode = FirstMode(form);
    const QString caption = FormCaption(form);
    const QString label = VerdictLabel(form);
    // A fixed verdict is written whatever the controls hold, so, as with the always-written
    // scopes, its writer has no control.
    if (!form.action.fixedVerdict.isEmpty())
        out.Add(K::Verdict, form.action.fixedVerdict, Arrow(caption + u"（总是写出）"_s, {}), form, Anchored(form, mode), mode);
    for (const VerdictControl &control : form.action.verdicts) {
        ControlValues values = Anchored(form, mode);
        for (const VerdictControl &other : form.action.verdicts)
            values.checked[other.radioId] = other.radioId == control.radioId;
        // A nonzero targetId means this verdict takes a target, which gets a sample so that the
        // example is complete.
        if (control.targetId)
            values.texts[control.targetId] = Sample(K::Verdict, control.verdict, form, mode);
        const QString radio = ControlCaption(form, control.radioId);
        out.Add(K::Verdict, control.verdict, Arrow(caption, label + radio), form, values, mode);
        if (!control.strongerId)
            continue;
        // Reuses this verdict's values with the stronger box ticked, so the stronger variant's
        // example has both the radio and its box set.
        values.checked[control.strongerId] = true;
        out.Add(K::Verdict, control.stronger,
                Arrow(caption, label + radio + u" + "_s + ControlCaption(form, control.strongerId)), form, values, mode);
    }
}

void CollectExtras(const FormDeclaration &form, Collector &out)
{
    const int mode = FirstMode(form);
    // Each extra's checkbox is ticked, and its value gets a sample when valueId is nonzero. The
    // entry's code is the action's name, but it is shown as its token through ExtraShown.
    for (const ExtraControl &extra : form.action.AllExtras()) {
        const QString name = ExtraActionName(extra.action);
        ControlValues values = Anchored(form, mode);
        values.checked[extra.checkId] = true;
        if (extra.valueId)
            values.texts[extra.valueId] = Sample(K::Extra, name, form, mode);
        out.Add(K::Extra, name, Arrow(FormCaption(form), ControlCaption(form, extra.checkId)), form, values, mode,
                ExtraShown(extra.action));
    }
}

std::vector<ReferenceEntry> Collect()
{
    Collector out;
    // Per form the order is scope, keyword, conditions, parameters, verdicts, extras; Entries
    // later regroups by kind, keeping that order within each kind.
    for (const FormDeclaration &form : FormDeclarations()) {
        CollectScope(form, out);
        CollectKeywords(form, out);
        for (const ConditionDeclaration &condition : form.conditions)
            CollectCondition(form, condition, out);
        CollectParameters(form, out);
        CollectVerdicts(form, out);
        CollectExtras(form, out);
    }
    return out.Entries();
}

} // namespace

const std::vector<ReferenceEntry> &RuleReference()
{
    // Built on the first call and kept for the life of the program; C++ runs this initialization
    // only once, even when several threads call at the same time.
    static const std::vector<ReferenceEntry> entries = Collect();
    return entries;
}

QString SectionTitle(WordKind kind)
{
    switch (kind) {
    case K::Scope: return u"作用域"_s;
    case K::Keyword: return u"规则类型"_s;
    case K::Condition: return u"条件"_s;
    case K::Verdict: return u"处理方式"_s;
    case K::Extra: return u"附加动作"_s;
    case K::Parameter: return u"参数"_s;
    }
    // Reached only for a kind value that no case names; such a section gets an empty title.
    return {};
}

QStringList WriterLines(const ReferenceEntry &entry)
{
    QStringList controls;
    QList<QStringList> forms;
    // Groups writers by control text in order of first appearance. For example, (创建进程, “目标进程：MD5”)
    // and (打开进程, “目标进程：MD5”) become one line, "“目标进程：MD5”：创建进程、打开进程".
    for (const Writer &writer : entry.writers) {
        qsizetype at = controls.indexOf(writer.control);
        if (at < 0) {
            at = controls.size();
            controls.append(writer.control);
            forms.append(QStringList());
        }
        forms[at].append(writer.form);
    }
    QStringList lines;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QString names = forms[i].join(u'、');
        // Writers with an empty control, such as the always-written ones, show only the joined
        // form names, without quotes or colon.
        lines.append(controls[i].isEmpty() ? names : u"“"_s + controls[i] + u"”："_s + names);
    }
    return lines;
}

QString EntryMarkdown(const ReferenceEntry &entry)
{
    QString text = u"### `"_s + entry.shown + u"`\n\n"_s + entry.note + u"\n\n写出它的表单和控件：\n\n"_s;
    for (const QString &line : WriterLines(entry))
        text += u"- "_s + line + u'\n';
    return text + u"\n例：\n\n```\n"_s + entry.example + u"\n```\n"_s;
}

QString ReferenceIntroduction()
{
    return u"表单写出的每个词：作用域（规则块的头）、规则类型、条件、处理方式、附加动作和参数，"_s
           u"各说明它的意思、写出它的表单和控件，并举一个表单写出的规则块为例。"_s
           u"一个规则块由“#”和作用域开头，花括号里每条语句以规则类型开头，接着是条件、"_s
           u"action(处理方式&&附加动作) 和参数，以“;”结束。"_s;
}

QString EntriesMarkdown(const QString &filter)
{
    QString text;
    std::optional<WordKind> section;
    for (const ReferenceEntry &entry : RuleReference()) {
        // An empty filter keeps every entry; otherwise EntryMentions decides.
        if (!filter.isEmpty() && !EntryMentions(entry, filter))
            continue;
        // Entries arrive sorted by kind, so each section title is written once, when the kind
        // changes. A section whose entries are all filtered out gets no title.
        if (entry.kind != section) {
            section = entry.kind;
            text += u"\n## "_s + SectionTitle(entry.kind) + u'\n';
        }
        text += u'\n' + EntryMarkdown(entry);
    }
    return text;
}

QString ReferenceMarkdown()
{
    // Uses an empty filter, so the document lists every entry under every section.
    return u"# 规则参考\n\n"_s + ReferenceIntroduction()
           + u"\n\n本文件由 pennant-reference 从表单的声明生成，与编辑器“帮助 → 规则参考”（F1）"_s
             u"和悬停提示说的相同；请勿手工修改。\n"_s
           + EntriesMarkdown({});
}

bool EntryMentions(const ReferenceEntry &entry, const QString &text)
{
    const auto has = [&](const QString &part) { return part.contains(text, Qt::CaseInsensitive); };
    // Searches the shown text, note, example and each writer, but not the raw code or the kind. An
    // empty text matches every entry.
    return has(entry.shown) || has(entry.note) || has(entry.example)
           || std::any_of(entry.writers.begin(), entry.writers.end(),
                          [&](const Writer &writer) { return has(writer.form) || has(writer.control); });
}

} // namespace rules
