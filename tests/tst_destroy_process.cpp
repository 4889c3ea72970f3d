#include "support/FormTest.h"

#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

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

    QTest::newRow("defaults") << Fill{} << u"#path(*)\r\n{\r\npdl:action(allow);\r\n}"_s;
    QTest::newRow("target, shutdown in 30 s, restart the process")
        << Fill{Type(1032, u"svc.exe"_s), Click(1033), Type(1036, u"30"_s), Click(1040)}
        << u"#path(*)\r\n{\r\npdl:path(svc.exe),action(allow&&shutdown,30&&rerun);\r\n}"_s;
    QTest::newRow("restart at its hint text and run a specified process")
        << Fill{Click(1035), Click(1038), Type(1039, u"C:\\tools\\notify.exe"_s)}
        << u"#path(*)\r\n{\r\npdl:action(allow&&restart&&run,C:\\tools\\notify.exe);\r\n}"_s;
    QTest::newRow("parent, level and target under their selectors")
        << Fill{Pick(1028, 4), Type(1029, u"svchost -k (net)"_s), Type(1030, u"1"_s), Pick(1031, 2),
                Type(1032, u"1024"_s)}
        << u"#cmdline(svchost -k ?net?)>.1\r\n{\r\npdl:fsize(1024),action(allow);\r\n}"_s;
    QTest::newRow("every extra action in its fixed order")
        << Fill{Click(1040), Click(1038), Type(1039, u"a.exe"_s), Click(1033)}
        << u"#path(*)\r\n{\r\npdl:action(allow&&shutdown&&run,a.exe&&rerun);\r\n}"_s;
    QTest::newRow("shutdown then restart keeps only restart and its seconds")
        << Fill{Click(1033), Type(1036, u"10"_s), Click(1035), Type(1037, u"20"_s)}
        << u"#path(*)\r\n{\r\npdl:action(allow&&restart,20);\r\n}"_s;
    QTest::newRow("restart then shutdown keeps only shutdown and its seconds")
        << Fill{Click(1035), Type(1037, u"20"_s), Click(1033), Type(1036, u"10"_s)}
        << u"#path(*)\r\n{\r\npdl:action(allow&&shutdown,10);\r\n}"_s;
    QTest::newRow("seconds emptied give the bare token")
        << Fill{Click(1033), Clear(1036)} << u"#path(*)\r\n{\r\npdl:action(allow&&shutdown);\r\n}"_s;
    QTest::newRow("seconds typed as the hint text give the bare token")
        << Fill{Click(1035), Type(1037, u"几秒重启"_s)} << u"#path(*)\r\n{\r\npdl:action(allow&&restart);\r\n}"_s;
    QTest::newRow("seconds of an unticked box are ignored")
        << Fill{Click(1033), Type(1036, u"5"_s), Click(1033)} << u"#path(*)\r\n{\r\npdl:action(allow);\r\n}"_s;
    QTest::newRow("seconds come back when the box is ticked anew")
        << Fill{Click(1033), Type(1036, u"5"_s), Click(1033), Click(1033)}
        << u"#path(*)\r\n{\r\npdl:action(allow&&shutdown,5);\r\n}"_s;
    QTest::newRow("run ticked with an empty path writes nothing")
        << Fill{Click(1038)} << u"#path(*)\r\n{\r\npdl:action(allow);\r\n}"_s;
    QTest::newRow("run path and seconds are written as typed")
        << Fill{Click(1033), Type(1036, u"1,5"_s), Click(1038), Type(1039, u"b.exe -x(1),y"_s)}
        << u"#path(*)\r\n{\r\npdl:action(allow&&shutdown,1,5&&run,b.exe -x(1),y);\r\n}"_s;
    QTest::newRow("values typed as their hint texts count as empty")
        << Fill{Type(1029, u"留空则代表任意进程"_s), Type(1030, u"支持通配符*"_s),
                Type(1032, u"留空则代表任意进程"_s)}
        << u"#path(*)\r\n{\r\npdl:action(allow);\r\n}"_s;
    QTest::newRow("level 0 writes no suffix")
        << Fill{Type(1030, u"0"_s)} << u"#path(*)\r\n{\r\npdl:action(allow);\r\n}"_s;
    QTest::newRow("custom target is followed by a single comma")
        << Fill{Pick(1031, 8), Type(1032, u"x(1).exe"_s)}
        << u"#path(*)\r\n{\r\npdl:x?1?.exe,action(allow);\r\n}"_s;
    QTest::newRow("parent selector typed over leaves the header bare")
        << Fill{Type(1029, u"explorer.exe"_s), TypeInCombo(1028, u"x"_s)}
        << u"#\r\n{\r\npdl:action(allow);\r\n}"_s;
    QTest::newRow("target selector typed over writes no target condition")
        << Fill{Type(1032, u"x.exe"_s), TypeInCombo(1031, u"x"_s)}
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

void TestDestroyProcessForm::shutdownAndRestartExcludeEachOther()
{
    auto *shutdownSeconds = m_window->control<QLineEdit>(1036);
    auto *restartSeconds = m_window->control<QLineEdit>(1037);
    QVERIFY(!shutdownSeconds->isEnabled() && !restartSeconds->isEnabled());

    QVERIFY(m_window->apply({Click(1033), Type(1036, u"10"_s)}));
    QVERIFY(shutdownSeconds->isEnabled());
    QVERIFY(!restartSeconds->isEnabled());
    QVERIFY(m_window->apply({Click(1035)}));
    QVERIFY(!m_window->control<QAbstractButton>(1033)->isChecked());
    QVERIFY(!shutdownSeconds->isEnabled());
    QCOMPARE(shutdownSeconds->text(), u"10"_s);
    QVERIFY(restartSeconds->isEnabled());

    QVERIFY(m_window->apply({Click(1035)}));
    QVERIFY(!restartSeconds->isEnabled());
    QVERIFY(!shutdownSeconds->isEnabled());
    QVERIFY(!m_window->control<QAbstractButton>(1033)->isChecked());
}

void TestDestroyProcessForm::runOptionEnablesItsPath()
{
    auto *path = m_window->control<QLineEdit>(1039);
    QVERIFY(!path->isEnabled());
    QVERIFY(m_window->apply({Click(1038), Type(1039, u"a.exe"_s)}));
    QVERIFY(path->isEnabled());
    QVERIFY(m_window->apply({Click(1038)}));
    QVERIFY(!path->isEnabled());
    QCOMPARE(path->text(), u"a.exe"_s);
}

QTEST_MAIN(TestDestroyProcessForm)
#include "tst_destroy_process.moc"
