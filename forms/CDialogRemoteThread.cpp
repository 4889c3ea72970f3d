/*
 * Builds a rule on remote threads. The parent selector, value and level make the block header, and
 * the typed process path is the single condition. The action list joins the Deny or Allow verdict
 * with the ticked extras from kExtras. The parent combo pointer is null until DoDataExchange
 * fetches it.
 */
#include "forms/CDialogRemoteThread.h"

#include "res/Strings.h"
#include "ui/CComboBox.h"

namespace {

// Control ids in template 150. Shutdown, restart and run each sit just before the edit that holds
// their seconds or path.
enum Control {
    Caption = 1235,
    ProcessPath = 1236,
    ParentSelector = 1237,
    ParentValue = 1238,
    Level = 1239,
    Deny = 1240,
    Allow = 1241,
    Report = 1242,
    Add = 1243,
    Shutdown = 1248,
    ShutdownSeconds = 1249,
    Restart = 1250,
    RestartSeconds = 1251,
    Run = 1252,
    RunPath = 1253,
};

using rules::ExtraAction;
// The suspend and kill boxes add their action alone. The last three entries also read the edit
// they name, for example the RestartSeconds text when Restart is ticked.
constexpr ExtraControl kExtras[] = {
    {1244, ExtraAction::SuspendCurrentThread},
    {1245, ExtraAction::SuspendCurrentProcess},
    {1246, ExtraAction::KillCurrentThread},
    {1247, ExtraAction::KillCurrentProcess},
    {Shutdown, ExtraAction::Shutdown, ShutdownSeconds},
    {Restart, ExtraAction::Restart, RestartSeconds},
    {Run, ExtraAction::Run, RunPath},
};

} // namespace

CDialogRemoteThread::CDialogRemoteThread()
    : CRuleForm(150, Caption)
{
    setObjectName(QStringLiteral("CDialogRemoteThread"));
}

void CDialogRemoteThread::DoDataExchange()
{
    m_parentSelector = Combo(ParentSelector);
}

bool CDialogRemoteThread::OnInitDialog()
{
    CRuleForm::OnInitDialog();
    InitSelector(m_parentSelector, rules::SelectorKind::Process);
    SetHint(ParentValue, res::hint::AnyProcess);
    SetHint(Level, res::hint::Level);
    SetHint(ProcessPath, res::hint::AnyPath);
    InitShutdownRestartRun({.shutdown = Shutdown,
                            .shutdownSeconds = ShutdownSeconds,
                            .restart = Restart,
                            .restartSeconds = RestartSeconds,
                            .run = Run,
                            .runPath = RunPath});
    // Deny starts ticked, so an untouched form writes the deny verdict.
    CheckDlgButton(Deny, true);
    // The report verdict is not offered on this form.
    ShowDlgItem(Report, false);
    OnClicked(Add, [this] { OnAdd(); });
    return true;
}

// The process path is a plain path, written as typed: only the parent value
// goes through the selector and is sanitised.
void CDialogRemoteThread::OnAdd()
{
    const QString header =
        ScopeHeader(m_parentSelector, rules::SelectorKind::Process, ParentValue, Level);
    // An empty path field still gives a Path condition, built from the empty text.
    const QString path = rules::Condition(rules::function::Path, ReadValue(ProcessPath));
    const VerdictControl verdicts[] = {{Deny, rules::verdict::Deny}, {Allow, rules::verdict::Allow}};
    const QString statement = rules::Statement(rules::keyword::RemoteThread, {path},
                                               {rules::ActionList(ReadVerdict(verdicts), ReadExtras(kExtras))});
    AppendRule(rules::Block(header, {statement}));
}
