/*
 * Builds a process-creation rule. The parent selector, its value and the level make the scope
 * header, and the target selector and value make the single condition. The deny or allow choice,
 * plus any ticked extras, make the action list, and Add appends the resulting block. Force-kill is
 * tied to the deny and allow buttons and only changes what deny writes.
 */
#include "forms/CDialogCreateProcess.h"

#include "res/Strings.h"
#include "ui/CComboBox.h"

namespace {

enum Control {
    ParentSelector = 1008,
    TargetSelector = 1009,
    Caption = 1010,
    ParentValue = 1011,
    Level = 1012,
    TargetValue = 1013,
    Deny = 1014,
    Allow = 1015,
    Report = 1016,
    Add = 1018,
    Shutdown = 1026,
    Restart = 1027,
    Run = 1028,
    DriverExit = 1029,
    ShutdownSeconds = 1035,
    RestartSeconds = 1036,
    RunPath = 1038,
    ForceKill = 1040,
};

using rules::ExtraAction;
// Maps each extra-action check box to its action. Shutdown, restart and run also name the control
// whose text becomes the action's argument: seconds or a program path.
constexpr ExtraControl kExtras[] = {
    {1017, ExtraAction::SuspendCurrentThread},
    {1019, ExtraAction::SuspendCurrentProcess},
    {1020, ExtraAction::KillCurrentThread},
    {1021, ExtraAction::KillCurrentProcess},
    {1022, ExtraAction::SuspendTargetThread},
    {1023, ExtraAction::SuspendTargetProcess},
    {1024, ExtraAction::KillTargetThread},
    {1025, ExtraAction::KillTargetProcess},
    {Shutdown, ExtraAction::Shutdown, ShutdownSeconds},
    {Restart, ExtraAction::Restart, RestartSeconds},
    {Run, ExtraAction::Run, RunPath},
    {1030, ExtraAction::Backup},
};

} // namespace

CDialogCreateProcess::CDialogCreateProcess()
    : CRuleForm(103, Caption)
{
    setObjectName(QStringLiteral("CDialogCreateProcess"));
    SwallowEnterAndEscape();
}

void CDialogCreateProcess::DoDataExchange()
{
    m_parentSelector = Combo(ParentSelector);
    m_targetSelector = Combo(TargetSelector);
}

bool CDialogCreateProcess::OnInitDialog()
{
    CRuleForm::OnInitDialog();
    InitSelector(m_parentSelector, rules::SelectorKind::Process);
    InitSelector(m_targetSelector, rules::SelectorKind::Process);
    SetHint(ParentValue, res::hint::AnyProcess);
    SetHint(Level, res::hint::Level);
    SetHint(TargetValue, res::hint::AnyProcess);
    // Designated initializers must follow the order in which the struct declares its members;
    // reordering them does not compile.
    InitShutdownRestartRun({.shutdown = Shutdown, .shutdownSeconds = ShutdownSeconds, .restart = Restart,
                            .restartSeconds = RestartSeconds, .run = Run, .runPath = RunPath});
    // Deny starts selected.
    CheckDlgButton(Deny, true);
    // Report and driver-exit are hidden; this form writes neither.
    ShowDlgItem(Report, false);
    ShowDlgItem(DriverExit, false);
    BindForceKill(Deny, Allow, ForceKill);
    OnClicked(Add, [this] { OnAdd(); });
    return true;
}

// 强杀 counts only with 拦截: disabled under 放行, it may still be ticked.
QString CDialogCreateProcess::Verdict() const
{
    // Force-kill only changes the deny row. When it is ticked while allow is selected, ReadVerdict
    // takes the allow row and the rule is written as plain allow.
    const QString deny = IsDlgButtonChecked(ForceKill) ? rules::verdict::DenyAndKill : rules::verdict::Deny;
    const VerdictControl verdicts[] = {{Deny, deny}, {Allow, rules::verdict::Allow}};
    return ReadVerdict(verdicts);
}

void CDialogCreateProcess::OnAdd()
{
    // The parent scope: selector kind, its value and the level suffix.
    const QString header =
        ScopeHeader(m_parentSelector, rules::SelectorKind::Process, ParentValue, Level);
    const QString target =
        SelectorCondition(m_targetSelector, rules::SelectorKind::Process, TargetValue);
    // One condition, the target process; the action list is the statement's only item.
    const QString statement = rules::Statement(rules::keyword::CreateProcess, {target},
                                               {rules::ActionList(Verdict(), ReadExtras(kExtras))});
    AppendRule(rules::Block(header, {statement}));
}
