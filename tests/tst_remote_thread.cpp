/*
 * Checks the remote-thread rule form the same way as the other form tests: its controls' starting
 * states, the entries of its parent selector, and the block that add writes after a Fill is
 * applied. Every add row expects one rthread statement. It carries path(...) only when a process
 * path is typed, and action(...) holds the verdict and extra actions joined by "&&". Parent
 * scopes, level suffixes and the fixed order of extra actions follow the rows of add_data.
 */
#include "support/FormTest.h"

#include "formmodel/FormControls.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using namespace rules::control::remoteThread;

} // namespace

class TestRemoteThreadForm : public FormTest
{
    Q_OBJECT

public:
    // The text given to FormTest is the same one the caption row expects.
    TestRemoteThreadForm() : FormTest(u"远程线程"_s) {}

private Q_SLOTS:
    void initialState_data();
    void initialState();
    void selectorOffersItsEntries();
    void add_data();
    void add();

};

void TestRemoteThreadForm::initialState_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<ControlState>("state");

    // The caption row uses a literal id, 1235, where the other rows use named ids.
    QTest::newRow("caption") << 1235 << ControlState{u"远程线程"_s};
    QTest::newRow("parent value shows its hint") << int(ParentValue) << ControlState{u"留空则代表任意进程"_s};
    QTest::newRow("level shows its hint") << int(Level) << ControlState{u"支持通配符*"_s};
    QTest::newRow("process path shows its hint") << int(ProcessPath) << ControlState{u"留空则代表任意路径"_s};
    QTest::newRow("shutdown seconds disabled with their hint")
        << int(ShutdownSeconds) << ControlState{u"几秒关机"_s, ControlState::Disabled};
    QTest::newRow("restart seconds disabled with their hint")
        << int(RestartSeconds) << ControlState{u"几秒重启"_s, ControlState::Disabled};
    QTest::newRow("run path disabled and empty") << int(RunPath) << ControlState{QString(), ControlState::Disabled};
    QTest::newRow("拦截 selected") << int(Deny) << ControlState{u"拦截"_s, ControlState::Checked};
    QTest::newRow("放行 not selected") << int(Allow) << ControlState{u"放行"_s};
    QTest::newRow("报告 hidden") << int(Report) << ControlState{u"报告"_s, ControlState::Hidden};
    // 关机 starts unticked; the rows tick it before typing its seconds.
    QTest::newRow("关机 unticked") << int(Shutdown) << ControlState{u"关机"_s};
}

void TestRemoteThreadForm::initialState()
{
    QFETCH(int, id);
    QFETCH(ControlState, state);
    QCOMPARE(m_window->stateOf(id), state);
}

void TestRemoteThreadForm::selectorOffersItsEntries()
{
    // Rows below pick index 1 (MD5), 7 (进程签名序列号) and 8 (自定义).
    const QStringList entries = {u"进程名"_s, u"MD5"_s, u"大小"_s, u"时间戳"_s, u"命令行"_s,
                                 u"进程特征码"_s, u"进程签名名称"_s, u"进程签名序列号"_s, u"自定义"_s};
    QCOMPARE(m_window->comboEntries(ParentSelector), entries);
    QCOMPARE(m_window->control<QComboBox>(ParentSelector)->currentIndex(), 0);
}

void TestRemoteThreadForm::add_data()
{
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QString>("block");

    QTest::newRow("defaults") << Fill{} << u"#path(*)\r\n{\r\nrthread:action(deny);\r\n}"_s;
    // The MD5 entry writes calc(md5,VALUE) and the level adds ">.2". Kill thread comes before
    // shutdown,60 in the action list.
    QTest::newRow("MD5 parent, level 2, process path, kill thread, shutdown in 60 s")
        << Fill{Pick(ParentSelector, 1), Type(ParentValue, u"9e107d9d"_s), Type(Level, u"2"_s),
                Type(ProcessPath, u"C:\\app\\target.exe"_s), Click(KillCurrentThread), Click(Shutdown),
                Type(ShutdownSeconds, u"60"_s)}
        << u"#calc(md5,9e107d9d)>.2\r\n{\r\nrthread:path(C:\\app\\target.exe),action(deny&&kfthread&&shutdown,60);\r\n}"_s;
    // Only the parent value is sanitised: "a,b(c)" becomes "a?b?c?", while "C:\x(1),y.exe" goes
    // into path( ) with its comma and parentheses.
    QTest::newRow("parent value is sanitised, process path is written as typed")
        << Fill{Type(ParentValue, u"a,b(c)"_s), Type(ProcessPath, u"C:\\x(1),y.exe"_s)}
        << u"#path(a?b?c?)\r\n{\r\nrthread:path(C:\\x(1),y.exe),action(deny);\r\n}"_s;
    QTest::newRow("process path typed as its hint text counts as empty")
        << Fill{Type(ProcessPath, u"留空则代表任意路径"_s)} << u"#path(*)\r\n{\r\nrthread:action(deny);\r\n}"_s;
    // A parent equal to its hint and level 0 together leave the bare "#path(*)".
    QTest::newRow("parent typed as its hint text and level 0 write the bare scope")
        << Fill{Type(ParentValue, u"留空则代表任意进程"_s), Type(Level, u"0"_s)}
        << u"#path(*)\r\n{\r\nrthread:action(deny);\r\n}"_s;
    // The clicks go kill process, kill thread, suspend process, suspend thread, but the output
    // order is sfthread, sfprocess, kfthread, kfprocess.
    QTest::newRow("放行 with the four current-thread options in their fixed order")
        << Fill{Click(Allow), Click(KillCurrentProcess), Click(KillCurrentThread), Click(SuspendCurrentProcess),
                Click(SuspendCurrentThread)}
        << u"#path(*)\r\n{\r\nrthread:action(allow&&sfthread&&sfprocess&&kfthread&&kfprocess);\r\n}"_s;
    QTest::newRow("restart with its seconds at the hint text writes the bare token")
        << Fill{Click(Restart)} << u"#path(*)\r\n{\r\nrthread:action(deny&&restart);\r\n}"_s;
    // An emptied seconds field is treated like one still at its hint, so shutdown is written bare.
    QTest::newRow("shutdown with its seconds emptied writes the bare token")
        << Fill{Click(Shutdown), Clear(ShutdownSeconds)} << u"#path(*)\r\n{\r\nrthread:action(deny&&shutdown);\r\n}"_s;
    QTest::newRow("shutdown then restart keeps only restart and its seconds")
        << Fill{Click(Shutdown), Type(ShutdownSeconds, u"10"_s), Click(Restart), Type(RestartSeconds, u"20"_s)}
        << u"#path(*)\r\n{\r\nrthread:action(deny&&restart,20);\r\n}"_s;
    QTest::newRow("run checked with an empty path adds nothing")
        << Fill{Click(Run)} << u"#path(*)\r\n{\r\nrthread:action(deny);\r\n}"_s;
    // shutdown,5 and run come after sfthread although they were clicked first. The run path keeps
    // its comma as typed.
    QTest::newRow("shutdown and run follow the current-thread options")
        << Fill{Click(Run), Type(RunPath, u"C:\\a.exe -x,y"_s), Click(Shutdown), Type(ShutdownSeconds, u"5"_s),
                Click(SuspendCurrentThread)}
        << u"#path(*)\r\n{\r\nrthread:action(deny&&sfthread&&shutdown,5&&run,C:\\a.exe -x,y);\r\n}"_s;
    // Typing "进" over the selector drops the parent condition, and the level "*" is written as
    // ">.*".
    QTest::newRow("parent selector typed over writes no parent condition")
        << Fill{Type(ParentValue, u"x.exe"_s), TypeInCombo(ParentSelector, u"进"_s), Type(Level, u"*"_s)}
        << u"#>.*\r\n{\r\nrthread:action(deny);\r\n}"_s;
    // Under 自定义, "pid(4)" gives "#pid?4?": sanitised, with no wrapper.
    QTest::newRow("custom parent entry writes the sanitised value alone")
        << Fill{Pick(ParentSelector, 8), Type(ParentValue, u"pid(4)"_s)}
        << u"#pid?4?\r\n{\r\nrthread:action(deny);\r\n}"_s;
    // Index 7 writes the value as sign(sn,VALUE).
    QTest::newRow("进程签名序列号 writes sign(sn,")
        << Fill{Pick(ParentSelector, 7), Type(ParentValue, u"01ab"_s)}
        << u"#sign(sn,01ab)\r\n{\r\nrthread:action(deny);\r\n}"_s;
}

void TestRemoteThreadForm::add()
{
    QFETCH(Fill, fill);
    QFETCH(QString, block);
    // Both steps must succeed, and no message may be shown, before the buffer counts as matching.
    QVERIFY(m_window->apply(fill));
    QVERIFY(m_window->clickAdd());
    QCOMPARE(m_window->bufferText(), block);
    QVERIFY(m_window->messages().isEmpty());
}

QTEST_MAIN(TestRemoteThreadForm)
#include "tst_remote_thread.moc"
