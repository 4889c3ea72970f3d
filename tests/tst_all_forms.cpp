#include "support/MainWindowFixture.h"

#include "ui/CDialog.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Every navigation item in turn, Add pressed once on its form as it starts.
class TestAllForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void addOnEveryFormWithItsDefaults();
};

void TestAllForms::cleanup()
{
    QVERIFY(NoStrayWindows());
}

void TestAllForms::addOnEveryFormWithItsDefaults()
{
    MainWindowFixture window;
    for (const auto &[item, form] : NavigationOrder()) {
        QVERIFY2(window.show(item), qPrintable(item));
        QVERIFY2(window.visibleForm(), qPrintable(item));
        QCOMPARE(window.visibleForm()->objectName(), form);
        QVERIFY2(window.clickAdd(), qPrintable(item));
    }

    // The start-process form needs a path to start: its defaults are refused.
    QCOMPARE(window.bufferText(),
             u"#path(*)\r\n{\r\npcl:action(deny);\r\n}\r\n"
             u"#path(*)\r\n{\r\npol:action(deny);\r\n}\r\n"
             u"#path(*)\r\n{\r\npdl:action(allow);\r\n}\r\n"
             u"#path(*)\r\n{\r\npkl:action(deny),interval(5),times(0);\r\n}\r\n"
             u"#path(*)\r\n{\r\nmod:action(deny);\r\n}\r\n"
             u"#path(*)\r\n{\r\nsys:action(deny);\r\n}\r\n"
             u"#path(*)\r\n{\r\nfile_new:action(deny);\r\n}\r\n"
             u"#path(*)\r\n{\r\nreg_new:action(deny);\r\n}\r\n"
             u"#path(*)\r\n{\r\nnet_con:protocol(ALL),action(deny);\r\n}\r\n"
             u"#path(*)\r\n{\r\nnet_http:action(deny);\r\n}\r\n"
             u"#path(*)\r\n{\r\nnet_dns:action(deny);\r\n}\r\n"
             u"#global\r\n{\r\ncb_check:type(process||thread||image||reg||file),action(remove),interval(5),times(0);\r\n}\r\n"
             u"#path(*)\r\n{\r\nrthread:action(deny);\r\n}\r\n"
             u"#path(*)\r\n{\r\nwin:action(close);\r\n}"_s);
    QCOMPARE(window.messages().size(), 1);
    QCOMPARE(window.messages().first().title, u"提示"_s);
    QCOMPARE(window.messages().first().text, u"进程路径不能为空!"_s);
}

QTEST_MAIN(TestAllForms)
#include "tst_all_forms.moc"
