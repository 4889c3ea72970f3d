/*
 * Builds the rule-language text that the forms write: selector conditions, plain conditions,
 * parameters, scope headers, action lists with extra actions, whole statements and blocks. Each
 * selector kind has its own ordered list of entry captions. An index from the form picks a
 * caption, and that caption is looked up in kFunctions to find the function prefix written before
 * the value. User values pass through Sanitise, so no value carries ",", "(" or ")". Empty values
 * mostly produce empty text, which Statement then drops.
 */
#include "rules/RuleText.h"

#include <array>
#include <span>

using namespace Qt::StringLiterals;

namespace rules {
namespace {

// What each selector entry writes before its value; the custom entry writes
// the value alone.
struct SelectorFunction
{
    QStringView caption;
    QStringView prefix;
};

// Entries are looked up by caption, so several captions can share one prefix (three share
// "path("). Any caption listed for a kind but missing here makes FunctionAt return null for that
// index.
constexpr SelectorFunction kFunctions[] = {
    {u"进程名", u"path("},
    {u"模块名", u"path("},
    {u"驱动名", u"path("},
    {u"MD5", u"calc(md5,"},
    {u"大小", u"fsize("},
    {u"时间戳", u"timestamp("},
    {u"命令行", u"cmdline("},
    {u"进程特征码", u"calc(hash,"},
    {u"进程签名名称", u"sign(cn,"},
    {u"进程签名序列号", u"sign(sn,"},
    {u"自定义", {}},
};

// Each array's order is the order of the form's entries. The index a caller passes is a position
// in one of these arrays.
constexpr QStringView kProcess[] = {u"进程名", u"MD5", u"大小", u"时间戳", u"命令行",
                                    u"进程特征码", u"进程签名名称", u"进程签名序列号", u"自定义"};
constexpr QStringView kWindowParent[] = {u"进程名", u"MD5", u"大小", u"时间戳", u"命令行", u"自定义"};
constexpr QStringView kModule[] = {u"模块名", u"MD5", u"大小", u"时间戳",
                                   u"进程特征码", u"进程签名名称", u"进程签名序列号", u"自定义"};
constexpr QStringView kDriver[] = {u"驱动名", u"MD5", u"大小", u"时间戳",
                                   u"进程特征码", u"进程签名名称", u"进程签名序列号", u"自定义"};
constexpr QStringView kDriverFeature[] = {u"驱动名", u"MD5", u"大小", u"时间戳", u"命令行",
                                          u"进程特征码", u"进程签名名称", u"进程签名序列号", u"自定义"};

std::span<const QStringView> Entries(SelectorKind kind)
{
    switch (kind) {
    case SelectorKind::Process: return kProcess;
    case SelectorKind::WindowParent: return kWindowParent;
    case SelectorKind::Module: return kModule;
    case SelectorKind::Driver: return kDriver;
    case SelectorKind::DriverFeature: return kDriverFeature;
    }
    // A kind value outside the switch gets an empty span, so every index for it is out of range.
    return {};
}

// Returns null for an index outside the kind's list, or for a caption with no entry in kFunctions.
const SelectorFunction *FunctionAt(SelectorKind kind, int index)
{
    const auto entries = Entries(kind);
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return nullptr;
    for (const SelectorFunction &function : kFunctions) {
        if (function.caption == entries[index])
            return &function;
    }
    return nullptr;
}

// The selector condition; terminator closes a function (")" or "),"), and
// custom follows a custom value ("" or ",").
QString SelectorCondition(SelectorKind kind, int index, const QString &value,
                          QStringView terminator, QStringView custom)
{
    const SelectorFunction *function = FunctionAt(kind, index);
    // An unknown selector yields empty text rather than a bare value.
    if (!function)
        return QString();
    const QString sanitised = Sanitise(value);
    // The custom entry has no prefix, so its sanitised value is written as is, followed by custom.
    // For a statement, the value "a,b" becomes "a?b,".
    if (function->prefix.isEmpty())
        return sanitised + custom.toString();
    // For example, Process index 1 with value "x" gives "calc(md5,x)" in a header and
    // "calc(md5,x)," in a statement.
    return function->prefix.toString() + sanitised + terminator.toString();
}

struct ExtraToken
{
    ExtraAction action;
    QStringView token;
};

// ExtraActionText writes checked actions in this array's order, whatever order they were checked
// in.
constexpr ExtraToken kExtraTokens[] = {
    {ExtraAction::SuspendCurrentThread, u"&&sfthread"},
    {ExtraAction::SuspendCurrentProcess, u"&&sfprocess"},
    {ExtraAction::KillCurrentThread, u"&&kfthread"},
    {ExtraAction::KillCurrentProcess, u"&&kfprocess"},
    {ExtraAction::SuspendTargetThread, u"&&sthread"},
    {ExtraAction::SuspendTargetProcess, u"&&sprocess"},
    {ExtraAction::KillTargetThread, u"&&kthread"},
    {ExtraAction::KillTargetProcess, u"&&kprocess"},
    {ExtraAction::Shutdown, u"&&shutdown"},
    {ExtraAction::Restart, u"&&restart"},
    {ExtraAction::Run, u"&&run,"},
    {ExtraAction::Backup, u"&&bak"},
    {ExtraAction::RerunProcess, u"&&rerun"},
};

// The text that follows an extra action's token, or nothing for the run
// option without a path (which then writes no token at all).
QString ExtraValue(ExtraAction action, const ExtraActions &extras)
{
    switch (action) {
    case ExtraAction::Shutdown:
        // When seconds are given, they follow the token after a comma, as in "&&shutdown,30".
        // Without them, the bare token is written.
        return extras.shutdownSeconds.isEmpty() ? QString() : u","_s + extras.shutdownSeconds;
    case ExtraAction::Restart:
        return extras.restartSeconds.isEmpty() ? QString() : u","_s + extras.restartSeconds;
    case ExtraAction::Run:
        // The run token already ends in ",", so the path follows it directly.
        return extras.runPath;
    default:
        return QString();
    }
}

} // namespace

QStringList SelectorEntries(SelectorKind kind)
{
    QStringList captions;
    for (QStringView caption : Entries(kind))
        captions.append(caption.toString());
    return captions;
}

QStringList SelectorFunctions(SelectorKind kind)
{
    QStringList prefixes;
    // Entries without a prefix (the custom entry) are skipped. Process therefore yields eight
    // prefixes from nine entries.
    for (int i = 0; i < static_cast<int>(Entries(kind).size()); ++i) {
        const SelectorFunction *function = FunctionAt(kind, i);
        if (function && !function->prefix.isEmpty())
            prefixes.append(function->prefix.toString());
    }
    return prefixes;
}

QString SelectorPrefix(SelectorKind kind, int index)
{
    const SelectorFunction *function = FunctionAt(kind, index);
    return function ? function->prefix.toString() : QString();
}

QString Sanitise(QString value)
{
    // Each comma and parenthesis becomes "?", so a value cannot close a function or start a new
    // item. All other characters pass through unchanged.
    value.replace(u',', u'?');
    value.replace(u'(', u'?');
    value.replace(u')', u'?');
    return value;
}

QString HeaderCondition(SelectorKind kind, int index, const QString &value)
{
    // An empty header value writes AnyProcessScope, while an empty statement value writes nothing.
    if (value.isEmpty())
        return AnyProcessScope;
    return SelectorCondition(kind, index, value, u")", u"");
}

QString StatementCondition(SelectorKind kind, int index, const QString &value)
{
    if (value.isEmpty())
        return QString();
    return SelectorCondition(kind, index, value, u"),", u",");
}

QString Condition(QStringView name, const QString &value)
{
    // The trailing "," is needed because Statement joins conditions with no separator. Parameter
    // has none because Statement joins items with ",".
    if (value.isEmpty())
        return QString();
    return name.toString() + u'(' + value + u"),"_s;
}

QString Parameter(QStringView name, const QString &value)
{
    if (value.isEmpty())
        return QString();
    return name.toString() + u'(' + value + u')';
}

QString LevelSuffix(const QString &level)
{
    // Both "0" and empty mean no suffix. A level of "2" gives ">.2", so ScopeHeader("x", "2") is
    // "#x>.2".
    if (level.isEmpty() || level == u"0")
        return QString();
    return u">."_s + level;
}

QString ScopeHeader(const QString &scope, const QString &level)
{
    return u'#' + scope + LevelSuffix(level);
}

QString ExtraActionText(const ExtraActions &extras)
{
    QString text;
    for (const ExtraToken &extra : kExtraTokens) {
        if (!extras.IsChecked(extra.action))
            continue;
        const QString value = ExtraValue(extra.action, extras);
        // A checked run option without a path writes nothing, never a bare "&&run,".
        if (extra.action == ExtraAction::Run && value.isEmpty())
            continue;
        text += extra.token.toString() + value;
    }
    return text;
}

QString ExtraActionToken(ExtraAction action)
{
    for (const ExtraToken &extra : kExtraTokens) {
        if (extra.action == action)
            return extra.token.toString();
    }
    return QString();
}

QString ActionList(const QString &verdict, const ExtraActions &extras)
{
    // The verdict is not sanitised. For example, verdict "v" with shutdown checked at 30 seconds
    // gives "action(v&&shutdown,30)".
    return u"action("_s + verdict + ExtraActionText(extras) + u')';
}

QString Statement(QStringView keyword, const QStringList &conditions, const QStringList &items)
{
    QStringList written;
    // Empty items are dropped, so an unset parameter leaves no ",," behind.
    for (const QString &item : items) {
        if (!item.isEmpty())
            written.append(item);
    }
    return keyword.toString() + conditions.join(QString()) + written.join(u',') + u';';
}

QString Block(const QString &header, const QStringList &statements)
{
    // Lines end in CR LF, and each statement gets its own line between "{" and "}". No line break
    // follows the closing brace.
    QString block = header + u"\r\n{\r\n"_s;
    for (const QString &statement : statements)
        block += statement + u"\r\n"_s;
    return block + u'}';
}

QString AnyOf(const QStringList &alternatives)
{
    // Alternatives are joined with "||" as given; empty ones are not removed.
    return alternatives.join(u"||"_s);
}

} // namespace rules
