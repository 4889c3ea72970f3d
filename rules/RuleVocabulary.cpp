#include "rules/RuleVocabulary.h"

#include "rules/RuleText.h"

#include <initializer_list>
#include <vector>

using namespace Qt::StringLiterals;

namespace rules {
namespace {

using EA = ExtraAction;

const std::initializer_list<ExtraAction> kCurrentFour = {
    EA::SuspendCurrentThread, EA::SuspendCurrentProcess, EA::KillCurrentThread, EA::KillCurrentProcess};

QString Prefix(const QString &function)
{
    return function + u'(';
}

QStringList Prefixes(std::initializer_list<QString> functions)
{
    QStringList prefixes;
    for (const QString &function : functions)
        prefixes.append(Prefix(function));
    return prefixes;
}

// "&&run," is the name "run".
QString ExtraName(ExtraAction action)
{
    QString token = ExtraActionToken(action).mid(2);
    if (token.endsWith(u','))
        token.chop(1);
    return token;
}

QStringList Extras(std::initializer_list<ExtraAction> first,
                   std::initializer_list<ExtraAction> then = {})
{
    QStringList names;
    for (ExtraAction action : first)
        names.append(ExtraName(action));
    for (ExtraAction action : then)
        names.append(ExtraName(action));
    return names;
}

KeywordVocabulary Entry(const QString &keyword, QStringList conditions, QStringList verdicts,
                        QStringList extras, QStringList parameters = {})
{
    return {keyword, std::move(conditions), std::move(parameters), std::move(verdicts),
            std::move(extras), true};
}

std::vector<KeywordVocabulary> ProcessKeywords()
{
    namespace kw = keyword;
    const QStringList process = SelectorFunctions(SelectorKind::Process);
    const QStringList denyAllow = {verdict::Deny, verdict::Allow};
    return {
        Entry(kw::CreateProcess, process, {verdict::Deny, verdict::DenyAndKill, verdict::Allow},
              Extras(kCurrentFour, {EA::SuspendTargetThread, EA::SuspendTargetProcess, EA::KillTargetThread,
                                    EA::KillTargetProcess, EA::Shutdown, EA::Restart, EA::Run, EA::Backup})),
        Entry(kw::OpenProcess, process, denyAllow, {}),
        Entry(kw::DestroyProcess, process, {verdict::Allow},
              Extras({EA::Shutdown, EA::Restart, EA::Run, EA::RerunProcess})),
        Entry(kw::ScanProcess, process, {verdict::Deny}, {},
              Prefixes({function::Interval, function::Times})),
        {kw::StartProcess, {}, Prefixes({function::Path, function::Time, function::Percent}), {}, {}, false},
        Entry(kw::Module, SelectorFunctions(SelectorKind::Module), denyAllow,
              Extras(kCurrentFour, {EA::Shutdown, EA::Restart, EA::Run, EA::Backup})),
        Entry(kw::Driver, SelectorFunctions(SelectorKind::Driver), denyAllow,
              Extras({EA::Shutdown, EA::Restart, EA::Run, EA::Backup})),
    };
}

// Hiding, making read-only and deleting a file apply to its creation only.
std::vector<KeywordVocabulary> FileAndRegistryKeywords()
{
    namespace kw = keyword;
    const QStringList path = Prefixes({function::Path});
    const QStringList fileExtras = Extras(kCurrentFour, {EA::Shutdown, EA::Restart, EA::Run, EA::Backup});
    const QStringList fileVerdicts = {verdict::Deny, verdict::Allow, verdict::FileRedirectTo};
    std::vector<KeywordVocabulary> entries = {
        Entry(kw::FileNew, path,
              fileVerdicts + QStringList{verdict::FileHide, verdict::FileReadOnly, verdict::FileDelete},
              fileExtras)};
    for (const QString &keyword : {kw::FileOpen, kw::FileRead, kw::FileWrite, kw::FileDelete, kw::FileQuery})
        entries.push_back(Entry(keyword, path, fileVerdicts, fileExtras));
    const QStringList regExtras = Extras(kCurrentFour, {EA::Shutdown, EA::Restart, EA::Run});
    for (const QString &keyword : {kw::RegNew, kw::RegOpen, kw::RegWrite, kw::RegRead})
        entries.push_back(Entry(keyword, path, {verdict::Deny, verdict::Allow}, regExtras));
    return entries;
}

std::vector<KeywordVocabulary> OtherKeywords()
{
    namespace kw = keyword;
    namespace fn = function;
    const QStringList denyAllow = {verdict::Deny, verdict::Allow};
    const QStringList extras = Extras(kCurrentFour, {EA::Shutdown, EA::Restart, EA::Run});
    const QStringList network = Prefixes({fn::Protocol, fn::SourceAddress, fn::SourcePort,
                                          fn::DestinationAddress, fn::DestinationDomain, fn::DestinationPort});
    return {
        Entry(kw::NetConnect, network, denyAllow, extras),
        Entry(kw::NetData, network, denyAllow, extras),
        Entry(kw::NetHttp, Prefixes({fn::Url}), denyAllow, extras),
        Entry(kw::NetDns, Prefixes({fn::Dns}), denyAllow, extras),
        Entry(kw::CallbackCheck, Prefixes({fn::Type}) + SelectorFunctions(SelectorKind::DriverFeature),
              {verdict::Remove, verdict::RemoveAndKillThread}, {}, Prefixes({fn::Interval, fn::Times})),
        Entry(kw::RemoteThread, Prefixes({fn::Path}), denyAllow, extras),
        Entry(kw::Window,
              Prefixes({fn::WindowClass, fn::WindowName, fn::Style, fn::ExStyle, fn::Width, fn::Height}),
              {verdict::Allow, verdict::Close, verdict::Hide, verdict::Minimise, verdict::KillThread,
               verdict::KillProcess, verdict::SuspendThread, verdict::SuspendProcess},
              {}),
    };
}

const std::vector<KeywordVocabulary> &Vocabulary()
{
    static const std::vector<KeywordVocabulary> all = [] {
        std::vector<KeywordVocabulary> entries = ProcessKeywords();
        for (auto &&part : {FileAndRegistryKeywords(), OtherKeywords()})
            entries.insert(entries.end(), part.begin(), part.end());
        return entries;
    }();
    return all;
}

} // namespace

const KeywordVocabulary *FindKeyword(QStringView keyword)
{
    for (const KeywordVocabulary &entry : Vocabulary()) {
        if (keyword.size() == entry.keyword.size() && keyword.compare(entry.keyword, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

QStringList AllExtraActionNames()
{
    QStringList names;
    for (std::size_t i = 0; i < std::size_t(ExtraAction::Count); ++i)
        names.append(ExtraName(ExtraAction(i)));
    return names;
}

} // namespace rules
