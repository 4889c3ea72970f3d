/*
 * Builds, once, the words the forms write, grouped by keyword. FromDeclarations walks every form
 * declaration and each keyword it writes, finds or appends that keyword's entry, and AddWords
 * merges in the form's condition prefixes, parameter prefixes, verdicts, extra-action names and
 * whether it writes an action list. A keyword written by several forms collects the union of their
 * words, each once, in first-seen order.
 */
#include "formmodel/FormVocabulary.h"

#include "formmodel/FormDeclaration.h"

#include <algorithm>
#include <vector>

namespace rules {
namespace {

using Kind = ConditionDeclaration::Kind;

// "path" gives "path(", the shape in which value, ticked, protocol, mode and parameter prefixes
// are stored.
QString Prefix(const QString &function)
{
    return function + u'(';
}

// Appends in order and skips words already held, so forms sharing a keyword never list a word
// twice.
void AddNew(QStringList &words, const QStringList &more)
{
    for (const QString &word : more) {
        if (!words.contains(word))
            words.append(word);
    }
}

// The function prefixes one condition writes; a mode's own function goes
// with that mode's keyword only.
QStringList ConditionPrefixes(const FormDeclaration &form, const ConditionDeclaration &condition,
                              const QString &keyword)
{
    // A selector may write any of its kind's functions, so all are listed; a mode condition gives
    // one prefix per mode declared for this keyword, and none when no mode is.
    switch (condition.kind) {
    case Kind::Selector: return SelectorFunctions(condition.selector.kind);
    case Kind::Value:
    case Kind::Ticked:
    case Kind::Protocol: return {Prefix(condition.function)};
    case Kind::Mode: {
        QStringList prefixes;
        for (const ModeDeclaration &mode : form.modes) {
            if (mode.keyword == keyword)
                prefixes.append(Prefix(mode.function));
        }
        return prefixes;
    }
    }
    return {};
}

// The fixed verdict comes first. Controls whose onlyWith names another keyword are skipped. A
// control with a stronger option (non-zero strongerId) adds its stronger word after its own.
QStringList Verdicts(const ActionDeclaration &action, const QString &keyword)
{
    QStringList verdicts;
    if (!action.fixedVerdict.isEmpty())
        verdicts.append(action.fixedVerdict);
    for (const VerdictControl &control : action.verdicts) {
        if (!control.onlyWith.isEmpty() && control.onlyWith != keyword)
            continue;
        verdicts.append(control.verdict);
        if (control.strongerId)
            verdicts.append(control.stronger);
    }
    return verdicts;
}

// What the form writes under one of its keywords, added to entry.
void AddWords(KeywordVocabulary &entry, const FormDeclaration &form)
{
    for (const ConditionDeclaration &condition : form.conditions)
        AddNew(entry.conditions, ConditionPrefixes(form, condition, entry.keyword));
    for (const ParameterDeclaration &parameter : form.parameters)
        AddNew(entry.parameters, {Prefix(parameter.name)});
    AddNew(entry.verdicts, Verdicts(form.action, entry.keyword));
    for (const ExtraControl &extra : form.action.AllExtras())
        AddNew(entry.extras, {ExtraActionName(extra.action)});
    // Once any form under the keyword writes an action list, the entry keeps hasActionList true.
    entry.hasActionList = entry.hasActionList || form.action.written;
}

// Every keyword of every form's declaration, with the words written under
// it.
std::vector<KeywordVocabulary> FromDeclarations()
{
    std::vector<KeywordVocabulary> entries;
    for (const FormDeclaration &form : FormDeclarations()) {
        for (const QString &keyword : form.Keywords()) {
            auto entry = std::find_if(entries.begin(), entries.end(),
                                      [&](const KeywordVocabulary &known) { return known.keyword == keyword; });
            if (entry == entries.end())
                entry = entries.insert(entries.end(), KeywordVocabulary{keyword, {}, {}, {}, {}, false});
            AddWords(*entry, form);
        }
    }
    return entries;
}

} // namespace

const Vocabulary &FormVocabulary()
{
    // Function-local static: the declarations are read on the first call only, and every caller
    // shares the result.
    static const Vocabulary words(FromDeclarations());
    return words;
}

} // namespace rules
