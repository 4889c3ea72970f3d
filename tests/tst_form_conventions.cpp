/*
 * Drives a MainWindowFixture in each test function to check behaviour the rule forms share. It
 * checks which form each navigation item shows, how an option check box toggles its edit, that
 * Enter and Escape keep the form and write nothing, and how a pasted value is checked and written.
 * Each test function gets a fresh window made in init and destroyed in cleanup, and cleanup then
 * requires that no window is left over. Controls are named by integer id and forms by object name;
 * the data functions supply the rows, which the test functions replay through the fixture's show,
 * apply, click and pressKey calls.
 */
#include "support/MainWindowFixture.h"

#include "ui/CDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// What rule forms do alike, shown through the real window: each navigation
// item brings up its form, each option enables its own edit, Enter and
// Escape neither hide a form nor press its Add button, and a value is
// checked and written as the one line of text its edit shows.
class TestFormConventions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init before every test function and data row, so each row starts from a new
    // window and no state carries over.
    void init();
    void cleanup();
    void navigationShowsTheForm_data();
    void navigationShowsTheForm();
    void optionEnablesItsEdit_data();
    void optionEnablesItsEdit();
    void enterAndEscapeLeaveTheFormAlone_data();
    void enterAndEscapeLeaveTheFormAlone();
    void pastedValue_data();
    void pastedValue();
    void destroyingTheWindowLeavesAFocusedEditAlone();

private:
    bool paste(int id, const QString &text);

    // Null only between cleanup and the next init; it is owned here so that cleanup can decide
    // when the window goes.
    std::unique_ptr<MainWindowFixture> m_window;
};

void TestFormConventions::init()
{
    m_window = std::make_unique<MainWindowFixture>();
}

void TestFormConventions::cleanup()
{
    // The window is destroyed before the stray-window check, so its own widgets are not counted as
    // strays.
    m_window.reset();
    QVERIFY(NoStrayWindows());
}

// Maps each navigation item to the object name of the form it must bring up, which is compared
// against visibleForm().
void TestFormConventions::navigationShowsTheForm_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("form");
    QTest::newRow("动态库") << u"动态库"_s << u"CDialogMod"_s;
    QTest::newRow("驱动") << u"驱动"_s << u"CDialogSys"_s;
    QTest::newRow("文件") << u"文件"_s << u"CDialogFile"_s;
    QTest::newRow("注册表") << u"注册表"_s << u"CDialogReg"_s;
    QTest::newRow("回调检测") << u"回调检测"_s << u"CDialogCallbackCheck"_s;
    QTest::newRow("远程线程") << u"远程线程"_s << u"CDialogRemoteThread"_s;
    QTest::newRow("窗口") << u"窗口"_s << u"CDialogWin"_s;
}

void TestFormConventions::navigationShowsTheForm()
{
    QFETCH(QString, item);
    QFETCH(QString, form);
    QVERIFY(m_window->show(item));
    QVERIFY(m_window->visibleForm());
    QCOMPARE(m_window->visibleForm()->objectName(), form);
}

// Each row pairs an option's control id with the id of the edit it governs, both on the form shown
// for the item.
void TestFormConventions::optionEnablesItsEdit_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("edit");
    QTest::newRow("动态库: 关机") << u"动态库"_s << 1100 << 1101;
    QTest::newRow("动态库: 重启") << u"动态库"_s << 1102 << 1103;
    QTest::newRow("动态库: 运行进程") << u"动态库"_s << 1104 << 1105;
    QTest::newRow("驱动: 关机") << u"驱动"_s << 1115 << 1116;
    QTest::newRow("驱动: 重启") << u"驱动"_s << 1117 << 1118;
    QTest::newRow("驱动: 运行进程") << u"驱动"_s << 1119 << 1120;
    QTest::newRow("文件: 关机") << u"文件"_s << 1136 << 1137;
    QTest::newRow("文件: 重启") << u"文件"_s << 1138 << 1139;
    QTest::newRow("文件: 运行进程") << u"文件"_s << 1140 << 1141;
    QTest::newRow("注册表: 关机") << u"注册表"_s << 1156 << 1157;
    QTest::newRow("注册表: 重启") << u"注册表"_s << 1158 << 1159;
    QTest::newRow("注册表: 运行进程") << u"注册表"_s << 1160 << 1161;
    QTest::newRow("远程线程: 关机") << u"远程线程"_s << 1248 << 1249;
    QTest::newRow("远程线程: 重启") << u"远程线程"_s << 1250 << 1251;
    QTest::newRow("远程线程: 运行进程") << u"远程线程"_s << 1252 << 1253;
}

// Traces one toggle cycle: the edit starts disabled, the first click enables it, and a second
// click disables it again.
void TestFormConventions::optionEnablesItsEdit()
{
    QFETCH(QString, item);
    QFETCH(int, option);
    QFETCH(int, edit);
    QVERIFY(m_window->show(item));
    QWidget *editBox = m_window->control(edit);
    QVERIFY(!editBox->isEnabled());
    QVERIFY(m_window->click(option));
    QVERIFY(editBox->isEnabled());
    QVERIFY(m_window->click(option));
    QVERIFY(!editBox->isEnabled());
}

// The key column holds a Qt::Key as int, and control is the id that receives the key.
void TestFormConventions::enterAndEscapeLeaveTheFormAlone_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("key");
    // One entry per form, holding the ids of its value edit, its selector and its Add button; the
    // loop turns each entry into five rows.
    const struct
    {
        QString item;
        QString form;
        int value;
        int selector;
        int add;
    } forms[] = {
        {u"动态库"_s, u"CDialogMod"_s, 1091, 1090, 1108},
        {u"驱动"_s, u"CDialogSys"_s, 1111, 1110, 1123},
        {u"文件"_s, u"CDialogFile"_s, 1128, 1124, 1143},
        {u"注册表"_s, u"CDialogReg"_s, 1147, 1145, 1163},
        {u"回调检测"_s, u"CDialogCallbackCheck"_s, 1214, 1213, 1224},
        {u"远程线程"_s, u"CDialogRemoteThread"_s, 1236, 1237, 1243},
        {u"窗口"_s, u"CDialogWin"_s, 1259, 1269, 1271},
    };
    // Seven forms give 35 rows, and the five explicit rows below bring the total to 40.
    for (const auto &f : forms) {
        // newRow needs a char pointer, so the row name is built from the item's UTF-8 bytes.
        const QByteArray prefix = f.item.toUtf8();
        QTest::newRow(prefix + ": Enter in a value") << f.item << f.form << f.value << int(Qt::Key_Return);
        QTest::newRow(prefix + ": Escape in a value") << f.item << f.form << f.value << int(Qt::Key_Escape);
        // Key_Enter is the keypad key and Key_Return the main one, so a selector is tried with the
        // other Enter key.
        QTest::newRow(prefix + ": Enter in a selector") << f.item << f.form << f.selector << int(Qt::Key_Enter);
        QTest::newRow(prefix + ": Enter on Add") << f.item << f.form << f.add << int(Qt::Key_Return);
        QTest::newRow(prefix + ": Escape on Add") << f.item << f.form << f.add << int(Qt::Key_Escape);
    }
    const QString callbackCheck = u"CDialogCallbackCheck"_s;
    const QString window = u"CDialogWin"_s;
    QTest::newRow("回调检测: Enter on a callback type")
        << u"回调检测"_s << callbackCheck << 1215 << int(Qt::Key_Enter);
    QTest::newRow("回调检测: Escape in the interval")
        << u"回调检测"_s << callbackCheck << 1220 << int(Qt::Key_Escape);
    QTest::newRow("远程线程: Escape in the parent selector")
        << u"远程线程"_s << u"CDialogRemoteThread"_s << 1237 << int(Qt::Key_Escape);
    QTest::newRow("窗口: Enter on a verdict") << u"窗口"_s << window << 1257 << int(Qt::Key_Return);
    QTest::newRow("窗口: Escape in the level") << u"窗口"_s << window << 1272 << int(Qt::Key_Escape);
}

void TestFormConventions::enterAndEscapeLeaveTheFormAlone()
{
    QFETCH(QString, item);
    QFETCH(QString, form);
    QFETCH(int, control);
    QFETCH(int, key);
    QVERIFY(m_window->show(item));
    QVERIFY(m_window->pressKey(control, Qt::Key(key)));
    QVERIFY(m_window->visibleForm());
    QCOMPARE(m_window->visibleForm()->objectName(), form);
    // Besides the same form staying visible, the main window itself must not have been closed by
    // Escape.
    QVERIFY(m_window->window().isVisible());
    // An empty buffer shows the key did not act as a press of Add.
    QCOMPARE(m_window->bufferText(), QString());
}

// Empties the edit (or a combo box's edit field) through the keyboard and
// pastes text into it.
bool TestFormConventions::paste(int id, const QString &text)
{
    // Focus is read right after this call, so it relies on apply leaving keyboard focus in the
    // emptied control.
    if (!m_window->apply(Type(id, QString())))
        return false;
    QWidget *focused = QApplication::focusWidget();
    const auto *combo = qobject_cast<QComboBox *>(focused);
    // An editable combo box is accepted through its line edit; a non-editable combo has no line
    // edit, so the cast fails and false is returned.
    if ( !qobject_cast<QLineEdit *>(combo ? combo->lineEdit() : focused))
        return false;
    // Goes through the real system clipboard, replacing whatever it held.
    QApplication::clipboard()->setText(text);
    QTest::keySequence(focused, QKeySequence::Paste);
    return true;
}

void TestFormConventions::pastedValue_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("block");

    const QString startProcess = u"启动进程"_s;
    const Fill path{Type(1081, u"C:\\a.exe"_s)};
    const QString badTime = u"时间格式不正确!"_s;
    const QString badPort = u"目标端口格式不正确!"_s;
    // The _s literal keeps the literal's full length, so the embedded NUL stays and the pasted
    // port is the four characters 8, 0, NUL, x.
    QTest::newRow("NUL in a port does not end the value")
        << u"数据连接"_s << Fill{} << 1190 << u"80\0x"_s << badPort << QString();
    QTest::newRow("NUL in a time hides nothing from the check")
        << startProcess << path << 1082 << u"08:00\0-25:00"_s << badTime << QString();
    QTest::newRow("right-to-left mark before a port")
        << u"数据连接"_s << Fill{} << 1190 << u"\u200F80"_s << badPort << QString();
    // An empty message with a block means the value passes the check and is written, cut to the
    // text before its line break.
    QTest::newRow("start path with its line break keeps its first line")
        << startProcess << Fill{} << 1081 << u"C:\\tools\\a.exe\r\n"_s << QString()
        << u"#global\r\n{\r\nprl:path(C:\\tools\\a.exe);\r\n}"_s;
    QTest::newRow("time over two lines keeps its first line")
        << startProcess << path << 1082 << u"08:00\n-18:00"_s << QString()
        << u"#global\r\n{\r\nprl:path(C:\\a.exe),time(08:00);\r\n}"_s;
    // The tab is dropped, not replaced, so the path becomes HKCU\Run.
    QTest::newRow("tab in a registry path goes")
        << u"注册表"_s << Fill{} << 1147 << u"HKCU\\R\tun"_s << QString()
        << u"#path(*)\r\n{\r\nreg_new:path(HKCU\\Run),action(deny);\r\n}"_s;
    QTest::newRow("protocol typed over keeps its first line")
        << u"数据连接"_s << Fill{} << 1147 << u"ICMP\r\nUDP"_s << QString()
        << u"#path(*)\r\n{\r\nnet_con:protocol(ICMP),action(deny);\r\n}"_s;
}

void TestFormConventions::pastedValue()
{
    QFETCH(QString, item);
    QFETCH(Fill, fill);
    QFETCH(int, id);
    QFETCH(QString, pasted);
    QFETCH(QString, message);
    QFETCH(QString, block);
    QVERIFY(m_window->show(item));
    QVERIFY(m_window->apply(fill));
    QVERIFY(paste(id, pasted));
    QVERIFY(m_window->clickAdd());
    // At most one message is expected: none when the row gives no message, otherwise exactly that
    // text.
    QCOMPARE(m_window->messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(m_window->bufferText(), block);
}

// The window goes while the analyst is in an emptied edit that has a hint
// text: the edit is no longer a QLineEdit when it loses focus, and its hint
// text must not be put back then. QLineEdit stops relaying its text from
// its destructor on, so the text is watched where QLineEdit keeps it.
void TestFormConventions::destroyingTheWindowLeavesAFocusedEditAlone()
{
    QVERIFY(m_window->show(u"注册表"_s));
    QVERIFY(m_window->apply(Type(1147, QString())));
    auto *edit = m_window->control<QLineEdit>(1147);
    QVERIFY(edit && edit->hasFocus() && edit->text().isEmpty());
    QObject *text = nullptr;
    // Matched by class name because the class is private to Qt; if several children match, the
    // last one is kept.
    for (QObject *child : edit->children()) {
        if (qstrcmp(child->metaObject()->className(), "QWidgetLineControl") == 0)
            text = child;
    }
    if (!text)
        QSKIP("this Qt keeps a line edit's text elsewhere");
    // Connected by signature string because the object is known only at run time through its class
    // name.
    QSignalSpy changes(text, SIGNAL(textChanged(QString)));
    QVERIFY(changes.isValid());
    m_window.reset();
    // Zero emissions means the hint text was not written back while the edit was being torn down.
    QCOMPARE(changes.count(), 0);
}

QTEST_MAIN(TestFormConventions)
#include "tst_form_conventions.moc"
