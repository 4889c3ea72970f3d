/*
 * Builds a rule on opening a process from two process selectors. The parent selector, with its
 * value and level, makes the block header. The target selector makes the one condition, and the
 * Deny or Allow radio gives the action. Both combo pointers stay null until DoDataExchange fetches
 * them, and OnInitDialog and OnAdd both use them.
 */
#include "forms/CDialogOpenProcess.h"

#include "res/Strings.h"
#include "ui/CComboBox.h"

namespace {

// Control ids in the dialog template that the base constructor is given; each must name a control
// in that template.
enum Control {
    ParentSelector = 1053,
    ParentValue = 1054,
    TargetSelector = 1055,
    TargetValue = 1056,
    Level = 1057,
    Deny = 1058,
    Allow = 1066,
    Report = 1067,
    Caption = 1068,
    Add = 1069,
};

} // namespace

CDialogOpenProcess::CDialogOpenProcess()
    : CRuleForm(131, Caption)
{
    setObjectName(QStringLiteral("CDialogOpenProcess"));
    SwallowEnterAndEscape();
}

void CDialogOpenProcess::DoDataExchange()
{
    m_parentSelector = Combo(ParentSelector);
    m_targetSelector = Combo(TargetSelector);
}

bool CDialogOpenProcess::OnInitDialog()
{
    CRuleForm::OnInitDialog();
    InitSelector(m_parentSelector, rules::SelectorKind::Process);
    InitSelector(m_targetSelector, rules::SelectorKind::Process);
    SetHint(ParentValue, res::hint::AnyProcess);
    SetHint(Level, res::hint::Level);
    SetHint(TargetValue, res::hint::AnyProcess);
    // Deny starts ticked, so a form left untouched writes the deny verdict.
    CheckDlgButton(Deny, true);
    // Report is hidden and is absent from the verdicts table in OnAdd, so it is never written.
    ShowDlgItem(Report, false);
    OnClicked(Add, [this] { OnAdd(); });
    return true;
}

void CDialogOpenProcess::OnAdd()
{
    const QString header =
        ScopeHeader(m_parentSelector, rules::SelectorKind::Process, ParentValue, Level);
    const QString target =
        SelectorCondition(m_targetSelector, rules::SelectorKind::Process, TargetValue);
    const VerdictControl verdicts[] = {{Deny, rules::verdict::Deny}, {Allow, rules::verdict::Allow}};
    const QString statement = rules::Statement(rules::keyword::OpenProcess, {target},
                                               {rules::ActionList(ReadVerdict(verdicts))});
    AppendRule(rules::Block(header, {statement}));
}
