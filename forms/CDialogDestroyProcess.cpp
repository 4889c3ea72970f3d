/*
 * Builds a process-exit rule. The parent selector, its value and the level form the scope header,
 * and the target selector and value form the condition. Allow, with any ticked shutdown, restart,
 * run or rerun extras, forms the action list, and Add appends one block.
 */
#include "forms/CDialogDestroyProcess.h"

#include "res/Strings.h"
#include "ui/CComboBox.h"

namespace {

enum Control {
    ParentSelector = 1028,
    ParentValue = 1029,
    Level = 1030,
    TargetSelector = 1031,
    TargetValue = 1032,
    Shutdown = 1033,
    Allow = 1034,
    Restart = 1035,
    ShutdownSeconds = 1036,
    RestartSeconds = 1037,
    Run = 1038,
    RunPath = 1039,
    RerunProcess = 1040,
    DriverExit = 1041,
    Report = 1042,
    Caption = 1049,
    Add = 1052,
};

using rules::ExtraAction;
// Unlike the creation form there are no suspend or kill extras. Rerun has no argument control,
// while the other three read seconds or a path.
constexpr ExtraControl kExtras[] = {
    {Shutdown, ExtraAction::Shutdown, ShutdownSeconds},
    {Restart, ExtraAction::Restart, RestartSeconds},
    {Run, ExtraAction::Run, RunPath},
    {RerunProcess, ExtraAction::RerunProcess},
};

} // namespace

CDialogDestroyProcess::CDialogDestroyProcess()
    : CRuleForm(203, Caption)
{
    setObjectName(QStringLiteral("CDialogDestroyProcess"));
    SwallowEnterAndEscape();
}

void CDialogDestroyProcess::DoDataExchange()
{
    m_parentSelector = Combo(ParentSelector);
    m_targetSelector = Combo(TargetSelector);
}

bool CDialogDestroyProcess::OnInitDialog()
{
    CRuleForm::OnInitDialog();
    InitSelector(m_parentSelector, rules::SelectorKind::Process);
    InitSelector(m_targetSelector, rules::SelectorKind::Process);
    SetHint(ParentValue, res::hint::AnyProcess);
    SetHint(Level, res::hint::Level);
    SetHint(TargetValue, res::hint::AnyProcess);
    InitShutdownRestartRun({.shutdown = Shutdown, .shutdownSeconds = ShutdownSeconds, .restart = Restart,
                            .restartSeconds = RestartSeconds, .run = Run, .runPath = RunPath});
    // Allow is the only verdict offered and starts selected.
    CheckDlgButton(Allow, true);
    ShowDlgItem(Report, false);
    ShowDlgItem(DriverExit, false);
    OnClicked(Add, [this] { OnAdd(); });
    return true;
}

void CDialogDestroyProcess::OnAdd()
{
    const QString header =
        ScopeHeader(m_parentSelector, rules::SelectorKind::Process, ParentValue, Level);
    const QString target =
        SelectorCondition(m_targetSelector, rules::SelectorKind::Process, TargetValue);
    // A single row: the only verdict ReadVerdict can produce here is allow.
    const VerdictControl verdicts[] = {{Allow, rules::verdict::Allow}};
    const QString actions = rules::ActionList(ReadVerdict(verdicts), ReadExtras(kExtras));
    const QString statement = rules::Statement(rules::keyword::DestroyProcess, {target}, {actions});
    AppendRule(rules::Block(header, {statement}));
}
