/*
 * Builds the fixed table of rule-form declarations. Each builder starts from Form, which records
 * the dialog class and its template, caption and add-button ids. It then fills in where the rule
 * applies (a parent-process row or a scope), which keyword it writes, the conditions read from its
 * controls, the verdicts, extras and trio of follow-up options, any parameters and checks, and the
 * state the form opens in. The builders share only the helpers at the top and the control-id
 * namespace each aliases as c. FormDeclarations runs every builder once, on its first call, and
 * hands out a view of the cached list from then on.
 */
#include "formmodel/FormControls.h"
#include "formmodel/FormDeclaration.h"
#include "formmodel/FormTexts.h"

// Every rule form's declaration: the rule it writes from its controls, the
// checks that may refuse it, and how the form starts.
namespace rules {
namespace {

using Extra = ExtraAction;
using Check = CheckDeclaration::Kind;
using KeywordKind = KeywordDeclaration::Kind;

// The four options on the current process, in every form that has them.
QList<ExtraControl> CurrentProcessExtras(int suspendThread, int suspendProcess, int killThread,
                                         int killProcess)
{
    // Pairs each control id with its action in a fixed order: thread suspend, process suspend,
    // thread kill, process kill. Every form that uses this appends its own extras afterwards, so
    // these four always come first in its list.
    return {{suspendThread, Extra::SuspendCurrentThread},
            {suspendProcess, Extra::SuspendCurrentProcess},
            {killThread, Extra::KillCurrentThread},
            {killProcess, Extra::KillCurrentProcess}};
}

// A file verdict that only a file being created allows.
VerdictControl CreationOnly(int radioId, const QString &verdict)
{
    // Starts from the plain id-and-verdict pair and adds only the keyword restriction. File's
    // redirect verdict is written inline instead, because it carries a third member, the edit
    // holding its target.
    VerdictControl control{radioId, verdict};
    control.onlyWith = keyword::FileNew;
    return control;
}

// Fills only a form's identity. Every other member keeps its FormDeclaration default, so anything
// a builder leaves unset, such as scope, parent, checks or hidden controls, stays at that default.
FormDeclaration Form(const char16_t *className, int templateId, int captionId, int addId)
{
    FormDeclaration form;
    // No length is passed, so fromUtf16 reads the literal up to its terminating zero.
    form.className = QString::fromUtf16(className);
    form.templateId = templateId;
    form.captionId = captionId;
    form.addId = addId;
    return form;
}

KeywordDeclaration Fixed(const QString &keyword)
{
    // The third member is the table of control-to-keyword pairs that PerTicked and FirstTicked
    // forms fill. It stays empty here, since a fixed keyword depends on no ticked box.
    return {KeywordKind::Fixed, keyword, {}};
}

FormDeclaration CreateProcess()
{
    namespace c = control::createProcess;
    FormDeclaration form = Form(u"CDialogCreateProcess", c::Template, c::Caption, c::Add);
    // Only the three process forms CreateProcess, OpenProcess and DestroyProcess set this; every
    // other builder leaves the default.
    form.swallowEnterAndEscape = true;
    // The parent row pairs a process selector and its value edit with the Level control. Win uses
    // the same shape with a WindowParent selector instead.
    form.parent = {{c::ParentSelector, c::ParentValue, SelectorKind::Process}, c::Level};
    form.keyword = Fixed(keyword::CreateProcess);
    form.conditions = {SelectorCondition({c::TargetSelector, c::TargetValue, SelectorKind::Process})};
    // 强杀 counts only with 拦截: disabled under 放行, it may still be ticked.
    form.action.verdicts = {{c::Deny, verdict::Deny, 0, c::ForceKill, verdict::DenyAndKill},
                            {c::Allow, verdict::Allow}};
    // The five target-process and Backup extras go after the four current-process ones, giving
    // this form nine extras.
    form.action.extras = CurrentProcessExtras(c::SuspendCurrentThread, c::SuspendCurrentProcess,
                                              c::KillCurrentThread, c::KillCurrentProcess);
    form.action.extras += {{c::SuspendTargetThread, Extra::SuspendTargetThread},
                           {c::SuspendTargetProcess, Extra::SuspendTargetProcess},
                           {c::KillTargetThread, Extra::KillTargetThread},
                           {c::KillTargetProcess, Extra::KillTargetProcess},
                           {c::Backup, Extra::Backup}};
    // trio holds one group of six ids: Shutdown, Restart and Run, each followed by its companion
    // control (ShutdownSeconds, RestartSeconds and RunPath).
    form.action.trio = {{c::Shutdown, c::ShutdownSeconds, c::Restart, c::RestartSeconds, c::Run, c::RunPath}};
    // Only a hint is set for the target edit and no initial text, so the edit opens empty.
    form.initial.hints = {{c::TargetValue, hint::AnyProcess}};
    // Deny starts ticked, so ForceKill starts in the only verdict state where it counts.
    form.initial.checked = {c::Deny};
    // Both controls still have captions for this template in FormLabels; they are only hidden when
    // the form opens.
    form.initial.hidden = {c::Report, c::DriverExit};
    return form;
}

FormDeclaration OpenProcess()
{
    namespace c = control::openProcess;
    FormDeclaration form = Form(u"CDialogOpenProcess", c::Template, c::Caption, c::Add);
    form.swallowEnterAndEscape = true;
    form.parent = {{c::ParentSelector, c::ParentValue, SelectorKind::Process}, c::Level};
    form.keyword = Fixed(keyword::OpenProcess);
    form.conditions = {SelectorCondition({c::TargetSelector, c::TargetValue, SelectorKind::Process})};
    // Verdicts receives just the radio ids. A form whose verdicts need more than an id, like
    // CreateProcess with ForceKill or File with its redirect target, spells its entries out
    // instead.
    form.action.verdicts = Verdicts({c::Deny, c::Allow});
    form.initial.hints = {{c::TargetValue, hint::AnyProcess}};
    form.initial.checked = {c::Deny};
    // Only Report is hidden here. This form declares no DriverExit, extras or trio.
    form.initial.hidden = {c::Report};
    return form;
}

FormDeclaration DestroyProcess()
{
    namespace c = control::destroyProcess;
    FormDeclaration form = Form(u"CDialogDestroyProcess", c::Template, c::Caption, c::Add);
    form.swallowEnterAndEscape = true;
    form.parent = {{c::ParentSelector, c::ParentValue, SelectorKind::Process}, c::Level};
    form.keyword = Fixed(keyword::DestroyProcess);
    form.conditions = {SelectorCondition({c::TargetSelector, c::TargetValue, SelectorKind::Process})};
    // Allow is the only verdict, so it is also the radio ticked at start. RerunProcess is the
    // form's sole extra.
    form.action.verdicts = {{c::Allow, verdict::Allow}};
    form.action.extras = {{c::RerunProcess, Extra::RerunProcess}};
    form.action.trio = {{c::Shutdown, c::ShutdownSeconds, c::Restart, c::RestartSeconds, c::Run, c::RunPath}};
    form.initial.hints = {{c::TargetValue, hint::AnyProcess}};
    form.initial.checked = {c::Allow};
    form.initial.hidden = {c::Report, c::DriverExit};
    return form;
}

// The scan always denies; an emptied interval or count drops its parameter.
FormDeclaration KillProcess()
{
    namespace c = control::killProcess;
    FormDeclaration form = Form(u"CDialogKillProcess", c::Template, c::Caption, c::Add);
    form.parent = {{c::ParentSelector, c::ParentValue, SelectorKind::Process}, c::Level};
    form.keyword = Fixed(keyword::ScanProcess);
    form.conditions = {SelectorCondition({c::TargetSelector, c::TargetValue, SelectorKind::Process})};
    // fixedVerdict takes the place of verdict radios. This form has no Deny or Allow controls, and
    // FormLabels lists none for its template.
    form.action.fixedVerdict = verdict::Deny;
    // Unlike StartProcess, no starting value is paired with these edits. The ScanInterval and
    // ScanTimes texts the form opens with are therefore written as real values, and only emptying
    // an edit drops its parameter.
    form.parameters = {{function::Interval, {c::Interval}}, {function::Times, {c::Times}}};
    form.initial.hints = {{c::TargetValue, hint::AnyProcess}};
    form.initial.texts = {{c::Interval, initial::ScanInterval}, {c::Times, initial::ScanTimes}};
    return form;
}

// The path is written as typed, never sanitised: it carries the arguments
// the started process gets. A time or probability still at its starting
// value sets no limit, just as an empty one.
FormDeclaration StartProcess()
{
    namespace c = control::startProcess;
    FormDeclaration form = Form(u"CDialogStartProcess", c::Template, c::Caption, c::Add);
    // Global scope replaces the parent row. CallbackCheck is the only other form with this scope.
    form.scope = ScopeKind::Global;
    form.keyword = Fixed(keyword::StartProcess);
    // Only this form sets written to false; every other builder leaves it at its default.
    form.action.written = false;
    // Time and Percent each pair their edit with the starting text that counts as no limit. The
    // same constants fill initial.texts below, so an untouched form sets neither limit: leaving
    // Time at AnyTime sets no time limit, just as clearing it would.
    form.parameters = {{function::Path, {c::Path}},
                       {function::Time, {c::Time, initial::AnyTime}},
                       {function::Percent, {c::Probability, initial::FullProbability}}};
    // Checks run in list order, with one message per press as in Net. An empty path is therefore
    // reported before a bad time or probability.
    form.checks = {{Check::Required, c::Path, message::ProcessPathEmpty},
                   {Check::TimeRange, c::Time, message::BadTimeFormat},
                   {Check::Percentage, c::Probability, message::BadProbability}};
    form.initial.hints = {{c::Path, hint::ProcessPathWithArguments}};
    form.initial.texts = {{c::Time, initial::AnyTime}, {c::Probability, initial::FullProbability}};
    return form;
}

FormDeclaration Mod()
{
    namespace c = control::mod;
    FormDeclaration form = Form(u"CDialogMod", c::Template, c::Caption, c::Add);
    form.parent = {{c::ParentSelector, c::ParentValue, SelectorKind::Process}, c::Level};
    form.keyword = Fixed(keyword::Module);
    // The condition uses a Module selector and value edit where the process forms use a Process
    // selector on their target.
    form.conditions = {SelectorCondition({c::ModuleSelector, c::ModuleValue, SelectorKind::Module})};
    form.action.verdicts = Verdicts({c::Deny, c::Allow});
    form.action.extras = CurrentProcessExtras(c::SuspendCurrentThread, c::SuspendCurrentProcess,
                                              c::KillCurrentThread, c::KillCurrentProcess);
    // Backup is the only extra added after the four current-process ones.
    form.action.extras += {{c::Backup, Extra::Backup}};
    form.action.trio = {{c::Shutdown, c::ShutdownSeconds, c::Restart, c::RestartSeconds, c::Run, c::RunPath}};
    form.initial.hints = {{c::ModuleValue, hint::AnyModule}};
    form.initial.checked = {c::Deny};
    form.initial.hidden = {c::Report, c::DriverExit};
    return form;
}

// No parent-process row: driver rules always apply to any process.
FormDeclaration Sys()
{
    namespace c = control::sys;
    FormDeclaration form = Form(u"CDialogSys", c::Template, c::Caption, c::Add);
    // AnyProcess scope replaces the parent row here, unlike the Global scope of StartProcess and
    // CallbackCheck.
    form.scope = ScopeKind::AnyProcess;
    form.keyword = Fixed(keyword::Driver);
    form.conditions = {SelectorCondition({c::DriverSelector, c::DriverValue, SelectorKind::Driver})};
    form.action.verdicts = Verdicts({c::Deny, c::Allow});
    // Backup is the sole extra; the current-process options are not offered on this form.
    form.action.extras = {{c::Backup, Extra::Backup}};
    form.action.trio = {{c::Shutdown, c::ShutdownSeconds, c::Restart, c::RestartSeconds, c::Run, c::RunPath}};
    form.initial.hints = {{c::DriverValue, hint::AnyDriver}};
    form.initial.checked = {c::Deny};
    form.initial.hidden = {c::Report, c::DriverExit};
    return form;
}

// One statement per ticked operation type, all with the same target and
// action list. The target file is a path, written as typed; so is the
// redirect target, even when empty.
FormDeclaration File()
{
    namespace c = control::file;
    FormDeclaration form = Form(u"CDialogFile", c::Template, c::Caption, c::Add);
    form.parent = {{c::ParentSelector, c::ParentValue, SelectorKind::Process}, c::Level};
    // The table pairs each operation-type box with the keyword its statement gets. The empty
    // second member is where Fixed puts its single keyword.
    form.keyword = {KeywordKind::PerTicked, {},
                    {{c::CreateType, keyword::FileNew}, {c::OpenType, keyword::FileOpen},
                     {c::ReadType, keyword::FileRead}, {c::WriteType, keyword::FileWrite},
                     {c::DeleteType, keyword::FileDelete}, {c::QueryType, keyword::FileQuery}}};
    // The braces hold the edit the value is read from and, where a form gives one, its starting
    // text; here there is only the edit.
    form.conditions = {ValueCondition(function::Path, {c::TargetFile})};
    form.action.verdicts = Verdicts({c::Deny, c::Allow});
    // These are appended after Deny and Allow. Three verdicts are tied to FileNew, the keyword of
    // CreateType. The redirect verdict's third member is the edit holding its target path.
    form.action.verdicts += {CreationOnly(c::HideVerdict, verdict::FileHide),
                             CreationOnly(c::ReadOnlyVerdict, verdict::FileReadOnly),
                             CreationOnly(c::DeleteVerdict, verdict::FileDelete),
                             {c::RedirectVerdict, verdict::FileRedirectTo, c::RedirectTarget}};
    form.action.extras = CurrentProcessExtras(c::SuspendCurrentThread, c::SuspendCurrentProcess,
                                              c::KillCurrentThread, c::KillCurrentProcess);
    form.action.extras += {{c::Backup, Extra::Backup}};
    form.action.trio = {{c::Shutdown, c::ShutdownSeconds, c::Restart, c::RestartSeconds, c::Run, c::RunPath}};
    form.initial.hints = {{c::TargetFile, hint::AnyFile}};
    // An untouched form has only CreateType ticked, so it writes one FileNew statement, the
    // keyword the creation-only verdicts are tied to.
    form.initial.checked = {c::CreateType, c::Deny};
    form.initial.hidden = {c::Report};
    return form;
}

// One statement per ticked operation type; the registry path is written as
// typed.
FormDeclaration Reg()
{
    namespace c = control::reg;
    FormDeclaration form = Form(u"CDialogReg", c::Template, c::Caption, c::Add);
    form.parent = {{c::ParentSelector, c::ParentValue, SelectorKind::Process}, c::Level};
    form.keyword = {KeywordKind::PerTicked, {},
                    {{c::NewType, keyword::RegNew}, {c::OpenType, keyword::RegOpen},
                     {c::SetType, keyword::RegWrite}, {c::ReadType, keyword::RegRead}}};
    // The registry path is read under the same Path function that File uses for its target file.
    form.conditions = {ValueCondition(function::Path, {c::RegistryPath})};
    form.action.verdicts = Verdicts({c::Deny, c::Allow});
    // There is no Backup extra here, unlike File.
    form.action.extras = CurrentProcessExtras(c::SuspendCurrentThread, c::SuspendCurrentProcess,
                                              c::KillCurrentThread, c::KillCurrentProcess);
    form.action.trio = {{c::Shutdown, c::ShutdownSeconds, c::Restart, c::RestartSeconds, c::Run, c::RunPath}};
    form.initial.hints = {{c::RegistryPath, hint::AnyRegistryPath}};
    // With only NewType ticked at start, an untouched form writes a single RegNew statement.
    form.initial.checked = {c::NewType, c::Deny};
    form.initial.hidden = {c::Report};
    return form;
}

// The network conditions in their fixed order; the protocol is always
// written. The source port is checked first, so one press shows one message.
FormDeclaration Net()
{
    namespace c = control::net;
    FormDeclaration form = Form(u"CDialogNet", c::Template, c::Caption, c::Add);
    form.parent = {{c::ParentSelector, c::ParentValue, SelectorKind::Process}, c::Level};
    // Uses the same control-to-keyword table shape as File and Reg, but with FirstTicked and
    // Connect listed before TransferData.
    form.keyword = {KeywordKind::FirstTicked, {},
                    {{c::Connect, keyword::NetConnect}, {c::TransferData, keyword::NetData}}};
    // Conditions are written in this order. Each address and port condition carries its starting
    // text, the same constant initial.texts puts in its edit. The domain carries none and opens
    // empty.
    form.conditions = {ProtocolCondition(function::Protocol, c::Protocol),
                       ValueCondition(function::SourceAddress, {c::SourceAddress, initial::AnyAddress}),
                       ValueCondition(function::SourcePort, {c::SourcePort, initial::AnyPort}),
                       ValueCondition(function::DestinationAddress, {c::DestinationAddress, initial::AnyAddress}),
                       ValueCondition(function::DestinationDomain, {c::DestinationDomain}),
                       ValueCondition(function::DestinationPort, {c::DestinationPort, initial::AnyPort})};
    form.action.verdicts = Verdicts({c::Deny, c::Allow});
    form.action.extras = CurrentProcessExtras(c::SuspendCurrentThread, c::SuspendCurrentProcess,
                                              c::KillCurrentThread, c::KillCurrentProcess);
    form.action.trio = {{c::Shutdown, c::ShutdownSeconds, c::Restart, c::RestartSeconds, c::Run, c::RunPath}};
    form.checks = {{Check::PortRange, c::SourcePort, message::BadSourcePort},
                   {Check::PortRange, c::DestinationPort, message::BadDestinationPort}};
    // These four texts match the starting values given with the conditions above, so the form
    // opens with every address and port at its any value. No hints are set on this form.
    form.initial.texts = {{c::SourceAddress, initial::AnyAddress}, {c::DestinationAddress, initial::AnyAddress},
                          {c::SourcePort, initial::AnyPort}, {c::DestinationPort, initial::AnyPort}};
    form.initial.checked = {c::Connect, c::Deny};
    form.initial.hidden = {c::Report};
    return form;
}

// One form in two modes, set by the navigation: without a mode the
// statement has neither keyword nor value. The value is written as typed.
FormDeclaration HttpDns()
{
    namespace c = control::httpDns;
    FormDeclaration form = Form(u"CDialogHttpDns", c::Template, c::Caption, c::Add);
    form.parent = {{c::ParentSelector, c::ParentValue, SelectorKind::Process}, c::Level};
    // Mode keyword with no fixed keyword and no table: the keyword comes from the chosen mode
    // entry below.
    form.keyword = {KeywordKind::Mode, {}, {}};
    // Each mode gives its name, the keyword and function it writes, the hint for the value edit
    // and the label shown before it. FormLabels has no row for httpDns::Value, so LabelBefore
    // returns an empty string for that edit.
    form.modes = {{QStringLiteral("HTTP"), keyword::NetHttp, function::Url, hint::AnyUrl, QStringLiteral("URL地址:")},
                  {QStringLiteral("DNS"), keyword::NetDns, function::Dns, hint::AnyDomain, QStringLiteral("域名:")}};
    // A single condition, read from the one Value edit, whose function depends on the current
    // mode.
    form.conditions = {ModeCondition(c::Value)};
    form.action.verdicts = Verdicts({c::Deny, c::Allow});
    form.action.extras = CurrentProcessExtras(c::SuspendCurrentThread, c::SuspendCurrentProcess,
                                              c::KillCurrentThread, c::KillCurrentProcess);
    form.action.trio = {{c::Shutdown, c::ShutdownSeconds, c::Restart, c::RestartSeconds, c::Run, c::RunPath}};
    // No initial hint is set here; each mode carries its own.
    form.initial.checked = {c::Deny};
    form.initial.hidden = {c::Report};
    return form;
}

// The types are written in the table's order, whatever order they were
// ticked in; the interval and count start with real values, and emptying
// one drops its parameter.
FormDeclaration CallbackCheck()
{
    namespace c = control::callbackCheck;
    FormDeclaration form = Form(u"CDialogCallbackCheck", c::Template, c::Caption, c::Add);
    form.scope = ScopeKind::Global;
    form.keyword = Fixed(keyword::CallbackCheck);
    // TickedCondition pairs each type box with its callback name under the one Type function. The
    // driver-feature selector condition follows it.
    form.conditions = {TickedCondition(function::Type,
                                       {{c::ProcessType, callback::Process},
                                        {c::ThreadType, callback::Thread},
                                        {c::ImageType, callback::Image},
                                        {c::RegistryType, callback::Registry},
                                        {c::FileType, callback::File}}),
                       SelectorCondition({c::DriverSelector, c::DriverValue, SelectorKind::DriverFeature})};
    // Remove and RemoveAndKillThread are the only verdicts; this form declares no extras or trio.
    form.action.verdicts = {{c::Remove, verdict::Remove}, {c::RemoveAndKillThread, verdict::RemoveAndKillThread}};
    form.parameters = {{function::Interval, {c::Interval}}, {function::Times, {c::Times}}};
    // The check names ProcessType, the first box of the type group and the one FormLabels gives
    // the group label.
    form.checks = {{Check::AnyTicked, c::ProcessType, message::NoCallbackType}};
    form.initial.hints = {{c::DriverValue, hint::AnyDriver}};
    form.initial.texts = {{c::Interval, initial::ScanInterval}, {c::Times, initial::ScanTimes}};
    // All five types start ticked, together with the Remove verdict.
    form.initial.checked = {c::ProcessType, c::ThreadType, c::ImageType, c::RegistryType, c::FileType,
                            c::Remove};
    return form;
}

// The process path is a plain path, written as typed: only the parent value
// goes through the selector and is sanitised.
FormDeclaration RemoteThread()
{
    namespace c = control::remoteThread;
    FormDeclaration form = Form(u"CDialogRemoteThread", c::Template, c::Caption, c::Add);
    form.parent = {{c::ParentSelector, c::ParentValue, SelectorKind::Process}, c::Level};
    form.keyword = Fixed(keyword::RemoteThread);
    // The condition reads ProcessPath as a plain value, not through a selector as the process
    // forms read their target.
    form.conditions = {ValueCondition(function::Path, {c::ProcessPath})};
    form.action.verdicts = Verdicts({c::Deny, c::Allow});
    form.action.extras = CurrentProcessExtras(c::SuspendCurrentThread, c::SuspendCurrentProcess,
                                              c::KillCurrentThread, c::KillCurrentProcess);
    form.action.trio = {{c::Shutdown, c::ShutdownSeconds, c::Restart, c::RestartSeconds, c::Run, c::RunPath}};
    form.initial.hints = {{c::ProcessPath, hint::AnyPath}};
    form.initial.checked = {c::Deny};
    // The report verdict is not offered on this form.
    form.initial.hidden = {c::Report};
    return form;
}

// The window values go in as typed, in this order.
FormDeclaration Win()
{
    namespace c = control::win;
    FormDeclaration form = Form(u"CDialogWin", c::Template, c::Caption, c::Add);
    // The parent row uses a WindowParent selector kind in place of Process.
    form.parent = {{c::ParentSelector, c::ParentValue, SelectorKind::WindowParent}, c::Level};
    form.keyword = Fixed(keyword::Window);
    form.conditions = {ValueCondition(function::WindowClass, {c::WindowClass}),
                       ValueCondition(function::WindowName, {c::WindowName}),
                       ValueCondition(function::Style, {c::Style}),
                       ValueCondition(function::ExStyle, {c::ExStyle}),
                       ValueCondition(function::Width, {c::Width}),
                       ValueCondition(function::Height, {c::Height})};
    // Eight verdicts with Allow listed first, though Close is the one ticked at start. Win
    // declares no extras, trio or hidden controls.
    form.action.verdicts = {{c::Allow, verdict::Allow},         {c::Close, verdict::Close},
                            {c::Hide, verdict::Hide},           {c::Minimise, verdict::Minimise},
                            {c::KillThread, verdict::KillThread}, {c::KillProcess, verdict::KillProcess},
                            {c::SuspendThread, verdict::SuspendThread},
                            {c::SuspendProcess, verdict::SuspendProcess}};
    // Gives each of the six condition edits the generic Any hint. This id list has to stay in step
    // with the conditions above for every edit to get one.
    for (int id : {c::WindowClass, c::WindowName, c::Style, c::ExStyle, c::Width, c::Height})
        form.initial.hints.append({id, hint::Any});
    form.initial.checked = {c::Close};
    return form;
}

} // namespace

// The list is built on the first call, in the order written here, and C++ runs that initialisation
// once even under concurrent first calls. It lives until the program ends, so the returned span
// stays valid. A new form needs both its builder and a call added to this list.
std::span<const FormDeclaration> FormDeclarations()
{
    static const QList<FormDeclaration> all = {
        CreateProcess(), OpenProcess(), DestroyProcess(), KillProcess(), StartProcess(),
        Mod(), Sys(), File(), Reg(), Net(), HttpDns(), CallbackCheck(), RemoteThread(), Win(),
    };
    return all;
}

} // namespace rules
