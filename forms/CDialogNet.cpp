/*
 * Builds network connect or data-transfer rules. Add first gathers the network conditions; either
 * port may be refused, with one message, and then nothing is appended. Otherwise the protocol,
 * addresses, domain and ports are written in a fixed order under the parent-process scope header,
 * with the deny or allow verdict and any extras. The keyword comes from whichever of the connect
 * and transfer buttons is checked.
 */
#include "forms/CDialogNet.h"

#include "res/Strings.h"
#include "rules/ValueChecks.h"
#include "ui/CComboBox.h"

namespace {

enum Control {
    Protocol = 1147,
    Connect = 1164,
    TransferData = 1165,
    SourceAddress = 1167,
    SourcePort = 1168,
    Caption = 1169,
    ParentSelector = 1170,
    ParentValue = 1171,
    Level = 1172,
    Deny = 1173,
    Allow = 1174,
    Report = 1175,
    Shutdown = 1182,
    ShutdownSeconds = 1183,
    Restart = 1184,
    RestartSeconds = 1185,
    Run = 1186,
    RunPath = 1187,
    Add = 1188,
    DestinationAddress = 1189,
    DestinationPort = 1190,
    DestinationDomain = 1191,
};

using rules::ExtraAction;
// Extras on the current thread or process, and shutdown, restart and run with their argument
// controls.
constexpr ExtraControl kExtras[] = {
    {1176, ExtraAction::SuspendCurrentThread},
    {1179, ExtraAction::SuspendCurrentProcess},
    {1180, ExtraAction::KillCurrentThread},
    {1181, ExtraAction::KillCurrentProcess},
    {Shutdown, ExtraAction::Shutdown, ShutdownSeconds},
    {Restart, ExtraAction::Restart, RestartSeconds},
    {Run, ExtraAction::Run, RunPath},
};

} // namespace

CDialogNet::CDialogNet()
    : CRuleForm(138, Caption)
{
    setObjectName(QStringLiteral("CDialogNet"));
}

void CDialogNet::DoDataExchange()
{
    m_protocol = Combo(Protocol);
    m_parentSelector = Combo(ParentSelector);
}

bool CDialogNet::OnInitDialog()
{
    CRuleForm::OnInitDialog();
    // Connect starts checked, so an untouched form writes the connect keyword.
    CheckDlgButton(Connect, true);
    // The protocol list is filled and its first entry selected; the box can still be typed over.
    m_protocol->AddStrings(rules::Protocols);
    m_protocol->SetCurSel(0);
    InitSelector(m_parentSelector, rules::SelectorKind::Process);
    SetHint(ParentValue, res::hint::AnyProcess);
    SetHint(Level, res::hint::Level);
    // The address and port boxes start with real "any" values rather than hints.
    SetDlgItemText(SourceAddress, res::initial::AnyAddress);
    SetDlgItemText(DestinationAddress, res::initial::AnyAddress);
    SetDlgItemText(SourcePort, res::initial::AnyPort);
    SetDlgItemText(DestinationPort, res::initial::AnyPort);
    InitShutdownRestartRun({.shutdown = Shutdown, .shutdownSeconds = ShutdownSeconds, .restart = Restart,
                            .restartSeconds = RestartSeconds, .run = Run, .runPath = RunPath});
    CheckDlgButton(Deny, true);
    ShowDlgItem(Report, false);
    OnClicked(Add, [this] { OnAdd(); });
    return true;
}

// Connect is checked first, so it wins if both buttons are somehow checked.
QString CDialogNet::Keyword() const
{
    if (IsDlgButtonChecked(Connect))
        return rules::keyword::NetConnect;
    if (IsDlgButtonChecked(TransferData))
        return rules::keyword::NetData;
    return QString();
}

// The protocol is always written. A protocol typed over the list counts as
// the entry it names in any case ("tcp" is TCP) and otherwise as typed; a box
// left blank means any protocol.
QString CDialogNet::ProtocolCondition() const
{
    QString protocol = GetDlgItemText(Protocol).trimmed();
    // A blank box becomes the any-protocol value, which then goes through the same list lookup as
    // a typed one.
    if (protocol.isEmpty())
        protocol = rules::AnyProtocol;
    // Qt::MatchFixedString without Qt::MatchCaseSensitive compares whole texts ignoring case, so a
    // typed value takes the list's spelling when it names an entry.
    const int listed = m_protocol->findText(protocol, Qt::MatchFixedString);
    if (listed >= 0)
        protocol = m_protocol->itemText(listed);
    return rules::Condition(rules::function::Protocol, protocol);
}

// The port's condition, or nothing when the port is refused; the analyst has
// then been told why.
std::optional<QString> CDialogNet::PortCondition(int portId, QStringView function,
                                                 const QString &refusal)
{
    const QString port = ReadValue(portId, res::initial::AnyPort);
    // An empty port skips the range check and is written as an empty condition. Only a non-empty
    // value that fails IsValidPortRange is refused.
    if (!port.isEmpty() && !PassesCheck(port, IsValidPortRange)) {
        MessageBox(refusal, res::message::Title);
        return std::nullopt;
    }
    return rules::Condition(function, port);
}

// The network conditions in their fixed order, or nothing when a port is
// refused. The source port is checked first, so one press shows one message.
std::optional<QStringList> CDialogNet::NetworkConditions()
{
    // Returning at the first refusal means the destination port is not checked, and its message
    // never shown, when the source port is already refused.
    const std::optional<QString> sourcePort =
        PortCondition(SourcePort, rules::function::SourcePort, res::message::BadSourcePort);
    if (!sourcePort)
        return std::nullopt;
    const std::optional<QString> destinationPort = PortCondition(
        DestinationPort, rules::function::DestinationPort, res::message::BadDestinationPort);
    if (!destinationPort)
        return std::nullopt;
    namespace fn = rules::function;
    // Fixed order: protocol, source address, source port, destination address, destination domain,
    // destination port.
    return QStringList{
        ProtocolCondition(),
        rules::Condition(fn::SourceAddress, ReadValue(SourceAddress, res::initial::AnyAddress)),
        *sourcePort,
        rules::Condition(fn::DestinationAddress, ReadValue(DestinationAddress, res::initial::AnyAddress)),
        rules::Condition(fn::DestinationDomain, ReadValue(DestinationDomain)),
        *destinationPort,
    };
}

void CDialogNet::OnAdd()
{
    // A refused port stops here, before the header or statement is built, so nothing is appended.
    const std::optional<QStringList> conditions = NetworkConditions();
    if (!conditions)
        return;
    const VerdictControl verdicts[] = {{Deny, rules::verdict::Deny}, {Allow, rules::verdict::Allow}};
    const QString header =
        ScopeHeader(m_parentSelector, rules::SelectorKind::Process, ParentValue, Level);
    // One statement under the parent scope: the chosen keyword, the six conditions and the action
    // list.
    const QString statement = rules::Statement(
        Keyword(), *conditions, {rules::ActionList(ReadVerdict(verdicts), ReadExtras(kExtras))});
    AppendRule(rules::Block(header, {statement}));
}
