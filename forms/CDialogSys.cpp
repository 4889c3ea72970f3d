/*
 * Builds driver rules. The driver selector and its value make the one condition, the Deny or Allow
 * radio gives the verdict, and the ticked extras are added. The header is always the any-process
 * scope, so there is no parent row or level. The selector pointer is null until DoDataExchange
 * fetches it.
 */
#include "forms/CDialogSys.h"

#include "res/Strings.h"
#include "ui/CComboBox.h"

namespace {

enum Control {
    Caption = 1109,
    DriverSelector = 1110,
    DriverValue = 1111,
    Deny = 1112,
    Allow = 1113,
    Report = 1114,
    Shutdown = 1115,
    ShutdownSeconds = 1116,
    Restart = 1117,
    RestartSeconds = 1118,
    Run = 1119,
    RunPath = 1120,
    DriverExit = 1122,
    Add = 1123,
};

using rules::ExtraAction;
// Shutdown, restart and run read seconds or a path from the named edit. Backup has no value edit.
constexpr ExtraControl kExtras[] = {
    {Shutdown, ExtraAction::Shutdown, ShutdownSeconds},
    {Restart, ExtraAction::Restart, RestartSeconds},
    {Run, ExtraAction::Run, RunPath},
    {1121, ExtraAction::Backup},
};

} // namespace

CDialogSys::CDialogSys()
    : CRuleForm(135, Caption)
{
    setObjectName(QStringLiteral("CDialogSys"));
}

void CDialogSys::DoDataExchange()
{
    m_driverSelector = Combo(DriverSelector);
}

bool CDialogSys::OnInitDialog()
{
    CRuleForm::OnInitDialog();
    InitSelector(m_driverSelector, rules::SelectorKind::Driver);
    SetHint(DriverValue, res::hint::AnyDriver);
    InitShutdownRestartRun({.shutdown = Shutdown, .shutdownSeconds = ShutdownSeconds, .restart = Restart,
                            .restartSeconds = RestartSeconds, .run = Run, .runPath = RunPath});
    CheckDlgButton(Deny, true);
    ShowDlgItem(Report, false);
    // DriverExit is hidden and OnAdd never reads it.
    ShowDlgItem(DriverExit, false);
    OnClicked(Add, [this] { OnAdd(); });
    return true;
}

void CDialogSys::OnAdd()
{
    const QString driver =
        SelectorCondition(m_driverSelector, rules::SelectorKind::Driver, DriverValue);
    const VerdictControl verdicts[] = {{Deny, rules::verdict::Deny}, {Allow, rules::verdict::Allow}};
    const QString statement = rules::Statement(rules::keyword::Driver, {driver},
                                               {rules::ActionList(ReadVerdict(verdicts), ReadExtras(kExtras))});
    // The scope is fixed here rather than read from the form.
    AppendRule(rules::Block(rules::ScopeHeader(rules::AnyProcessScope), {statement}));
}
