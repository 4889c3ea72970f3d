/*
 * Tests the 销毁进程 form through FormTest. It checks what one Add writes for many filled-in states,
 * that shutdown and restart exclude each other, and that the run option enables its path. Blocks
 * use a pdl: line whose verdict is allow. Extra actions follow the verdict joined by &&, in the
 * fixed order shutdown or restart, run, rerun, each carrying its seconds or path after a comma
 * when one is given.
 */
#include "support/FormTest.h"

#include "formmodel/FormControls.h"

#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
namespace c = rules::control::destroyProcess;

class TestDestroyProcessForm : public FormTest
{
    Q_OBJECT

public:
    TestDestroyProcessForm() : FormTest(u"销毁进程"_s) {}

private Q_SLOTS:
    void add_data();
    void add();
    void shutdownAndRestartExcludeEachOther();
    void runOptionEnablesItsPath();

};

void TestDestroyProcessForm::add_data()
{
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QString>("block");

    // The defaults give #path(*) and allow, with no target condition.
    QTest::newRow("defaults") << Fill{} << u"#path(*)\r\n{\r\npdl:action(allow);\r\n}"_s;
    // The target under the default selector is written as path(svc.exe) in the pdl line while the
    // header stays path(*). Re-running the process comes last, as rerun.
    QTest::newRow("target, shutdown in 30 s, restart the process")
        << Fill{Type(c::TargetValue, u"svc.exe"_s), Click(c::Shutdown), Type(c::ShutdownSeconds, u"30"_s),
                Click(c::RerunProcess)}
        << u"#path(*)\r\n{\r\npdl:path(svc.exe),action(allow&&shutdown,30&&rerun);\r\n}"_s;
    QTest::newRow("restart at its hint text and run a specified process")
        << Fill{Click(c::Restart), Click(c::Run), Type(c::RunPath, u"C:\\tools\\notify.exe"_s)}
        << u"#path(*)\r\n{\r\npdl:action(allow&&restart&&run,C:\\tools\\notify.exe);\r\n}"_s;
    // Parent entry 4 writes cmdline(...) with its parentheses turned to ?, level 1 adds >.1, and
    // target entry 2 writes fsize(1024).
    QTest::newRow("parent, level and target under their selectors")
        << Fill{Pick(c::ParentSelector, 4), Type(c::ParentValue, u"svchost -k (net)"_s),
                Type(c::Level, u"1"_s), Pick(c::TargetSelector, 2), Type(c::TargetValue, u"1024"_s)}
        << u"#cmdline(svchost -k ?net?)>.1\r\n{\r\npdl:fsize(1024),action(allow);\r\n}"_s;
    // Clicked as rerun, run, shutdown, the actions are still written as shutdown, run, rerun.
    QTest::newRow("every extra action in its fixed order")
        << Fill{Click(c::RerunProcess), Click(c::Run), Type(c::RunPath, u"a.exe"_s), Click(c::Shutdown)}
        << u"#path(*)\r\n{\r\npdl:action(allow&&shutdown&&run,a.exe&&rerun);\r\n}"_s;
    QTest::newRow("shutdown then restart keeps only restart and its seconds")
        << Fill{Click(c::Shutdown), Type(c::ShutdownSeconds, u"10"_s), Click(c::Restart),
                Type(c::RestartSeconds, u"20"_s)}
        << u"#path(*)\r\n{\r\npdl:action(allow&&restart,20);\r\n}"_s;
    // This row mirrors the one above: whichever of the two boxes was ticked last is the only one
    // written.
    QTest::newRow("restart then shutdown keeps only shutdown and its seconds")
        << Fill{Click(c::Restart), Type(c::RestartSeconds, u"20"_s), Click(c::Shutdown),
                Type(c::ShutdownSeconds, u"10"_s)}
        << u"#path(*)\r\n{\r\npdl:action(allow&&shutdown,10);\r\n}"_s;
    // An empty seconds edit writes the token without a comma.
    QTest::newRow("seconds emptied give the bare token")
        << Fill{Click(c::Shutdown), Clear(c::ShutdownSeconds)}
        << u"#path(*)\r\n{\r\npdl:action(allow&&shutdown);\r\n}"_s;
    QTest::newRow("seconds typed as the hint text give the bare token")
        << Fill{Click(c::Restart), Type(c::RestartSeconds, u"几秒重启"_s)}
        << u"#path(*)\r\n{\r\npdl:action(allow&&restart);\r\n}"_s;
    // Unticking the box drops its token even though its seconds edit still holds "5".
    QTest::newRow("seconds of an unticked box are ignored")
        << Fill{Click(c::Shutdown), Type(c::ShutdownSeconds, u"5"_s), Click(c::Shutdown)}
        << u"#path(*)\r\n{\r\npdl:action(allow);\r\n}"_s;
    // Unticking only disables the seconds edit, so ticking the box again writes the "5" kept in
    // it.
    QTest::newRow("seconds come back when the box is ticked anew")
        << Fill{Click(c::Shutdown), Type(c::ShutdownSeconds, u"5"_s), Click(c::Shutdown), Click(c::Shutdown)}
        << u"#path(*)\r\n{\r\npdl:action(allow&&shutdown,5);\r\n}"_s;
    QTest::newRow("run ticked with an empty path writes nothing")
        << Fill{Click(c::Run)} << u"#path(*)\r\n{\r\npdl:action(allow);\r\n}"_s;
    // Neither the seconds nor the run path is sanitised, so "1,5" and "-x(1),y" reach the rule as
    // typed.
    QTest::newRow("run path and seconds are written as typed")
        << Fill{Click(c::Shutdown), Type(c::ShutdownSeconds, u"1,5"_s), Click(c::Run),
                Type(c::RunPath, u"b.exe -x(1),y"_s)}
        << u"#path(*)\r\n{\r\npdl:action(allow&&shutdown,1,5&&run,b.exe -x(1),y);\r\n}"_s;
    QTest::newRow("values typed as their hint texts count as empty")
        << Fill{Type(c::ParentValue, u"留空则代表任意进程"_s), Type(c::Level, u"支持通配符*"_s),
                Type(c::TargetValue, u"留空则代表任意进程"_s)}
        << u"#path(*)\r\n{\r\npdl:action(allow);\r\n}"_s;
    QTest::newRow("level 0 writes no suffix")
        << Fill{Type(c::Level, u"0"_s)} << u"#path(*)\r\n{\r\npdl:action(allow);\r\n}"_s;
    // A custom target is written bare and sanitised, followed by exactly one comma before action.
    QTest::newRow("custom target is followed by a single comma")
        << Fill{Pick(c::TargetSelector, 8), Type(c::TargetValue, u"x(1).exe"_s)}
        << u"#path(*)\r\n{\r\npdl:x?1?.exe,action(allow);\r\n}"_s;
    // With the parent typed over and no level, the header is # alone, unlike the #path(*) of the
    // defaults.
    QTest::newRow("parent selector typed over leaves the header bare")
        << Fill{Type(c::ParentValue, u"explorer.exe"_s), TypeInCombo(c::ParentSelector, u"x"_s)}
        << u"#\r\n{\r\npdl:action(allow);\r\n}"_s;
    QTest::newRow("target selector typed over writes no target condition")
        << Fill{Type(c::TargetValue, u"x.exe"_s), TypeInCombo(c::TargetSelector, u"x"_s)}
        << u"#path(*)\r\n{\r\npdl:action(allow);\r\n}"_s;
}

void TestDestroyProcessForm::add()
{
    QFETCH(Fill, fill);
    QFETCH(QString, block);
    QVERIFY(m_window->apply(fill));
    QVERIFY(m_window->clickAdd());
    QCOMPARE(m_window->bufferText(), block);
    QVERIFY(m_window->messages().isEmpty());
}

// Same rules as on the create-process form. This version also checks that ticking shutdown leaves
// the restart seconds disabled, and that after unticking restart both seconds edits are disabled.
void TestDestroyProcessForm::shutdownAndRestartExcludeEachOther()
{
    auto *shutdownSeconds = m_window->control<QLineEdit>(c::ShutdownSeconds);
    auto *restartSeconds = m_window->control<QLineEdit>(c::RestartSeconds);
    QVERIFY(!shutdownSeconds->isEnabled() && !restartSeconds->isEnabled());

    QVERIFY(m_window->apply({Click(c::Shutdown), Type(c::ShutdownSeconds, u"10"_s)}));
    QVERIFY(shutdownSeconds->isEnabled());
    QVERIFY(!restartSeconds->isEnabled());
    QVERIFY(m_window->apply({Click(c::Restart)}));
    QVERIFY(!m_window->control<QAbstractButton>(c::Shutdown)->isChecked());
    QVERIFY(!shutdownSeconds->isEnabled());
    QCOMPARE(shutdownSeconds->text(), u"10"_s);
    QVERIFY(restartSeconds->isEnabled());

    QVERIFY(m_window->apply({Click(c::Restart)}));
    QVERIFY(!restartSeconds->isEnabled());
    QVERIFY(!shutdownSeconds->isEnabled());
    QVERIFY(!m_window->control<QAbstractButton>(c::Shutdown)->isChecked());
}

// The run path is disabled until run is ticked. Unticking run disables it again but keeps "a.exe",
// ready for the next tick.
void TestDestroyProcessForm::runOptionEnablesItsPath()
{
    auto *path = m_window->control<QLineEdit>(c::RunPath);
    QVERIFY(!path->isEnabled());
    QVERIFY(m_window->apply({Click(c::Run), Type(c::RunPath, u"a.exe"_s)}));
    QVERIFY(path->isEnabled());
    QVERIFY(m_window->apply({Click(c::Run)}));
    QVERIFY(!path->isEnabled());
    QCOMPARE(path->text(), u"a.exe"_s);
}

QTEST_MAIN(TestDestroyProcessForm)
#include "tst_destroy_process.moc"
