/*
 * Maps words of the rule language to the texts the forms show, by searching the form declarations
 * in FormDeclarations order. Captions and labels come from each form's template through CaptionOf
 * and LabelBefore. The public meaning functions share one path: FirstMeaning visits the forms that
 * write the keyword, asks a per-kind lambda for a meaning, and returns the first non-empty one
 * together with the form's name. Conditions are searched before parameters, and a form's stronger
 * verdict before its plain one. A fixed verdict borrows a button caption from any form.
 */
#include "formmodel/WordMeanings.h"

#include "formmodel/FormControls.h"
#include "formmodel/FormLabels.h"
#include "rules/RuleVocabulary.h"

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace rules {
namespace {

using Kind = ConditionDeclaration::Kind;

// A form in two modes is named by the mode that writes keyword.
QString FormName(const FormDeclaration &form, QStringView keyword)
{
    // Falls back to the form's caption when the form has no modes or none of them writes keyword.
    for (const ModeDeclaration &mode : form.modes) {
        if (SameWord(mode.keyword, keyword))
            return mode.name;
    }
    return FormCaption(form);
}

// The first meaning one of the forms that write keyword gives.
WordMeaning FirstMeaning(QStringView keyword, const std::function<QString(const FormDeclaration &)> &meaningIn)
{
    // Forms are tried in declaration order; when none gives a meaning, both fields stay empty and
    // Known() is false.
    for (const FormDeclaration *form : FormsWriting(keyword)) {
        if (const QString meaning = meaningIn(*form); !meaning.isEmpty())
            return {meaning, FormName(*form, keyword)};
    }
    return {};
}

QString SelectorMeaning(const FormDeclaration &form, const SelectorField &field, QStringView prefix)
{
    const QStringList functions = SelectorFunctions(field.kind);
    const QStringList entries = SelectorEntries(field.kind);
    // Functions and entries are matched by index. The result keeps the label's colon and appends
    // the entry, giving text like "目标进程：MD5"; value(i) yields an empty entry if the list of
    // entries is shorter.
    for (qsizetype i = 0; i < functions.size(); ++i) {
        if (SameWord(functions[i], prefix))
            return ControlLabel(form, field.selectorId) + entries.value(i);
    }
    return {};
}

QString ConditionMeaning(const FormDeclaration &form, const ConditionDeclaration &condition,
                         QStringView keyword, QStringView prefix)
{
    switch (condition.kind) {
    case Kind::Selector: return SelectorMeaning(form, condition.selector, prefix);
    case Kind::Value:
    case Kind::Protocol:
    case Kind::Ticked: {
        // A ticked condition has no value control, so it is named by the label in front of its
        // first option.
        const int labelled = condition.kind == Kind::Ticked ? condition.options.first().id : condition.value.id;
        return SameWord(condition.function + u'(', prefix) ? WithoutColon(ControlLabel(form, labelled)) : QString();
    }
    case Kind::Mode:
        for (const ModeDeclaration &mode : form.modes) {
            // Only the mode that writes this keyword counts, so the same function name under
            // another mode's keyword gives no meaning here.
            if (SameWord(mode.keyword, keyword) && SameWord(mode.function + u'(', prefix))
                return WithoutColon(mode.label);
        }
        return {};
    }
    return {};
}

QString FunctionIn(const FormDeclaration &form, QStringView keyword, QStringView prefix)
{
    // The first condition that gives a meaning wins, and parameters are looked at only when no
    // condition does.
    for (const ConditionDeclaration &condition : form.conditions) {
        if (const QString meaning = ConditionMeaning(form, condition, keyword, prefix); !meaning.isEmpty())
            return meaning;
    }
    for (const ParameterDeclaration &parameter : form.parameters) {
        if (SameWord(parameter.name + u'(', prefix))
            return WithoutColon(ControlLabel(form, parameter.value.id));
    }
    return {};
}

// A redirect verdict ends in "," and is followed by its target.
QString VerdictIn(const FormDeclaration &form, QStringView verdict)
{
    for (const VerdictControl &control : form.action.verdicts) {
        // The stronger variant is tested before the plain verdict of the same control. It is named
        // by the radio's caption followed by the stronger box's caption in full-width brackets.
        if (control.strongerId && SameWord(control.stronger, verdict))
            return ControlCaption(form, control.radioId) + u'（' + ControlCaption(form, control.strongerId) + u'）';
        // A verdict ending in "," is matched as a prefix, ignoring case, so a control verdict "x,"
        // matches the written "x,target".
        const bool withTarget = control.verdict.endsWith(u',');
        if (SameWord(control.verdict, verdict) || (withTarget && verdict.startsWith(control.verdict, Qt::CaseInsensitive)))
            return ControlCaption(form, control.radioId);
    }
    return {};
}

// A verdict no button gives (the scan always denies) takes the caption of
// the button that gives it on another form.
QString FixedVerdictIn(const FormDeclaration &form, QStringView verdict)
{
    if (!SameWord(form.action.fixedVerdict, verdict))
        return {};
    // Searches every form, not just those writing the keyword, for a button giving this verdict.
    // If none has one, the verdict's own text is returned.
    for (const FormDeclaration &other : FormDeclarations()) {
        if (const QString caption = VerdictIn(other, verdict); !caption.isEmpty())
            return caption;
    }
    return verdict.toString();
}

} // namespace

QString ControlCaption(const FormDeclaration &form, int id)
{
    return QString::fromUtf16(CaptionOf(form.templateId, id));
}

QString ControlLabel(const FormDeclaration &form, int id)
{
    return QString::fromUtf16(LabelBefore(form.templateId, id));
}

QString FormCaption(const FormDeclaration &form)
{
    return ControlCaption(form, form.captionId);
}

QString WithoutColon(QString label)
{
    // Strips full-width and ASCII colons, repeatedly, so "标签：:" becomes "标签".
    while (label.endsWith(u'：') || label.endsWith(u':'))
        label.chop(1);
    return label;
}

// Read off the create-process form, the first with both.
QString ParentLabel()
{
    namespace c = control::createProcess;
    return QString::fromUtf16(LabelBefore(c::Template, c::ParentSelector));
}

QString LevelLabel()
{
    namespace c = control::createProcess;
    return QString::fromUtf16(LabelBefore(c::Template, c::Level));
}

QString VerdictLabel()
{
    namespace c = control::createProcess;
    return QString::fromUtf16(LabelBefore(c::Template, c::Deny));
}

QString VerdictLabel(const FormDeclaration &form)
{
    // A form without verdict buttons asks for control id 0. If that gives no label, the shared
    // label from the create-process form is used.
    const int first = form.action.verdicts.isEmpty() ? 0 : form.action.verdicts.first().radioId;
    const QString label = ControlLabel(form, first);
    return label.isEmpty() ? VerdictLabel() : label;
}

std::vector<const FormDeclaration *> FormsWriting(QStringView keyword)
{
    std::vector<const FormDeclaration *> forms;
    for (const FormDeclaration &form : FormDeclarations()) {
        const QStringList keywords = form.Keywords();
        // A form counts when any of its keywords, including every mode's and option's, matches.
        if (std::any_of(keywords.begin(), keywords.end(), [&](const QString &k) { return SameWord(k, keyword); }))
            forms.push_back(&form);
    }
    return forms;
}

WordMeaning KeywordMeaning(QStringView keyword)
{
    return FirstMeaning(keyword, [&](const FormDeclaration &form) {
        // A form with modes is named by the mode that writes the keyword. A ticked option adds the
        // label and option caption in brackets, as in "文件（操作类型：创建）". Any other form is named by
        // its caption alone.
        if (!form.modes.isEmpty())
            return FormName(form, keyword);
        for (const Option &option : form.keyword.options) {
            if (SameWord(option.text, keyword)) {
                return FormCaption(form) + u'（' + ControlLabel(form, form.keyword.options.first().id)
                       + ControlCaption(form, option.id) + u'）';
            }
        }
        return FormCaption(form);
    });
}

WordMeaning FunctionMeaning(QStringView keyword, QStringView prefix)
{
    return FirstMeaning(keyword, [&](const FormDeclaration &form) { return FunctionIn(form, keyword, prefix); });
}

WordMeaning VerdictMeaning(QStringView keyword, QStringView verdict)
{
    return FirstMeaning(keyword, [&](const FormDeclaration &form) {
        const QString caption = VerdictIn(form, verdict);
        // A form with no matching button may still write the verdict as its fixed verdict.
        return caption.isEmpty() ? FixedVerdictIn(form, verdict) : caption;
    });
}

WordMeaning ExtraMeaning(QStringView keyword, QStringView name)
{
    return FirstMeaning(keyword, [&](const FormDeclaration &form) {
        for (const ExtraControl &extra : form.action.AllExtras()) {
            // Extras are matched by action name, and the meaning is the caption of the checkbox
            // that adds the extra.
            if (SameWord(ExtraActionName(extra.action), name))
                return ControlCaption(form, extra.checkId);
        }
        return QString();
    });
}

} // namespace rules
