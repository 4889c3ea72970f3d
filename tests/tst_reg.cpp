/*
 * Drives the registry-rule form through FormTest and checks both how the form starts and the rule
 * block that its add button writes. initialState compares one control at a time against a
 * ControlState, and selectorOffersTheProcessEntries checks the parent selector's list. add applies
 * a Fill of typing, clicks and picks, presses add and compares the whole buffer. The add_data rows
 * fix the block's shape: a "#" scope line, an optional ">." level suffix, and one statement per
 * ticked operation type, with the verdict and extra actions joined by "&&".
 */
#include "support/FormTest.h"

#include "formmodel/FormControls.h"

#include <QTest>

using namespace Qt::StringLiterals;
namespace c = rules::control::reg;

class TestRegForm : public FormTest
{
    Q_OBJECT

public:
    // The text given to FormTest is the same one the caption row expects.
    TestRegForm() : FormTest(u"注册表"_s) {}

private Q_SLOTS:
    void initialState_data();
    void initialState();
    void selectorOffersTheProcessEntries();
    void add_data();
    void add();

};

void TestRegForm::initialState_data()
{
    // Control ids are cast to int to match this column. A ControlState holds the control's text
    // and any flags such as Disabled, Checked or Hidden.
    QTest::addColumn<int>("id");
    QTest::addColumn<ControlState>("state");

    QTest::newRow("caption") << int(c::Caption) << ControlState{u"注册表"_s};
    QTest::newRow("parent value shows its hint") << int(c::ParentValue) << ControlState{u"留空则代表任意进程"_s};
    QTest::newRow("level shows its hint") << int(c::Level) << ControlState{u"支持通配符*"_s};
    QTest::newRow("registry path shows its hint")
        << int(c::RegistryPath) << ControlState{u"留空则代表任意注册表路径"_s};
    // Both seconds fields start disabled and show their hint. The add rows tick 关机 or 重启 before
    // typing into them.
    QTest::newRow("shutdown seconds disabled with their hint")
        << int(c::ShutdownSeconds) << ControlState{u"几秒关机"_s, ControlState::Disabled};
    QTest::newRow("restart seconds disabled with their hint")
        << int(c::RestartSeconds) << ControlState{u"几秒重启"_s, ControlState::Disabled};
    QTest::newRow("run path disabled and empty")
        << int(c::RunPath) << ControlState{QString(), ControlState::Disabled};
    // 新建 starts ticked, which is why the defaults row writes a reg_new statement without any
    // click.
    QTest::newRow("新建 ticked") << int(c::NewType) << ControlState{u"新建"_s, ControlState::Checked};
    QTest::newRow("读取 unticked") << int(c::ReadType) << ControlState{u"读取"_s};
    QTest::newRow("拦截 selected") << int(c::Deny) << ControlState{u"拦截"_s, ControlState::Checked};
    QTest::newRow("放行 not selected") << int(c::Allow) << ControlState{u"放行"_s};
    QTest::newRow("报告 hidden") << int(c::Report) << ControlState{u"报告"_s, ControlState::Hidden};
}

void TestRegForm::initialState()
{
    QFETCH(int, id);
    QFETCH(ControlState, state);
    QCOMPARE(m_window->stateOf(id), state);
}

void TestRegForm::selectorOffersTheProcessEntries()
{
    // The list is wrapped in parentheses so that the commas inside the braces do not split the
    // QCOMPARE macro's arguments. Rows below pick index 1 (MD5) and 8 (自定义).
    QCOMPARE(m_window->comboEntries(c::ParentSelector),
             (QStringList{u"进程名"_s, u"MD5"_s, u"大小"_s, u"时间戳"_s, u"命令行"_s, u"进程特征码"_s,
                          u"进程签名名称"_s, u"进程签名序列号"_s, u"自定义"_s}));
    // The first entry, 进程名, is selected at start, which is why an empty parent value writes
    // path(*).
    QCOMPARE(m_window->control<QComboBox>(c::ParentSelector)->currentIndex(), 0);
}

void TestRegForm::add_data()
{
    // Every expected block ends its lines with CR LF and has no line break after the closing
    // brace.
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QString>("block");

    QTest::newRow("defaults") << Fill{} << u"#path(*)\r\n{\r\nreg_new:action(deny);\r\n}"_s;
    // Clicking NewType unticks it, so only open and set remain. They give reg_open and reg_write,
    // each with the typed path and allow&&sfthread. Level 2 becomes ">.2" after the parent scope.
    QTest::newRow("parent, level 2, open and set, 放行, suspend the current thread")
        << Fill{Type(c::ParentValue, u"explorer.exe"_s),
                Type(c::Level, u"2"_s),
                Type(c::RegistryPath, u"HKLM\\Software\\Demo"_s),
                Click(c::OpenType),
                Click(c::SetType),
                Click(c::NewType),
                Click(c::Allow),
                Click(c::SuspendCurrentThread)}
        << u"#path(explorer.exe)>.2\r\n{\r\n"
           u"reg_open:path(HKLM\\Software\\Demo),action(allow&&sfthread);\r\n"
           u"reg_write:path(HKLM\\Software\\Demo),action(allow&&sfthread);\r\n}"_s;
    QTest::newRow("no operation type ticked gives an empty body")
        << Fill{Click(c::NewType)} << u"#path(*)\r\n{\r\n}"_s;
    // The ticks were clicked as read, set, open, with new already ticked, yet the statements come
    // out as new, open, write, read. The order is fixed, not taken from the clicks.
    QTest::newRow("all four operation types in their fixed order")
        << Fill{Click(c::ReadType), Click(c::SetType), Click(c::OpenType),
                Type(c::RegistryPath, u"HKCU\\Run"_s)}
        << u"#path(*)\r\n{\r\n"
           u"reg_new:path(HKCU\\Run),action(deny);\r\n"
           u"reg_open:path(HKCU\\Run),action(deny);\r\n"
           u"reg_write:path(HKCU\\Run),action(deny);\r\n"
           u"reg_read:path(HKCU\\Run),action(deny);\r\n}"_s;
    // In the parent value each ',', '(' and ')' becomes '?', so "a,b(c)" gives "a?b?c?". The
    // registry path keeps its comma and parentheses.
    QTest::newRow("parent is sanitised, registry path is written as typed")
        << Fill{Type(c::ParentValue, u"a,b(c)"_s), Type(c::RegistryPath, u"HKLM\\A,B(C)"_s)}
        << u"#path(a?b?c?)\r\n{\r\nreg_new:path(HKLM\\A,B(C)),action(deny);\r\n}"_s;
    // Text equal to a field's hint counts as empty, so all three fields fall back to the defaults
    // block.
    QTest::newRow("values typed as their hint texts count as empty")
        << Fill{Type(c::ParentValue, u"留空则代表任意进程"_s), Type(c::Level, u"支持通配符*"_s),
                Type(c::RegistryPath, u"留空则代表任意注册表路径"_s)}
        << u"#path(*)\r\n{\r\nreg_new:action(deny);\r\n}"_s;
    // Index 8 is 自定义. Even under it, a value equal to the hint writes path(*).
    QTest::newRow("parent at its hint text under 自定义 is any process")
        << Fill{Pick(c::ParentSelector, 8), Type(c::ParentValue, u"留空则代表任意进程"_s)}
        << u"#path(*)\r\n{\r\nreg_new:action(deny);\r\n}"_s;
    // Under 自定义 the sanitised value stands alone after '#', with no path( ) around it: "a(b)"
    // gives "#a?b?".
    QTest::newRow("custom parent is written alone, sanitised")
        << Fill{Pick(c::ParentSelector, 8), Type(c::ParentValue, u"a(b)"_s)}
        << u"#a?b?\r\n{\r\nreg_new:action(deny);\r\n}"_s;
    // Index 1 writes the value as calc(md5,VALUE).
    QTest::newRow("parent by MD5") << Fill{Pick(c::ParentSelector, 1), Type(c::ParentValue, u"0123abcd"_s)}
                                   << u"#calc(md5,0123abcd)\r\n{\r\nreg_new:action(deny);\r\n}"_s;
    // Text typed over the selector drops the parent condition, even though a parent value was
    // typed, so only the level suffix remains: "#>.1".
    QTest::newRow("parent selector typed over writes no parent condition")
        << Fill{Type(c::ParentValue, u"explorer.exe"_s), TypeInCombo(c::ParentSelector, u"进程"_s),
                Type(c::Level, u"1"_s)}
        << u"#>.1\r\n{\r\nreg_new:action(deny);\r\n}"_s;
    QTest::newRow("level 0 writes no suffix")
        << Fill{Type(c::Level, u"0"_s)} << u"#path(*)\r\n{\r\nreg_new:action(deny);\r\n}"_s;
    // The level is not checked as a number: "x*" is written as ">.x*".
    QTest::newRow("a level that is no number is written as typed")
        << Fill{Type(c::Level, u"x*"_s)} << u"#path(*)>.x*\r\n{\r\nreg_new:action(deny);\r\n}"_s;
    // The verdict comes first, then suspend thread, suspend process, kill thread, kill process,
    // shutdown with its seconds and run with its path, whatever the click order. The run path
    // keeps its comma.
    QTest::newRow("every extra action in its fixed order, values as typed")
        << Fill{Click(c::Run),
                Type(c::RunPath, u"C:\\r.exe a,b"_s),
                Click(c::Shutdown),
                Type(c::ShutdownSeconds, u"3"_s),
                Click(c::KillCurrentProcess),
                Click(c::KillCurrentThread),
                Click(c::SuspendCurrentProcess),
                Click(c::SuspendCurrentThread)}
        << u"#path(*)\r\n{\r\nreg_new:action(deny&&sfthread&&sfprocess&&kfthread&&kfprocess&&shutdown,3&&run,C:\\r.exe a,b);\r\n}"_s;
    // Restart seconds still at their hint count as empty, so the token carries no ",N".
    QTest::newRow("restart with its seconds at the hint text writes the bare token")
        << Fill{Click(c::Restart)} << u"#path(*)\r\n{\r\nreg_new:action(deny&&restart);\r\n}"_s;
    // Shutdown and restart exclude each other. Ticking restart after shutdown leaves only
    // restart,20, and the 10 typed for shutdown is not written.
    QTest::newRow("shutdown then restart keeps only restart and its seconds")
        << Fill{Click(c::Shutdown), Type(c::ShutdownSeconds, u"10"_s), Click(c::Restart),
                Type(c::RestartSeconds, u"20"_s)}
        << u"#path(*)\r\n{\r\nreg_new:action(deny&&restart,20);\r\n}"_s;
    QTest::newRow("run ticked with an empty path adds nothing")
        << Fill{Click(c::Run)} << u"#path(*)\r\n{\r\nreg_new:action(deny);\r\n}"_s;
}

// apply and clickAdd must both return true before the buffer is compared. The form must also show
// no message, so a block written alongside a warning fails the row.
void TestRegForm::add()
{
    QFETCH(Fill, fill);
    QFETCH(QString, block);
    QVERIFY(m_window->apply(fill));
    QVERIFY(m_window->clickAdd());
    QCOMPARE(m_window->bufferText(), block);
    QVERIFY(m_window->messages().isEmpty());
}

QTEST_MAIN(TestRegForm)
#include "tst_reg.moc"
