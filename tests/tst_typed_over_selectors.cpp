/*
 * Drives the real main window through one form per row to check that typing over a selector's edit
 * field writes no condition for it. Each test opens an item in a MainWindowFixture, applies a
 * sequence of typing, clicking and picking steps, presses the add button and compares the text
 * written to the buffer. The first test also reads the status line, which must name the selector
 * that was typed over. The other two tests check the Return key and a later pick from the list.
 * `cleanup` runs after every test and fails it if a window outlives its fixture.
 */
#include "support/MainWindowFixture.h"

#include "formmodel/FormControls.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;
namespace control = rules::control;

// A selector whose edit field was typed into has no selection, and its
// condition is not written, whatever was typed: also when the text is
// another entry's caption, which the combo box would otherwise select as
// the field is left.
class TestTypedOverSelectors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void typedCaptionWritesNoCondition_data();
    void typedCaptionWritesNoCondition();
    void returnKeepsTypedText_data();
    void returnKeepsTypedText();
    void pickingFromListSelectsAgain();
};

// Runs after each test function and each data row, so a fixture that left a window open fails the
// row that leaked it rather than a later one.
void TestTypedOverSelectors::cleanup()
{
    QVERIFY(NoStrayWindows());
}

// One row per selector of every form that has one, pairing the selector's id with the id of the
// value field it qualifies. The typed text is always another entry's caption, so the combo box
// could match it.
void TestTypedOverSelectors::typedCaptionWritesNoCondition_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("selector");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("block");
    // Both columns feed the expected status text built at the end of the test.
    QTest::addColumn<QString>("label"); // the status line names the selector by it
    QTest::addColumn<bool>("everyProcess"); // the rule blocks or kills for every process

    // The two headers a block can start with. A typed-over parent selector leaves the header bare
    // as "#". For any other selector the parent fields are untouched, so the header keeps the
    // default "#path(*)", and only the body loses that selector's condition.
    const QString anyScope = u"#path(*)\r\n{\r\n"_s;
    const QString noScope = u"#\r\n{\r\n"_s;
    namespace cp = control::createProcess;
    QTest::newRow("创建进程: parent") << u"创建进程"_s << int(cp::ParentSelector) << int(cp::ParentValue)
                                      << u"MD5"_s << noScope + u"pcl:action(deny);\r\n}"_s
                                      << u"父进程"_s << true;
    QTest::newRow("创建进程: target") << u"创建进程"_s << int(cp::TargetSelector) << int(cp::TargetValue)
                                      << u"大小"_s << anyScope + u"pcl:action(deny);\r\n}"_s
                                      << u"目标进程"_s << true;
    namespace op = control::openProcess;
    QTest::newRow("打开进程: parent") << u"打开进程"_s << int(op::ParentSelector) << int(op::ParentValue)
                                      << u"自定义"_s << noScope + u"pol:action(deny);\r\n}"_s
                                      << u"父进程"_s << true;
    QTest::newRow("打开进程: target") << u"打开进程"_s << int(op::TargetSelector) << int(op::TargetValue)
                                      << u"MD5"_s << anyScope + u"pol:action(deny);\r\n}"_s
                                      << u"目标进程"_s << true;
    namespace dp = control::destroyProcess;
    // Rows whose action is allow, and some others further down, mark everyProcess false, so their
    // expected status note carries no second clause.
    QTest::newRow("销毁进程: parent") << u"销毁进程"_s << int(dp::ParentSelector) << int(dp::ParentValue)
                                      << u"命令行"_s << noScope + u"pdl:action(allow);\r\n}"_s
                                      << u"父进程"_s << false;
    QTest::newRow("销毁进程: target") << u"销毁进程"_s << int(dp::TargetSelector) << int(dp::TargetValue)
                                      << u"MD5"_s << anyScope + u"pdl:action(allow);\r\n}"_s
                                      << u"目标进程"_s << false;
    namespace kp = control::killProcess;
    QTest::newRow("查杀进程: parent") << u"查杀进程"_s << int(kp::ParentSelector) << int(kp::ParentValue)
                                      << u"MD5"_s << noScope + u"pkl:action(deny),interval(5),times(0);\r\n}"_s
                                      << u"父进程"_s << true;
    QTest::newRow("查杀进程: target") << u"查杀进程"_s << int(kp::TargetSelector) << int(kp::TargetValue)
                                      << u"进程签名名称"_s
                                      << anyScope + u"pkl:action(deny),interval(5),times(0);\r\n}"_s
                                      << u"目标进程"_s << true;
    namespace md = control::mod;
    QTest::newRow("动态库: parent") << u"动态库"_s << int(md::ParentSelector) << int(md::ParentValue)
                                    << u"MD5"_s << noScope + u"mod:action(deny);\r\n}"_s
                                    << u"父进程"_s << true;
    QTest::newRow("动态库: module") << u"动态库"_s << int(md::ModuleSelector) << int(md::ModuleValue)
                                    << u"时间戳"_s << anyScope + u"mod:action(deny);\r\n}"_s
                                    << u"目标模块"_s << true;
    namespace sy = control::sys;
    QTest::newRow("驱动: driver") << u"驱动"_s << int(sy::DriverSelector) << int(sy::DriverValue) << u"MD5"_s
                                  << anyScope + u"sys:action(deny);\r\n}"_s
                                  << u"目标驱动"_s << true;
    namespace fl = control::file;
    QTest::newRow("文件: parent") << u"文件"_s << int(fl::ParentSelector) << int(fl::ParentValue) << u"MD5"_s
                                  << noScope + u"file_new:action(deny);\r\n}"_s
                                  << u"父进程"_s << true;
    namespace rg = control::reg;
    QTest::newRow("注册表: parent") << u"注册表"_s << int(rg::ParentSelector) << int(rg::ParentValue)
                                    << u"进程特征码"_s << noScope + u"reg_new:action(deny);\r\n}"_s
                                    << u"父进程"_s << true;
    namespace nt = control::net;
    QTest::newRow("数据连接: parent") << u"数据连接"_s << int(nt::ParentSelector) << int(nt::ParentValue)
                                      << u"MD5"_s << noScope + u"net_con:protocol(ALL),action(deny);\r\n}"_s
                                      << u"父进程"_s << false;
    namespace hd = control::httpDns;
    QTest::newRow("HTTP: parent") << u"HTTP"_s << int(hd::ParentSelector) << int(hd::ParentValue) << u"MD5"_s
                                  << noScope + u"net_http:action(deny);\r\n}"_s
                                  << u"父进程"_s << true;
    namespace cb = control::callbackCheck;
    // The callback-check form writes a "#global" header rather than a process scope, so its
    // expected block is spelled out in full here.
    QTest::newRow("回调检测: driver")
        << u"回调检测"_s << int(cb::DriverSelector) << int(cb::DriverValue) << u"MD5"_s
        << u"#global\r\n{\r\ncb_check:type(process||thread||image||reg||file),action(remove),interval(5),times(0);\r\n}"_s
        << u"驱动特征"_s << false;
    namespace rt = control::remoteThread;
    QTest::newRow("远程线程: parent") << u"远程线程"_s << int(rt::ParentSelector) << int(rt::ParentValue)
                                      << u"MD5"_s << noScope + u"rthread:action(deny);\r\n}"_s
                                      << u"父进程"_s << true;
    namespace wn = control::win;
    QTest::newRow("窗口: parent") << u"窗口"_s << int(wn::ParentSelector) << int(wn::ParentValue) << u"MD5"_s
                                  << noScope + u"win:action(close);\r\n}"_s
                                  << u"父进程"_s << false;
}

// A value is typed first, so the only thing that can keep the condition out of the block is the
// typed-over selector.
void TestTypedOverSelectors::typedCaptionWritesNoCondition()
{
    QFETCH(QString, item);
    QFETCH(int, selector);
    QFETCH(int, value);
    QFETCH(QString, typed);
    QFETCH(QString, block);
    QFETCH(QString, label);
    QFETCH(bool, everyProcess);
    MainWindowFixture window;
    QVERIFY(window.show(item));
    // `Type` fills the value field with "x", and `TypeInCombo` types the caption into the
    // selector's own edit field instead of choosing from its list.
    QVERIFY(window.apply({Type(value, u"x"_s), TypeInCombo(selector, typed)}));
    // Leaving the field is when the box would pick the entry of that name.
    QVERIFY(window.click(value));
    // Focus moves through the event loop, so QTRY_VERIFY waits for it. The combo box only matches
    // typed text after its field has really been left.
    QTRY_VERIFY(window.control(value)->hasFocus());
    // The text must still be the typed caption. If the box had selected the matching entry, the
    // condition would be written and the block below would differ.
    QCOMPARE(window.control<QComboBox>(selector)->currentText(), typed);
    // The fixture returns false when a step cannot be carried out, so each QVERIFY stops the row
    // at the first failing step.
    QVERIFY(window.clickAdd());
    QCOMPARE(window.bufferText(), block);
    const auto *status = window.window().findChild<QLabel *>(u"statusMessage"_s);
    // The expected note quotes the selector by its label. For rules that apply to every process, a
    // second clause follows after the full-width semicolon.
    const QString note = u"“%1”选择框为手工输入，条件未写入"_s.arg(label);
    QCOMPARE(status->text(), everyProcess ? note + u"；此规则对所有进程生效"_s : note);
}

void TestTypedOverSelectors::returnKeepsTypedText_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("selector");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("block");

    namespace md = control::mod;
    QTest::newRow("动态库: parent") << u"动态库"_s << int(md::ParentSelector) << int(md::ParentValue)
                                    << u"#\r\n{\r\nmod:action(deny);\r\n}"_s;
    namespace sy = control::sys;
    QTest::newRow("驱动: driver") << u"驱动"_s << int(sy::DriverSelector) << int(sy::DriverValue)
                                  << u"#path(*)\r\n{\r\nsys:action(deny);\r\n}"_s;
}

// Return in the field is the other moment the box picks the entry of the
// typed name.
void TestTypedOverSelectors::returnKeepsTypedText()
{
    QFETCH(QString, item);
    QFETCH(int, selector);
    QFETCH(int, value);
    QFETCH(QString, block);
    MainWindowFixture window;
    QVERIFY(window.show(item));
    // "MD5" is a caption in the selector's list, so Return could select it.
    QVERIFY(window.apply({Type(value, u"x"_s), TypeInCombo(selector, u"MD5"_s)}));
    // Return is sent to the selector itself while its edit field still holds the typed text.
    QVERIFY(window.pressKey(selector, Qt::Key_Return));
    QVERIFY(window.clickAdd());
    // Both rows expect the block without the selector's condition: the parent row gets a bare "#"
    // header, and the driver row keeps "#path(*)".
    QCOMPARE(window.bufferText(), block);
}

// Picking the entry of the typed name from the list is a real choice.
void TestTypedOverSelectors::pickingFromListSelectsAgain()
{
    namespace md = control::mod;
    MainWindowFixture window;
    QVERIFY(window.show(u"动态库"_s));
    // The same typing as above, then focus leaves the field and entry 1 is picked from the list.
    // The pick must count even though the text already equals that entry's caption.
    QVERIFY(window.apply({Type(md::ParentValue, u"x"_s), TypeInCombo(md::ParentSelector, u"MD5"_s),
                          Click(md::ParentValue), Pick(md::ParentSelector, 1)}));
    QVERIFY(window.clickAdd());
    // Entry 1 writes its condition as calc(md5, value), so the typed "x" appears hashed by name in
    // the header.
    QCOMPARE(window.bufferText(), u"#calc(md5,x)\r\n{\r\nmod:action(deny);\r\n}"_s);
}

QTEST_MAIN(TestTypedOverSelectors)
#include "tst_typed_over_selectors.moc"
