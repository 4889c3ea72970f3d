#include "support/FormTest.h"

#include <QTest>

using namespace Qt::StringLiterals;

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

    QTest::newRow("caption") << 1109 << ControlState{u"驱动"_s};
    QTest::newRow("driver value shows its hint") << 1111 << ControlState{u"留空则代表任意驱动"_s};
    QTest::newRow("shutdown seconds disabled with their hint")
        << 1116 << ControlState{u"几秒关机"_s, ControlState::Disabled};
    QTest::newRow("restart seconds disabled with their hint")
        << 1118 << ControlState{u"几秒重启"_s, ControlState::Disabled};
    QTest::newRow("run path disabled and empty") << 1120 << ControlState{QString(), ControlState::Disabled};
    QTest::newRow("拦截 selected") << 1112 << ControlState{u"拦截"_s, ControlState::Checked};
    QTest::newRow("放行 not selected") << 1113 << ControlState{u"放行"_s};
    QTest::newRow("报告 hidden") << 1114 << ControlState{u"报告"_s, ControlState::Hidden};
    QTest::newRow("驱动退出 hidden") << 1122 << ControlState{u"驱动退出"_s, ControlState::Hidden};
    QTest::newRow("备份 unticked") << 1121 << ControlState{u"备份"_s};
}

void TestSysForm::initialState()
{
    QFETCH(int, id);
    QFETCH(ControlState, state);
    QCOMPARE(m_window->stateOf(id), state);
}

void TestSysForm::selectorOffersTheDriverEntries()
{
    QCOMPARE(m_window->comboEntries(1110),
             (QStringList{u"驱动名"_s, u"MD5"_s, u"大小"_s, u"时间戳"_s, u"进程特征码"_s, u"进程签名名称"_s,
                          u"进程签名序列号"_s, u"自定义"_s}));
    QCOMPARE(m_window->control<QComboBox>(1110)->currentIndex(), 0);
}

void TestSysForm::add_data()
{
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QString>("block");

    QTest::newRow("defaults") << Fill{} << u"#path(*)\r\n{\r\nsys:action(deny);\r\n}"_s;
    QTest::newRow("driver by name") << Fill{Type(1111, u"test.sys"_s)}
                                    << u"#path(*)\r\n{\r\nsys:path(test.sys),action(deny);\r\n}"_s;
    QTest::newRow("driver by signer name, 放行, backup")
        << Fill{Pick(1110, 5), Type(1111, u"ABC"_s), Click(1113), Click(1121)}
        << u"#path(*)\r\n{\r\nsys:sign(cn,ABC),action(allow&&bak);\r\n}"_s;
    QTest::newRow("driver MD5") << Fill{Pick(1110, 1), Type(1111, u"0123abcd"_s)}
                                << u"#path(*)\r\n{\r\nsys:calc(md5,0123abcd),action(deny);\r\n}"_s;
    QTest::newRow("driver size") << Fill{Pick(1110, 2), Type(1111, u"8192"_s)}
                                 << u"#path(*)\r\n{\r\nsys:fsize(8192),action(deny);\r\n}"_s;
    QTest::newRow("driver time stamp") << Fill{Pick(1110, 3), Type(1111, u"5F3A"_s)}
                                       << u"#path(*)\r\n{\r\nsys:timestamp(5F3A),action(deny);\r\n}"_s;
    QTest::newRow("进程特征码 is the fifth driver entry") << Fill{Pick(1110, 4), Type(1111, u"ff00"_s)}
                                                     << u"#path(*)\r\n{\r\nsys:calc(hash,ff00),action(deny);\r\n}"_s;
    QTest::newRow("driver signature serial number") << Fill{Pick(1110, 6), Type(1111, u"7a01"_s)}
                                                    << u"#path(*)\r\n{\r\nsys:sign(sn,7a01),action(deny);\r\n}"_s;
    QTest::newRow("driver value is sanitised")
        << Fill{Type(1111, u"x,y(z)"_s)} << u"#path(*)\r\n{\r\nsys:path(x?y?z?),action(deny);\r\n}"_s;
    QTest::newRow("custom driver is sanitised and followed by a comma")
        << Fill{Pick(1110, 7), Type(1111, u"a(b)"_s)} << u"#path(*)\r\n{\r\nsys:a?b?,action(deny);\r\n}"_s;
    QTest::newRow("selector typed over writes no driver condition")
        << Fill{Type(1111, u"x.sys"_s), TypeInCombo(1110, u"驱动"_s)} << u"#path(*)\r\n{\r\nsys:action(deny);\r\n}"_s;
    QTest::newRow("driver typed as its hint text counts as empty")
        << Fill{Type(1111, u"留空则代表任意驱动"_s)} << u"#path(*)\r\n{\r\nsys:action(deny);\r\n}"_s;
    QTest::newRow("restart with its seconds at the hint text writes the bare token")
        << Fill{Click(1117)} << u"#path(*)\r\n{\r\nsys:action(deny&&restart);\r\n}"_s;
    QTest::newRow("restart then shutdown keeps only shutdown")
        << Fill{Click(1117), Type(1118, u"20"_s), Click(1115)} << u"#path(*)\r\n{\r\nsys:action(deny&&shutdown);\r\n}"_s;
    QTest::newRow("every extra action in its fixed order, values as typed")
        << Fill{Click(1121), Click(1119), Type(1120, u"C:\\x(1).exe"_s), Click(1117), Type(1118, u"20"_s)}
        << u"#path(*)\r\n{\r\nsys:action(deny&&restart,20&&run,C:\\x(1).exe&&bak);\r\n}"_s;
    QTest::newRow("run ticked with an empty path adds nothing")
        << Fill{Click(1119)} << u"#path(*)\r\n{\r\nsys:action(deny);\r\n}"_s;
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
