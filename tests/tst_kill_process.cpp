#include "support/FormTest.h"

#include "formmodel/FormControls.h"

#include <QTest>

using namespace Qt::StringLiterals;
namespace c = rules::control::killProcess;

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
        << Fill{Type(c::ParentValue, u"explorer.exe"_s),
                Type(c::Level, u"1"_s),
                Pick(c::TargetSelector, 6),
                Type(c::TargetValue, u"BadSoft"_s),
                Type(c::Interval, u"10"_s),
                Type(c::Times, u"3"_s)}
        << u"#path(explorer.exe)>.1\r\n{\r\npkl:sign(cn,BadSoft),action(deny),interval(10),times(3);\r\n}"_s;
    QTest::newRow("emptied interval drops its parameter")
        << Fill{Clear(c::Interval)} << u"#path(*)\r\n{\r\npkl:action(deny),times(0);\r\n}"_s;
    QTest::newRow("emptied count drops its parameter")
        << Fill{Clear(c::Times)} << u"#path(*)\r\n{\r\npkl:action(deny),interval(5);\r\n}"_s;
    QTest::newRow("both emptied end the statement after the action list")
        << Fill{Clear(c::Interval), Clear(c::Times)} << u"#path(*)\r\n{\r\npkl:action(deny);\r\n}"_s;
    QTest::newRow("level 0 writes no suffix while count 0 is written")
        << Fill{Type(c::Level, u"0"_s)} << u"#path(*)\r\n{\r\npkl:action(deny),interval(5),times(0);\r\n}"_s;
    QTest::newRow("values typed as their hint texts count as empty")
        << Fill{Type(c::ParentValue, u"留空则代表任意进程"_s), Type(c::Level, u"支持通配符*"_s),
                Type(c::TargetValue, u"留空则代表任意进程"_s)}
        << u"#path(*)\r\n{\r\npkl:action(deny),interval(5),times(0);\r\n}"_s;
    QTest::newRow("interval and count have no hint texts and are written as typed")
        << Fill{Type(c::Interval, u"留空则代表任意进程"_s), Type(c::Times, u"1,(2)"_s)}
        << u"#path(*)\r\n{\r\npkl:action(deny),interval(留空则代表任意进程),times(1,(2));\r\n}"_s;
    QTest::newRow("custom target is followed by a single comma")
        << Fill{Pick(c::TargetSelector, 8), Type(c::TargetValue, u"x.exe"_s)}
        << u"#path(*)\r\n{\r\npkl:x.exe,action(deny),interval(5),times(0);\r\n}"_s;
    QTest::newRow("parent and target are sanitised")
        << Fill{Pick(c::ParentSelector, 3), Type(c::ParentValue, u"(2024,1)"_s), Pick(c::TargetSelector, 5),
                Type(c::TargetValue, u"a,b"_s)}
        << u"#timestamp(?2024?1?)\r\n{\r\npkl:calc(hash,a?b),action(deny),interval(5),times(0);\r\n}"_s;
    QTest::newRow("parent selector typed over leaves the header bare")
        << Fill{Type(c::ParentValue, u"explorer.exe"_s), TypeInCombo(c::ParentSelector, u"x"_s),
                Type(c::Level, u"*"_s)}
        << u"#>.*\r\n{\r\npkl:action(deny),interval(5),times(0);\r\n}"_s;
    QTest::newRow("target selector typed over writes no target condition")
        << Fill{Type(c::TargetValue, u"x.exe"_s), TypeInCombo(c::TargetSelector, u"x"_s)}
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
