/*
 * Builds registry rules. OnAdd writes one statement for each ticked operation type (new, open,
 * set, read). Each statement has the typed registry path as its condition, the Deny or Allow
 * verdict and the ticked extra actions. All of them go under one header taken from the
 * parent-process selector, value and level. The extra actions come from kExtras, where the
 * shutdown, restart and run entries also name the edit that carries their value.
 */
#include "forms/CDialogReg.h"

#include "res/Strings.h"
#include "ui/CComboBox.h"

namespace {

enum Control {
    Caption = 1144,
    ParentSelector = 1145,
    ParentValue = 1146,
    RegistryPath = 1147,
    Level = 1148,
    Deny = 1149,
    Allow = 1150,
    Report = 1151,
    Shutdown = 1156,
    ShutdownSeconds = 1157,
    Restart = 1158,
    RestartSeconds = 1159,
    Run = 1160,
    RunPath = 1161,
    Add = 1163,
    NewType = 1283,
    OpenType = 1284,
    SetType = 1285,
    ReadType = 1286,
};

using rules::ExtraAction;
// Each entry pairs a check box with the extra action it adds. The four suspend and kill entries
// have no value edit; shutdown and restart read seconds, and run reads a path.
constexpr ExtraControl kExtras[] = {
    {1152, ExtraAction::SuspendCurrentThread},
    {1153, ExtraAction::SuspendCurrentProcess},
    {1154, ExtraAction::KillCurrentThread},
    {1155, ExtraAction::KillCurrentProcess},
    {Shutdown, ExtraAction::Shutdown, ShutdownSeconds},
    {Restart, ExtraAction::Restart, RestartSeconds},
    {Run, ExtraAction::Run, RunPath},
};

} // namespace

CDialogReg::CDialogReg()
    : CRuleForm(137, Caption)
{
    setObjectName(QStringLiteral("CDialogReg"));
}

void CDialogReg::DoDataExchange()
{
    m_parentSelector = Combo(ParentSelector);
}

bool CDialogReg::OnInitDialog()
{
    CRuleForm::OnInitDialog();
    InitSelector(m_parentSelector, rules::SelectorKind::Process);
    // New starts ticked so an untouched form writes one statement. If every type is unticked,
    // OnAdd hands Block an empty statement list.
    CheckDlgButton(NewType, true);
    SetHint(ParentValue, res::hint::AnyProcess);
    SetHint(Level, res::hint::Level);
    SetHint(RegistryPath, res::hint::AnyRegistryPath);
    InitShutdownRestartRun({.shutdown = Shutdown, .shutdownSeconds = ShutdownSeconds, .restart = Restart,
                            .restartSeconds = RestartSeconds, .run = Run, .runPath = RunPath});
    CheckDlgButton(Deny, true);
    ShowDlgItem(Report, false);
    OnClicked(Add, [this] { OnAdd(); });
    return true;
}

// The registry path is not a selector value: it is written as typed.
void CDialogReg::AppendRegStatement(const QString &keyword, QStringList &statements) const
{
    // Read again for each ticked type, so with all four types ticked the same path goes into four
    // statements.
    const QString path = rules::Condition(rules::function::Path, ReadValue(RegistryPath));
    const VerdictControl verdicts[] = {{Deny, rules::verdict::Deny}, {Allow, rules::verdict::Allow}};
    statements.append(rules::Statement(keyword, {path},
                                       {rules::ActionList(ReadVerdict(verdicts), ReadExtras(kExtras))}));
}

void CDialogReg::OnAdd()
{
    const OptionControl operationTypes[] = {
        {NewType, rules::keyword::RegNew},
        {OpenType, rules::keyword::RegOpen},
        {SetType, rules::keyword::RegWrite},
        {ReadType, rules::keyword::RegRead},
    };
    QStringList statements;
    for (const QString &keyword : ReadChecked(operationTypes))
        AppendRegStatement(keyword, statements);
    const QString header =
        ScopeHeader(m_parentSelector, rules::SelectorKind::Process, ParentValue, Level);
    // The header is built once, after the statements, and is shared by all of them.
    AppendRule(rules::Block(header, statements));
}
