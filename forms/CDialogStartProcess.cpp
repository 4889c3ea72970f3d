#include "forms/CDialogStartProcess.h"

#include "res/Strings.h"
#include "rules/ValueChecks.h"

namespace {

enum Control {
    Caption = 1079,
    Path = 1081,
    Time = 1082,
    Probability = 1083,
    Add = 1084,
};

} // namespace

// No filter for Enter and Escape: the window swallows Escape, and Enter goes
// to the focused control, none of which acts on it.
CDialogStartProcess::CDialogStartProcess()
    : CRuleForm(133, Caption)
{
    setObjectName(QStringLiteral("CDialogStartProcess"));
}

bool CDialogStartProcess::OnInitDialog()
{
    CRuleForm::OnInitDialog();
    SetHint(Path, res::hint::ProcessPathWithArguments);
    SetDlgItemText(Time, res::initial::AnyTime);
    SetDlgItemText(Probability, res::initial::FullProbability);
    OnClicked(Add, [this] { OnAdd(); });
    return true;
}

// The checks run in the order of the fields; the first that fails speaks.
QString CDialogStartProcess::Refusal(const QString &path, const QString &time, const QString &percent)
{
    if (path.isEmpty())
        return res::message::ProcessPathEmpty;
    if (!time.isEmpty() && !PassesCheck(time, IsValidTimeRange))
        return res::message::BadTimeFormat;
    if (!percent.isEmpty() && !IsValidPercentage(percent))
        return res::message::BadProbability;
    return QString();
}

// The path is written as typed, never sanitised: it carries the arguments
// the started process gets.
void CDialogStartProcess::OnAdd()
{
    const QString path = ReadValue(Path);
    // A field still at its starting value sets no limit, just as an empty one.
    const QString time = ReadValue(Time, res::initial::AnyTime);
    const QString percent = ReadValue(Probability, res::initial::FullProbability);
    const QString refusal = Refusal(path, time, percent);
    if (!refusal.isEmpty()) {
        MessageBox(refusal, res::message::Title);
        return;
    }
    const QString statement = rules::Statement(rules::keyword::StartProcess, {},
                                               {rules::Parameter(rules::function::Path, path),
                                                rules::Parameter(rules::function::Time, time),
                                                rules::Parameter(rules::function::Percent, percent)});
    AppendRule(rules::Block(rules::ScopeHeader(rules::GlobalScope), {statement}));
}
