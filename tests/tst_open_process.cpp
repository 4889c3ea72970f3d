/*
 * Checks that each filled-in open-process form adds exactly the expected rule block to the buffer.
 * Each data row pairs a Fill of control actions with the block text. add() applies the fill,
 * presses Add and compares the buffer, and it also requires that no message was raised.
 */
#include "support/FormTest.h"

#include "formmodel/FormControls.h"

#include <QTest>

using namespace Qt::StringLiterals;
namespace c = rules::control::openProcess;

class TestOpenProcessForm : public FormTest
{
    Q_OBJECT

public:
    // Passes the form's navigation item text to FormTest.
    TestOpenProcessForm() : FormTest(u"打开进程"_s) {}

private Q_SLOTS:
    void add_data();
    void add();

};

void TestOpenProcessForm::add_data()
{
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QString>("block");

    // An untouched form gives parent "*" and a condition line that holds only the deny action;
    // every block uses CRLF line ends.
    QTest::newRow("defaults") << Fill{} << u"#path(*)\r\n{\r\npol:action(deny);\r\n}"_s;
    // Selector entry 1 is MD5, which gives calc(md5,...) ahead of the action, and a level of 2
    // becomes the ">.2" suffix on the header.
    QTest::newRow("parent path, level 2, MD5 target, 放行")
        << Fill{Type(c::ParentValue, u"C:\\Windows\\explorer.exe"_s), Type(c::Level, u"2"_s),
                Pick(c::TargetSelector, 1), Type(c::TargetValue, u"0123abcd"_s), Click(c::Allow)}
        << u"#path(C:\\Windows\\explorer.exe)>.2\r\n{\r\npol:calc(md5,0123abcd),action(allow);\r\n}"_s;
    // Typing the hint texts back into the fields gives the same block as leaving them untouched.
    QTest::newRow("values typed as their hint texts count as empty")
        << Fill{Type(c::ParentValue, u"留空则代表任意进程"_s), Type(c::Level, u"支持通配符*"_s),
                Type(c::TargetValue, u"留空则代表任意进程"_s)}
        << u"#path(*)\r\n{\r\npol:action(deny);\r\n}"_s;
    // Only the exact text "0" drops the suffix; the next two rows show that "00" and " 0" are kept
    // verbatim.
    QTest::newRow("level 0 writes no suffix")
        << Fill{Type(c::Level, u"0"_s)} << u"#path(*)\r\n{\r\npol:action(deny);\r\n}"_s;
    QTest::newRow("level 00 is written as typed")
        << Fill{Type(c::Level, u"00"_s)} << u"#path(*)>.00\r\n{\r\npol:action(deny);\r\n}"_s;
    QTest::newRow("level 0 after a blank is written as typed")
        << Fill{Type(c::Level, u" 0"_s)} << u"#path(*)>. 0\r\n{\r\npol:action(deny);\r\n}"_s;
    QTest::newRow("level of an asterisk is written as typed")
        << Fill{Type(c::Level, u"*"_s)} << u"#path(*)>.*\r\n{\r\npol:action(deny);\r\n}"_s;
    // Commas and parentheses each become "?", so "a,b(c)" is written as "a?b?c?".
    QTest::newRow("parent under 进程名 is sanitised")
        << Fill{Type(c::ParentValue, u"a,b(c)"_s)} << u"#path(a?b?c?)\r\n{\r\npol:action(deny);\r\n}"_s;
    // Entry 8 is 自定义, and its value takes the place of the whole path(...) header.
    QTest::newRow("parent under 自定义 is sanitised and written alone")
        << Fill{Pick(c::ParentSelector, 8), Type(c::ParentValue, u"a,b(c)"_s)}
        << u"#a?b?c?\r\n{\r\npol:action(deny);\r\n}"_s;
    QTest::newRow("custom target is followed by a single comma")
        << Fill{Pick(c::TargetSelector, 8), Type(c::TargetValue, u"x.exe"_s)}
        << u"#path(*)\r\n{\r\npol:x.exe,action(deny);\r\n}"_s;
    // Entry 6 wraps the value in sign(cn,...), sanitised the same way: "Evil, Inc. (CN)" becomes
    // "Evil? Inc. ?CN?".
    QTest::newRow("target under 进程签名名称 is sanitised")
        << Fill{Pick(c::TargetSelector, 6), Type(c::TargetValue, u"Evil, Inc. (CN)"_s)}
        << u"#path(*)\r\n{\r\npol:sign(cn,Evil? Inc. ?CN?),action(deny);\r\n}"_s;
    // Text typed into the selector that matches no picked entry drops the parent condition,
    // leaving "#" alone.
    QTest::newRow("parent selector typed over leaves the header bare")
        << Fill{Type(c::ParentValue, u"explorer.exe"_s), TypeInCombo(c::ParentSelector, u"路径"_s)}
        << u"#\r\n{\r\npol:action(deny);\r\n}"_s;
    QTest::newRow("parent selector typed over keeps the level suffix")
        << Fill{Type(c::ParentValue, u"explorer.exe"_s), TypeInCombo(c::ParentSelector, u"路径"_s),
                Type(c::Level, u"2"_s)}
        << u"#>.2\r\n{\r\npol:action(deny);\r\n}"_s;
    // The same holds for the target: no condition is written before the action.
    QTest::newRow("target selector typed over writes no target condition")
        << Fill{Type(c::TargetValue, u"x.exe"_s), TypeInCombo(c::TargetSelector, u"MD"_s)}
        << u"#path(*)\r\n{\r\npol:action(deny);\r\n}"_s;
    // After Allow and then Deny, the later click decides the action.
    QTest::newRow("拦截 picked again after 放行 denies")
        << Fill{Click(c::Allow), Click(c::Deny)} << u"#path(*)\r\n{\r\npol:action(deny);\r\n}"_s;
}

void TestOpenProcessForm::add()
{
    QFETCH(Fill, fill);
    QFETCH(QString, block);
    // apply and clickAdd report failure by returning false, so each step is verified before the
    // buffer is read.
    QVERIFY(m_window->apply(fill));
    QVERIFY(m_window->clickAdd());
    QCOMPARE(m_window->bufferText(), block);
    QVERIFY(m_window->messages().isEmpty());
}

QTEST_MAIN(TestOpenProcessForm)
#include "tst_open_process.moc"
