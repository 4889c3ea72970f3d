/*
 * Builds a module-load rule. The parent process selector, its value and the level make the scope
 * header, and a module selector and value make the condition. Deny or allow, plus any ticked
 * extras, make the action list, and Add appends one block. DoDataExchange must bind both combos
 * before OnInitDialog fills them.
 */
#include "forms/CDialogMod.h"

#include "res/Strings.h"
#include "ui/CComboBox.h"

namespace {

enum Control {
    Caption = 1087,
    ParentSelector = 1088,
    ParentValue = 1089,
    ModuleSelector = 1090,
    ModuleValue = 1091,
    Level = 1092,
    Deny = 1093,
    Allow = 1094,
    Report = 1095,
    Shutdown = 1100,
    ShutdownSeconds = 1101,
    Restart = 1102,
    RestartSeconds = 1103,
    Run = 1104,
    RunPath = 1105,
    DriverExit = 1107,
    Add = 1108,
};

using rules::ExtraAction;
// Extras on the current thread or process, shutdown, restart and run, which take seconds or a path
// from their paired control, and backup.
constexpr ExtraControl kExtras[] = {
    {1096, ExtraAction::SuspendCurrentThread},
    {1097, ExtraAction::SuspendCurrentProcess},
    {1098, ExtraAction::KillCurrentThread},
    {1099, ExtraAction::KillCurrentProcess},
    {Shutdown, ExtraAction::Shutdown, ShutdownSeconds},
    {Restart, ExtraAction::Restart, RestartSeconds},
    {Run, ExtraAction::Run, RunPath},
    {1106, ExtraAction::Backup},
};

} // namespace

CDialogMod::CDialogMod()
    : CRuleForm(134, Caption)
{
    setObjectName(QStringLiteral("CDialogMod"));
}

void CDialogMod::DoDataExchange()
{
    m_parentSelector = Combo(ParentSelector);
    m_moduleSelector = Combo(ModuleSelector);
}

bool CDialogMod::OnInitDialog()
{
    CRuleForm::OnInitDialog();
    InitSelector(m_parentSelector, rules::SelectorKind::Process);
    // The module selector is filled with module kinds, while the parent selector uses process
    // kinds.
    InitSelector(m_moduleSelector, rules::SelectorKind::Module);
    SetHint(ParentValue, res::hint::AnyProcess);
    SetHint(Level, res::hint::Level);
    SetHint(ModuleValue, res::hint::AnyModule);
    InitShutdownRestartRun({.shutdown = Shutdown, .shutdownSeconds = ShutdownSeconds, .restart = Restart,
                            .restartSeconds = RestartSeconds, .run = Run, .runPath = RunPath});
    // Deny starts selected; report and driver-exit stay hidden and are never written.
    CheckDlgButton(Deny, true);
    ShowDlgItem(Report, false);
    ShowDlgItem(DriverExit, false);
    OnClicked(Add, [this] { OnAdd(); });
    return true;
}

void CDialogMod::OnAdd()
{
    const QString header =
        ScopeHeader(m_parentSelector, rules::SelectorKind::Process, ParentValue, Level);
    const QString module =
        SelectorCondition(m_moduleSelector, rules::SelectorKind::Module, ModuleValue);
    // The verdict is whichever of deny or allow is selected.
    const VerdictControl verdicts[] = {{Deny, rules::verdict::Deny}, {Allow, rules::verdict::Allow}};
    const QString statement = rules::Statement(rules::keyword::Module, {module},
                                               {rules::ActionList(ReadVerdict(verdicts), ReadExtras(kExtras))});
    // One block: the parent scope header over the single "mod:" statement.
    AppendRule(rules::Block(header, {statement}));
}
