/*
 * Checks the window rule form, opened through the FormTest base by its item caption, against its
 * expected initial state and against the blocks it writes. `initialState` compares one control's
 * caption or hint and its checked state per row. `add` applies a fill, presses add, compares the
 * buffer, and requires that no message was raised. The add rows cover the defaults, the fixed
 * order of the six window conditions, hint text counting as empty, sanitising of the parent value,
 * the parent selector's entries, the level suffix, and each verdict.
 */
#include "support/FormTest.h"

#include "formmodel/FormControls.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using namespace rules::control::win;

} // namespace

class TestWindowForm : public FormTest
{
    Q_OBJECT

public:
    // The base class opens the form named by this caption before each test and exposes it through
    // `m_window`.
    TestWindowForm() : FormTest(u"窗口"_s) {}

private Q_SLOTS:
    void initialState_data();
    void initialState();
    void selectorOffersItsEntries();
    void add_data();
    void add();

};

void TestWindowForm::initialState_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<ControlState>("state");

    // This row addresses its control by a raw id rather than a named constant, and expects the
    // form's caption text.
    QTest::newRow("caption") << 1254 << ControlState{u"窗口"_s};
    QTest::newRow("parent value shows its hint") << int(ParentValue) << ControlState{u"留空则代表任意进程"_s};
    QTest::newRow("level shows its hint") << int(Level) << ControlState{u"支持通配符*"_s};
    QTest::newRow("class name shows its hint") << int(WindowClass) << ControlState{u"留空则代表任意"_s};
    QTest::newRow("window name shows its hint") << int(WindowName) << ControlState{u"留空则代表任意"_s};
    QTest::newRow("style shows its hint") << int(Style) << ControlState{u"留空则代表任意"_s};
    QTest::newRow("extended style shows its hint") << int(ExStyle) << ControlState{u"留空则代表任意"_s};
    QTest::newRow("width shows its hint") << int(Width) << ControlState{u"留空则代表任意"_s};
    QTest::newRow("height shows its hint") << int(Height) << ControlState{u"留空则代表任意"_s};
    // Of the verdict buttons, only 关闭 starts checked, so an untouched form writes action(close).
    QTest::newRow("关闭 selected") << int(Close) << ControlState{u"关闭"_s, ControlState::Checked};
    QTest::newRow("放行 not selected") << int(Allow) << ControlState{u"放行"_s};
}

void TestWindowForm::initialState()
{
    QFETCH(int, id);
    QFETCH(ControlState, state);
    QCOMPARE(m_window->stateOf(id), state);
}

void TestWindowForm::selectorOffersItsEntries()
{
    // The order matters: the add rows pick entries by index, with 4 for 命令行 and 5 for 自定义.
    const QStringList entries = {u"进程名"_s, u"MD5"_s, u"大小"_s, u"时间戳"_s, u"命令行"_s, u"自定义"_s};
    QCOMPARE(m_window->comboEntries(ParentSelector), entries);
    // A new form starts on the first entry, which is why the defaults row writes path(...).
    QCOMPARE(m_window->control<QComboBox>(ParentSelector)->currentIndex(), 0);
}

void TestWindowForm::add_data()
{
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QString>("block");

    // With every field empty, the parent defaults to path(*), no window condition is written, and
    // the verdict is the preset close.
    QTest::newRow("defaults") << Fill{} << u"#path(*)\r\n{\r\nwin:action(close);\r\n}"_s;
    QTest::newRow("parent, class, Chinese window name, width, height, hide")
        << Fill{Type(ParentValue, u"game.exe"_s), Type(WindowClass, u"Notepad"_s), Type(WindowName, u"广告"_s),
                Type(Width, u"300"_s), Type(Height, u"250"_s), Click(Hide)}
        << u"#path(game.exe)\r\n{\r\nwin:class(Notepad),winname(广告),width(300),height(250),action(hide);\r\n}"_s;
    // Conditions are typed in reverse, yet they come out as class, winname, style, exstyle, width,
    // height.
    QTest::newRow("the six conditions keep their order whatever order they are typed in")
        << Fill{Type(Height, u"h"_s), Type(Width, u"w"_s), Type(ExStyle, u"0x8"_s), Type(Style, u"0x10"_s),
                Type(WindowName, u"n"_s), Type(WindowClass, u"c"_s)}
        << u"#path(*)\r\n{\r\nwin:class(c),winname(n),style(0x10),exstyle(0x8),width(w),height(h),action(close);\r\n}"_s;
    // A field whose text equals its own hint is treated as empty, so neither class nor height is
    // written.
    QTest::newRow("window fields typed as their hint text count as empty")
        << Fill{Type(WindowClass, u"留空则代表任意"_s), Type(Height, u"留空则代表任意"_s)}
        << u"#path(*)\r\n{\r\nwin:action(close);\r\n}"_s;
    // In the parent value, ",", "(" and ")" each become "?", so "a,b(c)" turns into "a?b?c?". The
    // window name keeps its commas and brackets unchanged.
    QTest::newRow("window name is written as typed, the parent value is sanitised")
        << Fill{Type(ParentValue, u"a,b(c)"_s), Type(WindowName, u"x,(y)"_s)}
        << u"#path(a?b?c?)\r\n{\r\nwin:winname(x,(y)),action(close);\r\n}"_s;
    // 自定义 writes the value directly after "#", with no function name around it. The sanitising
    // still applies, so "pid(4)" becomes "pid?4?".
    QTest::newRow("自定义 is the sixth entry and writes the value alone")
        << Fill{Pick(ParentSelector, 5), Type(ParentValue, u"pid(4)"_s)}
        << u"#pid?4?\r\n{\r\nwin:action(close);\r\n}"_s;
    QTest::newRow("命令行 is the fifth entry")
        << Fill{Pick(ParentSelector, 4), Type(ParentValue, u"-k x"_s)}
        << u"#cmdline(-k x)\r\n{\r\nwin:action(close);\r\n}"_s;
    // A level of 0 adds nothing to the header. Any other level is appended as ">." and the typed
    // text, as in the next row.
    QTest::newRow("level 0 writes no suffix") << Fill{Type(Level, u"0"_s)} << u"#path(*)\r\n{\r\nwin:action(close);\r\n}"_s;
    QTest::newRow("level is written as typed") << Fill{Type(Level, u"3"_s)}
                                               << u"#path(*)>.3\r\n{\r\nwin:action(close);\r\n}"_s;
    // Once the selector's field holds typed text, the parent condition is dropped even though a
    // value was typed, which leaves a bare "#".
    QTest::newRow("parent selector typed over writes no parent condition")
        << Fill{Type(ParentValue, u"a.exe"_s), TypeInCombo(ParentSelector, u"进"_s)}
        << u"#\r\n{\r\nwin:action(close);\r\n}"_s;
    // The verdicts act as one exclusive group: each click replaces the previous choice, and a
    // single action(...) is written.
    QTest::newRow("the last verdict clicked is the only one written")
        << Fill{Click(SuspendProcess), Click(Allow)} << u"#path(*)\r\n{\r\nwin:action(allow);\r\n}"_s;
    QTest::newRow("最小化 writes minisize") << Fill{Click(Minimise)} << u"#path(*)\r\n{\r\nwin:action(minisize);\r\n}"_s;
    QTest::newRow("结束线程 writes killthread")
        << Fill{Click(KillThread)} << u"#path(*)\r\n{\r\nwin:action(killthread);\r\n}"_s;
    QTest::newRow("结束进程 writes killprocess")
        << Fill{Click(KillProcess)} << u"#path(*)\r\n{\r\nwin:action(killprocess);\r\n}"_s;
    QTest::newRow("挂起线程 writes suspendthread")
        << Fill{Click(SuspendThread)} << u"#path(*)\r\n{\r\nwin:action(suspendthread);\r\n}"_s;
    QTest::newRow("挂起进程 after 放行 writes suspendprocess")
        << Fill{Click(Allow), Click(SuspendProcess)} << u"#path(*)\r\n{\r\nwin:action(suspendprocess);\r\n}"_s;
    QTest::newRow("关闭 again after another verdict")
        << Fill{Click(Hide), Click(Close)} << u"#path(*)\r\n{\r\nwin:action(close);\r\n}"_s;
}

void TestWindowForm::add()
{
    QFETCH(Fill, fill);
    QFETCH(QString, block);
    QVERIFY(m_window->apply(fill));
    QVERIFY(m_window->clickAdd());
    QCOMPARE(m_window->bufferText(), block);
    // A valid fill must add its block without any message box.
    QVERIFY(m_window->messages().isEmpty());
}

QTEST_MAIN(TestWindowForm)
#include "tst_win.moc"
