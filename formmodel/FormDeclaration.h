#pragma once

#include "rules/RuleText.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

// What each rule form writes, declared as data: which control (by its id in
// the form's template) gives which piece of the rule. One engine runs a
// declaration forwards, from the controls to the rule block; the same
// declaration tells a reader which keywords, functions, verdicts, extra
// actions and parameters each form writes, and where each one comes from.
namespace rules {

// An edit whose text is a value. A text equal to unset (an initial value
// that stands for "any") counts as nothing typed, as a hint text does.
struct ValueField
{
    int id = 0;
    QString unset = {};
};

// A selector and the edit that holds its value; the value is sanitised and
// written through the selected entry's function.
struct SelectorField
{
    int selectorId = 0;
    int valueId = 0;
    SelectorKind kind = SelectorKind::Process;
};

// Where the scope after "#" comes from.
enum class ScopeKind {
    Parent,     // the parent selector and value, then the level suffix
    AnyProcess, // always "path(*)"
    Global,     // always "global"
};

// The parent-process row: selector, value and level, one unit.
struct ParentScope
{
    SelectorField parent;
    int levelId = 0;
};

// A check box (or radio button) and the text it stands for while ticked:
// an operation type's keyword, a callback type.
struct Option
{
    int id = 0;
    QString text = {};
};

// One condition of the statement, in the order written.
struct ConditionDeclaration
{
    enum class Kind {
        Selector, // through a selector: "path(v)," "calc(md5,v)," or "v," (custom)
        Value,    // function(value), the value as typed
        Ticked,   // function(a||b…), the ticked options' texts; always at least one
        Protocol, // function(protocol), always written; a typed name matches an entry in any case
        Mode,     // the current mode's function with the value as typed
    };
    Kind kind = Kind::Value;
    QString function;       // Value, Ticked, Protocol
    SelectorField selector; // Selector
    ValueField value;       // Value, Protocol (the box), Mode
    QList<Option> options;  // Ticked
};

ConditionDeclaration SelectorCondition(SelectorField selector);
ConditionDeclaration ValueCondition(const QString &function, ValueField value);
ConditionDeclaration TickedCondition(const QString &function, QList<Option> options);
ConditionDeclaration ProtocolCondition(const QString &function, int boxId);
ConditionDeclaration ModeCondition(int valueId);

// A radio button of the verdict group. A verdict ending in "," is followed
// by the text of targetId as typed (the redirect target); strongerId names a
// check box that, ticked, writes stronger instead (拦截 with 强杀). A verdict
// with onlyWith is offered only while that keyword is the one written (the
// file form's verdicts for a file being created).
struct VerdictControl
{
    int radioId = 0;
    QString verdict;
    int targetId = 0;
    int strongerId = 0;
    QString stronger = {};
    QString onlyWith = {};
};

// The 拦截/放行 pair most forms offer.
struct DenyAllow
{
    int deny = 0;
    int allow = 0;
};
QList<VerdictControl> Verdicts(DenyAllow pair);

// A check box that adds an extra action; valueId names the edit that holds
// its value (seconds or run path), 0 when it has none.
struct ExtraControl
{
    int checkId = 0;
    ExtraAction action = ExtraAction::Count;
    int valueId = 0;
};

// The shut-down/restart pair and the run option, each check box with the
// edit holding its seconds or path: one unit on every form that has it.
struct ShutdownRestartRun
{
    int shutdown = 0;
    int shutdownSeconds = 0;
    int restart = 0;
    int restartSeconds = 0;
    int run = 0;
    int runPath = 0;
};

// The action list: a fixed verdict or the verdict of the selected radio
// button, then the extra actions of the ticked boxes.
struct ActionDeclaration
{
    bool written = true;   // the start-process statement has none
    QString fixedVerdict;  // written when no radio button gives one
    QList<VerdictControl> verdicts;
    QList<ExtraControl> extras;
    std::optional<ShutdownRestartRun> trio;

    // Every extra-action control, the trio's included.
    QList<ExtraControl> AllExtras() const;
};

// A parameter written after the action list as name(value).
struct ParameterDeclaration
{
    QString name;
    ValueField value;
};

// How the statements' keywords come about.
struct KeywordDeclaration
{
    enum class Kind {
        Fixed,       // one statement with keyword
        PerTicked,   // one statement per ticked option, in the options' order
        FirstTicked, // one statement, the first ticked option's keyword (none: no keyword)
        Mode,        // one statement, the current mode's keyword (no mode: none)
    };
    Kind kind = Kind::Fixed;
    QString keyword;
    QList<Option> options;
};

// A mode of a form that writes two kinds of rule (HTTP and DNS): its name as
// the navigation shows it, its keyword, its value's function, the hint its
// value box shows and the label in front of that box. Every mode's hint
// counts as nothing typed, whatever the mode.
struct ModeDeclaration
{
    QString name;
    QString keyword;
    QString function;
    QString hint;
    QString label;
};

// A check that refuses an Add, with the message that says why. The checks
// run in the order declared, before anything is written; the first that
// fails speaks.
struct CheckDeclaration
{
    enum class Kind {
        Required,   // the value is not empty
        TimeRange,  // an empty value passes
        Percentage, // an empty value passes
        PortRange,  // an empty value passes
        AnyTicked,  // at least one option of the Ticked condition
    };
    Kind kind = Kind::Required;
    int id = 0;  // the edit, or the first option of the Ticked condition
    QString message;
};

// How a form starts: hint texts, real starting values, ticked boxes and
// controls that stay hidden. The selectors start at their first entry, and
// the trio's edits start disabled with their hints.
struct InitialState
{
    struct Text
    {
        int id;
        QString text;
    };
    QList<Text> hints;
    QList<Text> texts;
    QList<int> checked;
    QList<int> hidden;
};

struct FormDeclaration
{
    QString className; // the form's object name
    int templateId = 0;
    int captionId = 0;
    int addId = 0;
    bool swallowEnterAndEscape = false;

    ScopeKind scope = ScopeKind::Parent;
    ParentScope parent; // ScopeKind::Parent only
    KeywordDeclaration keyword;
    QList<ModeDeclaration> modes;
    QList<ConditionDeclaration> conditions;
    ActionDeclaration action;
    QList<ParameterDeclaration> parameters;
    QList<CheckDeclaration> checks;
    InitialState initial;

    // The selectors, the parent's first.
    QList<SelectorField> Selectors() const;
    // Every keyword the form can write.
    QStringList Keywords() const;
    // The condition that reads the control id: its selector, its edit, or
    // one of its options.
    const ConditionDeclaration *ConditionOf(int id) const;
    // The value field that id names, wherever it is declared; an id declared
    // nowhere gives a field without unset text.
    ValueField FieldOf(int id) const;
    // Every control id the declaration names, each once.
    QList<int> ControlIds() const;
};

// Every form's declaration, in the order of the navigation.
std::span<const FormDeclaration> FormDeclarations();
// The declaration of the form with that class name, or null.
const FormDeclaration *FindFormDeclaration(QStringView className);

// What the engine reads of a form's controls.
class FormState
{
public:
    virtual ~FormState() = default;
    // An edit's value: nothing while it shows its hint text. For a combo
    // box, the text of its edit field.
    virtual QString Text(int id) const = 0;
    virtual bool IsChecked(int id) const = 0;
    // A selector's entry, or -1 when its edit field was typed into.
    virtual int Selection(int id) const = 0;
};

// The value of an edit as written: its text, nothing when it equals unset.
QString ReadField(const FormState &state, const ValueField &field);

// Whether any option of the Ticked condition that holds optionId is ticked.
bool AnyTicked(const FormDeclaration &form, const FormState &state, int optionId);

// The rule block the form's controls give; mode indexes the declaration's
// modes, -1 for none.
QString WriteBlock(const FormDeclaration &form, const FormState &state, int mode = -1);

} // namespace rules
