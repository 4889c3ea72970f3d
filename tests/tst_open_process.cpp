#include "support/FormTest.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestOpenProcessForm : public FormTest
{
    Q_OBJECT

public:
    TestOpenProcessForm() : FormTest(u"打开进程"_s) {}

private Q_SLOTS:
    void add_data();
    void add();

};

void TestOpenProcessForm::add_data()
{
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QString>("block");

    QTest::newRow("defaults") << Fill{} << u"#path(*)\r\n{\r\npol:action(deny);\r\n}"_s;
    QTest::newRow("parent path, level 2, MD5 target, 放行")
        << Fill{Type(1054, u"C:\\Windows\\explorer.exe"_s), Type(1057, u"2"_s), Pick(1055, 1),
                Type(1056, u"0123abcd"_s), Click(1066)}
        << u"#path(C:\\Windows\\explorer.exe)>.2\r\n{\r\npol:calc(md5,0123abcd),action(allow);\r\n}"_s;
    QTest::newRow("values typed as their hint texts count as empty")
        << Fill{Type(1054, u"留空则代表任意进程"_s), Type(1057, u"支持通配符*"_s),
                Type(1056, u"留空则代表任意进程"_s)}
        << u"#path(*)\r\n{\r\npol:action(deny);\r\n}"_s;
    QTest::newRow("level 0 writes no suffix")
        << Fill{Type(1057, u"0"_s)} << u"#path(*)\r\n{\r\npol:action(deny);\r\n}"_s;
    QTest::newRow("level 00 is written as typed")
        << Fill{Type(1057, u"00"_s)} << u"#path(*)>.00\r\n{\r\npol:action(deny);\r\n}"_s;
    QTest::newRow("level 0 after a blank is written as typed")
        << Fill{Type(1057, u" 0"_s)} << u"#path(*)>. 0\r\n{\r\npol:action(deny);\r\n}"_s;
    QTest::newRow("level of an asterisk is written as typed")
        << Fill{Type(1057, u"*"_s)} << u"#path(*)>.*\r\n{\r\npol:action(deny);\r\n}"_s;
    QTest::newRow("parent under 进程名 is sanitised")
        << Fill{Type(1054, u"a,b(c)"_s)} << u"#path(a?b?c?)\r\n{\r\npol:action(deny);\r\n}"_s;
    QTest::newRow("parent under 自定义 is sanitised and written alone")
        << Fill{Pick(1053, 8), Type(1054, u"a,b(c)"_s)} << u"#a?b?c?\r\n{\r\npol:action(deny);\r\n}"_s;
    QTest::newRow("custom target is followed by a single comma")
        << Fill{Pick(1055, 8), Type(1056, u"x.exe"_s)} << u"#path(*)\r\n{\r\npol:x.exe,action(deny);\r\n}"_s;
    QTest::newRow("target under 进程签名名称 is sanitised")
        << Fill{Pick(1055, 6), Type(1056, u"Evil, Inc. (CN)"_s)}
        << u"#path(*)\r\n{\r\npol:sign(cn,Evil? Inc. ?CN?),action(deny);\r\n}"_s;
    QTest::newRow("parent selector typed over leaves the header bare")
        << Fill{Type(1054, u"explorer.exe"_s), TypeInCombo(1053, u"路径"_s)}
        << u"#\r\n{\r\npol:action(deny);\r\n}"_s;
    QTest::newRow("parent selector typed over keeps the level suffix")
        << Fill{Type(1054, u"explorer.exe"_s), TypeInCombo(1053, u"路径"_s), Type(1057, u"2"_s)}
        << u"#>.2\r\n{\r\npol:action(deny);\r\n}"_s;
    QTest::newRow("target selector typed over writes no target condition")
        << Fill{Type(1056, u"x.exe"_s), TypeInCombo(1055, u"MD"_s)}
        << u"#path(*)\r\n{\r\npol:action(deny);\r\n}"_s;
    QTest::newRow("拦截 picked again after 放行 denies")
        << Fill{Click(1066), Click(1058)} << u"#path(*)\r\n{\r\npol:action(deny);\r\n}"_s;
}

void TestOpenProcessForm::add()
{
    QFETCH(Fill, fill);
    QFETCH(QString, block);
    QVERIFY(m_window->apply(fill));
    QVERIFY(m_window->clickAdd());
    QCOMPARE(m_window->bufferText(), block);
    QVERIFY(m_window->messages().isEmpty());
}

QTEST_MAIN(TestOpenProcessForm)
#include "tst_open_process.moc"
