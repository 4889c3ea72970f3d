#include "support/FormTest.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestKillProcessForm : public FormTest
{
    Q_OBJECT

public:
    TestKillProcessForm() : FormTest(u"查杀进程"_s) {}

private Q_SLOTS:
    void add_data();
    void add();

};

void TestKillProcessForm::add_data()
{
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QString>("block");

    QTest::newRow("defaults write interval 5 and count 0")
        << Fill{} << u"#path(*)\r\n{\r\npkl:action(deny),interval(5),times(0);\r\n}"_s;
    QTest::newRow("parent, level 1, signer target, interval 10, count 3")
        << Fill{Type(1072, u"explorer.exe"_s), Type(1075, u"1"_s), Pick(1073, 6),
                Type(1074, u"BadSoft"_s), Type(1076, u"10"_s), Type(1077, u"3"_s)}
        << u"#path(explorer.exe)>.1\r\n{\r\npkl:sign(cn,BadSoft),action(deny),interval(10),times(3);\r\n}"_s;
    QTest::newRow("emptied interval drops its parameter")
        << Fill{Clear(1076)} << u"#path(*)\r\n{\r\npkl:action(deny),times(0);\r\n}"_s;
    QTest::newRow("emptied count drops its parameter")
        << Fill{Clear(1077)} << u"#path(*)\r\n{\r\npkl:action(deny),interval(5);\r\n}"_s;
    QTest::newRow("both emptied end the statement after the action list")
        << Fill{Clear(1076), Clear(1077)} << u"#path(*)\r\n{\r\npkl:action(deny);\r\n}"_s;
    QTest::newRow("level 0 writes no suffix while count 0 is written")
        << Fill{Type(1075, u"0"_s)} << u"#path(*)\r\n{\r\npkl:action(deny),interval(5),times(0);\r\n}"_s;
    QTest::newRow("values typed as their hint texts count as empty")
        << Fill{Type(1072, u"留空则代表任意进程"_s), Type(1075, u"支持通配符*"_s),
                Type(1074, u"留空则代表任意进程"_s)}
        << u"#path(*)\r\n{\r\npkl:action(deny),interval(5),times(0);\r\n}"_s;
    QTest::newRow("interval and count have no hint texts and are written as typed")
        << Fill{Type(1076, u"留空则代表任意进程"_s), Type(1077, u"1,(2)"_s)}
        << u"#path(*)\r\n{\r\npkl:action(deny),interval(留空则代表任意进程),times(1,(2));\r\n}"_s;
    QTest::newRow("custom target is followed by a single comma")
        << Fill{Pick(1073, 8), Type(1074, u"x.exe"_s)}
        << u"#path(*)\r\n{\r\npkl:x.exe,action(deny),interval(5),times(0);\r\n}"_s;
    QTest::newRow("parent and target are sanitised")
        << Fill{Pick(1071, 3), Type(1072, u"(2024,1)"_s), Pick(1073, 5), Type(1074, u"a,b"_s)}
        << u"#timestamp(?2024?1?)\r\n{\r\npkl:calc(hash,a?b),action(deny),interval(5),times(0);\r\n}"_s;
    QTest::newRow("parent selector typed over leaves the header bare")
        << Fill{Type(1072, u"explorer.exe"_s), TypeInCombo(1071, u"x"_s), Type(1075, u"*"_s)}
        << u"#>.*\r\n{\r\npkl:action(deny),interval(5),times(0);\r\n}"_s;
    QTest::newRow("target selector typed over writes no target condition")
        << Fill{Type(1074, u"x.exe"_s), TypeInCombo(1073, u"x"_s)}
        << u"#path(*)\r\n{\r\npkl:action(deny),interval(5),times(0);\r\n}"_s;
}

void TestKillProcessForm::add()
{
    QFETCH(Fill, fill);
    QFETCH(QString, block);
    QVERIFY(m_window->apply(fill));
    QVERIFY(m_window->clickAdd());
    QCOMPARE(m_window->bufferText(), block);
    QVERIFY(m_window->messages().isEmpty());
}

QTEST_MAIN(TestKillProcessForm)
#include "tst_kill_process.moc"
