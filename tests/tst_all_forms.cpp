/*
 * Runs two checks over every form the main window's bar offers. addOnEveryFormWithItsDefaults
 * walks NavigationOrder in one window: it shows each item, checks that the form shown has the
 * object name paired with that item, and presses Add; then it compares the whole buffer and the
 * messages raised. everyDeclaredControlIsOnItsForm has one row per entry of FormDeclarations. For
 * each row it finds the item whose form has that class name, shows it, and asks the form for every
 * control id its declaration lists. cleanup requires that no window is left after each test
 * function.
 */
#include "support/MainWindowFixture.h"

#include "formmodel/FormDeclaration.h"
#include "ui/CDialog.h"

#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

// Every navigation item in turn, Add pressed once on its form as it starts.
class TestAllForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void addOnEveryFormWithItsDefaults();
    void everyDeclaredControlIsOnItsForm_data();
    void everyDeclaredControlIsOnItsForm();
};

// Runs after each test function, so a window that a test leaves open fails that test rather than a
// later one.
void TestAllForms::cleanup()
{
    QVERIFY(NoStrayWindows());
}

void TestAllForms::addOnEveryFormWithItsDefaults()
{
    // One window serves the whole walk, so each Add appends to the same buffer. The comparison
    // below therefore sees the forms' blocks in navigation order, joined by CR LF with none after
    // the last.
    MainWindowFixture window;
    for (const auto &[item, form] : NavigationOrder()) {
        QVERIFY2(window.show(item), qPrintable(item));
        QVERIFY2(window.visibleForm(), qPrintable(item));
        QCOMPARE(window.visibleForm()->objectName(), form);
        // This check also passes for the start-process form, whose Add is refused and writes
        // nothing; only the messages below tell the refusal apart.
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

void TestAllForms::everyDeclaredControlIsOnItsForm_data()
{
    QTest::addColumn<QString>("form");
    for (const rules::FormDeclaration &declaration : rules::FormDeclarations())
        QTest::newRow(qPrintable(declaration.className)) << declaration.className;
}

// A declaration that names a control its template lacks would read nothing
// from it and write a wrong rule without a word.
void TestAllForms::everyDeclaredControlIsOnItsForm()
{
    QFETCH(QString, form);
    MainWindowFixture window;
    const auto &order = NavigationOrder();
    // Each entry pairs an item's text (first) with its form's class name (second). The search goes
    // by the class name, and the show below goes by the text.
    const auto item = std::find_if(order.begin(), order.end(),
                                   [&form](const auto &entry) { return entry.second == form; });
    QVERIFY(item != order.end());
    QVERIFY(window.show(item->first));
    // The form's object name is its class name, the same name the walk above compares against.
    const auto *dialog = window.window().findChild<ui::CDialog *>(form);
    QVERIFY(dialog);
    const rules::FormDeclaration *declaration = rules::FindFormDeclaration(form);
    QVERIFY(declaration);
    for (int id : declaration->ControlIds())
        QVERIFY2(dialog->GetDlgItem(id), qPrintable(u"no control %1"_s.arg(id)));
}

QTEST_MAIN(TestAllForms)
#include "tst_all_forms.moc"
