/*
 * Runs a FormDeclaration against a FormState to produce the rule block, and provides the builders
 * and lookups used to declare and inspect forms. WriteBlock resolves the mode index and renders
 * every condition in declared order. It builds the items (action list, then parameters) once and
 * writes one statement per keyword, each sharing those conditions and items. It then wraps the
 * statements under a header chosen by the form's scope kind. ConditionOf, FieldOf and ControlIds
 * read the declaration alone and never touch control state.
 */
#include "formmodel/FormDeclaration.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace rules {
namespace {

using Kind = ConditionDeclaration::Kind;

// Any index outside modes, including the default -1, gives null. With null, Mode conditions render
// empty and a Mode keyword becomes an empty string.
const ModeDeclaration *ModeAt(const FormDeclaration &form, int mode)
{
    if (mode < 0 || mode >= form.modes.size())
        return nullptr;
    return &form.modes[mode];
}

// Keeps the options' declared order, so the ticked texts always appear in the same order whatever
// order they were ticked in.
QStringList TickedTexts(const FormState &state, const QList<Option> &options)
{
    QStringList texts;
    for (const Option &option : options) {
        if (state.IsChecked(option.id))
            texts.append(option.text);
    }
    return texts;
}

// A protocol typed over the list counts as the entry it names in any case
// ("tcp" is TCP) and otherwise as typed; a box left blank means any protocol.
QString ProtocolValue(const FormState &state, int boxId)
{
    // Trimming comes first, so " tcp " still matches an entry spelled "TCP" and returns that
    // entry's spelling.
    const QString typed = state.Text(boxId).trimmed();
    if (typed.isEmpty())
        return AnyProtocol;
    for (const QString &protocol : Protocols) {
        if (protocol.compare(typed, Qt::CaseInsensitive) == 0)
            return protocol;
    }
    return typed;
}

QString ConditionText(const ConditionDeclaration &condition, const FormState &state,
                      const ModeDeclaration *mode)
{
    // Every condition yields a string, even an empty one, so each statement receives one entry per
    // declared condition. Value and Mode read through ReadField, so an edit left at its unset text
    // writes nothing; the Selector case passes the raw selection and text on to
    // StatementCondition.
    switch (condition.kind) {
    case Kind::Selector: {
        const SelectorField &field = condition.selector;
        return StatementCondition(field.kind, state.Selection(field.selectorId),
                                  state.Text(field.valueId));
    }
    case Kind::Value:
        return Condition(condition.function, ReadField(state, condition.value));
    case Kind::Ticked:
        return Condition(condition.function, AnyOf(TickedTexts(state, condition.options)));
    case Kind::Protocol:
        return Condition(condition.function, ProtocolValue(state, condition.value.id));
    case Kind::Mode:
        return mode ? Condition(mode->function, ReadField(state, condition.value)) : QString();
    }
    return QString();
}

QString Header(const FormDeclaration &form, const FormState &state)
{
    // The level edit's text goes to ScopeHeader as it is, not through ReadField. The other two
    // scope kinds ignore the controls entirely.
    switch (form.scope) {
    case ScopeKind::Parent: {
        const SelectorField &parent = form.parent.parent;
        const QString scope = HeaderCondition(parent.kind, state.Selection(parent.selectorId),
                                              state.Text(parent.valueId));
        return ScopeHeader(scope, state.Text(form.parent.levelId));
    }
    case ScopeKind::AnyProcess: return ScopeHeader(AnyProcessScope);
    case ScopeKind::Global: return ScopeHeader(GlobalScope);
    }
    return QString();
}

QString Verdict(const ActionDeclaration &action, const FormState &state)
{
    // The first ticked radio in declared order wins. If none is ticked, the fixed verdict is used.
    // A target is appended directly, so a verdict "v," with target "t" writes "v,t".
    for (const VerdictControl &control : action.verdicts) {
        if (!state.IsChecked(control.radioId))
            continue;
        // The stronger verdict counts only while its box is ticked, even
        // when the box is disabled.
        if (control.strongerId && state.IsChecked(control.strongerId))
            return control.stronger;
        if (control.targetId)
            return control.verdict + state.Text(control.targetId);
        return control.verdict;
    }
    return action.fixedVerdict;
}

ExtraActions ReadExtras(const ActionDeclaration &action, const FormState &state)
{
    ExtraActions extras;
    // Only Shutdown, Restart and Run carry a value, read raw from their edits; the other extras
    // are simply marked as checked.
    for (const ExtraControl &control : action.AllExtras()) {
        if (!state.IsChecked(control.checkId))
            continue;
        extras.Check(control.action);
        if (control.action == ExtraAction::Shutdown)
            extras.shutdownSeconds = state.Text(control.valueId);
        else if (control.action == ExtraAction::Restart)
            extras.restartSeconds = state.Text(control.valueId);
        else if (control.action == ExtraAction::Run)
            extras.runPath = state.Text(control.valueId);
    }
    return extras;
}

// Everything after the conditions: the action list, then the parameters.
QStringList Items(const FormDeclaration &form, const FormState &state)
{
    QStringList items;
    // A form with written false still writes its parameters, just without an action list in front
    // of them.
    if (form.action.written)
        items.append(ActionList(Verdict(form.action, state), ReadExtras(form.action, state)));
    for (const ParameterDeclaration &parameter : form.parameters)
        items.append(Parameter(parameter.name, ReadField(state, parameter.value)));
    return items;
}

QStringList Keywords(const FormDeclaration &form, const FormState &state, const ModeDeclaration *mode)
{
    const KeywordDeclaration &keyword = form.keyword;
    // With FirstTicked and nothing ticked, or Mode with no mode, the result is one empty keyword,
    // so one statement is still written. PerTicked with nothing ticked gives no keywords and so no
    // statements.
    switch (keyword.kind) {
    case KeywordDeclaration::Kind::Fixed: return {keyword.keyword};
    case KeywordDeclaration::Kind::PerTicked: return TickedTexts(state, keyword.options);
    case KeywordDeclaration::Kind::FirstTicked: {
        const QStringList ticked = TickedTexts(state, keyword.options);
        return {ticked.isEmpty() ? QString() : ticked.first()};
    }
    case KeywordDeclaration::Kind::Mode: return {mode ? mode->keyword : QString()};
    }
    return {};
}

} // namespace

ConditionDeclaration SelectorCondition(SelectorField selector)
{
    ConditionDeclaration condition;
    condition.kind = Kind::Selector;
    condition.selector = selector;
    return condition;
}

ConditionDeclaration ValueCondition(const QString &function, ValueField value)
{
    ConditionDeclaration condition;
    condition.kind = Kind::Value;
    condition.function = function;
    condition.value = std::move(value);
    return condition;
}

ConditionDeclaration TickedCondition(const QString &function, QList<Option> options)
{
    ConditionDeclaration condition;
    condition.kind = Kind::Ticked;
    condition.function = function;
    condition.options = std::move(options);
    return condition;
}

// Only the box id is set, leaving unset empty, so a blank box falls to ProtocolValue's
// any-protocol value.
ConditionDeclaration ProtocolCondition(const QString &function, int boxId)
{
    ConditionDeclaration condition;
    condition.kind = Kind::Protocol;
    condition.function = function;
    condition.value.id = boxId;
    return condition;
}

// The function stays empty because ConditionText takes it from the current mode.
ConditionDeclaration ModeCondition(int valueId)
{
    ConditionDeclaration condition;
    condition.kind = Kind::Mode;
    condition.value.id = valueId;
    return condition;
}

QList<VerdictControl> Verdicts(DenyAllow pair)
{
    // Deny comes before allow, which matters because Verdict takes the first ticked radio.
    return {{pair.deny, verdict::Deny}, {pair.allow, verdict::Allow}};
}

QList<ExtraControl> ActionDeclaration::AllExtras() const
{
    // Declared extras come first, then the trio in shutdown, restart, run order; the trio's ids
    // keep their declared pairing of box and edit.
    QList<ExtraControl> all = extras;
    if (trio) {
        all.append({trio->shutdown, ExtraAction::Shutdown, trio->shutdownSeconds});
        all.append({trio->restart, ExtraAction::Restart, trio->restartSeconds});
        all.append({trio->run, ExtraAction::Run, trio->runPath});
    }
    return all;
}

QList<SelectorField> FormDeclaration::Selectors() const
{
    QList<SelectorField> selectors;
    // The parent row is listed first, ahead of the condition selectors.
    if (scope == ScopeKind::Parent)
        selectors.append(parent.parent);
    for (const ConditionDeclaration &condition : conditions) {
        if (condition.kind == Kind::Selector)
            selectors.append(condition.selector);
    }
    return selectors;
}

QStringList FormDeclaration::Keywords() const
{
    // Unlike the state-driven Keywords in the anonymous namespace, this lists every keyword the
    // form could ever write, ticked or not.
    switch (keyword.kind) {
    case KeywordDeclaration::Kind::Fixed: return {keyword.keyword};
    case KeywordDeclaration::Kind::PerTicked:
    case KeywordDeclaration::Kind::FirstTicked: {
        QStringList keywords;
        for (const Option &option : keyword.options)
            keywords.append(option.text);
        return keywords;
    }
    case KeywordDeclaration::Kind::Mode: {
        QStringList keywords;
        for (const ModeDeclaration &mode : modes)
            keywords.append(mode.keyword);
        return keywords;
    }
    }
    return {};
}

const ConditionDeclaration *FormDeclaration::ConditionOf(int id) const
{
    for (const ConditionDeclaration &condition : conditions) {
        // A selector match counts only for Selector conditions, an option match for any kind, and
        // a value-id match for non-Selector kinds. The first condition in declared order that
        // matches is returned.
        const bool selector = condition.kind == Kind::Selector
                              && (condition.selector.selectorId == id || condition.selector.valueId == id);
        const bool option = std::any_of(condition.options.begin(), condition.options.end(),
                                        [id](const Option &o) { return o.id == id; });
        if (selector || option || (condition.kind != Kind::Selector && condition.value.id == id))
            return &condition;
    }
    return nullptr;
}

ValueField FormDeclaration::FieldOf(int id) const
{
    // Requires the value id itself to match, so a selector or option id falls through to the
    // parameters and then to a plain field with no unset text.
    if (const ConditionDeclaration *condition = ConditionOf(id); condition && condition->value.id == id)
        return condition->value;
    for (const ParameterDeclaration &parameter : parameters) {
        if (parameter.value.id == id)
            return parameter.value;
    }
    return {id, {}};
}

QList<int> FormDeclaration::ControlIds() const
{
    // Unused slots are 0 (for example, a verdict with no target edit), so zeros are removed before
    // sorting and deduplicating.
    QList<int> ids = {captionId, addId};
    if (scope == ScopeKind::Parent)
        ids += {parent.levelId};
    for (const SelectorField &selector : Selectors())
        ids += {selector.selectorId, selector.valueId};
    for (const Option &option : keyword.options)
        ids.append(option.id);
    for (const ConditionDeclaration &condition : conditions) {
        if (condition.kind != Kind::Selector)
            ids.append(condition.value.id);
        for (const Option &option : condition.options)
            ids.append(option.id);
    }
    for (const VerdictControl &verdict : action.verdicts)
        ids += {verdict.radioId, verdict.targetId, verdict.strongerId};
    for (const ExtraControl &extra : action.AllExtras())
        ids += {extra.checkId, extra.valueId};
    for (const ParameterDeclaration &parameter : parameters)
        ids.append(parameter.value.id);
    for (const CheckDeclaration &check : checks)
        ids.append(check.id);
    for (const InitialState::Text &text : initial.hints + initial.texts)
        ids.append(text.id);
    ids += initial.checked + initial.hidden;
    ids.removeAll(0);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

const FormDeclaration *FindFormDeclaration(QStringView className)
{
    // Returns a pointer into FormDeclarations' storage; the first form whose class name matches
    // wins.
    for (const FormDeclaration &form : FormDeclarations()) {
        if (form.className == className)
            return &form;
    }
    return nullptr;
}

QString ReadField(const FormState &state, const ValueField &field)
{
    // An empty unset disables the comparison. With unset "*", a text of "*" reads as empty, and
    // any other text is kept as it is.
    const QString text = state.Text(field.id);
    return !field.unset.isEmpty() && text == field.unset ? QString() : text;
}

bool AnyTicked(const FormDeclaration &form, const FormState &state, int optionId)
{
    // ConditionOf may find the condition through its value id, in which case it has no options and
    // the answer is false.
    const ConditionDeclaration *condition = form.ConditionOf(optionId);
    return condition && !TickedTexts(state, condition->options).isEmpty();
}

QString WriteBlock(const FormDeclaration &form, const FormState &state, int mode)
{
    // Conditions and items are computed once and shared by every statement, so statements differ
    // only in their keyword.
    const ModeDeclaration *current = ModeAt(form, mode);
    QStringList conditions;
    for (const ConditionDeclaration &condition : form.conditions)
        conditions.append(ConditionText(condition, state, current));
    const QStringList items = Items(form, state);
    QStringList statements;
    for (const QString &keyword : Keywords(form, state, current))
        statements.append(Statement(keyword, conditions, items));
    return Block(Header(form, state), statements);
}

} // namespace rules
