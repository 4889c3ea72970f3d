/*
 * Builds the tooltip for one control of a rule form from its FormDeclaration. Each tip gives the
 * rule text the control writes, followed by the WordNote explanation of that word. ControlTip
 * tries a chain of finders in a fixed order: the fixed controls, the keyword options, each
 * condition, the action controls and then the parameters. The first finder that recognises the id
 * supplies the tip, and an id that none of them knows gets an empty string.
 */
#include "formmodel/RuleReference.h"
#include "formmodel/WordMeanings.h"
#include "rules/RuleVocabulary.h"

#include <optional>

using namespace Qt::StringLiterals;

// The forms' tooltips: what each control writes into the rule, in the
// words of the rule reference.
namespace rules {
namespace {

using Kind = ConditionDeclaration::Kind;
using K = WordKind;

// Joins the written code and its explanation with a full-width colon, which is the shape most tips
// share.
QString Writes(const QString &shown, const QString &note)
{
    return u"写入 "_s + shown + u'：' + note;
}

// Mirrors ReadField. With no unset text, only an empty edit writes nothing; otherwise, leaving the
// unset text in place also writes nothing.
QString Unwritten(const ValueField &field)
{
    return field.unset.isEmpty() ? u"；留空则不写"_s : u"；保持 "_s + field.unset + u" 则不写"_s;
}

// "进程名 path(…)、MD5 calc(md5,…)、…、自定义 原样写入"
QString EntryList(SelectorKind kind, bool header)
{
    // For the prefix "path(", a header list shows "#path(…)" and a condition list shows
    // "path(…),". An entry with an empty prefix is the custom one, whose value is written as
    // typed.
    const QStringList entries = SelectorEntries(kind);
    QStringList parts;
    for (int i = 0; i < entries.size(); ++i) {
        const QString prefix = SelectorPrefix(kind, i);
        const QString written = header ? u'#' + prefix + u"…)"_s : prefix + u"…),"_s;
        parts.append(entries[i] + u' ' + (prefix.isEmpty() ? u"原样写入"_s : written));
    }
    return parts.join(u'、');
}

QString ScopeTip(const FormDeclaration &form)
{
    // form.parent.parent is the parent row's SelectorField, so the tip takes the parent selector's
    // own label and lists its entries in header form.
    const QString label = WithoutColon(ControlLabel(form, form.parent.parent.selectorId));
    return label + u"：规则块的作用域，按所选写入 "_s + EntryList(form.parent.parent.kind, true) + u"；留空则写 #"_s
           + AnyProcessScope + u"，规则对所有进程生效"_s;
}

QString SelectorTip(const FormDeclaration &form, const SelectorField &field)
{
    // ConditionTip gives this same tip to both the selector and its value edit.
    return WithoutColon(ControlLabel(form, field.selectorId)) + u"：按所选写入条件 "_s + EntryList(field.kind, false)
           + u"；留空则不写。值中的“,”“(”“)”会换成“?”"_s;
}

QString FunctionTip(const QString &function, const ValueField &field)
{
    // WordNote is keyed by the function name together with its opening parenthesis.
    const QString code = function + u'(';
    return Writes(code + u"…)"_s, WordNote(K::Condition, code)) + Unwritten(field);
}

QString ModeTip(const FormDeclaration &form)
{
    QStringList parts;
    // All modes share the mode value box, so its tip describes every mode's function and not only
    // the current one.
    for (const ModeDeclaration &mode : form.modes) {
        const QString code = mode.function + u'(';
        parts.append(mode.name + u" 时写入 "_s + code + u"…)："_s + WordNote(K::Condition, code));
    }
    return parts.join(u'；') + u"；留空则不写"_s;
}

std::optional<QString> ConditionTip(const FormDeclaration &form, const ConditionDeclaration &condition, int id)
{
    // Each case answers only for the ids this condition reads and otherwise returns nullopt, so
    // ControlTip goes on to the next condition. The Protocol tip has no blank-value suffix because
    // a blank protocol box is still written.
    switch (condition.kind) {
    case Kind::Selector:
        if (id == condition.selector.selectorId || id == condition.selector.valueId)
            return SelectorTip(form, condition.selector);
        return std::nullopt;
    case Kind::Value:
        if (id == condition.value.id)
            return FunctionTip(condition.function, condition.value);
        return std::nullopt;
    case Kind::Protocol:
        if (id == condition.value.id)
            return Writes(condition.function + u"(…)"_s, WordNote(K::Condition, condition.function + u'('));
        return std::nullopt;
    case Kind::Mode:
        if (id == condition.value.id)
            return ModeTip(form);
        return std::nullopt;
    case Kind::Ticked:
        // Each option box gets its own tip, which names its text inside the condition's function.
        for (const Option &option : condition.options) {
            if (option.id == id)
                return u"写入 "_s + condition.function + u"(…) 中的 "_s + option.text + u'：'
                       + WordNote(K::Condition, condition.function + u'(');
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QString> KeywordTip(const FormDeclaration &form, int id)
{
    for (const Option &option : form.keyword.options) {
        if (option.id == id)
            return u"写入 "_s + option.text + u" 规则："_s + WordNote(K::Keyword, option.text);
    }
    return std::nullopt;
}

QString VerdictTip(const VerdictControl &control)
{
    // A verdict with a target edit ends in "…)" because the typed target follows it; otherwise the
    // action closes right after the verdict.
    QString tip = Writes(u"action("_s + control.verdict + (control.targetId ? u"…)"_s : u")"_s),
                         WordNote(K::Verdict, control.verdict));
    if (!control.onlyWith.isEmpty())
        tip += u"（只用于 "_s + control.onlyWith + u" 规则）"_s;
    return tip;
}

std::optional<QString> ActionTip(const FormDeclaration &form, int id)
{
    for (const VerdictControl &control : form.action.verdicts) {
        if (id == control.radioId)
            return VerdictTip(control);
        // The nonzero guards stop an id of 0 from matching a verdict that has no stronger box or
        // no target edit.
        if (control.strongerId && id == control.strongerId)
            return u"与“"_s + ControlCaption(form, control.radioId) + u"”一起写入 action("_s + control.stronger
                   + u")："_s + WordNote(K::Verdict, control.stronger);
        if (control.targetId && id == control.targetId)
            return u"写在 "_s + control.verdict + u" 之后的目标路径"_s;
    }
    // AllExtras includes the shutdown/restart/run trio, so its boxes and their seconds or path
    // edits are covered here as well.
    for (const ExtraControl &extra : form.action.AllExtras()) {
        const QString token = ExtraActionToken(extra.action);
        const QString note = WordNote(K::Extra, ExtraActionName(extra.action));
        if (id == extra.checkId)
            return Writes(token, note);
        if (extra.valueId && id == extra.valueId)
            return u"写在 "_s + token + u" 之后："_s + note + u"；留空则不写"_s;
    }
    return std::nullopt;
}

std::optional<QString> ParameterTip(const FormDeclaration &form, int id)
{
    for (const ParameterDeclaration &parameter : form.parameters) {
        if (id != parameter.value.id)
            continue;
        const QString code = parameter.name + u'(';
        return Writes(code + u"…)"_s, WordNote(K::Parameter, code)) + Unwritten(parameter.value);
    }
    return std::nullopt;
}

QString FormTip(const FormDeclaration &form)
{
    QStringList kinds;
    for (const QString &keyword : form.Keywords())
        kinds.append(keyword + u' ' + WordNote(K::Keyword, keyword));
    return u"本表单写出的规则："_s + kinds.join(u'；');
}

QString AddTip(const FormDeclaration &form)
{
    return u"把表单写出的规则块（"_s + form.Keywords().join(u'、') + u"）添加到下方规则的末尾"_s;
}

std::optional<QString> FixedTip(const FormDeclaration &form, int id)
{
    if (id == form.captionId)
        return FormTip(form);
    if (id == form.addId)
        return AddTip(form);
    // The parent row and level ids are declared only on parent-scoped forms, so every other form
    // stops here.
    if (form.scope != ScopeKind::Parent)
        return std::nullopt;
    if (id == form.parent.parent.selectorId || id == form.parent.parent.valueId)
        return ScopeTip(form);
    if (id == form.parent.levelId)
        return Writes(u">.N"_s, WordNote(K::Scope, u">."_s)) + u"；留空或 0 则不写"_s;
    return std::nullopt;
}

} // namespace

// The caption and Add button are tried first; after them, the first finder that matches an id
// decides its tip.
QString ControlTip(const FormDeclaration &form, int id)
{
    if (auto tip = FixedTip(form, id))
        return *tip;
    if (auto tip = KeywordTip(form, id))
        return *tip;
    for (const ConditionDeclaration &condition : form.conditions) {
        if (auto tip = ConditionTip(form, condition, id))
            return *tip;
    }
    if (auto tip = ActionTip(form, id))
        return *tip;
    if (auto tip = ParameterTip(form, id))
        return *tip;
    return {};
}

} // namespace rules
