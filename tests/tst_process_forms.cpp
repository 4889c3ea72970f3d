/*
 * Checks what the open, destroy, scan and start process forms share, using a fresh
 * MainWindowFixture for every row. It covers the caption's text, font and colour; the starting
 * text of listed line edits; the entries and starting index of the selectors; and the enabled,
 * visible and checked states of listed controls. It also checks that Enter and Escape neither hide
 * the form nor add to the buffer nor raise a message. Each data row names the navigation item and
 * a control id.
 */
#include "support/MainWindowFixture.h"

#include "ui/CDialog.h"
#include "ui/CaptionStyle.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// What the open, destroy, scan and start process forms have in common: the
// caption, how they start out, and what Enter and Escape do in them.
class TestProcessForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void captionInTheAccentColour_data();
    void captionInTheAccentColour();
    void startingTexts_data();
    void startingTexts();
    void selectorsStartAtTheirFirstEntry_data();
    void selectorsStartAtTheirFirstEntry();
    void startingStates_data();
    void startingStates();
    void enterAndEscapeChangeNothing_data();
    void enterAndEscapeChangeNothing();

private:
    std::unique_ptr<MainWindowFixture> m_window;
};

void TestProcessForms::init()
{
    // Each row gets a new main window, so state left by one row cannot reach the next.
    m_window = std::make_unique<MainWindowFixture>();
}

void TestProcessForms::cleanup()
{
    // The fixture is destroyed first, so NoStrayWindows sees only what outlived it.
    m_window.reset();
    QVERIFY(NoStrayWindows());
}

void TestProcessForms::captionInTheAccentColour_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("captionId");

    // The columns are the navigation item, the expected form objectName, and the id of the label
    // that must show the item in ui::CaptionFont and ui::CaptionColour.
    QTest::newRow("打开进程") << u"打开进程"_s << u"CDialogOpenProcess"_s << 1068;
    QTest::newRow("销毁进程") << u"销毁进程"_s << u"CDialogDestroyProcess"_s << 1049;
    QTest::newRow("查杀进程") << u"查杀进程"_s << u"CDialogKillProcess"_s << 1070;
    QTest::newRow("启动进程") << u"启动进程"_s << u"CDialogStartProcess"_s << 1079;
}

void TestProcessForms::captionInTheAccentColour()
{
    QFETCH(QString, item);
    QFETCH(QString, form);
    QFETCH(int, captionId);
    QVERIFY(m_window->show(item));
    QVERIFY(m_window->visibleForm());
    QCOMPARE(m_window->visibleForm()->objectName(), form);
    auto *caption = m_window->control<QLabel>(captionId);
    QVERIFY(caption);
    QCOMPARE(caption->text(), item);
    QCOMPARE(caption->font(), ui::CaptionFont());
    // The colour is read from the WindowText role of the label's own palette.
    QCOMPARE(caption->palette().color(QPalette::WindowText), ui::CaptionColour());
}

void TestProcessForms::startingTexts_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");

    // The hint texts are the line edits' actual text, not placeholders, since text() returns them;
    // this is why the open form treats a value equal to its hint as empty.
    const QString anyProcess = u"留空则代表任意进程"_s;
    const QString level = u"支持通配符*"_s;
    QTest::newRow("open: parent value") << u"打开进程"_s << 1054 << anyProcess;
    QTest::newRow("open: level") << u"打开进程"_s << 1057 << level;
    QTest::newRow("open: target value") << u"打开进程"_s << 1056 << anyProcess;
    QTest::newRow("destroy: parent value") << u"销毁进程"_s << 1029 << anyProcess;
    QTest::newRow("destroy: level") << u"销毁进程"_s << 1030 << level;
    QTest::newRow("destroy: target value") << u"销毁进程"_s << 1032 << anyProcess;
    QTest::newRow("destroy: shutdown seconds") << u"销毁进程"_s << 1036 << u"几秒关机"_s;
    QTest::newRow("destroy: restart seconds") << u"销毁进程"_s << 1037 << u"几秒重启"_s;
    // The run path starts with no text at all.
    QTest::newRow("destroy: run path") << u"销毁进程"_s << 1039 << QString();
    QTest::newRow("scan: parent value") << u"查杀进程"_s << 1072 << anyProcess;
    QTest::newRow("scan: level") << u"查杀进程"_s << 1075 << level;
    QTest::newRow("scan: target value") << u"查杀进程"_s << 1074 << anyProcess;
    QTest::newRow("scan: interval") << u"查杀进程"_s << 1076 << u"5"_s;
    QTest::newRow("scan: count") << u"查杀进程"_s << 1077 << u"0"_s;
    QTest::newRow("start: path") << u"启动进程"_s << 1081 << u"进程路径可带参数"_s;
    QTest::newRow("start: time") << u"启动进程"_s << 1082 << u"00:00-23:59"_s;
    QTest::newRow("start: probability") << u"启动进程"_s << 1083 << u"100"_s;
}

void TestProcessForms::startingTexts()
{
    QFETCH(QString, item);
    QFETCH(int, id);
    QFETCH(QString, text);
    QVERIFY(m_window->show(item));
    auto *edit = m_window->control<QLineEdit>(id);
    QVERIFY(edit);
    QCOMPARE(edit->text(), text);
}

void TestProcessForms::selectorsStartAtTheirFirstEntry_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("id");

    QTest::newRow("open: parent") << u"打开进程"_s << 1053;
    QTest::newRow("open: target") << u"打开进程"_s << 1055;
    QTest::newRow("destroy: parent") << u"销毁进程"_s << 1028;
    QTest::newRow("destroy: target") << u"销毁进程"_s << 1031;
    QTest::newRow("scan: parent") << u"查杀进程"_s << 1071;
    QTest::newRow("scan: target") << u"查杀进程"_s << 1073;
}

void TestProcessForms::selectorsStartAtTheirFirstEntry()
{
    QFETCH(QString, item);
    QFETCH(int, id);
    QVERIFY(m_window->show(item));
    auto *selector = m_window->control<QComboBox>(id);
    QVERIFY(selector);
    QStringList entries;
    for (int i = 0; i < selector->count(); ++i)
        entries.append(selector->itemText(i));
    // Every selector listed holds the same nine entries. The open-process tests pick entries by
    // these indexes: 1 for MD5, 6 for 进程签名名称 and 8 for 自定义.
    QCOMPARE(entries, (QStringList{u"进程名"_s, u"MD5"_s, u"大小"_s, u"时间戳"_s, u"命令行"_s,
                                   u"进程特征码"_s, u"进程签名名称"_s, u"进程签名序列号"_s, u"自定义"_s}));
    // Index 0 means each selector starts under 进程名.
    QCOMPARE(selector->currentIndex(), 0);
    QCOMPARE(selector->currentText(), u"进程名"_s);
}

void TestProcessForms::startingStates_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("checked");

    // The columns are enabled, visible and checked. Checked is compared only for buttons, so rows
    // for line edits give false.
    QTest::newRow("open: 拦截 selected") << u"打开进程"_s << 1058 << true << true << true;
    QTest::newRow("open: 放行 not selected") << u"打开进程"_s << 1066 << true << true << false;
    // 报告 stays enabled but is hidden, so isVisible is false for it even while the form is shown.
    QTest::newRow("open: 报告 hidden") << u"打开进程"_s << 1067 << true << false << false;
    QTest::newRow("destroy: 放行 selected") << u"销毁进程"_s << 1034 << true << true << true;
    QTest::newRow("destroy: 报告 hidden") << u"销毁进程"_s << 1042 << true << false << false;
    QTest::newRow("destroy: 关机 unticked") << u"销毁进程"_s << 1033 << true << true << false;
    QTest::newRow("destroy: 重启 unticked") << u"销毁进程"_s << 1035 << true << true << false;
    QTest::newRow("destroy: 运行指定进程 unticked") << u"销毁进程"_s << 1038 << true << true << false;
    QTest::newRow("destroy: 重启进程 unticked") << u"销毁进程"_s << 1040 << true << true << false;
    QTest::newRow("destroy: 驱动退出 hidden") << u"销毁进程"_s << 1041 << true << false << false;
    // These seconds and run-path fields start disabled.
    QTest::newRow("destroy: shutdown seconds disabled") << u"销毁进程"_s << 1036 << false << true << false;
    QTest::newRow("destroy: restart seconds disabled") << u"销毁进程"_s << 1037 << false << true << false;
    QTest::newRow("destroy: run path disabled") << u"销毁进程"_s << 1039 << false << true << false;
    QTest::newRow("scan: interval enabled") << u"查杀进程"_s << 1076 << true << true << false;
    QTest::newRow("scan: count enabled") << u"查杀进程"_s << 1077 << true << true << false;
    QTest::newRow("start: time enabled") << u"启动进程"_s << 1082 << true << true << false;
    QTest::newRow("start: probability enabled") << u"启动进程"_s << 1083 << true << true << false;
}

void TestProcessForms::startingStates()
{
    QFETCH(QString, item);
    QFETCH(int, id);
    QFETCH(bool, enabled);
    QFETCH(bool, visible);
    QFETCH(bool, checked);
    QVERIFY(m_window->show(item));
    QWidget *control = m_window->control(id);
    QVERIFY(control);
    QCOMPARE(control->isEnabled(), enabled);
    QCOMPARE(control->isVisible(), visible);
    // qobject_cast yields null for controls that are not buttons, which skips the checked column.
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        QCOMPARE(button->isChecked(), checked);
}

void TestProcessForms::enterAndEscapeChangeNothing_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("key");
    // The open and destroy forms keep both keys from their controls.
    QTest::addColumn<bool>("swallowed");

    // Only Key_Return stands for Enter in this test.
    const int enter = Qt::Key_Return;
    const int escape = Qt::Key_Escape;
    QTest::newRow("open: Enter in the parent value") << u"打开进程"_s << 1054 << enter << true;
    QTest::newRow("open: Escape in the parent value") << u"打开进程"_s << 1054 << escape << true;
    QTest::newRow("open: Enter on Add") << u"打开进程"_s << 1069 << enter << true;
    QTest::newRow("open: Enter in the target selector") << u"打开进程"_s << 1055 << enter << true;
    QTest::newRow("destroy: Enter in the target value") << u"销毁进程"_s << 1032 << enter << true;
    QTest::newRow("destroy: Escape in the level") << u"销毁进程"_s << 1030 << escape << true;
    QTest::newRow("destroy: Enter on Add") << u"销毁进程"_s << 1052 << enter << true;
    QTest::newRow("destroy: Escape on 重启进程") << u"销毁进程"_s << 1040 << escape << true;
    QTest::newRow("scan: Enter in the interval") << u"查杀进程"_s << 1076 << enter << false;
    QTest::newRow("scan: Escape in the parent value") << u"查杀进程"_s << 1072 << escape << false;
    QTest::newRow("scan: Enter on Add") << u"查杀进程"_s << 1078 << enter << false;
    QTest::newRow("scan: Escape on Add") << u"查杀进程"_s << 1078 << escape << false;
    QTest::newRow("scan: Enter in the parent selector") << u"查杀进程"_s << 1071 << enter << false;
    QTest::newRow("start: Enter in the path") << u"启动进程"_s << 1081 << enter << false;
    QTest::newRow("start: Escape in the time") << u"启动进程"_s << 1082 << escape << false;
    QTest::newRow("start: Enter on Add") << u"启动进程"_s << 1084 << enter << false;
    QTest::newRow("start: Escape on Add") << u"启动进程"_s << 1084 << escape << false;
}

// Neither key hides the form or presses Add (the start form would refuse its
// empty path with a message).
void TestProcessForms::enterAndEscapeChangeNothing()
{
    QFETCH(QString, item);
    QFETCH(int, id);
    QFETCH(int, key);
    QFETCH(bool, swallowed);
    QVERIFY(m_window->show(item));
    // The form's name is recorded now, so a switch to another form can be detected after the key.
    const QString form = m_window->visibleForm()->objectName();
    QWidget *control = m_window->control(id);
    control->setFocus(Qt::TabFocusReason);
    // Focus may go to a child of the control, such as an editable combo's line edit, and may only
    // arrive once events are processed, hence the retry.
    QTRY_VERIFY(control->hasFocus() || control->isAncestorOf(QApplication::focusWidget()));
    // The spy watches the focus holder, which may be a line edit inside a combo and not the
    // control itself.
    auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    std::unique_ptr<QSignalSpy> returns;
    if (edit)
        returns = std::make_unique<QSignalSpy>(edit, &QLineEdit::returnPressed);

    // The key goes to the focus holder, as a user's key would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));

    QVERIFY(m_window->window().isVisible());
    QVERIFY(m_window->visibleForm());
    QCOMPARE(m_window->visibleForm()->objectName(), form);
    // An empty buffer and no message texts show that Add ran neither way.
    QCOMPARE(m_window->bufferText(), QString());
    QCOMPARE(m_window->messageTexts(), QStringList());
    // An editable QComboBox can add its text as a new item on Enter; a count still at nine shows
    // that it did not.
    if (auto *selector = qobject_cast<QComboBox *>(control))
        QCOMPARE(selector->count(), 9);
    // A swallowed Return never reaches the line edit, so returnPressed stays at 0; otherwise the
    // edit emits it once while the form still ignores it. Escape rows are skipped because Escape
    // does not emit returnPressed.
    if (returns && key == Qt::Key_Return)
        QCOMPARE(returns->count(), swallowed ? 0 : 1);
}

QTEST_MAIN(TestProcessForms)
#include "tst_process_forms.moc"
