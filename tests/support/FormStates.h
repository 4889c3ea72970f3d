#pragma once

#include "formmodel/FormReading.h"

#include <QRandomGenerator>

// Control states of the rule forms for the tests that open rule text in a
// form: a seeded random walk over a declaration's controls, the state the
// form shows once the text it wrote is opened again, and a description of a
// state for failure messages.
namespace form_states {

using namespace Qt::StringLiterals;

using rules::ConditionDeclaration;
using rules::FormDeclaration;

// Characters for random values: commas and parentheses, which selectors
// sanitise and other values keep, blanks, Chinese. Left out are the few
// sequences the rule text cannot tell apart from its own punctuation (an
// extra action's "&&" in a seconds value, a level's ">." in a custom
// scope, "||" between callback types): a value holding one reads back as
// another state that writes the same text.
inline const QString kAlphabet = u"ab1Z*.,() 中\\"_s;

// A control state reached by clicks and typing: a random walk over the
// declaration's controls, as complete as the engine's view of the form.
class RandomForm final
{
public:
    RandomForm(const FormDeclaration &form, quint32 seed)
        : m_form(form)
        , m_random(seed)
    {
    }

    rules::ControlValues Walk(int &mode)
    {
        mode = m_form.modes.isEmpty() ? -1 : int(m_random.bounded(m_form.modes.size()));
        for (const rules::SelectorField &selector : m_form.Selectors())
            WalkSelector(selector);
        if (m_form.scope == rules::ScopeKind::Parent)
            m_values.texts[m_form.parent.levelId] = Pick({u""_s, u"0"_s, u"3"_s, u"*"_s, u"1(2),x"_s});
        WalkKeyword();
        for (const ConditionDeclaration &condition : m_form.conditions)
            WalkCondition(condition);
        WalkAction();
        for (const rules::ParameterDeclaration &parameter : m_form.parameters)
            m_values.texts[parameter.value.id] = MaybeValue(parameter.value.unset);
        return m_values;
    }

private:
    bool Chance(int percent) { return int(m_random.bounded(100)) < percent; }
    QString Pick(const QStringList &texts) { return texts[m_random.bounded(texts.size())]; }

    QString Value(bool paired = true)
    {
        QString value;
        const int length = 1 + int(m_random.bounded(6));
        for (int i = 0; i < length; ++i)
            value += kAlphabet[m_random.bounded(kAlphabet.size())];
        return paired ? Paired(value) : value;
    }

    // Values written as typed keep their parentheses in pairs: one that
    // does not pair leaves no reader of the language able to tell where
    // the statement ends. Selectors sanitise theirs, so any will do there.
    static QString Paired(QString value)
    {
        int open = 0;
        QString paired;
        for (QChar c : value) {
            if (c == u')' && open == 0)
                continue;
            open += c == u'(' ? 1 : c == u')' ? -1 : 0;
            paired += c;
        }
        for (; open > 0; --open)
            paired += u')';
        return paired;
    }

    // Empty, a starting value that stands for "any", or typed.
    QString MaybeValue(const QString &unset = QString(), bool paired = true)
    {
        if (Chance(25))
            return QString();
        if (!unset.isEmpty() && Chance(20))
            return unset;
        return Value(paired);
    }

    void WalkSelector(const rules::SelectorField &selector)
    {
        const int entries = int(rules::SelectorEntries(selector.kind).size());
        m_values.selections[selector.selectorId] = Chance(10) ? -1 : int(m_random.bounded(entries));
        m_values.texts[selector.valueId] = MaybeValue(QString(), false);
    }

    void Tick(int id, bool ticked) { m_values.checked[id] = ticked; }

    void WalkKeyword()
    {
        const QList<rules::Option> &options = m_form.keyword.options;
        bool any = false;
        for (const rules::Option &option : options) {
            Tick(option.id, Chance(40));
            any = any || m_values.checked[option.id];
        }
        if (!options.isEmpty() && !any)
            Tick(options[m_random.bounded(options.size())].id, true);
    }

    // A verdict offered with one keyword only: its type alone is ticked.
    void OnlyKeyword(const QString &keyword)
    {
        for (const rules::Option &option : m_form.keyword.options)
            Tick(option.id, option.text == keyword);
    }

    void WalkCondition(const ConditionDeclaration &condition)
    {
        switch (condition.kind) {
        case ConditionDeclaration::Kind::Selector: break;
        case ConditionDeclaration::Kind::Value:
        case ConditionDeclaration::Kind::Mode:
            m_values.texts[condition.value.id] = MaybeValue(condition.value.unset);
            break;
        case ConditionDeclaration::Kind::Ticked:
            for (const rules::Option &option : condition.options)
                Tick(option.id, Chance(60));
            break;
        case ConditionDeclaration::Kind::Protocol:
            m_values.texts[condition.value.id] = Pick({u""_s, u"ALL"_s, u"TCP"_s, u"udp"_s, u"icmp"_s});
            break;
        }
    }

    void WalkAction()
    {
        const rules::ActionDeclaration &action = m_form.action;
        if (!action.verdicts.isEmpty()) {
            const int chosen = int(m_random.bounded(action.verdicts.size()));
            for (int i = 0; i < action.verdicts.size(); ++i) {
                const rules::VerdictControl &verdict = action.verdicts[i];
                Tick(verdict.radioId, i == chosen);
                if (i == chosen && !verdict.onlyWith.isEmpty())
                    OnlyKeyword(verdict.onlyWith);
                if (verdict.strongerId)
                    Tick(verdict.strongerId, Chance(50));
                if (verdict.targetId)
                    m_values.texts[verdict.targetId] = Chance(20) ? QString() : Value();
            }
        }
        for (const rules::ExtraControl &extra : action.AllExtras()) {
            Tick(extra.checkId, Chance(30));
            if (extra.valueId)
                m_values.texts[extra.valueId] = MaybeValue();
        }
        // Ticking one of shut-down and restart unticks the other.
        if (action.trio && m_values.checked[action.trio->shutdown])
            Tick(action.trio->restart, false);
    }

    const FormDeclaration &m_form;
    QRandomGenerator m_random;
    rules::ControlValues m_values;
};

inline QString Sanitised(QString value)
{
    return value.replace(u',', u'?').replace(u'(', u'?').replace(u')', u'?');
}

inline void NormaliseSelector(const rules::SelectorField &selector, bool parent, rules::ControlValues &values)
{
    QString &value = values.texts[selector.valueId];
    int &selection = values.selections[selector.selectorId];
    value = Sanitised(value);
    // "path(*)" is the scope of any process, as with no value.
    const bool anyProcess = parent && selection == 0 && value == u"*";
    if (value.isEmpty() || anyProcess || (selection < 0 && !parent)) {
        value.clear();
        selection = 0;
    } else if (selection < 0) {
        value = u"*"_s; // what was typed cannot be read back: any value writes "#"
    }
}

// What the form shows after the text it wrote is opened in it: the state as
// the declaration writes it, each value in the one form that writes it.
inline rules::ControlValues Normalised(const FormDeclaration &form, rules::ControlValues values)
{
    const QList<rules::SelectorField> selectors = form.Selectors();
    for (const rules::SelectorField &selector : selectors)
        NormaliseSelector(selector, form.scope == rules::ScopeKind::Parent && &selector == &selectors.first(), values);
    if (form.scope == rules::ScopeKind::Parent && values.texts[form.parent.levelId] == u"0")
        values.texts[form.parent.levelId].clear();
    if (form.keyword.kind == rules::KeywordDeclaration::Kind::FirstTicked) {
        bool first = true;
        for (const rules::Option &option : form.keyword.options) {
            values.checked[option.id] = values.checked[option.id] && first;
            first = first && !values.checked[option.id];
        }
    }
    for (const ConditionDeclaration &condition : form.conditions) {
        if (condition.kind == ConditionDeclaration::Kind::Selector || condition.kind == ConditionDeclaration::Kind::Ticked)
            continue;
        QString &value = values.texts[condition.value.id];
        if (condition.kind == ConditionDeclaration::Kind::Protocol) {
            for (const QString &protocol : rules::Protocols) {
                if (value.isEmpty() || protocol.compare(value, Qt::CaseInsensitive) == 0) {
                    value = value.isEmpty() ? rules::Protocols.first() : protocol;
                    break;
                }
            }
        } else if (value.isEmpty()) {
            value = condition.value.unset;
        }
    }
    for (const rules::ParameterDeclaration &parameter : form.parameters) {
        if (values.texts[parameter.value.id].isEmpty())
            values.texts[parameter.value.id] = parameter.value.unset;
    }
    for (const rules::VerdictControl &verdict : form.action.verdicts) {
        const bool chosen = values.checked[verdict.radioId];
        if (verdict.strongerId)
            values.checked[verdict.strongerId] = chosen && values.checked[verdict.strongerId];
        if (verdict.targetId && !chosen)
            values.texts[verdict.targetId].clear();
    }
    for (const rules::ExtraControl &extra : form.action.AllExtras()) {
        if (!extra.valueId)
            continue;
        QString &value = values.texts[extra.valueId];
        bool &ticked = values.checked[extra.checkId];
        if (extra.action == rules::ExtraAction::Run && value.isEmpty())
            ticked = false;
        if (!ticked)
            value.clear();
    }
    return values;
}

inline QString Describe(const rules::ControlValues &values)
{
    QStringList parts;
    for (auto it = values.texts.cbegin(); it != values.texts.cend(); ++it)
        parts.append(u"%1=\"%2\""_s.arg(it.key()).arg(it.value()));
    for (auto it = values.checked.cbegin(); it != values.checked.cend(); ++it) {
        if (it.value())
            parts.append(u"%1 ticked"_s.arg(it.key()));
    }
    for (auto it = values.selections.cbegin(); it != values.selections.cend(); ++it)
        parts.append(u"%1 at %2"_s.arg(it.key()).arg(it.value()));
    parts.sort();
    return parts.join(u", "_s);
}

} // namespace form_states
