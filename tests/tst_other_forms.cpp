/*
 * Checks the callback-check, remote-thread and window forms through a new MainWindowFixture built
 * inside each test. One test checks that choosing a navigation item shows the named form,
 * captioned with the item, in the create-process form's place. The other checks that Enter or
 * Escape on chosen controls leaves that form shown, the window visible, the buffer empty and no
 * message raised. cleanup() then checks that no window outlived the row.
 */
#include "support/MainWindowFixture.h"

#include "ui/CDialog.h"

#include <QTest>

using namespace Qt::StringLiterals;

// What the callback-check, remote-thread and window forms have in common:
// each is reached through its own navigation item, and none of them filters
// keys, yet Enter and Escape must neither hide it nor press its Add button.
class TestOtherForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void shownByItsNavigationItem_data();
    void shownByItsNavigationItem();
    void enterAndEscapeDoNothing_data();
    void enterAndEscapeDoNothing();
};

void TestOtherForms::cleanup()
{
    // This runs after each row, once that row's fixture has gone out of scope, so any window left
    // open fails the row here.
    QVERIFY(NoStrayWindows());
}

void TestOtherForms::shownByItsNavigationItem_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("captionId");

    // The columns are the navigation item text, the expected form objectName, and the id of the
    // control whose text must equal the item.
    QTest::newRow("回调检测") << u"回调检测"_s << u"CDialogCallbackCheck"_s << 1225;
    QTest::newRow("远程线程") << u"远程线程"_s << u"CDialogRemoteThread"_s << 1235;
    QTest::newRow("窗口") << u"窗口"_s << u"CDialogWin"_s << 1254;
}

// The form stands where the create-process form stood at start-up, and its
// caption names the item.
void TestOtherForms::shownByItsNavigationItem()
{
    QFETCH(QString, item);
    QFETCH(QString, form);
    QFETCH(int, captionId);
    MainWindowFixture window;
    // The geometry is read before any navigation, while the create-process form still holds the
    // form area.
    auto *createProcess = window.window().findChild<ui::CDialog *>(u"CDialogCreateProcess"_s);
    const QRect formArea = createProcess->geometry();
    window.show(item);
    ui::CDialog *visible = window.visibleForm();
    QVERIFY(visible);
    QCOMPARE(visible->objectName(), form);
    QCOMPARE(visible->GetDlgItemText(captionId), item);
    QCOMPARE(visible->geometry(), formArea);
}

void TestOtherForms::enterAndEscapeDoNothing_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("key");

    const QString callbackCheck = u"CDialogCallbackCheck"_s;
    // Across the rows, Enter is sent both as Key_Return and as the keypad Key_Enter. Add buttons
    // are included to show that the key does not press them.
    QTest::newRow("callback check: Enter in the driver value") << u"回调检测"_s << callbackCheck << 1214 << int(Qt::Key_Return);
    QTest::newRow("callback check: Escape in the interval") << u"回调检测"_s << callbackCheck << 1220 << int(Qt::Key_Escape);
    QTest::newRow("callback check: Enter on a callback type") << u"回调检测"_s << callbackCheck << 1215 << int(Qt::Key_Enter);
    QTest::newRow("callback check: Enter on the Add button") << u"回调检测"_s << callbackCheck << 1224 << int(Qt::Key_Return);
    QTest::newRow("callback check: Escape on the Add button") << u"回调检测"_s << callbackCheck << 1224 << int(Qt::Key_Escape);

    const QString remoteThread = u"CDialogRemoteThread"_s;
    QTest::newRow("remote thread: Enter in the process path") << u"远程线程"_s << remoteThread << 1236 << int(Qt::Key_Return);
    QTest::newRow("remote thread: Escape in the parent selector") << u"远程线程"_s << remoteThread << 1237 << int(Qt::Key_Escape);
    QTest::newRow("remote thread: Enter in the parent selector") << u"远程线程"_s << remoteThread << 1237 << int(Qt::Key_Return);
    QTest::newRow("remote thread: Enter on the Add button") << u"远程线程"_s << remoteThread << 1243 << int(Qt::Key_Return);

    const QString window = u"CDialogWin"_s;
    QTest::newRow("window: Enter in the class name") << u"窗口"_s << window << 1259 << int(Qt::Key_Return);
    QTest::newRow("window: Escape in the level") << u"窗口"_s << window << 1272 << int(Qt::Key_Escape);
    QTest::newRow("window: Enter on a verdict") << u"窗口"_s << window << 1257 << int(Qt::Key_Return);
    QTest::newRow("window: Enter on the Add button") << u"窗口"_s << window << 1271 << int(Qt::Key_Enter);
}

void TestOtherForms::enterAndEscapeDoNothing()
{
    QFETCH(QString, item);
    QFETCH(QString, form);
    QFETCH(int, control);
    QFETCH(int, key);
    MainWindowFixture window;
    window.show(item);
    QWidget *widget = window.control(control);
    QVERIFY(widget);
    widget->setFocus(Qt::TabFocusReason);
    // Focus may land on a child of the control, such as an editable combo's line edit, and may
    // only arrive once events are processed, hence the retrying check.
    QTRY_VERIFY(widget->hasFocus() || widget->isAncestorOf(QApplication::focusWidget()));
    // The key goes to whatever holds focus, so a child editor receives it as it would a user's
    // key.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QVERIFY(window.visibleForm());
    QCOMPARE(window.visibleForm()->objectName(), form);
    QVERIFY(window.window().isVisible());
    // An empty buffer shows that Add was not triggered.
    QCOMPARE(window.bufferText(), QString());
    QVERIFY(window.messages().isEmpty());
}

QTEST_MAIN(TestOtherForms)
#include "tst_other_forms.moc"
