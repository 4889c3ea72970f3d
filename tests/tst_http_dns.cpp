/*
 * Checks the dialog class that serves both the HTTP and the DNS item. Each test gets a fresh main
 * window. Most tests show an item by its text, fill controls with Type, Click, Pick and
 * TypeInCombo steps, press Add and compare the rule block written to the buffer, whose lines end
 * in CRLF. Others check that the item sets the caption, value label and hint, that hints leave and
 * come back with focus, and that a text naming neither mode drops the keyword. The rest check the
 * controls as first shown and that Enter and Escape neither add a block nor close anything.
 */
#include "support/MainWindowFixture.h"
#include "support/HelperCheck.h"

#include "forms/CDialogHttpDns.h"
#include "formmodel/FormControls.h"
#include "formmodel/FormDeclaration.h"
#include "ui/CDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
namespace c = rules::control::httpDns;

namespace {

// Hints the value box shows in HTTP and in DNS mode; rows type them to check that either one
// counts as an empty value.
const QString kUrlHint = u"留空则代表任意URL地址"_s;
const QString kDomainHint = u"留空则代表任意域名"_s;

} // namespace

class TestHttpDnsForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void add_data();
    void add();
    void modeFollowsTheItem_data();
    void modeFollowsTheItem();
    void switchingModesReplacesTheValue();
    void valueBoxFocus_data();
    void valueBoxFocus();
    void otherModeTextLeavesTheFormWithoutMode();
    void initialState();
    void enterAndEscapeDoNothing_data();
    void enterAndEscapeDoNothing();

private:
    QString valueText() const { return m_window->control<QLineEdit>(c::Value)->text(); }
    [[nodiscard]] bool leaveValueBox();
    CDialogHttpDns *form() const;

    std::unique_ptr<MainWindowFixture> m_window;
};

void TestHttpDnsForm::init()
{
    m_window = std::make_unique<MainWindowFixture>();
}

void TestHttpDnsForm::cleanup()
{
    m_window.reset();
    QVERIFY(NoStrayWindows());
}

CDialogHttpDns *TestHttpDnsForm::form() const
{
    return m_window->window().findChild<CDialogHttpDns *>();
}

// The result must be checked by callers, as nodiscard marks; the value box sees itself left once
// focus has gone elsewhere.
bool TestHttpDnsForm::leaveValueBox()
{
    // The parent selector serves only as a place outside the value box to send focus to.
    QWidget *elsewhere = m_window->control(c::ParentSelector);
    HELPER_CHECK(elsewhere);
    elsewhere->setFocus(Qt::TabFocusReason);
    // Focus may land on a widget inside the selector rather than on the selector itself, so either
    // one counts.
    HELPER_TRY_CHECK(elsewhere->isAncestorOf(QApplication::focusWidget()) || elsewhere->hasFocus());
    return true;
}

void TestHttpDnsForm::add_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QString>("block");

    // With nothing filled in, the parent becomes "#path(*)", the item picks net_http or net_dns,
    // and the verdict is deny.
    QTest::newRow("HTTP defaults") << u"HTTP"_s << Fill{} << u"#path(*)\r\n{\r\nnet_http:action(deny);\r\n}"_s;
    QTest::newRow("DNS defaults") << u"DNS"_s << Fill{} << u"#path(*)\r\n{\r\nnet_dns:action(deny);\r\n}"_s;
    // The parent value goes into #path(...), a DNS value into dns(...), and Allow with
    // suspend-current-process writes "allow&&sfprocess".
    QTest::newRow("DNS look-up of an intranet name, allowed, suspending the process")
        << u"DNS"_s
        << Fill{Type(c::ParentValue, u"explorer.exe"_s), Type(c::Value, u"intranet"_s), Click(c::Allow),
                Click(c::SuspendCurrentProcess)}
        << u"#path(explorer.exe)\r\n{\r\nnet_dns:dns(intranet),action(allow&&sfprocess);\r\n}"_s;
    // The value is not sanitised: the comma and parentheses of the URL reach url(...) as typed,
    // unlike the parent value.
    QTest::newRow("URL with comma and parentheses is written unchanged")
        << u"HTTP"_s << Fill{Type(c::Value, u"http://a.cn/q?x=1,2(3)"_s)}
        << u"#path(*)\r\n{\r\nnet_http:url(http://a.cn/q?x=1,2(3)),action(deny);\r\n}"_s;
    QTest::newRow("domain hint typed in HTTP mode counts as empty")
        << u"HTTP"_s << Fill{Type(c::Value, kDomainHint)}
        << u"#path(*)\r\n{\r\nnet_http:action(deny);\r\n}"_s;
    QTest::newRow("URL hint typed in DNS mode counts as empty")
        << u"DNS"_s << Fill{Type(c::Value, kUrlHint)} << u"#path(*)\r\n{\r\nnet_dns:action(deny);\r\n}"_s;
    QTest::newRow("Chinese domain is written as typed")
        << u"DNS"_s << Fill{Type(c::Value, u"例子.中国"_s)}
        << u"#path(*)\r\n{\r\nnet_dns:dns(例子.中国),action(deny);\r\n}"_s;
    // In the parent value each comma and parenthesis becomes '?', so "a,b(c)" gives "a?b?c?", and
    // level 3 adds ">.3" after the header.
    QTest::newRow("parent value is sanitised, level written as typed")
        << u"HTTP"_s << Fill{Type(c::ParentValue, u"a,b(c)"_s), Type(c::Level, u"3"_s)}
        << u"#path(a?b?c?)>.3\r\n{\r\nnet_http:action(deny);\r\n}"_s;
    // Selector entry 6 writes the parent as #sign(cn,...), and the comma inside the name becomes
    // '?' like in any parent value.
    QTest::newRow("parent under its signer's name")
        << u"DNS"_s << Fill{Pick(c::ParentSelector, 6), Type(c::ParentValue, u"Contoso, Ltd."_s)}
        << u"#sign(cn,Contoso? Ltd.)\r\n{\r\nnet_dns:action(deny);\r\n}"_s;
    // Typing over the selector's text writes a bare "#" header and drops the typed parent value.
    QTest::newRow("parent selector typed over writes no parent condition")
        << u"HTTP"_s << Fill{Type(c::ParentValue, u"a.exe"_s), TypeInCombo(c::ParentSelector, u"进程"_s)}
        << u"#\r\n{\r\nnet_http:action(deny);\r\n}"_s;
    QTest::newRow("parent and level typed as their hint texts count as empty")
        << u"DNS"_s << Fill{Type(c::ParentValue, u"留空则代表任意进程"_s), Type(c::Level, u"支持通配符*"_s)}
        << u"#path(*)\r\n{\r\nnet_dns:action(deny);\r\n}"_s;
    // Level "0" writes no ">." suffix, as if the level were empty.
    QTest::newRow("level 0 writes no suffix")
        << u"HTTP"_s << Fill{Type(c::Level, u"0"_s)} << u"#path(*)\r\n{\r\nnet_http:action(deny);\r\n}"_s;
    // The options are clicked in one order but written in a fixed other one, sfthread, sfprocess,
    // kfthread, kfprocess, and restart follows with its seconds after a comma.
    QTest::newRow("four current-process options in their order, restart with seconds")
        << u"HTTP"_s
        << Fill{Click(c::KillCurrentProcess),   Click(c::KillCurrentThread), Click(c::SuspendCurrentProcess),
                Click(c::SuspendCurrentThread), Click(c::Restart),           Type(c::RestartSeconds, u"5"_s)}
        << u"#path(*)\r\n{\r\nnet_http:action(deny&&sfthread&&sfprocess&&kfthread&&kfprocess&&restart,5);\r\n}"_s;
    // Checking shutdown after restart drops restart and its 5 seconds; only "shutdown,60" is
    // written.
    QTest::newRow("shutdown after restart keeps only shutdown and its seconds")
        << u"DNS"_s
        << Fill{Click(c::Restart), Type(c::RestartSeconds, u"5"_s), Click(c::Shutdown),
                Type(c::ShutdownSeconds, u"60"_s)}
        << u"#path(*)\r\n{\r\nnet_dns:action(deny&&shutdown,60);\r\n}"_s;
    // The restart seconds box is left at its hint, so restart is written without a seconds value.
    QTest::newRow("restart with its seconds at the hint text writes the bare token")
        << u"DNS"_s << Fill{Click(c::Restart)} << u"#path(*)\r\n{\r\nnet_dns:action(deny&&restart);\r\n}"_s;
    // Spaces, a backslash and parentheses in the run path reach the block unchanged after "run,".
    QTest::newRow("run path is written as typed")
        << u"HTTP"_s << Fill{Click(c::Run), Type(c::RunPath, u"C:\\a (x).exe"_s)}
        << u"#path(*)\r\n{\r\nnet_http:action(deny&&run,C:\\a (x).exe);\r\n}"_s;
    // Run with no path adds no "&&run" at all.
    QTest::newRow("run checked with an empty path adds nothing")
        << u"HTTP"_s << Fill{Click(c::Run)} << u"#path(*)\r\n{\r\nnet_http:action(deny);\r\n}"_s;
}

void TestHttpDnsForm::add()
{
    QFETCH(QString, item);
    QFETCH(Fill, fill);
    QFETCH(QString, block);
    QVERIFY(m_window->show(item));
    QVERIFY(m_window->apply(fill));
    QVERIFY(m_window->clickAdd());
    QCOMPARE(m_window->bufferText(), block);
    // The fixture must have gathered no messages, so a row whose block is right but which warns
    // still fails.
    QVERIFY(m_window->messages().isEmpty());
}

void TestHttpDnsForm::modeFollowsTheItem_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("hint");
    QTest::newRow("HTTP") << u"HTTP"_s << u"URL地址:"_s << kUrlHint;
    QTest::newRow("DNS") << u"DNS"_s << u"域名:"_s << kDomainHint;
}

void TestHttpDnsForm::modeFollowsTheItem()
{
    QFETCH(QString, item);
    QFETCH(QString, label);
    QFETCH(QString, hint);
    QVERIFY(m_window->show(item));
    ui::CDialog *visible = m_window->visibleForm();
    QVERIFY(visible);
    QCOMPARE(visible->objectName(), u"CDialogHttpDns"_s);
    // Both items show the same dialog class, placed exactly on the window's form area.
    QCOMPARE(visible->geometry(), m_window->window().FormArea());
    QCOMPARE(m_window->control<QLabel>(c::Caption)->text(), item);
    QCOMPARE(m_window->control<QLabel>(c::ValueLabel)->text(), label);
    QCOMPARE(valueText(), hint);
}

// One form serves both items: moving between them keeps what the analyst
// typed elsewhere in the form but puts the new mode's hint in the value box.
void TestHttpDnsForm::switchingModesReplacesTheValue()
{
    QVERIFY(m_window->show(u"HTTP"_s));
    ui::CDialog *http = m_window->visibleForm();
    QVERIFY(m_window->apply({Type(c::ParentValue, u"a.exe"_s), Type(c::Value, u"http://a.cn/"_s)}));
    QVERIFY(m_window->clickAdd());

    QVERIFY(m_window->show(u"DNS"_s));
    // DNS is served by the very dialog object that served HTTP.
    QCOMPARE(m_window->visibleForm(), http);
    // The URL typed for HTTP does not carry over and the DNS hint takes its place, while the
    // parent value a.exe stays.
    QCOMPARE(valueText(), kDomainHint);
    QVERIFY(m_window->apply(Type(c::Value, u"a.cn"_s)));
    QVERIFY(m_window->clickAdd());

    QVERIFY(m_window->show(u"HTTP"_s));
    // Back on HTTP its hint returns, so this Add writes net_http with no url(...).
    QCOMPARE(valueText(), kUrlHint);
    QVERIFY(m_window->clickAdd());

    QVERIFY(m_window->apply(Type(c::Value, u"http://b.cn/"_s)));
    QVERIFY(m_window->show(u"HTTP"_s));
    QCOMPARE(valueText(), kUrlHint);

    // Three blocks, joined by CRLF, all keeping the parent a.exe typed at the start.
    QCOMPARE(m_window->bufferText(),
             u"#path(a.exe)\r\n{\r\nnet_http:url(http://a.cn/),action(deny);\r\n}\r\n"
             u"#path(a.exe)\r\n{\r\nnet_dns:dns(a.cn),action(deny);\r\n}\r\n"
             u"#path(a.exe)\r\n{\r\nnet_http:action(deny);\r\n}"_s);
}

void TestHttpDnsForm::valueBoxFocus_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("typed");      // left in the box before it is focused again
    QTest::addColumn<QString>("onFocus");    // what focusing it leaves
    QTest::addColumn<QString>("onLeaving");  // what leaving it empty, or as it is, leaves

    // The first leave keeps whatever was typed, even the other mode's hint; focusing clears either
    // hint, and leaving the box empty puts back the current mode's hint.
    QTest::newRow("HTTP: own hint cleared, then back") << u"HTTP"_s << kUrlHint << QString() << kUrlHint;
    QTest::newRow("DNS: own hint cleared, then back") << u"DNS"_s << kDomainHint << QString() << kDomainHint;
    QTest::newRow("DNS: the URL hint is cleared too, the domain hint comes back")
        << u"DNS"_s << kUrlHint << QString() << kDomainHint;
    QTest::newRow("HTTP: the domain hint is cleared too, the URL hint comes back")
        << u"HTTP"_s << kDomainHint << QString() << kUrlHint;
    QTest::newRow("a typed value stays") << u"DNS"_s << u"a.cn"_s << u"a.cn"_s << u"a.cn"_s;
    // A single space is not taken as empty, so no hint replaces it.
    QTest::newRow("a blank stays") << u"HTTP"_s << u" "_s << u" "_s << u" "_s;
}

void TestHttpDnsForm::valueBoxFocus()
{
    QFETCH(QString, item);
    QFETCH(QString, typed);
    QFETCH(QString, onFocus);
    QFETCH(QString, onLeaving);
    QVERIFY(m_window->show(item));
    QVERIFY(m_window->apply(Type(c::Value, typed)));
    QVERIFY(leaveValueBox());
    QCOMPARE(valueText(), typed);
    auto *value = m_window->control<QLineEdit>(c::Value);
    // Focus is given as a mouse would give it, and QTRY waits until the box has it before the text
    // is read.
    value->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(value->hasFocus());
    QCOMPARE(valueText(), onFocus);
    QVERIFY(leaveValueBox());
    QCOMPARE(valueText(), onLeaving);
}

// A text naming neither mode is shown as the caption and leaves the form
// without a mode: no keyword, no value, no hint put back.
void TestHttpDnsForm::otherModeTextLeavesTheFormWithoutMode()
{
    QVERIFY(m_window->show(u"HTTP"_s));
    QVERIFY(m_window->apply(Type(c::Value, u"http://a.cn/"_s)));
    // After SetMode with a text naming neither mode, the value label and the typed URL stay as
    // HTTP mode left them.
    form()->SetMode(u"FTP"_s);
    QCOMPARE(m_window->control<QLabel>(c::Caption)->text(), u"FTP"_s);
    QCOMPARE(m_window->control<QLabel>(c::ValueLabel)->text(), u"URL地址:"_s);
    QCOMPARE(valueText(), u"http://a.cn/"_s);
    QVERIFY(m_window->clickAdd());
    // With no mode the rule has no keyword and no url(...), though the value box still holds a
    // URL.
    QCOMPARE(m_window->bufferText(), u"#path(*)\r\n{\r\naction(deny);\r\n}"_s);

    // Emptying the box and leaving it puts no hint back, since there is no mode to take one from.
    QVERIFY(m_window->apply(Type(c::Value, QString())));
    QVERIFY(leaveValueBox());
    QCOMPARE(valueText(), QString());
}

void TestHttpDnsForm::initialState()
{
    // As built, before a mode is chosen, the value box is empty.
    const rules::FormDeclaration *declaration = rules::FindFormDeclaration(u"CDialogHttpDns");
    QVERIFY(declaration);
    // Built on its own from its declaration, outside the main window, so no mode has been set yet.
    CDialogHttpDns built(*declaration);
    QVERIFY(built.Create(nullptr));
    auto *value = built.findChild<QLineEdit *>(u"1193"_s);
    QVERIFY(value);
    QCOMPARE(value->text(), QString());

    QVERIFY(m_window->show(u"HTTP"_s));
    const auto text = [this](int id) { return m_window->control<QLineEdit>(id)->text(); };
    // Once shown, the parent value, level and both seconds boxes hold hint texts and the run path
    // is empty; the seconds boxes and run path start disabled, and the parent selector holds nine
    // entries.
    QCOMPARE(text(c::ParentValue), u"留空则代表任意进程"_s);
    QCOMPARE(text(c::Level), u"支持通配符*"_s);
    QCOMPARE(text(c::ShutdownSeconds), u"几秒关机"_s);
    QCOMPARE(text(c::RestartSeconds), u"几秒重启"_s);
    QCOMPARE(text(c::RunPath), QString());
    for (int disabled : {c::ShutdownSeconds, c::RestartSeconds, c::RunPath})
        QVERIFY2(!m_window->control(disabled)->isEnabled(), qPrintable(QString::number(disabled)));
    QVERIFY(!m_window->control(c::Report)->isVisible());
    QVERIFY(m_window->control<QAbstractButton>(c::Deny)->isChecked());
    auto *parent = m_window->control<QComboBox>(c::ParentSelector);
    QCOMPARE(parent->count(), 9);
    QCOMPARE(parent->currentText(), u"进程名"_s);
}

void TestHttpDnsForm::enterAndEscapeDoNothing_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("key");
    // Rows press Return, keypad Enter or Escape on the value box, the parent value, the Add button
    // and the parent selector.
    QTest::newRow("Enter in the URL") << u"HTTP"_s << int(c::Value) << int(Qt::Key_Return);
    QTest::newRow("Escape in the domain") << u"DNS"_s << int(c::Value) << int(Qt::Key_Escape);
    QTest::newRow("keypad Enter in the parent value") << u"DNS"_s << int(c::ParentValue) << int(Qt::Key_Enter);
    QTest::newRow("Enter on the Add button") << u"HTTP"_s << int(c::Add) << int(Qt::Key_Return);
    QTest::newRow("Escape on the Add button") << u"DNS"_s << int(c::Add) << int(Qt::Key_Escape);
    QTest::newRow("Enter in the parent selector") << u"HTTP"_s << int(c::ParentSelector) << int(Qt::Key_Return);
}

void TestHttpDnsForm::enterAndEscapeDoNothing()
{
    QFETCH(QString, item);
    QFETCH(int, control);
    QFETCH(int, key);
    QVERIFY(m_window->show(item));
    QVERIFY(m_window->pressKey(control, Qt::Key(key)));
    // After the key the same form must still be shown with the same caption, the window must stay
    // visible and the buffer must stay empty, so neither key adds a block or closes anything.
    QVERIFY(m_window->visibleForm());
    QCOMPARE(m_window->visibleForm()->objectName(), u"CDialogHttpDns"_s);
    QCOMPARE(m_window->control<QLabel>(c::Caption)->text(), item);
    QVERIFY(m_window->window().isVisible());
    QCOMPARE(m_window->bufferText(), QString());
}

QTEST_MAIN(TestHttpDnsForm)
#include "tst_http_dns.moc"
