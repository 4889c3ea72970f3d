/*
 * Drives the 回调检测 form through FormTest. It checks each control's starting text and check state,
 * the entries of its driver selector, what one Add writes for many filled-in states, and the
 * refusal when no type is ticked. Each row's Fill is a list of Click, Type, Clear, Pick and
 * TypeInCombo steps that apply carries out in order before Add. Every block written is a #global
 * block with one cb_check line, and its parts come in a fixed order: type, the driver condition,
 * action, interval, times.
 */
#include "support/FormTest.h"

#include "formmodel/FormControls.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using namespace rules::control::callbackCheck;

// All five type boxes start ticked, so clicking each once leaves none ticked. Rows that start from
// this then tick types in an order of their own, and refusesAnEmptyTypeList uses it to reach the
// empty list.
const Fill kNoType = {Click(ProcessType), Click(ThreadType), Click(ImageType), Click(RegistryType),
                      Click(FileType)};

} // namespace

class TestCallbackCheckForm : public FormTest
{
    Q_OBJECT

public:
    // The text given here is the item the fixture is built around; the caption row below expects
    // the same text on control 1225.
    TestCallbackCheckForm() : FormTest(u"回调检测"_s) {}

private Q_SLOTS:
    void initialState_data();
    void initialState();
    void selectorOffersItsEntries();
    void add_data();
    void add();
    void refusesAnEmptyTypeList();

};

void TestCallbackCheckForm::initialState_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<ControlState>("state");

    QTest::newRow("caption") << 1225 << ControlState{u"回调检测"_s};
    // The hint stands as real text in the edit. The row "driver typed as its hint text counts as
    // empty" shows that Add reads this exact text as no driver.
    QTest::newRow("driver value shows its hint") << int(DriverValue) << ControlState{u"留空则代表任意驱动"_s};
    QTest::newRow("interval starts at 5") << int(Interval) << ControlState{u"5"_s};
    QTest::newRow("count starts at 0") << int(Times) << ControlState{u"0"_s};
    QTest::newRow("进程 ticked") << int(ProcessType) << ControlState{u"进程"_s, ControlState::Checked};
    QTest::newRow("线程 ticked") << int(ThreadType) << ControlState{u"线程"_s, ControlState::Checked};
    QTest::newRow("映像 ticked") << int(ImageType) << ControlState{u"映像"_s, ControlState::Checked};
    QTest::newRow("注册表 ticked") << int(RegistryType) << ControlState{u"注册表"_s, ControlState::Checked};
    QTest::newRow("文件 ticked") << int(FileType) << ControlState{u"文件"_s, ControlState::Checked};
    // 移除 and 移除并杀掉线程 are one choice: ticking the second one clears the first, and the later row
    // clicks 移除 to get back to action(remove).
    QTest::newRow("移除 selected") << int(Remove) << ControlState{u"移除"_s, ControlState::Checked};
    QTest::newRow("移除并杀掉线程 not selected") << int(RemoveAndKillThread) << ControlState{u"移除并杀掉线程"_s};
}

void TestCallbackCheckForm::initialState()
{
    QFETCH(int, id);
    QFETCH(ControlState, state);
    QCOMPARE(m_window->stateOf(id), state);
}

void TestCallbackCheckForm::selectorOffersItsEntries()
{
    const QStringList entries = {u"驱动名"_s, u"MD5"_s, u"大小"_s, u"时间戳"_s, u"命令行"_s,
                                 u"进程特征码"_s, u"进程签名名称"_s, u"进程签名序列号"_s, u"自定义"_s};
    // Entries are compared in order, because the index picked decides the function written: 4
    // writes cmdline(...), 5 writes calc(hash,...), and 8 writes the bare value.
    QCOMPARE(m_window->comboEntries(DriverSelector), entries);
    // Index 0 is the default, and it writes path(...), as the second add row shows.
    QCOMPARE(m_window->control<QComboBox>(DriverSelector)->currentIndex(), 0);
}

void TestCallbackCheckForm::add_data()
{
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QString>("block");

    QTest::newRow("defaults")
        << Fill{}
        << u"#global\r\n{\r\ncb_check:type(process||thread||image||reg||file),action(remove),interval(5),times(0);\r\n}"_s;
    // Clicking 进程, 映像 and 注册表 unticks them, leaving thread and file. Clearing Interval drops
    // interval(...) while times(3) stays, so each number is written only when its edit holds text.
    QTest::newRow("thread and file, driver name, remove and kill, interval emptied, count 3")
        << Fill{Click(ProcessType), Click(ImageType), Click(RegistryType), Type(DriverValue, u"test.sys"_s),
                Click(RemoveAndKillThread), Clear(Interval), Type(Times, u"3"_s)}
        << u"#global\r\n{\r\ncb_check:type(thread||file),path(test.sys),action(remove-kthread),times(3);\r\n}"_s;
    QTest::newRow("a single type stands alone without ||")
        << Fill{Click(ProcessType), Click(ThreadType), Click(ImageType), Click(FileType)}
        << u"#global\r\n{\r\ncb_check:type(reg),action(remove),interval(5),times(0);\r\n}"_s;
    // The types are written as process, thread, image, reg, file whatever order the boxes were
    // ticked in; here the clicks go file, image, process.
    QTest::newRow("types keep their order whatever order they are ticked in")
        << (kNoType + Fill{Click(FileType), Click(ImageType), Click(ProcessType)})
        << u"#global\r\n{\r\ncb_check:type(process||image||file),action(remove),interval(5),times(0);\r\n}"_s;
    QTest::newRow("both number edits emptied leave the action list last")
        << Fill{Clear(Interval), Clear(Times)}
        << u"#global\r\n{\r\ncb_check:type(process||thread||image||reg||file),action(remove);\r\n}"_s;
    // In the driver value, commas and both parentheses each become ?, so "a,b(c).sys" is written
    // as path(a?b?c?.sys). The interval and count edits are written unchanged, even when their
    // text breaks the rule syntax.
    QTest::newRow("driver value is sanitised, interval and count are written as typed")
        << Fill{Click(ThreadType), Click(ImageType), Click(RegistryType), Click(FileType),
                Type(DriverValue, u"a,b(c).sys"_s), Type(Interval, u"1,(2)"_s), Type(Times, u"x)"_s)}
        << u"#global\r\n{\r\ncb_check:type(process),path(a?b?c?.sys),action(remove),interval(1,(2)),times(x));\r\n}"_s;
    QTest::newRow("命令行 writes cmdline although the target is a driver")
        << Fill{Pick(DriverSelector, 4), Type(DriverValue, u"-k x"_s), Clear(Interval), Clear(Times)}
        << u"#global\r\n{\r\ncb_check:type(process||thread||image||reg||file),cmdline(-k x),action(remove);\r\n}"_s;
    QTest::newRow("进程特征码 is the sixth entry of this selector")
        << Fill{Pick(DriverSelector, 5), Type(DriverValue, u"ab12"_s), Clear(Interval), Clear(Times)}
        << u"#global\r\n{\r\ncb_check:type(process||thread||image||reg||file),calc(hash,ab12),action(remove);\r\n}"_s;
    // The custom entry writes the sanitised value alone with a comma after it, with no function
    // name around it.
    QTest::newRow("custom driver entry writes the sanitised value and a comma")
        << Fill{Pick(DriverSelector, 8), Type(DriverValue, u"name(x)"_s), Clear(Interval), Clear(Times)}
        << u"#global\r\n{\r\ncb_check:type(process||thread||image||reg||file),name?x?,action(remove);\r\n}"_s;
    // Typing text that matches no entry into the selector leaves no entry chosen, so the driver
    // value typed earlier is not written.
    QTest::newRow("selector typed over writes no driver condition")
        << Fill{Type(DriverValue, u"x.sys"_s), TypeInCombo(DriverSelector, u"驱动"_s), Clear(Interval),
                Clear(Times)}
        << u"#global\r\n{\r\ncb_check:type(process||thread||image||reg||file),action(remove);\r\n}"_s;
    QTest::newRow("driver typed as its hint text counts as empty")
        << Fill{Type(DriverValue, u"留空则代表任意驱动"_s), Clear(Interval), Clear(Times)}
        << u"#global\r\n{\r\ncb_check:type(process||thread||image||reg||file),action(remove);\r\n}"_s;
    QTest::newRow("移除 again after the other verdict")
        << Fill{Click(RemoveAndKillThread), Click(Remove), Clear(Interval), Clear(Times)}
        << u"#global\r\n{\r\ncb_check:type(process||thread||image||reg||file),action(remove);\r\n}"_s;
}

void TestCallbackCheckForm::add()
{
    QFETCH(Fill, fill);
    QFETCH(QString, block);
    // If any step of the fill cannot be carried out, apply returns false and the row stops before
    // Add.
    QVERIFY(m_window->apply(fill));
    QVERIFY(m_window->clickAdd());
    QCOMPARE(m_window->bufferText(), block);
    // None of these states raises a message, including the ones with every number emptied.
    QVERIFY(m_window->messages().isEmpty());
}

// A first Add with the defaults writes a block. Unticking all five types then makes Add write
// nothing and raise one Ok-only message. Ticking 线程 alone makes the next Add work again.
void TestCallbackCheckForm::refusesAnEmptyTypeList()
{
    const QString first =
        u"#global\r\n{\r\ncb_check:type(process||thread||image||reg||file),action(remove),interval(5),times(0);\r\n}"_s;
    QVERIFY(m_window->clickAdd());
    QVERIFY(m_window->apply(kNoType));
    QVERIFY(m_window->clickAdd());
    // The refused Add leaves the buffer exactly as the first Add left it, adding no separator
    // line.
    QCOMPARE(m_window->bufferText(), first);
    QCOMPARE(m_window->messages().size(), 1);
    const Message &message = m_window->messages().first();
    QCOMPARE(message.title, u"提示"_s);
    QCOMPARE(message.text, u"回调类型未选择!"_s);
    QCOMPARE(message.buttons, ui::Buttons::Ok);

    QVERIFY(m_window->apply({Click(ThreadType)}));
    QVERIFY(m_window->clickAdd());
    QCOMPARE(m_window->bufferText(),
             first + u"\r\n#global\r\n{\r\ncb_check:type(thread),action(remove),interval(5),times(0);\r\n}"_s);
}

QTEST_MAIN(TestCallbackCheckForm)
#include "tst_callback_check.moc"
