#include "forms/CDialogFile.h"

#include "res/Strings.h"
#include "ui/CComboBox.h"

namespace {

enum Control {
    HideVerdict = 1031,
    ReadOnlyVerdict = 1032,
    DeleteVerdict = 1033,
    RedirectVerdict = 1034,
    ParentSelector = 1124,
    Caption = 1125,
    ParentValue = 1126,
    Level = 1127,
    TargetFile = 1128,
    Deny = 1129,
    Allow = 1130,
    Report = 1131,
    Shutdown = 1136,
    ShutdownSeconds = 1137,
    Restart = 1138,
    RestartSeconds = 1139,
    Run = 1140,
    RunPath = 1141,
    Add = 1143,
    RedirectTarget = 1145,
    CreateType = 1279,
    OpenType = 1280,
    ReadType = 1281,
    WriteType = 1282,
    DeleteType = 1283,
    QueryType = 1285,
};

constexpr int kOperationTypes[] = {CreateType, OpenType, ReadType, WriteType, DeleteType, QueryType};
constexpr int kCreationOnlyVerdicts[] = {HideVerdict, ReadOnlyVerdict, DeleteVerdict};

using rules::ExtraAction;
constexpr ExtraControl kExtras[] = {
    {1132, ExtraAction::SuspendCurrentThread},
    {1133, ExtraAction::SuspendCurrentProcess},
    {1134, ExtraAction::KillCurrentThread},
    {1135, ExtraAction::KillCurrentProcess},
    {Shutdown, ExtraAction::Shutdown, ShutdownSeconds},
    {Restart, ExtraAction::Restart, RestartSeconds},
    {Run, ExtraAction::Run, RunPath},
    {1142, ExtraAction::Backup},
};

} // namespace

CDialogFile::CDialogFile()
    : CRuleForm(136, Caption)
{
    setObjectName(QStringLiteral("CDialogFile"));
}

void CDialogFile::DoDataExchange()
{
    m_parentSelector = Combo(ParentSelector);
}

bool CDialogFile::OnInitDialog()
{
    CRuleForm::OnInitDialog();
    InitSelector(m_parentSelector, rules::SelectorKind::Process);
    CheckDlgButton(CreateType, true);
    SetHint(ParentValue, res::hint::AnyProcess);
    SetHint(Level, res::hint::Level);
    SetHint(TargetFile, res::hint::AnyFile);
    InitShutdownRestartRun({.shutdown = Shutdown, .shutdownSeconds = ShutdownSeconds, .restart = Restart,
                            .restartSeconds = RestartSeconds, .run = Run, .runPath = RunPath});
    CheckDlgButton(Deny, true);
    ShowDlgItem(Report, false);
    for (int id : kOperationTypes)
        OnClicked(id, [this, id] { OnOperationTypeClicked(id); });
    OnClicked(Add, [this] { OnAdd(); });
    return true;
}

// Hiding, making read-only and deleting apply to a file being created only,
// so those verdicts stand only while 创建 is the one operation type ticked.
// Ticking another type moves a verdict among them back to 拦截; unticking
// 创建 keeps it selected though hidden, until another type is ticked.
void CDialogFile::OnOperationTypeClicked(int id)
{
    if (id != CreateType && IsDlgButtonChecked(id) && CreationOnlyVerdictSelected())
        CheckDlgButton(Deny, true);
    const bool show = OnlyCreationChecked();
    for (int verdict : kCreationOnlyVerdicts)
        ShowDlgItem(verdict, show);
}

bool CDialogFile::OnlyCreationChecked() const
{
    for (int id : kOperationTypes) {
        if (IsDlgButtonChecked(id) != (id == CreateType))
            return false;
    }
    return true;
}

bool CDialogFile::CreationOnlyVerdictSelected() const
{
    for (int id : kCreationOnlyVerdicts) {
        if (IsDlgButtonChecked(id))
            return true;
    }
    return false;
}

// The redirect target is written as typed, even when empty.
QString CDialogFile::Verdict() const
{
    const QString redirect = rules::verdict::FileRedirectTo + GetDlgItemText(RedirectTarget);
    const VerdictControl verdicts[] = {
        {Deny, rules::verdict::Deny},
        {Allow, rules::verdict::Allow},
        {HideVerdict, rules::verdict::FileHide},
        {ReadOnlyVerdict, rules::verdict::FileReadOnly},
        {DeleteVerdict, rules::verdict::FileDelete},
        {RedirectVerdict, redirect},
    };
    return ReadVerdict(verdicts);
}

// The target file is a path, not a selector value: it is written as typed.
void CDialogFile::AppendFileStatement(const QString &keyword, QStringList &statements) const
{
    const QString target = rules::Condition(rules::function::Path, ReadValue(TargetFile));
    statements.append(rules::Statement(keyword, {target},
                                       {rules::ActionList(Verdict(), ReadExtras(kExtras))}));
}

void CDialogFile::OnAdd()
{
    const OptionControl operationTypes[] = {
        {CreateType, rules::keyword::FileNew},   {OpenType, rules::keyword::FileOpen},
        {ReadType, rules::keyword::FileRead},    {WriteType, rules::keyword::FileWrite},
        {DeleteType, rules::keyword::FileDelete}, {QueryType, rules::keyword::FileQuery},
    };
    QStringList statements;
    for (const QString &keyword : ReadChecked(operationTypes))
        AppendFileStatement(keyword, statements);
    const QString header =
        ScopeHeader(m_parentSelector, rules::SelectorKind::Process, ParentValue, Level);
    AppendRule(rules::Block(header, statements));
}
