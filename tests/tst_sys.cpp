/*
 * Tests the driver form through FormTest: its starting state, the entries of the driver selector,
 * and the sys rule each fill produces on Add. Every block is wrapped in #path(*) and carries one
 * sys line. That line holds an optional driver condition chosen by the selector's index, then
 * action() with deny or allow first and any extras joined by &&. In the driver value, commas and
 * brackets are replaced by ?, while the run path and the seconds are written as typed. An empty or
 * hint-only driver value writes no condition.
 */
#include "support/FormTest.h"

#include "formmodel/FormControls.h"

#include <QTest>

using namespace Qt::StringLiterals;
namespace c = rules::control::sys;

class TestSysForm : public FormTest
{
    Q_OBJECT

public:
    TestSysForm() : FormTest(u"驱动"_s) {}

private Q_SLOTS:
    void initialState_data();
    void initialState();
    void selectorOffersTheDriverEntries();
    void add_data();
    void add();

};

void TestSysForm::initialState_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<ControlState>("state");

    QTest::newRow("caption") << int(c::Caption) << ControlState{u"驱动"_s};
    QTest::newRow("driver value shows its hint") << int(c::DriverValue) << ControlState{u"留空则代表任意驱动"_s};
    // Both seconds edits start disabled and show their hints, while the run path starts disabled
    // and empty.
    QTest::newRow("shutdown seconds disabled with their hint")
        << int(c::ShutdownSeconds) << ControlState{u"几秒关机"_s, ControlState::Disabled};
    QTest::newRow("restart seconds disabled with their hint")
        << int(c::RestartSeconds) << ControlState{u"几秒重启"_s, ControlState::Disabled};
    QTest::newRow("run path disabled and empty")
        << int(c::RunPath) << ControlState{QString(), ControlState::Disabled};
    // 拦截 starts checked, which is why the default action is deny.
    QTest::newRow("拦截 selected") << int(c::Deny) << ControlState{u"拦截"_s, ControlState::Checked};
    QTest::newRow("放行 not selected") << int(c::Allow) << ControlState{u"放行"_s};
    // 报告 and 驱动退出 exist but start hidden.
    QTest::newRow("报告 hidden") << int(c::Report) << ControlState{u"报告"_s, ControlState::Hidden};
    QTest::newRow("驱动退出 hidden") << int(c::DriverExit) << ControlState{u"驱动退出"_s, ControlState::Hidden};
    QTest::newRow("备份 unticked") << int(c::Backup) << ControlState{u"备份"_s};
}

void TestSysForm::initialState()
{
    QFETCH(int, id);
    QFETCH(ControlState, state);
    QCOMPARE(m_window->stateOf(id), state);
}

void TestSysForm::selectorOffersTheDriverEntries()
{
    QCOMPARE(m_window->comboEntries(c::DriverSelector),
             (QStringList{u"驱动名"_s, u"MD5"_s, u"大小"_s, u"时间戳"_s, u"进程特征码"_s, u"进程签名名称"_s,
                          u"进程签名序列号"_s, u"自定义"_s}));
    // The first entry, the driver name, is preselected, so a value typed without a pick writes
    // path().
    QCOMPARE(m_window->control<QComboBox>(c::DriverSelector)->currentIndex(), 0);
}

void TestSysForm::add_data()
{
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QString>("block");

    QTest::newRow("defaults") << Fill{} << u"#path(*)\r\n{\r\nsys:action(deny);\r\n}"_s;
    QTest::newRow("driver by name") << Fill{Type(c::DriverValue, u"test.sys"_s)}
                                    << u"#path(*)\r\n{\r\nsys:path(test.sys),action(deny);\r\n}"_s;
    // Selector index 5, the signer name, writes sign(cn,...); 放行 replaces deny, and backup appends
    // bak.
    QTest::newRow("driver by signer name, 放行, backup")
        << Fill{Pick(c::DriverSelector, 5), Type(c::DriverValue, u"ABC"_s), Click(c::Allow), Click(c::Backup)}
        << u"#path(*)\r\n{\r\nsys:sign(cn,ABC),action(allow&&bak);\r\n}"_s;
    QTest::newRow("driver MD5") << Fill{Pick(c::DriverSelector, 1), Type(c::DriverValue, u"0123abcd"_s)}
                                << u"#path(*)\r\n{\r\nsys:calc(md5,0123abcd),action(deny);\r\n}"_s;
    QTest::newRow("driver size") << Fill{Pick(c::DriverSelector, 2), Type(c::DriverValue, u"8192"_s)}
                                 << u"#path(*)\r\n{\r\nsys:fsize(8192),action(deny);\r\n}"_s;
    QTest::newRow("driver time stamp") << Fill{Pick(c::DriverSelector, 3), Type(c::DriverValue, u"5F3A"_s)}
                                       << u"#path(*)\r\n{\r\nsys:timestamp(5F3A),action(deny);\r\n}"_s;
    // Index 4 writes calc(hash,...), beside index 1's calc(md5,...).
    QTest::newRow("进程特征码 is the fifth driver entry")
        << Fill{Pick(c::DriverSelector, 4), Type(c::DriverValue, u"ff00"_s)}
        << u"#path(*)\r\n{\r\nsys:calc(hash,ff00),action(deny);\r\n}"_s;
    QTest::newRow("driver signature serial number")
        << Fill{Pick(c::DriverSelector, 6), Type(c::DriverValue, u"7a01"_s)}
        << u"#path(*)\r\n{\r\nsys:sign(sn,7a01),action(deny);\r\n}"_s;
    QTest::newRow("driver value is sanitised") << Fill{Type(c::DriverValue, u"x,y(z)"_s)}
                                               << u"#path(*)\r\n{\r\nsys:path(x?y?z?),action(deny);\r\n}"_s;
    // The custom entry, index 7, writes the sanitised value bare, with no keyword or brackets
    // around it.
    QTest::newRow("custom driver is sanitised and followed by a comma")
        << Fill{Pick(c::DriverSelector, 7), Type(c::DriverValue, u"a(b)"_s)}
        << u"#path(*)\r\n{\r\nsys:a?b?,action(deny);\r\n}"_s;
    // Typing text into the selector's edit drops the driver condition, even though a driver value
    // was typed.
    QTest::newRow("selector typed over writes no driver condition")
        << Fill{Type(c::DriverValue, u"x.sys"_s), TypeInCombo(c::DriverSelector, u"驱动"_s)}
        << u"#path(*)\r\n{\r\nsys:action(deny);\r\n}"_s;
    QTest::newRow("driver typed as its hint text counts as empty")
        << Fill{Type(c::DriverValue, u"留空则代表任意驱动"_s)}
        << u"#path(*)\r\n{\r\nsys:action(deny);\r\n}"_s;
    // A restart whose seconds edit still shows its hint writes restart with no seconds after it.
    QTest::newRow("restart with its seconds at the hint text writes the bare token")
        << Fill{Click(c::Restart)} << u"#path(*)\r\n{\r\nsys:action(deny&&restart);\r\n}"_s;
    // Restart and shutdown exclude each other: the later click wins, and the typed restart seconds
    // go with it.
    QTest::newRow("restart then shutdown keeps only shutdown")
        << Fill{Click(c::Restart), Type(c::RestartSeconds, u"20"_s), Click(c::Shutdown)}
        << u"#path(*)\r\n{\r\nsys:action(deny&&shutdown);\r\n}"_s;
    // Extras come out in a fixed order, restart then run then bak, whatever order they were
    // clicked in, and the run path keeps its brackets.
    QTest::newRow("every extra action in its fixed order, values as typed")
        << Fill{Click(c::Backup), Click(c::Run), Type(c::RunPath, u"C:\\x(1).exe"_s), Click(c::Restart),
                Type(c::RestartSeconds, u"20"_s)}
        << u"#path(*)\r\n{\r\nsys:action(deny&&restart,20&&run,C:\\x(1).exe&&bak);\r\n}"_s;
    // Run needs a non-empty path; ticked alone, it adds no token.
    QTest::newRow("run ticked with an empty path adds nothing")
        << Fill{Click(c::Run)} << u"#path(*)\r\n{\r\nsys:action(deny);\r\n}"_s;
}

void TestSysForm::add()
{
    QFETCH(Fill, fill);
    QFETCH(QString, block);
    QVERIFY(m_window->apply(fill));
    QVERIFY(m_window->clickAdd());
    QCOMPARE(m_window->bufferText(), block);
    QVERIFY(m_window->messages().isEmpty());
}

QTEST_MAIN(TestSysForm)
#include "tst_sys.moc"
