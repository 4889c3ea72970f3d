#include "forms/CDialogHttpDns.h"

#include "res/Strings.h"
#include "ui/CComboBox.h"
#include "ui/CHintText.h"

#include <QLineEdit>

namespace {

enum Control {
    Caption = 1191,
    ValueLabel = 1192,
    Value = 1193,
    ParentSelector = 1194,
    ParentValue = 1195,
    Level = 1196,
    Deny = 1197,
    Allow = 1198,
    Report = 1199,
    Shutdown = 1204,
    ShutdownSeconds = 1205,
    Restart = 1206,
    RestartSeconds = 1207,
    Run = 1208,
    RunPath = 1209,
    Add = 1211,
};

using rules::ExtraAction;
constexpr ExtraControl kExtras[] = {
    {1200, ExtraAction::SuspendCurrentThread},
    {1201, ExtraAction::SuspendCurrentProcess},
    {1202, ExtraAction::KillCurrentThread},
    {1210, ExtraAction::KillCurrentProcess},
    {Shutdown, ExtraAction::Shutdown, ShutdownSeconds},
    {Restart, ExtraAction::Restart, RestartSeconds},
    {Run, ExtraAction::Run, RunPath},
};

// Either mode's hint counts as empty in the value box, whatever the mode.
QStringList ValueHints()
{
    return {res::hint::AnyUrl, res::hint::AnyDomain};
}

// What each mode changes in the form and in the statement.
struct ModeTexts
{
    const QString &label;
    const QString &hint;
    const QString &keyword;
    const QString &function;
};

const ModeTexts *TextsOf(CDialogHttpDns::Mode mode)
{
    static const ModeTexts http{res::UrlLabel, res::hint::AnyUrl, rules::keyword::NetHttp,
                                rules::function::Url};
    static const ModeTexts dns{res::DomainLabel, res::hint::AnyDomain, rules::keyword::NetDns,
                               rules::function::Dns};
    switch (mode) {
    case CDialogHttpDns::Mode::Http: return &http;
    case CDialogHttpDns::Mode::Dns: return &dns;
    case CDialogHttpDns::Mode::None: break;
    }
    return nullptr;
}

} // namespace

CDialogHttpDns::CDialogHttpDns()
    : CRuleForm(139, Caption)
{
    setObjectName(QStringLiteral("CDialogHttpDns"));
}

// Only the start of the text names the mode ("HTTPS" is HTTP); the caption
// shows the whole text.
void CDialogHttpDns::SetMode(const QString &text)
{
    m_mode = text.startsWith(u"HTTP") ? Mode::Http : text.startsWith(u"DNS") ? Mode::Dns : Mode::None;
    SetDlgItemText(Caption, text);
    const ModeTexts *texts = TextsOf(m_mode);
    m_valueHints->SetHints(ValueHints(), texts ? texts->hint : QString());
    if (!texts)
        return;
    SetDlgItemText(ValueLabel, texts->label);
    SetDlgItemText(Value, texts->hint);
}

void CDialogHttpDns::DoDataExchange()
{
    m_parentSelector = Combo(ParentSelector);
}

bool CDialogHttpDns::OnInitDialog()
{
    CRuleForm::OnInitDialog();
    InitSelector(m_parentSelector, rules::SelectorKind::Process);
    SetHint(ParentValue, res::hint::AnyProcess);
    SetHint(Level, res::hint::Level);
    InitShutdownRestartRun({.shutdown = Shutdown, .shutdownSeconds = ShutdownSeconds, .restart = Restart,
                            .restartSeconds = RestartSeconds, .run = Run, .runPath = RunPath});
    CheckDlgButton(Deny, true);
    ShowDlgItem(Report, false);
    // The value box stays empty until a mode puts its hint in.
    m_valueHints = ui::CHintText::Attach(qobject_cast<QLineEdit *>(GetDlgItem(Value)), QString());
    m_valueHints->SetHints(ValueHints(), QString());
    OnClicked(Add, [this] { OnAdd(); });
    return true;
}

// Without a mode the statement has neither keyword nor value.
QString CDialogHttpDns::Statement() const
{
    const ModeTexts *texts = TextsOf(m_mode);
    const QString keyword = texts ? texts->keyword : QString();
    const QString value = texts ? rules::Condition(texts->function, ReadValue(Value)) : QString();
    const VerdictControl verdicts[] = {{Deny, rules::verdict::Deny}, {Allow, rules::verdict::Allow}};
    return rules::Statement(keyword, {value},
                            {rules::ActionList(ReadVerdict(verdicts), ReadExtras(kExtras))});
}

void CDialogHttpDns::OnAdd()
{
    const QString header =
        ScopeHeader(m_parentSelector, rules::SelectorKind::Process, ParentValue, Level);
    AppendRule(rules::Block(header, {Statement()}));
}
