#include "forms/CDialogKillProcess.h"

#include "res/Strings.h"
#include "ui/CComboBox.h"

namespace {

enum Control {
    Caption = 1070,
    ParentSelector = 1071,
    ParentValue = 1072,
    TargetSelector = 1073,
    TargetValue = 1074,
    Level = 1075,
    Interval = 1076,
    Times = 1077,
    Add = 1078,
};

} // namespace

// No filter for Enter and Escape: the window swallows Escape, and Enter goes
// to the focused control, none of which acts on it.
CDialogKillProcess::CDialogKillProcess()
    : CRuleForm(132, Caption)
{
    setObjectName(QStringLiteral("CDialogKillProcess"));
}

void CDialogKillProcess::DoDataExchange()
{
    m_parentSelector = Combo(ParentSelector);
    m_targetSelector = Combo(TargetSelector);
}

bool CDialogKillProcess::OnInitDialog()
{
    CRuleForm::OnInitDialog();
    InitSelector(m_parentSelector, rules::SelectorKind::Process);
    InitSelector(m_targetSelector, rules::SelectorKind::Process);
    SetHint(ParentValue, res::hint::AnyProcess);
    SetHint(Level, res::hint::Level);
    SetHint(TargetValue, res::hint::AnyProcess);
    SetDlgItemText(Interval, res::initial::ScanInterval);
    SetDlgItemText(Times, res::initial::ScanTimes);
    OnClicked(Add, [this] { OnAdd(); });
    return true;
}

// The scan always denies; an emptied interval or count drops its parameter.
void CDialogKillProcess::OnAdd()
{
    const QString header =
        ScopeHeader(m_parentSelector, rules::SelectorKind::Process, ParentValue, Level);
    const QString target =
        SelectorCondition(m_targetSelector, rules::SelectorKind::Process, TargetValue);
    const QString statement = rules::Statement(
        rules::keyword::ScanProcess, {target},
        {rules::ActionList(rules::verdict::Deny),
         rules::Parameter(rules::function::Interval, ReadValue(Interval)),
         rules::Parameter(rules::function::Times, ReadValue(Times))});
    AppendRule(rules::Block(header, {statement}));
}
