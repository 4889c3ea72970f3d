/*
 * Tests the 创建进程 form through FormTest. It checks what one Add writes for many filled-in states,
 * how the shutdown, restart, force kill and hint texts behave, that Enter and Escape change
 * nothing, and that Add leaves the form as it was. A written block starts with # followed by the
 * parent condition and an optional >.level suffix. Inside braces comes one pcl: line holding the
 * target condition and then action(...). In that action list the verdict comes first, ",kill"
 * follows the verdict, and the other options are joined by &&, with any seconds or path after a
 * comma.
 */
#include "support/FormTest.h"

#include "formmodel/FormControls.h"

#include "ui/CDialog.h"

#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
namespace c = rules::control::createProcess;

class TestCreateProcessForm : public FormTest
{
    Q_OBJECT

public:
    TestCreateProcessForm() : FormTest(u"创建进程"_s) {}

private Q_SLOTS:
    void add_data();
    void add();
    void shutdownAndRestartExcludeEachOther();
    void forceKillFollowsTheVerdict();
    void hintTextComesBackOnLeavingEmpty();
    void enterAndEscapeDoNothing_data();
    void enterAndEscapeDoNothing();
    void addKeepsTheFormAsItIs();

};

void TestCreateProcessForm::add_data()
{
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QString>("block");

    // With nothing filled in, the header defaults to path(*), the target condition is left out and
    // the verdict is deny.
    QTest::newRow("defaults") << Fill{} << u"#path(*)\r\n{\r\npcl:action(deny);\r\n}"_s;
    // Entry 1 of the target selector writes calc(md5,...), and level 2 adds >.2 to the header. In
    // action(deny,kill&&sfthread&&shutdown,30), force kill joins the verdict by a comma, while the
    // current-thread suspend and the shutdown with its seconds are joined by &&.
    QTest::newRow("parent, level, MD5 target, force kill, suspend, shutdown in 30 s")
        << Fill{Type(c::ParentValue, u"explorer.exe"_s),
                Type(c::Level, u"2"_s),
                Pick(c::TargetSelector, 1),
                Type(c::TargetValue, u"0123abcd"_s),
                Click(c::ForceKill),
                Click(c::SuspendCurrentThread),
                Click(c::Shutdown),
                Type(c::ShutdownSeconds, u"30"_s)}
        << u"#path(explorer.exe)>.2\r\n{\r\npcl:calc(md5,0123abcd),action(deny,kill&&sfthread&&shutdown,30);\r\n}"_s;
    // Entry 8 of the parent selector makes the header the bare sanitised value, so "cmdline(a,b)"
    // becomes #cmdline?a?b?. The target is sanitised the same way, but the run path keeps its
    // backslashes as typed, and bak comes after run in the action list.
    QTest::newRow("custom parent and target values are sanitised, run path is not")
        << Fill{Pick(c::ParentSelector, 8),
                Type(c::ParentValue, u"cmdline(a,b)"_s),
                Type(c::TargetValue, u"evil(1).exe"_s),
                Click(c::Allow),
                Click(c::KillTargetProcess),
                Click(c::Backup),
                Click(c::Run),
                Type(c::RunPath, u"C:\\tools\\alert.exe"_s)}
        << u"#cmdline?a?b?\r\n{\r\npcl:path(evil?1?.exe),action(allow&&kprocess&&run,C:\\tools\\alert.exe&&bak);\r\n}"_s;
    // Values identical to their hint texts are read as empty, so the block is the same as the
    // defaults.
    QTest::newRow("parent typed as its hint text counts as empty")
        << Fill{Type(c::ParentValue, u"留空则代表任意进程"_s), Type(c::TargetValue, u"留空则代表任意进程"_s)}
        << u"#path(*)\r\n{\r\npcl:action(deny);\r\n}"_s;
    // Typing over the parent selector drops the parent condition, yet the level still adds its
    // suffix right after the bare #.
    QTest::newRow("parent selector typed over writes no parent condition")
        << Fill{Type(c::ParentValue, u"explorer.exe"_s), TypeInCombo(c::ParentSelector, u"路径"_s),
                Type(c::Level, u"3"_s)}
        << u"#>.3\r\n{\r\npcl:action(deny);\r\n}"_s;
    QTest::newRow("target selector typed over writes no target condition")
        << Fill{Type(c::TargetValue, u"x.exe"_s), TypeInCombo(c::TargetSelector, u"MD"_s)}
        << u"#path(*)\r\n{\r\npcl:action(deny);\r\n}"_s;
    // Choosing an entry again after typing over the selector brings the target condition back;
    // entry 2 writes fsize(...).
    QTest::newRow("picking from the list again restores the selection")
        << Fill{Type(c::TargetValue, u"x.exe"_s), TypeInCombo(c::TargetSelector, u"MD"_s),
                Pick(c::TargetSelector, 2)}
        << u"#path(*)\r\n{\r\npcl:fsize(x.exe),action(deny);\r\n}"_s;
    QTest::newRow("level 0 writes no suffix")
        << Fill{Type(c::Level, u"0"_s)} << u"#path(*)\r\n{\r\npcl:action(deny);\r\n}"_s;
    QTest::newRow("level as its hint text writes no suffix")
        << Fill{Type(c::Level, u"支持通配符*"_s)} << u"#path(*)\r\n{\r\npcl:action(deny);\r\n}"_s;
    // The level is not checked as a number: any text other than "0" or its hint is appended after
    // >.
    QTest::newRow("a level of an asterisk is written as typed")
        << Fill{Type(c::Level, u"*"_s)} << u"#path(*)>.*\r\n{\r\npcl:action(deny);\r\n}"_s;
    // Under the default parent entry, commas and parentheses become ?, as in the target value.
    QTest::newRow("parent under 进程名 with comma and parentheses")
        << Fill{Type(c::ParentValue, u"a,b(c)"_s)} << u"#path(a?b?c?)\r\n{\r\npcl:action(deny);\r\n}"_s;
    // Parent entry 7 writes sign(sn,...) and target entry 4 writes cmdline(...).
    QTest::newRow("each selector entry writes its own function")
        << Fill{Pick(c::ParentSelector, 7), Type(c::ParentValue, u"01ab"_s), Pick(c::TargetSelector, 4),
                Type(c::TargetValue, u"-k x"_s)}
        << u"#sign(sn,01ab)\r\n{\r\npcl:cmdline(-k x),action(deny);\r\n}"_s;
    QTest::newRow("custom target is followed by a comma")
        << Fill{Pick(c::TargetSelector, 8), Type(c::TargetValue, u"x.exe"_s)}
        << u"#path(*)\r\n{\r\npcl:x.exe,action(deny);\r\n}"_s;
    // 放行 disables force kill but leaves it checked (forceKillFollowsTheVerdict), and Add does not
    // write it under allow.
    QTest::newRow("放行 drops the force kill")
        << Fill{Click(c::ForceKill), Click(c::Allow)} << u"#path(*)\r\n{\r\npcl:action(allow);\r\n}"_s;
    // The boxes are clicked in one order and written in the reverse order, from sfthread to
    // kprocess. This shows that the list follows a fixed order rather than the order of the
    // clicks.
    QTest::newRow("all eight suspend and kill options in their fixed order")
        << Fill{Click(c::KillTargetProcess),     Click(c::KillTargetThread),
                Click(c::SuspendTargetProcess),  Click(c::SuspendTargetThread),
                Click(c::KillCurrentProcess),    Click(c::KillCurrentThread),
                Click(c::SuspendCurrentProcess), Click(c::SuspendCurrentThread)}
        << u"#path(*)\r\n{\r\npcl:action(deny&&sfthread&&sfprocess&&kfthread&&kfprocess&&sthread&&sprocess&&kthread&&kprocess);\r\n}"_s;
    // Seconds left at their hint text give the bare restart token, with no comma.
    QTest::newRow("restart with its seconds at the hint text writes the bare token")
        << Fill{Click(c::Restart)} << u"#path(*)\r\n{\r\npcl:action(deny&&restart);\r\n}"_s;
    QTest::newRow("run checked with an empty path adds nothing")
        << Fill{Click(c::Run)} << u"#path(*)\r\n{\r\npcl:action(deny);\r\n}"_s;
    // The run path is not sanitised, so its comma can't be told apart from the rule's own
    // separators.
    QTest::newRow("run path with commas is written as typed")
        << Fill{Click(c::Run), Type(c::RunPath, u"a.exe -x,y"_s)}
        << u"#path(*)\r\n{\r\npcl:action(deny&&run,a.exe -x,y);\r\n}"_s;
    // Ticking restart unticks shutdown, so only restart and its 20 seconds are written; the
    // shutdown seconds typed earlier are left out.
    QTest::newRow("shutdown then restart keeps only restart and its seconds")
        << Fill{Click(c::Shutdown), Type(c::ShutdownSeconds, u"10"_s), Click(c::Restart),
                Type(c::RestartSeconds, u"20"_s)}
        << u"#path(*)\r\n{\r\npcl:action(deny&&restart,20);\r\n}"_s;
    QTest::newRow("Chinese values are written as typed")
        << Fill{Type(c::ParentValue, u"浏览器.exe"_s)}
        << u"#path(浏览器.exe)\r\n{\r\npcl:action(deny);\r\n}"_s;
}

void TestCreateProcessForm::add()
{
    QFETCH(Fill, fill);
    QFETCH(QString, block);
    QVERIFY(m_window->apply(fill));
    QVERIFY(m_window->clickAdd());
    QCOMPARE(m_window->bufferText(), block);
    QVERIFY(m_window->messages().isEmpty());
}

// The seconds edits are enabled only while their box is ticked. Ticking restart unticks shutdown
// and disables its seconds but keeps the text "10". Unticking restart does not tick shutdown
// again.
void TestCreateProcessForm::shutdownAndRestartExcludeEachOther()
{
    auto *shutdownSeconds = m_window->control<QLineEdit>(c::ShutdownSeconds);
    auto *restartSeconds = m_window->control<QLineEdit>(c::RestartSeconds);
    QVERIFY(!shutdownSeconds->isEnabled() && !restartSeconds->isEnabled());

    QVERIFY(m_window->apply({Click(c::Shutdown), Type(c::ShutdownSeconds, u"10"_s)}));
    QVERIFY(shutdownSeconds->isEnabled());
    QVERIFY(m_window->apply({Click(c::Restart)}));
    QVERIFY(!m_window->control<QAbstractButton>(c::Shutdown)->isChecked());
    QVERIFY(!shutdownSeconds->isEnabled());
    QCOMPARE(shutdownSeconds->text(), u"10"_s);
    QVERIFY(restartSeconds->isEnabled());

    QVERIFY(m_window->apply({Click(c::Restart)}));
    QVERIFY(!restartSeconds->isEnabled());
    QVERIFY(!m_window->control<QAbstractButton>(c::Shutdown)->isChecked());
}

// Force kill keeps its check mark while 放行 disables it. Going back to 拦截 enables it again, and the
// next Add writes ",kill" with no new click.
void TestCreateProcessForm::forceKillFollowsTheVerdict()
{
    auto *forceKill = m_window->control<QAbstractButton>(c::ForceKill);
    QVERIFY(m_window->apply({Click(c::ForceKill), Click(c::Allow)}));
    QVERIFY(!forceKill->isEnabled());
    QVERIFY(forceKill->isChecked());
    QVERIFY(m_window->apply({Click(c::Deny)}));
    QVERIFY(forceKill->isEnabled());
    QVERIFY(m_window->clickAdd());
    QCOMPARE(m_window->bufferText(), u"#path(*)\r\n{\r\npcl:action(deny,kill);\r\n}"_s);
}

// The hint is not put back at once when the edit is emptied, only once focus leaves it; here the
// click on ForceKill moves the focus. A single space is not empty, so that case keeps the space.
void TestCreateProcessForm::hintTextComesBackOnLeavingEmpty()
{
    auto *parent = m_window->control<QLineEdit>(c::ParentValue);
    QCOMPARE(parent->text(), u"留空则代表任意进程"_s);
    QVERIFY(m_window->apply(Type(c::ParentValue, QString())));
    QCOMPARE(parent->text(), QString());
    QVERIFY(m_window->click(c::ForceKill));
    QCOMPARE(parent->text(), u"留空则代表任意进程"_s);
    QVERIFY(m_window->apply({Type(c::ParentValue, u" "_s), Click(c::ForceKill)}));
    QCOMPARE(parent->text(), u" "_s);
}

void TestCreateProcessForm::enterAndEscapeDoNothing_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("key");
    QTest::newRow("Enter in the parent value") << int(c::ParentValue) << int(Qt::Key_Return);
    QTest::newRow("Escape in the parent value") << int(c::ParentValue) << int(Qt::Key_Escape);
    QTest::newRow("Enter on the Add button") << int(c::Add) << int(Qt::Key_Return);
    // The parent selector is an editable combo; by Qt's default, Enter in such a combo inserts its
    // text as a new entry.
    QTest::newRow("Enter in the parent selector") << int(c::ParentSelector) << int(Qt::Key_Return);
}

void TestCreateProcessForm::enterAndEscapeDoNothing()
{
    QFETCH(int, control);
    QFETCH(int, key);
    // Key presses that would accept or reject a dialog must not close the form or the window, and
    // must not press Add.
    QVERIFY(m_window->pressKey(control, Qt::Key(key)));
    QVERIFY(m_window->visibleForm());
    QCOMPARE(m_window->visibleForm()->objectName(), u"CDialogCreateProcess"_s);
    QVERIFY(m_window->window().isVisible());
    QCOMPARE(m_window->bufferText(), QString());
    // Nine entries still means Enter added no entry to the parent selector.
    QCOMPARE(qobject_cast<QComboBox *>(m_window->control(c::ParentSelector))->count(), 9);
}

// Add reads the form without clearing it, so two presses write the same block twice, joined by one
// CR LF.
void TestCreateProcessForm::addKeepsTheFormAsItIs()
{
    QVERIFY(m_window->apply({Type(c::ParentValue, u"a.exe"_s), Click(c::SuspendCurrentThread)}));
    QVERIFY(m_window->clickAdd());
    QVERIFY(m_window->clickAdd());
    QCOMPARE(m_window->bufferText(),
             u"#path(a.exe)\r\n{\r\npcl:action(deny&&sfthread);\r\n}\r\n"
             u"#path(a.exe)\r\n{\r\npcl:action(deny&&sfthread);\r\n}"_s);
}

QTEST_MAIN(TestCreateProcessForm)
#include "tst_create_process.moc"
