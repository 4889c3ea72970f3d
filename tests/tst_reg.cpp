#include "support/FormTest.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestRegForm : public FormTest
{
    Q_OBJECT

public:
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
    QTest::addColumn<int>("id");
    QTest::addColumn<ControlState>("state");

    QTest::newRow("caption") << 1144 << ControlState{u"注册表"_s};
    QTest::newRow("parent value shows its hint") << 1146 << ControlState{u"留空则代表任意进程"_s};
    QTest::newRow("level shows its hint") << 1148 << ControlState{u"支持通配符*"_s};
    QTest::newRow("registry path shows its hint") << 1147 << ControlState{u"留空则代表任意注册表路径"_s};
    QTest::newRow("shutdown seconds disabled with their hint")
        << 1157 << ControlState{u"几秒关机"_s, ControlState::Disabled};
    QTest::newRow("restart seconds disabled with their hint")
        << 1159 << ControlState{u"几秒重启"_s, ControlState::Disabled};
    QTest::newRow("run path disabled and empty") << 1161 << ControlState{QString(), ControlState::Disabled};
    QTest::newRow("新建 ticked") << 1283 << ControlState{u"新建"_s, ControlState::Checked};
    QTest::newRow("读取 unticked") << 1286 << ControlState{u"读取"_s};
    QTest::newRow("拦截 selected") << 1149 << ControlState{u"拦截"_s, ControlState::Checked};
    QTest::newRow("放行 not selected") << 1150 << ControlState{u"放行"_s};
    QTest::newRow("报告 hidden") << 1151 << ControlState{u"报告"_s, ControlState::Hidden};
}

void TestRegForm::initialState()
{
    QFETCH(int, id);
    QFETCH(ControlState, state);
    QCOMPARE(m_window->stateOf(id), state);
}

void TestRegForm::selectorOffersTheProcessEntries()
{
    QCOMPARE(m_window->comboEntries(1145),
             (QStringList{u"进程名"_s, u"MD5"_s, u"大小"_s, u"时间戳"_s, u"命令行"_s, u"进程特征码"_s,
                          u"进程签名名称"_s, u"进程签名序列号"_s, u"自定义"_s}));
    QCOMPARE(m_window->control<QComboBox>(1145)->currentIndex(), 0);
}

void TestRegForm::add_data()
{
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QString>("block");

    QTest::newRow("defaults") << Fill{} << u"#path(*)\r\n{\r\nreg_new:action(deny);\r\n}"_s;
    QTest::newRow("parent, level 2, open and set, 放行, suspend the current thread")
        << Fill{Type(1146, u"explorer.exe"_s), Type(1148, u"2"_s), Type(1147, u"HKLM\\Software\\Demo"_s),
                Click(1284), Click(1285), Click(1283), Click(1150), Click(1152)}
        << u"#path(explorer.exe)>.2\r\n{\r\n"
           u"reg_open:path(HKLM\\Software\\Demo),action(allow&&sfthread);\r\n"
           u"reg_write:path(HKLM\\Software\\Demo),action(allow&&sfthread);\r\n}"_s;
    QTest::newRow("no operation type ticked gives an empty body")
        << Fill{Click(1283)} << u"#path(*)\r\n{\r\n}"_s;
    QTest::newRow("all four operation types in their fixed order")
        << Fill{Click(1286), Click(1285), Click(1284), Type(1147, u"HKCU\\Run"_s)}
        << u"#path(*)\r\n{\r\n"
           u"reg_new:path(HKCU\\Run),action(deny);\r\n"
           u"reg_open:path(HKCU\\Run),action(deny);\r\n"
           u"reg_write:path(HKCU\\Run),action(deny);\r\n"
           u"reg_read:path(HKCU\\Run),action(deny);\r\n}"_s;
    QTest::newRow("parent is sanitised, registry path is written as typed")
        << Fill{Type(1146, u"a,b(c)"_s), Type(1147, u"HKLM\\A,B(C)"_s)}
        << u"#path(a?b?c?)\r\n{\r\nreg_new:path(HKLM\\A,B(C)),action(deny);\r\n}"_s;
    QTest::newRow("values typed as their hint texts count as empty")
        << Fill{Type(1146, u"留空则代表任意进程"_s), Type(1148, u"支持通配符*"_s), Type(1147, u"留空则代表任意注册表路径"_s)}
        << u"#path(*)\r\n{\r\nreg_new:action(deny);\r\n}"_s;
    QTest::newRow("parent at its hint text under 自定义 is any process")
        << Fill{Pick(1145, 8), Type(1146, u"留空则代表任意进程"_s)} << u"#path(*)\r\n{\r\nreg_new:action(deny);\r\n}"_s;
    QTest::newRow("custom parent is written alone, sanitised")
        << Fill{Pick(1145, 8), Type(1146, u"a(b)"_s)} << u"#a?b?\r\n{\r\nreg_new:action(deny);\r\n}"_s;
    QTest::newRow("parent by MD5") << Fill{Pick(1145, 1), Type(1146, u"0123abcd"_s)}
                                   << u"#calc(md5,0123abcd)\r\n{\r\nreg_new:action(deny);\r\n}"_s;
    QTest::newRow("parent selector typed over writes no parent condition")
        << Fill{Type(1146, u"explorer.exe"_s), TypeInCombo(1145, u"进程"_s), Type(1148, u"1"_s)}
        << u"#>.1\r\n{\r\nreg_new:action(deny);\r\n}"_s;
    QTest::newRow("level 0 writes no suffix") << Fill{Type(1148, u"0"_s)}
                                              << u"#path(*)\r\n{\r\nreg_new:action(deny);\r\n}"_s;
    QTest::newRow("a level that is no number is written as typed")
        << Fill{Type(1148, u"x*"_s)} << u"#path(*)>.x*\r\n{\r\nreg_new:action(deny);\r\n}"_s;
    QTest::newRow("every extra action in its fixed order, values as typed")
        << Fill{Click(1160), Type(1161, u"C:\\r.exe a,b"_s), Click(1156), Type(1157, u"3"_s), Click(1155),
                Click(1154), Click(1153), Click(1152)}
        << u"#path(*)\r\n{\r\nreg_new:action(deny&&sfthread&&sfprocess&&kfthread&&kfprocess&&shutdown,3&&run,C:\\r.exe a,b);\r\n}"_s;
    QTest::newRow("restart with its seconds at the hint text writes the bare token")
        << Fill{Click(1158)} << u"#path(*)\r\n{\r\nreg_new:action(deny&&restart);\r\n}"_s;
    QTest::newRow("shutdown then restart keeps only restart and its seconds")
        << Fill{Click(1156), Type(1157, u"10"_s), Click(1158), Type(1159, u"20"_s)}
        << u"#path(*)\r\n{\r\nreg_new:action(deny&&restart,20);\r\n}"_s;
    QTest::newRow("run ticked with an empty path adds nothing")
        << Fill{Click(1160)} << u"#path(*)\r\n{\r\nreg_new:action(deny);\r\n}"_s;
}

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
