#pragma once

#include "formmodel/FormDeclaration.h"
#include "rules/RuleReader.h"

#include <QHash>
#include <QString>

#include <vector>

// The forms' declarations run backwards: from a statement of the rule text
// (with its block's header) to the form that writes its keyword and the
// control values with which that form writes the same text again. No form
// has a reader of its own; each declaration gives the pattern its blocks
// follow, and a reading counts only when the declaration, run forwards on
// the values found, writes the statements exactly as they stand.
namespace rules {

// What a form's controls hold, as the engine reads them: every edit's value
// (empty where the edit shows its hint), every check box's and radio
// button's tick, every selector's entry (-1 when typed over).
class ControlValues final : public FormState
{
public:
    QHash<int, QString> texts;
    QHash<int, bool> checked;
    QHash<int, int> selections;

    QString Text(int id) const override { return texts.value(id); }
    bool IsChecked(int id) const override { return checked.value(id); }
    int Selection(int id) const override { return selections.value(id, -1); }

    bool operator==(const ControlValues &other) const
    {
        return texts == other.texts && checked == other.checked && selections == other.selections;
    }
};

// The values of a form as it starts, nothing typed and nothing clicked.
ControlValues StartingValues(const FormDeclaration &form);

// Why a statement cannot be opened in a form; what names the piece of text
// the form cannot hold (a keyword, a function, a header, a statement).
struct FormRefusal
{
    enum class Kind {
        None,
        NoStatement,      // the caret stands in no rule block
        UnknownKeyword,   // no form writes the keyword
        UnknownCondition, // the form has no control for the condition
        CustomCondition,  // the form has no custom entry to show it
        UnknownAction,    // a verdict or extra action the form does not offer
        VerdictNotOffered,// a verdict the form offers with keyword context alone
        Header,           // a scope header the form cannot write
        Statement,        // the form cannot write the statement as it stands
    };
    Kind kind = Kind::None;
    QString what;
    QString context = {};
};

// A statement (and those read with it) opened in a form.
struct FormReading
{
    // The form that writes the keyword, also when the statement is refused
    // for a piece it cannot hold; null for a keyword no form writes.
    const FormDeclaration *form = nullptr;
    int mode = -1;                         // the declared mode, -1 for none
    ControlValues values;
    FormRefusal refusal;
    TextSpan header;                  // the block's header
    QString headerWritten;            // the header as the form writes it
    TextSpan block;                   // from the header to the closing "}"
    std::vector<TextSpan> statements; // the statements read, in text order
    bool blockHoldsOthers = false;    // statements not read stand in the block too

    bool Opened() const { return form && refusal.kind == FormRefusal::Kind::None; }
};

// Reads the statement at position (or, between statements, the first one
// of the block there) into the form that writes its keyword. For forms
// that write one statement per ticked operation type, the block's other
// statements with the same conditions and action list and another of the
// form's keywords are read with it.
FormReading ReadIntoForm(QStringView text, qsizetype position);

// Why the reading could not open its statement, naming the form by caption.
QString RefusalText(const FormReading &reading, const QString &caption);

} // namespace rules
