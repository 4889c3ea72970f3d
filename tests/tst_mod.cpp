/*
 * Data-driven Qt Test cases for the form whose rules carry a mod: condition. They check the
 * starting state of its controls, the entries its two selectors offer, and the exact block that
 * Add writes into the buffer. Each add row lists only the user's edits as a Fill, applied through
 * m_window to a form in its default state before Add is clicked. The expected blocks share one
 * layout: a '#' parent condition with an optional '>.' level suffix, then a braced body with the
 * mod: condition and an action list joined by '&&', using CRLF line endings.
 */
#include "support/FormTest.h"

#include "formmodel/FormControls.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;
namespace c = rules::control::mod;

class TestModForm : public FormTest
{
    Q_OBJECT

public:
    // The caption given to the base is the same text the Caption row in initialState expects the
    // label to show.
    TestModForm() : FormTest(u"动态库"_s) {}

private Q_SLOTS:
    void initialState_data();
    void initialState();
    void selectorsOfferTheirEntries_data();
    void selectorsOfferTheirEntries();
    void add_data();
    void add();

};

void TestModForm::initialState_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<ControlState>("state");

    // Each row pairs a control id with its whole expected ControlState, so text and flag are
    // checked in one comparison.
    QTest::newRow("caption") << int(c::Caption) << ControlState{u"动态库"_s};
    QTest::newRow("parent value shows its hint") << int(c::ParentValue) << ControlState{u"留空则代表任意进程"_s};
    QTest::newRow("level shows its hint") << int(c::Level) << ControlState{u"支持通配符*"_s};
    QTest::newRow("module value shows its hint") << int(c::ModuleValue) << ControlState{u"留空则代表任意模块"_s};
    // Both seconds boxes start disabled while showing text; the add rows click Shutdown or Restart
    // before typing seconds into them.
    QTest::newRow("shutdown seconds disabled with their hint")
        << int(c::ShutdownSeconds) << ControlState{u"几秒关机"_s, ControlState::Disabled};
    QTest::newRow("restart seconds disabled with their hint")
        << int(c::RestartSeconds) << ControlState{u"几秒重启"_s, ControlState::Disabled};
    QTest::newRow("run path disabled and empty")
        << int(c::RunPath) << ControlState{QString(), ControlState::Disabled};
    // Deny starts selected, which is why every block in add_data that does not click Allow has an
    // action list beginning with deny.
    QTest::newRow("拦截 selected") << int(c::Deny) << ControlState{u"拦截"_s, ControlState::Checked};
    QTest::newRow("放行 not selected") << int(c::Allow) << ControlState{u"放行"_s};
    // Report and DriverExit exist on this form but start hidden.
    QTest::newRow("报告 hidden") << int(c::Report) << ControlState{u"报告"_s, ControlState::Hidden};
    QTest::newRow("驱动退出 hidden") << int(c::DriverExit) << ControlState{u"驱动退出"_s, ControlState::Hidden};
    QTest::newRow("备份 unticked") << int(c::Backup) << ControlState{u"备份"_s};
}

void TestModForm::initialState()
{
    QFETCH(int, id);
    QFETCH(ControlState, state);
    QCOMPARE(m_window->stateOf(id), state);
}

void TestModForm::selectorsOfferTheirEntries_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("entries");
    // The module list drops the 命令行 entry and starts with its own name entry, so entries after 时间戳
    // sit one index lower than in the parent list: index 4 is 命令行 for the parent but 进程特征码 for the
    // module.
    QTest::newRow("parent: the process selector")
        << int(c::ParentSelector)
        << QStringList{u"进程名"_s,     u"MD5"_s,          u"大小"_s,           u"时间戳"_s, u"命令行"_s,
                       u"进程特征码"_s, u"进程签名名称"_s, u"进程签名序列号"_s, u"自定义"_s};
    QTest::newRow("module: the module selector")
        << int(c::ModuleSelector)
        << QStringList{u"模块名"_s,     u"MD5"_s,          u"大小"_s,           u"时间戳"_s,
                       u"进程特征码"_s, u"进程签名名称"_s, u"进程签名序列号"_s, u"自定义"_s};
}

void TestModForm::selectorsOfferTheirEntries()
{
    QFETCH(int, id);
    QFETCH(QStringList, entries);
    QCOMPARE(m_window->comboEntries(id), entries);
    // Both selectors start on entry 0, the name entry, which the rows in add_data that do not Pick
    // rely on.
    QCOMPARE(m_window->control<QComboBox>(id)->currentIndex(), 0);
}

void TestModForm::add_data()
{
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QString>("block");

    // With nothing filled, the parent falls back to path(*) and no module condition is written,
    // leaving only the action.
    QTest::newRow("defaults") << Fill{} << u"#path(*)\r\n{\r\nmod:action(deny);\r\n}"_s;
    QTest::newRow("module by name, kill the current process")
        << Fill{Type(c::ModuleValue, u"test.dll"_s), Click(c::KillCurrentProcess)}
        << u"#path(*)\r\n{\r\nmod:path(test.dll),action(deny&&kfprocess);\r\n}"_s;
    // Worked example: level 2 adds '>.2' after path(explorer.exe), module index 2 maps to
    // fsize(4096), Allow replaces deny, and Restart with 30 seconds adds '&&restart,30'.
    QTest::newRow("parent, level 2, module by size, 放行, restart in 30 s")
        << Fill{Type(c::ParentValue, u"explorer.exe"_s), Type(c::Level, u"2"_s), Pick(c::ModuleSelector, 2),
                Type(c::ModuleValue, u"4096"_s),         Click(c::Allow),        Click(c::Restart),
                Type(c::RestartSeconds, u"30"_s)}
        << u"#path(explorer.exe)>.2\r\n{\r\nmod:fsize(4096),action(allow&&restart,30);\r\n}"_s;
    QTest::newRow("module MD5") << Fill{Pick(c::ModuleSelector, 1), Type(c::ModuleValue, u"0123abcd"_s)}
                                << u"#path(*)\r\n{\r\nmod:calc(md5,0123abcd),action(deny);\r\n}"_s;
    QTest::newRow("module time stamp") << Fill{Pick(c::ModuleSelector, 3), Type(c::ModuleValue, u"5F3A"_s)}
                                       << u"#path(*)\r\n{\r\nmod:timestamp(5F3A),action(deny);\r\n}"_s;
    QTest::newRow("进程特征码 is the fifth module entry")
        << Fill{Pick(c::ModuleSelector, 4), Type(c::ModuleValue, u"ff00"_s)}
        << u"#path(*)\r\n{\r\nmod:calc(hash,ff00),action(deny);\r\n}"_s;
    QTest::newRow("module signer name")
        << Fill{Pick(c::ModuleSelector, 5), Type(c::ModuleValue, u"Demo Corp"_s)}
        << u"#path(*)\r\n{\r\nmod:sign(cn,Demo Corp),action(deny);\r\n}"_s;
    QTest::newRow("module signature serial number")
        << Fill{Pick(c::ModuleSelector, 6), Type(c::ModuleValue, u"7a01"_s)}
        << u"#path(*)\r\n{\r\nmod:sign(sn,7a01),action(deny);\r\n}"_s;
    // The custom entry writes the typed text bare, then a comma before action; 'a(b)' becomes
    // 'a?b?' because '(' and ')' are each replaced by '?'.
    QTest::newRow("custom module is sanitised and followed by a comma")
        << Fill{Pick(c::ModuleSelector, 7), Type(c::ModuleValue, u"a(b)"_s)}
        << u"#path(*)\r\n{\r\nmod:a?b?,action(deny);\r\n}"_s;
    // Name values are sanitised as well: ',', '(' and ')' each become '?', so 'x,y(z).dll' becomes
    // 'x?y?z?.dll'.
    QTest::newRow("module by name is sanitised")
        << Fill{Type(c::ModuleValue, u"x,y(z).dll"_s)}
        << u"#path(*)\r\n{\r\nmod:path(x?y?z?.dll),action(deny);\r\n}"_s;
    QTest::newRow("parent selector keeps 命令行 at index 4")
        << Fill{Pick(c::ParentSelector, 4), Type(c::ParentValue, u"-k a,b"_s)}
        << u"#cmdline(-k a?b)\r\n{\r\nmod:action(deny);\r\n}"_s;
    QTest::newRow("custom parent is written alone, sanitised")
        << Fill{Pick(c::ParentSelector, 8), Type(c::ParentValue, u"x(1)"_s)}
        << u"#x?1?\r\n{\r\nmod:action(deny);\r\n}"_s;
    // Text typed into the selector that matches no entry drops the parent condition entirely, so
    // only the level suffix '>.3' follows '#'.
    QTest::newRow("parent selector typed over writes no parent condition")
        << Fill{Type(c::ParentValue, u"explorer.exe"_s), TypeInCombo(c::ParentSelector, u"路径"_s),
                Type(c::Level, u"3"_s)}
        << u"#>.3\r\n{\r\nmod:action(deny);\r\n}"_s;
    QTest::newRow("module selector typed over writes no module condition")
        << Fill{Type(c::ModuleValue, u"x.dll"_s), TypeInCombo(c::ModuleSelector, u"模块"_s)}
        << u"#path(*)\r\n{\r\nmod:action(deny);\r\n}"_s;
    // A value equal to its own hint text is treated as empty, so the defaults path(*) and no level
    // suffix apply.
    QTest::newRow("values typed as their hint texts count as empty")
        << Fill{Type(c::ParentValue, u"留空则代表任意进程"_s), Type(c::Level, u"支持通配符*"_s),
                Type(c::ModuleValue, u"留空则代表任意模块"_s)}
        << u"#path(*)\r\n{\r\nmod:action(deny);\r\n}"_s;
    QTest::newRow("level 0 writes no suffix")
        << Fill{Type(c::Level, u"0"_s)} << u"#path(*)\r\n{\r\nmod:action(deny);\r\n}"_s;
    // Extra actions come out in a fixed order, whatever the click order: sfthread, sfprocess,
    // kfthread, kfprocess, shutdown, run, bak. Unlike condition values, the run path keeps its
    // ',', '(' and ')' unchanged.
    QTest::newRow("every extra action in its fixed order, values as typed")
        << Fill{Click(c::Backup),
                Click(c::Run),
                Type(c::RunPath, u"C:\\a,b(1).exe"_s),
                Click(c::Shutdown),
                Type(c::ShutdownSeconds, u"5"_s),
                Click(c::KillCurrentProcess),
                Click(c::KillCurrentThread),
                Click(c::SuspendCurrentProcess),
                Click(c::SuspendCurrentThread)}
        << u"#path(*)\r\n{\r\nmod:action(deny&&sfthread&&sfprocess&&kfthread&&kfprocess&&shutdown,5&&run,C:\\a,b(1).exe&&bak);\r\n}"_s;
    QTest::newRow("shutdown with its seconds at the hint text writes the bare token")
        << Fill{Click(c::Shutdown)} << u"#path(*)\r\n{\r\nmod:action(deny&&shutdown);\r\n}"_s;
    // Clicking Restart after Shutdown leaves only restart, and since the restart seconds were
    // never typed the token has no number.
    QTest::newRow("shutdown then restart keeps only restart")
        << Fill{Click(c::Shutdown), Type(c::ShutdownSeconds, u"10"_s), Click(c::Restart)}
        << u"#path(*)\r\n{\r\nmod:action(deny&&restart);\r\n}"_s;
    // A ticked Run whose path box is empty writes no run token.
    QTest::newRow("run ticked with an empty path adds nothing")
        << Fill{Click(c::Run)} << u"#path(*)\r\n{\r\nmod:action(deny);\r\n}"_s;
}

void TestModForm::add()
{
    QFETCH(Fill, fill);
    QFETCH(QString, block);
    // The add must go through with no message recorded; a refused add would show up as an entry in
    // messages().
    QVERIFY(m_window->apply(fill));
    QVERIFY(m_window->clickAdd());
    QCOMPARE(m_window->bufferText(), block);
    QVERIFY(m_window->messages().isEmpty());
}

QTEST_MAIN(TestModForm)
#include "tst_mod.moc"
