/*
 * Tests the form declarations without any widgets. FakeForm holds a form's controls as plain
 * values, starting from the declaration's initial texts and checked ids. Each data row replays a
 * list of Act values on it, then rules::WriteBlock turns the declaration plus that state into a
 * rule block. The block is compared exactly, including its CRLF line breaks. Other test functions
 * check each form's keyword list and that class names, template ids and keywords are unique across
 * rules::FormDeclarations(). A further check confirms that an unknown or empty class name finds no
 * declaration.
 */
#include "formmodel/FormControls.h"
#include "formmodel/FormDeclaration.h"

#include <QHash>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
namespace control = rules::control;

namespace {

// One thing done to a form's controls, without widgets.
struct Act
{
    // Set writes a text, Tick toggles a check box, Choose checks one radio of a group, Select
    // picks a combo entry by index, and TypeOver types into a combo so that no entry stays
    // selected.
    enum Op { Set, Tick, Choose, Select, TypeOver };
    Op op;
    int id;
    QString text;
    // Read only by Select; every other op leaves it at zero.
    int index = 0;
};
Act Set(int id, const QString &text) { return {Act::Set, id, text}; }
Act Tick(int id) { return {Act::Tick, id, QString()}; }
// Selects a radio button; the others of its group are deselected.
Act Choose(int id) { return {Act::Choose, id, QString()}; }
Act Select(int id, int index) { return {Act::Select, id, QString(), index}; }
Act TypeOver(int id, const QString &text) { return {Act::TypeOver, id, text}; }
using Acts = QList<Act>;

// A form's controls as plain values, starting as the declaration says the
// form starts (hint texts read as nothing typed).
class FakeForm final : public rules::FormState
{
public:
    // Only a reference to the declaration is kept, so the declaration must outlive this object.
    explicit FakeForm(const rules::FormDeclaration &form) : m_form(form)
    {
        for (const rules::InitialState::Text &text : form.initial.texts)
            m_texts.insert(text.id, text.text);
        for (int id : form.initial.checked)
            m_checked.insert(id);
    }

    // Acts are applied in list order, and a later act on the same id overrides an earlier one.
    void Apply(const Act &act)
    {
        switch (act.op) {
        case Act::Set: m_texts.insert(act.id, act.text); break;
        case Act::Tick:
            // QSet::remove reports whether the id was present, so this toggles: ticking a box the
            // declaration starts checked clears it, and ticking twice restores the start.
            if (!m_checked.remove(act.id))
                m_checked.insert(act.id);
            break;
        case Act::Choose:
            // The whole group is cleared first, including act.id, and then only act.id is checked,
            // so exactly one radio of the group ends up checked.
            for (int radio : RadioGroupOf(act.id))
                m_checked.remove(radio);
            m_checked.insert(act.id);
            break;
        case Act::Select: m_selections.insert(act.id, act.index); break;
        case Act::TypeOver:
            // -1 marks that no entry is selected, which differs from the default of 0 that an
            // untouched combo reads; the typed text is stored under the combo's own id.
            m_selections.insert(act.id, -1);
            m_texts.insert(act.id, act.text);
            break;
        }
    }

    // An id never set reads as an empty string.
    QString Text(int id) const override { return m_texts.value(id); }
    bool IsChecked(int id) const override { return m_checked.contains(id); }
    // A combo never selected reads as entry 0.
    int Selection(int id) const override { return m_selections.value(id, 0); }

private:
    // Any id that is not a verdict radio is treated as a keyword option; choosing one clears every
    // keyword option, even when the id is outside that list.
    QList<int> RadioGroupOf(int id) const
    {
        QList<int> verdicts;
        for (const rules::VerdictControl &verdict : m_form.action.verdicts)
            verdicts.append(verdict.radioId);
        if (verdicts.contains(id))
            return verdicts;
        QList<int> keywords;
        for (const rules::Option &option : m_form.keyword.options)
            keywords.append(option.id);
        return keywords;
    }

    const rules::FormDeclaration &m_form;
    QHash<int, QString> m_texts;
    QSet<int> m_checked;
    QHash<int, int> m_selections;
};

} // namespace

// Lets Acts be used as a data column with QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(Acts)

// The declarations run forwards through the engine give the blocks the
// forms write, byte for byte.
class TestFormDeclarations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writeBlock_data();
    void writeBlock();
    void keywordsOfEachForm_data();
    void keywordsOfEachForm();
    void everyFormIsDeclaredOnce();
    void unknownFormHasNoDeclaration();
};

void TestFormDeclarations::writeBlock_data()
{
    QTest::addColumn<QString>("form");
    // Passed to WriteBlock: -1 for most forms; for CDialogHttpDns, 0 writes net_http and 1 writes
    // net_dns, while -1 writes neither keyword nor value.
    QTest::addColumn<int>("mode");
    QTest::addColumn<Acts>("acts");
    QTest::addColumn<QString>("block");

    namespace cp = control::createProcess;
    QTest::newRow("create: defaults") << u"CDialogCreateProcess"_s << -1 << Acts{}
                                      << u"#path(*)\r\n{\r\npcl:action(deny);\r\n}"_s;
    // The parent value becomes the path scope and the level is appended as >.2; target entry 1
    // writes calc(md5,…).
    QTest::newRow("create: parent, level, MD5 target, force kill, suspend, shutdown in 30 s")
        << u"CDialogCreateProcess"_s << -1
        << Acts{Set(cp::ParentValue, u"explorer.exe"_s), Set(cp::Level, u"2"_s), Select(cp::TargetSelector, 1),
                Set(cp::TargetValue, u"0123abcd"_s), Tick(cp::ForceKill), Tick(cp::SuspendCurrentThread),
                Tick(cp::Shutdown), Set(cp::ShutdownSeconds, u"30"_s)}
        << u"#path(explorer.exe)>.2\r\n{\r\npcl:calc(md5,0123abcd),action(deny,kill&&sfthread&&shutdown,30);\r\n}"_s;
    // Parent entry 8 writes its value as the whole scope with ( ) and the comma turned into ?, so
    // cmdline(a,b) becomes cmdline?a?b?. The target is sanitised the same way, while the run path
    // keeps its backslashes.
    QTest::newRow("create: custom parent and target sanitised, run path not")
        << u"CDialogCreateProcess"_s << -1
        << Acts{Select(cp::ParentSelector, 8), Set(cp::ParentValue, u"cmdline(a,b)"_s),
                Set(cp::TargetValue, u"evil(1).exe"_s), Choose(cp::Allow), Tick(cp::KillTargetProcess),
                Tick(cp::Backup), Tick(cp::Run), Set(cp::RunPath, u"C:\\tools\\alert.exe"_s)}
        << u"#cmdline?a?b?\r\n{\r\npcl:path(evil?1?.exe),action(allow&&kprocess&&run,C:\\tools\\alert.exe&&bak);\r\n}"_s;
    // With the selector typed over, the parent value is dropped and only the level is left as the
    // scope, giving #>.3.
    QTest::newRow("create: typed-over parent selector writes an empty scope")
        << u"CDialogCreateProcess"_s << -1
        << Acts{Set(cp::ParentValue, u"explorer.exe"_s), TypeOver(cp::ParentSelector, u"路径"_s),
                Set(cp::Level, u"3"_s)}
        << u"#>.3\r\n{\r\npcl:action(deny);\r\n}"_s;
    // The tick is still set in FakeForm, so the writer is what omits force kill under allow.
    QTest::newRow("create: 放行 drops a ticked force kill") << u"CDialogCreateProcess"_s << -1
                                                           << Acts{Tick(cp::ForceKill), Choose(cp::Allow)}
                                                           << u"#path(*)\r\n{\r\npcl:action(allow);\r\n}"_s;
    // The boxes are ticked in one order but written in the reverse sequence shown, so the output
    // order does not follow the tick order.
    QTest::newRow("create: all eight suspend and kill options in their fixed order")
        << u"CDialogCreateProcess"_s << -1
        << Acts{Tick(cp::KillTargetProcess), Tick(cp::KillTargetThread), Tick(cp::SuspendTargetProcess),
                Tick(cp::SuspendTargetThread), Tick(cp::KillCurrentProcess), Tick(cp::KillCurrentThread),
                Tick(cp::SuspendCurrentProcess), Tick(cp::SuspendCurrentThread)}
        << u"#path(*)\r\n{\r\npcl:action(deny&&sfthread&&sfprocess&&kfthread&&kfprocess&&sthread&&sprocess&&kthread&&kprocess);\r\n}"_s;
    // Run is ticked but its path is empty, so the action stays plain deny.
    QTest::newRow("create: run ticked with an empty path adds nothing")
        << u"CDialogCreateProcess"_s << -1 << Acts{Tick(cp::Run)} << u"#path(*)\r\n{\r\npcl:action(deny);\r\n}"_s;

    namespace op = control::openProcess;
    QTest::newRow("open: parent path, level 2, MD5 target, 放行")
        << u"CDialogOpenProcess"_s << -1
        << Acts{Set(op::ParentValue, u"C:\\Windows\\explorer.exe"_s), Set(op::Level, u"2"_s),
                Select(op::TargetSelector, 1), Set(op::TargetValue, u"0123abcd"_s), Choose(op::Allow)}
        << u"#path(C:\\Windows\\explorer.exe)>.2\r\n{\r\npol:calc(md5,0123abcd),action(allow);\r\n}"_s;
    // Entry 8 writes the value raw, followed by one comma before action.
    QTest::newRow("open: custom target is followed by a single comma")
        << u"CDialogOpenProcess"_s << -1 << Acts{Select(op::TargetSelector, 8), Set(op::TargetValue, u"x.exe"_s)}
        << u"#path(*)\r\n{\r\npol:x.exe,action(deny);\r\n}"_s;

    namespace dp = control::destroyProcess;
    QTest::newRow("destroy: defaults") << u"CDialogDestroyProcess"_s << -1 << Acts{}
                                       << u"#path(*)\r\n{\r\npdl:action(allow);\r\n}"_s;
    // Ticked as rerun, run and shutdown, but written as shutdown, run with its path, then rerun.
    QTest::newRow("destroy: every extra action in its fixed order")
        << u"CDialogDestroyProcess"_s << -1
        << Acts{Tick(dp::RerunProcess), Tick(dp::Run), Set(dp::RunPath, u"a.exe"_s), Tick(dp::Shutdown)}
        << u"#path(*)\r\n{\r\npdl:action(allow&&shutdown&&run,a.exe&&rerun);\r\n}"_s;
    // Parent entry 4 writes cmdline(…) with the inner parentheses turned into ?, and target entry
    // 2 writes fsize(…).
    QTest::newRow("destroy: parent, level and target under their selectors")
        << u"CDialogDestroyProcess"_s << -1
        << Acts{Select(dp::ParentSelector, 4), Set(dp::ParentValue, u"svchost -k (net)"_s), Set(dp::Level, u"1"_s),
                Select(dp::TargetSelector, 2), Set(dp::TargetValue, u"1024"_s)}
        << u"#cmdline(svchost -k ?net?)>.1\r\n{\r\npdl:fsize(1024),action(allow);\r\n}"_s;

    namespace kp = control::killProcess;
    // The defaults write interval(5) and times(0) after the action.
    QTest::newRow("scan: defaults") << u"CDialogKillProcess"_s << -1 << Acts{}
                                    << u"#path(*)\r\n{\r\npkl:action(deny),interval(5),times(0);\r\n}"_s;
    QTest::newRow("scan: parent, level 1, signer target, interval 10, count 3")
        << u"CDialogKillProcess"_s << -1
        << Acts{Set(kp::ParentValue, u"explorer.exe"_s), Set(kp::Level, u"1"_s), Select(kp::TargetSelector, 6),
                Set(kp::TargetValue, u"BadSoft"_s), Set(kp::Interval, u"10"_s), Set(kp::Times, u"3"_s)}
        << u"#path(explorer.exe)>.1\r\n{\r\npkl:sign(cn,BadSoft),action(deny),interval(10),times(3);\r\n}"_s;
    // Emptying both edits drops both clauses, so the statement ends right after the action.
    QTest::newRow("scan: both emptied end the statement after the action list")
        << u"CDialogKillProcess"_s << -1 << Acts{Set(kp::Interval, {}), Set(kp::Times, {})}
        << u"#path(*)\r\n{\r\npkl:action(deny);\r\n}"_s;

    namespace sp = control::startProcess;
    // The start form writes a #global scope instead of a parent path.
    QTest::newRow("start: path alone") << u"CDialogStartProcess"_s << -1
                                       << Acts{Set(sp::Path, u"C:\\tools\\agent.exe"_s)}
                                       << u"#global\r\n{\r\nprl:path(C:\\tools\\agent.exe);\r\n}"_s;
    QTest::newRow("start: path with arguments, time window and probability")
        << u"CDialogStartProcess"_s << -1
        << Acts{Set(sp::Path, u"C:\\tools\\agent.exe -q"_s), Set(sp::Time, u"08:00-18:30"_s),
                Set(sp::Probability, u"25"_s)}
        << u"#global\r\n{\r\nprl:path(C:\\tools\\agent.exe -q),time(08:00-18:30),percent(25);\r\n}"_s;

    namespace md = control::mod;
    QTest::newRow("module: parent, level 2, by size, 放行, restart in 30 s")
        << u"CDialogMod"_s << -1
        << Acts{Set(md::ParentValue, u"explorer.exe"_s), Set(md::Level, u"2"_s), Select(md::ModuleSelector, 2),
                Set(md::ModuleValue, u"4096"_s), Choose(md::Allow), Tick(md::Restart),
                Set(md::RestartSeconds, u"30"_s)}
        << u"#path(explorer.exe)>.2\r\n{\r\nmod:fsize(4096),action(allow&&restart,30);\r\n}"_s;
    // Index 4 is the fifth entry because indexes count from zero; it writes calc(hash,…).
    QTest::newRow("module: 进程特征码 is the fifth module entry")
        << u"CDialogMod"_s << -1 << Acts{Select(md::ModuleSelector, 4), Set(md::ModuleValue, u"ff00"_s)}
        << u"#path(*)\r\n{\r\nmod:calc(hash,ff00),action(deny);\r\n}"_s;

    namespace sy = control::sys;
    QTest::newRow("driver: by signer name, 放行, backup")
        << u"CDialogSys"_s << -1
        << Acts{Select(sy::DriverSelector, 5), Set(sy::DriverValue, u"ABC"_s), Choose(sy::Allow), Tick(sy::Backup)}
        << u"#path(*)\r\n{\r\nsys:sign(cn,ABC),action(allow&&bak);\r\n}"_s;

    namespace fl = control::file;
    // Ticking the write type gives file_new and file_write with the same path and action, which
    // shows the create type starts checked.
    QTest::newRow("file: create and write, target, kill the current process")
        << u"CDialogFile"_s << -1
        << Acts{Set(fl::ParentValue, u"cmd.exe"_s), Tick(fl::WriteType), Set(fl::TargetFile, u"C:\\1.txt"_s),
                Tick(fl::KillCurrentProcess)}
        << u"#path(cmd.exe)\r\n{\r\nfile_new:path(C:\\1.txt),action(deny&&kfprocess);\r\n"
           u"file_write:path(C:\\1.txt),action(deny&&kfprocess);\r\n}"_s;
    // Ticking create clears it and ticking open sets it, leaving file_open only. The redirect
    // verdict writes file_pathto with its target as the action.
    QTest::newRow("file: redirect with its target, backup")
        << u"CDialogFile"_s << -1
        << Acts{Tick(fl::CreateType), Tick(fl::OpenType), Choose(fl::RedirectVerdict),
                Set(fl::RedirectTarget, u"D:\\backup\\"_s), Tick(fl::Backup)}
        << u"#path(*)\r\n{\r\nfile_open:action(file_pathto,D:\\backup\\&&bak);\r\n}"_s;
    // Ticking the create type clears the only type that starts checked, so the body holds no
    // statement.
    QTest::newRow("file: no operation type ticked gives an empty body")
        << u"CDialogFile"_s << -1 << Acts{Tick(fl::CreateType)} << u"#path(*)\r\n{\r\n}"_s;

    namespace rg = control::reg;
    // Ticking new clears it because it starts checked, leaving reg_open and reg_write, the latter
    // coming from the set type.
    QTest::newRow("registry: open and set, 放行, suspend the current thread")
        << u"CDialogReg"_s << -1
        << Acts{Set(rg::ParentValue, u"explorer.exe"_s), Set(rg::Level, u"2"_s),
                Set(rg::RegistryPath, u"HKLM\\Software\\Demo"_s), Tick(rg::OpenType), Tick(rg::SetType),
                Tick(rg::NewType), Choose(rg::Allow), Tick(rg::SuspendCurrentThread)}
        << u"#path(explorer.exe)>.2\r\n{\r\nreg_open:path(HKLM\\Software\\Demo),action(allow&&sfthread);\r\n"
           u"reg_write:path(HKLM\\Software\\Demo),action(allow&&sfthread);\r\n}"_s;

    namespace nt = control::net;
    QTest::newRow("network: defaults") << u"CDialogNet"_s << -1 << Acts{}
                                       << u"#path(*)\r\n{\r\nnet_con:protocol(ALL),action(deny);\r\n}"_s;
    QTest::newRow("network: data over TCP to one address and a port range")
        << u"CDialogNet"_s << -1
        << Acts{Set(nt::ParentValue, u"explorer.exe"_s), Choose(nt::TransferData), Set(nt::Protocol, u"TCP"_s),
                Set(nt::DestinationAddress, u"10.0.0.1"_s), Set(nt::DestinationPort, u"80-443"_s),
                Choose(nt::Allow), Tick(nt::KillCurrentProcess)}
        << u"#path(explorer.exe)\r\n{\r\nnet_data:protocol(TCP),dstaddress(10.0.0.1),dstport(80-443),action(allow&&kfprocess);\r\n}"_s;
    // The full source range and destination port 0-65535 write nothing, while the narrowed source
    // port does. The protocol is trimmed and upper-cased, so " udp " becomes UDP.
    QTest::newRow("network: every condition in its order; starting values write nothing")
        << u"CDialogNet"_s << -1
        << Acts{Set(nt::SourceAddress, u"0.0.0.0-255.255.255.255"_s), Set(nt::SourcePort, u"1024-65535"_s),
                Set(nt::DestinationPort, u"0-65535"_s), Set(nt::DestinationDomain, u"example.com"_s),
                Set(nt::Protocol, u" udp "_s)}
        << u"#path(*)\r\n{\r\nnet_con:protocol(UDP),srcport(1024-65535),dstdomain(example.com),action(deny);\r\n}"_s;
    // An unlisted protocol is written as typed, without upper-casing to a known name.
    QTest::newRow("network: a protocol off the list is written as typed")
        << u"CDialogNet"_s << -1 << Acts{Set(nt::Protocol, u"ICMP"_s)}
        << u"#path(*)\r\n{\r\nnet_con:protocol(ICMP),action(deny);\r\n}"_s;

    namespace hd = control::httpDns;
    QTest::newRow("HTTP: defaults") << u"CDialogHttpDns"_s << 0 << Acts{}
                                    << u"#path(*)\r\n{\r\nnet_http:action(deny);\r\n}"_s;
    QTest::newRow("DNS: intranet name, allowed, suspending the process")
        << u"CDialogHttpDns"_s << 1
        << Acts{Set(hd::ParentValue, u"explorer.exe"_s), Set(hd::Value, u"intranet"_s), Choose(hd::Allow),
                Tick(hd::SuspendCurrentProcess)}
        << u"#path(explorer.exe)\r\n{\r\nnet_dns:dns(intranet),action(allow&&sfprocess);\r\n}"_s;
    QTest::newRow("no mode: neither keyword nor value") << u"CDialogHttpDns"_s << -1
                                                        << Acts{Set(hd::Value, u"http://a.cn/"_s)}
                                                        << u"#path(*)\r\n{\r\naction(deny);\r\n}"_s;

    namespace cb = control::callbackCheck;
    // By default all five callback types are written, joined with ||.
    QTest::newRow("callback: defaults")
        << u"CDialogCallbackCheck"_s << -1 << Acts{}
        << u"#global\r\n{\r\ncb_check:type(process||thread||image||reg||file),action(remove),interval(5),times(0);\r\n}"_s;
    // Ticking three types clears them, leaving thread and file. The emptied interval drops its
    // clause while times(3) stays.
    QTest::newRow("callback: thread and file, driver, remove and kill, count 3")
        << u"CDialogCallbackCheck"_s << -1
        << Acts{Tick(cb::ProcessType), Tick(cb::ImageType), Tick(cb::RegistryType),
                Set(cb::DriverValue, u"test.sys"_s), Choose(cb::RemoveAndKillThread), Set(cb::Interval, {}),
                Set(cb::Times, u"3"_s)}
        << u"#global\r\n{\r\ncb_check:type(thread||file),path(test.sys),action(remove-kthread),times(3);\r\n}"_s;

    namespace rt = control::remoteThread;
    // Parent entry 1 writes the scope as calc(md5,…) before the level.
    QTest::newRow("remote thread: MD5 parent, path, kill thread, shutdown in 60 s")
        << u"CDialogRemoteThread"_s << -1
        << Acts{Select(rt::ParentSelector, 1), Set(rt::ParentValue, u"9e107d9d"_s), Set(rt::Level, u"2"_s),
                Set(rt::ProcessPath, u"C:\\app\\target.exe"_s), Tick(rt::KillCurrentThread), Tick(rt::Shutdown),
                Set(rt::ShutdownSeconds, u"60"_s)}
        << u"#calc(md5,9e107d9d)>.2\r\n{\r\nrthread:path(C:\\app\\target.exe),action(deny&&kfthread&&shutdown,60);\r\n}"_s;

    namespace wn = control::win;
    // The edits are set in reverse order but written in the fixed order class, winname, style,
    // exstyle, width, height.
    QTest::newRow("window: six conditions in their order, hide")
        << u"CDialogWin"_s << -1
        << Acts{Set(wn::Height, u"h"_s), Set(wn::Width, u"w"_s), Set(wn::ExStyle, u"0x8"_s),
                Set(wn::Style, u"0x10"_s), Set(wn::WindowName, u"n"_s), Set(wn::WindowClass, u"c"_s),
                Choose(wn::Hide)}
        << u"#path(*)\r\n{\r\nwin:class(c),winname(n),style(0x10),exstyle(0x8),width(w),height(h),action(hide);\r\n}"_s;
    // Entry 5 writes the value as the scope with its parentheses turned into ?.
    QTest::newRow("window: 自定义 is the sixth parent entry")
        << u"CDialogWin"_s << -1 << Acts{Select(wn::ParentSelector, 5), Set(wn::ParentValue, u"pid(4)"_s)}
        << u"#pid?4?\r\n{\r\nwin:action(close);\r\n}"_s;
}

void TestFormDeclarations::writeBlock()
{
    QFETCH(QString, form);
    QFETCH(int, mode);
    QFETCH(Acts, acts);
    QFETCH(QString, block);
    const rules::FormDeclaration *declaration = rules::FindFormDeclaration(form);
    // Stops the row before the null pointer would be dereferenced.
    QVERIFY(declaration);
    FakeForm state(*declaration);
    for (const Act &act : acts)
        state.Apply(act);
    // The comparison is exact, so spacing, order and CRLF breaks all have to match.
    QCOMPARE(rules::WriteBlock(*declaration, state, mode), block);
}

void TestFormDeclarations::keywordsOfEachForm_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("keywords");
    QTest::newRow("create") << u"CDialogCreateProcess"_s << QStringList{u"pcl:"_s};
    QTest::newRow("open") << u"CDialogOpenProcess"_s << QStringList{u"pol:"_s};
    QTest::newRow("destroy") << u"CDialogDestroyProcess"_s << QStringList{u"pdl:"_s};
    QTest::newRow("scan") << u"CDialogKillProcess"_s << QStringList{u"pkl:"_s};
    QTest::newRow("start") << u"CDialogStartProcess"_s << QStringList{u"prl:"_s};
    QTest::newRow("module") << u"CDialogMod"_s << QStringList{u"mod:"_s};
    QTest::newRow("driver") << u"CDialogSys"_s << QStringList{u"sys:"_s};
    QTest::newRow("file") << u"CDialogFile"_s
                          << QStringList{u"file_new:"_s, u"file_open:"_s, u"file_read:"_s, u"file_write:"_s,
                                         u"file_del:"_s, u"file_query:"_s};
    QTest::newRow("registry") << u"CDialogReg"_s
                              << QStringList{u"reg_new:"_s, u"reg_open:"_s, u"reg_write:"_s, u"reg_read:"_s};
    QTest::newRow("network") << u"CDialogNet"_s << QStringList{u"net_con:"_s, u"net_data:"_s};
    QTest::newRow("HTTP and DNS") << u"CDialogHttpDns"_s << QStringList{u"net_http:"_s, u"net_dns:"_s};
    QTest::newRow("callback") << u"CDialogCallbackCheck"_s << QStringList{u"cb_check:"_s};
    QTest::newRow("remote thread") << u"CDialogRemoteThread"_s << QStringList{u"rthread:"_s};
    QTest::newRow("window") << u"CDialogWin"_s << QStringList{u"win:"_s};
}

void TestFormDeclarations::keywordsOfEachForm()
{
    QFETCH(QString, form);
    QFETCH(QStringList, keywords);
    const rules::FormDeclaration *declaration = rules::FindFormDeclaration(form);
    QVERIFY(declaration);
    // The lists are compared in order, so the keyword order of a declaration matters as well as
    // its contents.
    QCOMPARE(declaration->Keywords(), keywords);
}

// A keyword written by two forms, or a template given to two, would make
// the way back from a rule to its form ambiguous.
void TestFormDeclarations::everyFormIsDeclaredOnce()
{
    QSet<QString> keywords;
    QSet<QString> classes;
    QSet<int> templates;
    // Each QVERIFY2 names the duplicate class or keyword in its failure message.
    for (const rules::FormDeclaration &form : rules::FormDeclarations()) {
        QVERIFY2(!classes.contains(form.className), qPrintable(form.className));
        QVERIFY2(!templates.contains(form.templateId), qPrintable(form.className));
        classes.insert(form.className);
        templates.insert(form.templateId);
        for (const QString &keyword : form.Keywords()) {
            QVERIFY2(!keywords.contains(keyword), qPrintable(keyword));
            keywords.insert(keyword);
        }
    }
}

void TestFormDeclarations::unknownFormHasNoDeclaration()
{
    // The empty name must also find nothing, not some default declaration.
    QVERIFY(!rules::FindFormDeclaration(u"CDialogNone"));
    QVERIFY(!rules::FindFormDeclaration(u""));
}

// Nothing here creates widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestFormDeclarations)
#include "tst_formmodel_form_declarations.moc"
