#pragma once

#include <QString>
#include <QStringList>

#include <bitset>

// Building blocks of Tessel's rule language. A rule block is
//   "#" scope [level suffix] "\r\n{\r\n" (statement "\r\n")* "}"
// and a statement is
//   keyword condition* item ("," item)* ";"
// where each condition ends with "," and the items are the action list and
// the parameters, each written as name(value).
namespace rules {

// Keywords, one per rule kind.
namespace keyword {
inline const QString CreateProcess = QStringLiteral("pcl:");
inline const QString OpenProcess = QStringLiteral("pol:");
inline const QString DestroyProcess = QStringLiteral("pdl:");
inline const QString ScanProcess = QStringLiteral("pkl:");
inline const QString StartProcess = QStringLiteral("prl:");
inline const QString Module = QStringLiteral("mod:");
inline const QString Driver = QStringLiteral("sys:");
inline const QString FileNew = QStringLiteral("file_new:");
inline const QString FileOpen = QStringLiteral("file_open:");
inline const QString FileRead = QStringLiteral("file_read:");
inline const QString FileWrite = QStringLiteral("file_write:");
inline const QString FileDelete = QStringLiteral("file_del:");
inline const QString FileQuery = QStringLiteral("file_query:");
inline const QString RegNew = QStringLiteral("reg_new:");
inline const QString RegOpen = QStringLiteral("reg_open:");
inline const QString RegWrite = QStringLiteral("reg_write:");
inline const QString RegRead = QStringLiteral("reg_read:");
inline const QString NetConnect = QStringLiteral("net_con:");
inline const QString NetData = QStringLiteral("net_data:");
inline const QString NetHttp = QStringLiteral("net_http:");
inline const QString NetDns = QStringLiteral("net_dns:");
inline const QString CallbackCheck = QStringLiteral("cb_check:");
inline const QString RemoteThread = QStringLiteral("rthread:");
inline const QString Window = QStringLiteral("win:");
} // namespace keyword

// Names of the condition functions and parameters written as name(value).
namespace function {
inline const QString Path = QStringLiteral("path");
inline const QString Protocol = QStringLiteral("protocol");
inline const QString SourceAddress = QStringLiteral("srcaddress");
inline const QString SourcePort = QStringLiteral("srcport");
inline const QString DestinationAddress = QStringLiteral("dstaddress");
inline const QString DestinationDomain = QStringLiteral("dstdomain");
inline const QString DestinationPort = QStringLiteral("dstport");
inline const QString Url = QStringLiteral("url");
inline const QString Dns = QStringLiteral("dns");
inline const QString Type = QStringLiteral("type");
inline const QString WindowClass = QStringLiteral("class");
inline const QString WindowName = QStringLiteral("winname");
inline const QString Style = QStringLiteral("style");
inline const QString ExStyle = QStringLiteral("exstyle");
inline const QString Width = QStringLiteral("width");
inline const QString Height = QStringLiteral("height");
inline const QString Interval = QStringLiteral("interval");
inline const QString Times = QStringLiteral("times");
inline const QString Time = QStringLiteral("time");
inline const QString Percent = QStringLiteral("percent");
} // namespace function

// Verdicts: what stands first in the action list.
namespace verdict {
inline const QString Deny = QStringLiteral("deny");
inline const QString DenyAndKill = QStringLiteral("deny,kill");
inline const QString Allow = QStringLiteral("allow");
inline const QString FileHide = QStringLiteral("file_hide");
inline const QString FileReadOnly = QStringLiteral("file_readonly");
inline const QString FileDelete = QStringLiteral("file_delete");
inline const QString FileRedirectTo = QStringLiteral("file_pathto,"); // followed by the target
inline const QString Remove = QStringLiteral("remove");
inline const QString RemoveAndKillThread = QStringLiteral("remove-kthread");
inline const QString Close = QStringLiteral("close");
inline const QString Hide = QStringLiteral("hide");
inline const QString Minimise = QStringLiteral("minisize");
inline const QString KillThread = QStringLiteral("killthread");
inline const QString KillProcess = QStringLiteral("killprocess");
inline const QString SuspendThread = QStringLiteral("suspendthread");
inline const QString SuspendProcess = QStringLiteral("suspendprocess");
} // namespace verdict

// Callback types of a callback-check rule, in the order they are written.
namespace callback {
inline const QString Process = QStringLiteral("process");
inline const QString Thread = QStringLiteral("thread");
inline const QString Image = QStringLiteral("image");
inline const QString Registry = QStringLiteral("reg");
inline const QString File = QStringLiteral("file");
} // namespace callback

inline const QString AnyProcessScope = QStringLiteral("path(*)");
inline const QString GlobalScope = QStringLiteral("global");
// The protocols a connection rule names, in the order the form lists them.
inline const QString AnyProtocol = QStringLiteral("ALL");
inline const QStringList Protocols = {AnyProtocol, QStringLiteral("TCP"), QStringLiteral("UDP")};

// The selector combo boxes: how a process, module or driver is matched.
enum class SelectorKind { Process, WindowParent, Module, Driver, DriverFeature };

QStringList SelectorEntries(SelectorKind kind);
// What the selector's entries write before their values ("path(",
// "calc(md5,"), in list order, the custom entry (which writes none) left out.
QStringList SelectorFunctions(SelectorKind kind);
// What the entry at index writes before its value ("calc(md5,"); empty for
// the custom entry, which writes its value alone, and outside the list.
QString SelectorPrefix(SelectorKind kind, int index);

// Every ',', '(' and ')' of a value written through a selector becomes '?'.
QString Sanitise(QString value);

// The condition for the entry at index of a selector, in scope-header form
// ("path(v)") or statement form ("path(v),"). An empty value gives "path(*)"
// in the header and nothing in a statement; an index outside the list (no
// current selection) gives nothing.
QString HeaderCondition(SelectorKind kind, int index, const QString &value);
QString StatementCondition(SelectorKind kind, int index, const QString &value);

// name(value), followed by "," as a condition; nothing when value is empty.
QString Condition(QStringView name, const QString &value);
QString Parameter(QStringView name, const QString &value);

// ">." and the level, unless the level is empty or exactly "0".
QString LevelSuffix(const QString &level);
QString ScopeHeader(const QString &scope, const QString &level = QString());

// Extra actions, always written in this order.
enum class ExtraAction {
    SuspendCurrentThread,
    SuspendCurrentProcess,
    KillCurrentThread,
    KillCurrentProcess,
    SuspendTargetThread,
    SuspendTargetProcess,
    KillTargetThread,
    KillTargetProcess,
    Shutdown,
    Restart,
    Run,
    Backup,
    RerunProcess,
    Count
};

struct ExtraActions
{
    std::bitset<static_cast<std::size_t>(ExtraAction::Count)> checked;
    QString shutdownSeconds; // written after "&&shutdown," unless empty
    QString restartSeconds;  // written after "&&restart," unless empty
    QString runPath;         // "&&run," is written only with a path

    void Check(ExtraAction action) { checked.set(static_cast<std::size_t>(action)); }
    bool IsChecked(ExtraAction action) const { return checked.test(static_cast<std::size_t>(action)); }
};

QString ExtraActionText(const ExtraActions &extras);
// The token of one extra action as written: "&&sfthread", "&&run,".
QString ExtraActionToken(ExtraAction action);
// "action(" verdict extras ")"
QString ActionList(const QString &verdict, const ExtraActions &extras = ExtraActions());

// keyword, the conditions (each already ending with ","), then the items
// joined by "," and the closing ";".
QString Statement(QStringView keyword, const QStringList &conditions, const QStringList &items);
QString Block(const QString &header, const QStringList &statements);

// The alternatives joined by "||", for a condition that matches any of them.
QString AnyOf(const QStringList &alternatives);

} // namespace rules
