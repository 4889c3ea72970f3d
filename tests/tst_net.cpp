/*
 * Qt Test cases for the form that writes net_con or net_data rules, driven through m_window in the
 * same way as the mod form tests. They check the exact blocks that Add writes and the port-format
 * check that can refuse an Add, leaving buffer and fields untouched. They also check the controls'
 * starting values, the form's placement in the window's form area, and that Enter and Escape
 * neither submit nor close the form. Address and port boxes start with real default text rather
 * than hints, and that text, like an empty box, writes no condition.
 */
#include "support/FormTest.h"

#include "formmodel/FormControls.h"

#include "ui/CDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
namespace c = rules::control::net;

class TestNetForm : public FormTest
{
    Q_OBJECT

public:
    // The caption given to the base is the same text standsInTheFormArea expects the Caption label
    // to show.
    TestNetForm() : FormTest(u"数据连接"_s) {}

private Q_SLOTS:
    void add_data();
    void add();
    void portCheck_data();
    void portCheck();
    void refusedAddLeavesBufferAndFormAlone();
    void initialState();
    void defaultValuesAreTextNotHints();
    void standsInTheFormArea();
    void enterAndEscapeDoNothing_data();
    void enterAndEscapeDoNothing();

};

void TestNetForm::add_data()
{
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QString>("block");

    // Even the default block carries protocol(ALL), while the address and port boxes, still at
    // their default text, add nothing.
    QTest::newRow("defaults") << Fill{} << u"#path(*)\r\n{\r\nnet_con:protocol(ALL),action(deny);\r\n}"_s;
    // TransferData switches the header from net_con to net_data, and protocol index 1 is TCP.
    QTest::newRow("data over TCP to one address and a port range, allowed, killing the process")
        << Fill{Type(c::ParentValue, u"explorer.exe"_s),
                Click(c::TransferData),
                Pick(c::Protocol, 1),
                Type(c::DestinationAddress, u"10.0.0.1"_s),
                Type(c::DestinationPort, u"80-443"_s),
                Click(c::Allow),
                Click(c::KillCurrentProcess)}
        << u"#path(explorer.exe)\r\n{\r\nnet_data:protocol(TCP),dstaddress(10.0.0.1),dstport(80-443),action(allow&&kfprocess);\r\n}"_s;
    // Pieces are written in a fixed order: protocol, srcaddress, srcport, dstaddress, dstdomain,
    // dstport, then action, whatever order the boxes were filled in.
    QTest::newRow("pieces keep their order whatever the order of filling")
        << Fill{Type(c::DestinationPort, u"53"_s),
                Type(c::DestinationDomain, u"example.com"_s),
                Type(c::DestinationAddress, u"192.168.1.1"_s),
                Type(c::SourcePort, u"1024-65535"_s),
                Type(c::SourceAddress, u"10.0.0.0-10.0.0.255"_s),
                Pick(c::Protocol, 2)}
        << u"#path(*)\r\n{\r\nnet_con:protocol(UDP),srcaddress(10.0.0.0-10.0.0.255),srcport(1024-65535),"
           u"dstaddress(192.168.1.1),dstdomain(example.com),dstport(53),action(deny);\r\n}"_s;
    // An emptied box and a box holding its default range text, as in the next row, both count as
    // no condition.
    QTest::newRow("emptied address and port boxes write nothing")
        << Fill{Type(c::SourceAddress, QString()), Type(c::SourcePort, QString()),
                Type(c::DestinationAddress, QString()), Type(c::DestinationPort, QString())}
        << u"#path(*)\r\n{\r\nnet_con:protocol(ALL),action(deny);\r\n}"_s;
    QTest::newRow("defaults typed again write nothing")
        << Fill{Type(c::SourcePort, u"0-65535"_s), Type(c::DestinationAddress, u"0.0.0.0-255.255.255.255"_s)}
        << u"#path(*)\r\n{\r\nnet_con:protocol(ALL),action(deny);\r\n}"_s;
    // Addresses and the domain keep ',', '(' and ')' as typed, unlike the parent value in the next
    // row.
    QTest::newRow("addresses and domain are written as typed, unchecked and unsanitised")
        << Fill{Type(c::SourceAddress, u"any host"_s), Type(c::DestinationAddress, u"a,b"_s),
                Type(c::DestinationDomain, u"x(1).例子.中国"_s)}
        << u"#path(*)\r\n{\r\nnet_con:protocol(ALL),srcaddress(any host),dstaddress(a,b),dstdomain(x(1).例子.中国),action(deny);\r\n}"_s;
    // Worked example: parent 'a,b(c)' becomes path(a?b?c?), and level 2 adds '>.2'.
    QTest::newRow("parent value is sanitised, level written as typed")
        << Fill{Type(c::ParentValue, u"a,b(c)"_s), Type(c::Level, u"2"_s)}
        << u"#path(a?b?c?)>.2\r\n{\r\nnet_con:protocol(ALL),action(deny);\r\n}"_s;
    QTest::newRow("parent under MD5")
        << Fill{Pick(c::ParentSelector, 1), Type(c::ParentValue, u"0123abcd"_s)}
        << u"#calc(md5,0123abcd)\r\n{\r\nnet_con:protocol(ALL),action(deny);\r\n}"_s;
    // The custom parent writes the typed text bare after '#', with parentheses replaced:
    // 'cmdline(x)' becomes 'cmdline?x?'.
    QTest::newRow("custom parent is written alone")
        << Fill{Pick(c::ParentSelector, 8), Type(c::ParentValue, u"cmdline(x)"_s)}
        << u"#cmdline?x?\r\n{\r\nnet_con:protocol(ALL),action(deny);\r\n}"_s;
    // Typing over the selector drops the parent condition, while the level '*' is still written as
    // '>.*'.
    QTest::newRow("parent selector typed over writes no parent condition")
        << Fill{Type(c::ParentValue, u"a.exe"_s), TypeInCombo(c::ParentSelector, u"路径"_s),
                Type(c::Level, u"*"_s)}
        << u"#>.*\r\n{\r\nnet_con:protocol(ALL),action(deny);\r\n}"_s;
    QTest::newRow("parent and level typed as their hint texts count as empty")
        << Fill{Type(c::ParentValue, u"留空则代表任意进程"_s), Type(c::Level, u"支持通配符*"_s)}
        << u"#path(*)\r\n{\r\nnet_con:protocol(ALL),action(deny);\r\n}"_s;
    QTest::newRow("level 0 writes no suffix")
        << Fill{Type(c::Level, u"0"_s)} << u"#path(*)\r\n{\r\nnet_con:protocol(ALL),action(deny);\r\n}"_s;
    // The process and thread options come out as sfthread, sfprocess, kfthread, kfprocess, the
    // reverse of the click order, and shutdown follows with its seconds.
    QTest::newRow("four current-process options in their order, shutdown with seconds")
        << Fill{Click(c::KillCurrentProcess),
                Click(c::KillCurrentThread),
                Click(c::SuspendCurrentProcess),
                Click(c::SuspendCurrentThread),
                Click(c::Shutdown),
                Type(c::ShutdownSeconds, u"30"_s)}
        << u"#path(*)\r\n{\r\nnet_con:protocol(ALL),action(deny&&sfthread&&sfprocess&&kfthread&&kfprocess&&shutdown,30);\r\n}"_s;
    // Restart replaces an earlier Shutdown together with its seconds; only restart,20 remains.
    QTest::newRow("restart after shutdown keeps only restart and its seconds")
        << Fill{Click(c::Shutdown), Type(c::ShutdownSeconds, u"10"_s), Click(c::Restart),
                Type(c::RestartSeconds, u"20"_s)}
        << u"#path(*)\r\n{\r\nnet_con:protocol(ALL),action(deny&&restart,20);\r\n}"_s;
    QTest::newRow("shutdown with its seconds at the hint text writes the bare token")
        << Fill{Click(c::Shutdown)}
        << u"#path(*)\r\n{\r\nnet_con:protocol(ALL),action(deny&&shutdown);\r\n}"_s;
    QTest::newRow("run path is written as typed")
        << Fill{Click(c::Run), Type(c::RunPath, u"C:\\tools\\alert.exe -x,y"_s)}
        << u"#path(*)\r\n{\r\nnet_con:protocol(ALL),action(deny&&run,C:\\tools\\alert.exe -x,y);\r\n}"_s;
    QTest::newRow("run checked with an empty path adds nothing")
        << Fill{Click(c::Run)} << u"#path(*)\r\n{\r\nnet_con:protocol(ALL),action(deny);\r\n}"_s;
    // Typed protocol text that matches an entry ignoring case is written as that entry, so 'udp'
    // becomes UDP. The next row shows that other text passes through as typed.
    QTest::newRow("protocol typed over in lower case counts as its entry")
        << Fill{TypeInCombo(c::Protocol, u"udp"_s)}
        << u"#path(*)\r\n{\r\nnet_con:protocol(UDP),action(deny);\r\n}"_s;
    QTest::newRow("protocol typed over with another name is written as typed")
        << Fill{TypeInCombo(c::Protocol, u"ICMP"_s)}
        << u"#path(*)\r\n{\r\nnet_con:protocol(ICMP),action(deny);\r\n}"_s;
    // Emptying the box after picking TCP falls back to ALL rather than keeping the picked entry.
    QTest::newRow("protocol box emptied counts as ALL")
        << Fill{Pick(c::Protocol, 1), TypeInCombo(c::Protocol, QString())}
        << u"#path(*)\r\n{\r\nnet_con:protocol(ALL),action(deny);\r\n}"_s;
}

void TestNetForm::add()
{
    QFETCH(Fill, fill);
    QFETCH(QString, block);
    QVERIFY(m_window->apply(fill));
    QVERIFY(m_window->clickAdd());
    QCOMPARE(m_window->bufferText(), block);
    QVERIFY(m_window->messages().isEmpty());
}

void TestNetForm::portCheck_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("message"); // empty when the Add goes through
    QTest::addColumn<QString>("block");   // empty when it is refused

    // These are the only two refusal texts; the source port is checked first, so it is the one
    // reported when both are bad.
    const QString badSource = u"源端口格式不正确!"_s;
    const QString badDestination = u"目标端口格式不正确!"_s;
    // Rows show the accepted format: one number, or two joined by a single '-', each side 1 to 9
    // ASCII digits with a value of at most 65535. The sides need not be in order.
    QTest::newRow("single ports")
        << u"443"_s << u"80"_s << QString()
        << u"#path(*)\r\n{\r\nnet_con:protocol(ALL),srcport(443),dstport(80),action(deny);\r\n}"_s;
    QTest::newRow("ranges")
        << u"1000-2000"_s << u"80-443"_s << QString()
        << u"#path(*)\r\n{\r\nnet_con:protocol(ALL),srcport(1000-2000),dstport(80-443),action(deny);\r\n}"_s;
    QTest::newRow("reversed ranges pass")
        << u"2000-1000"_s << u"443-80"_s << QString()
        << u"#path(*)\r\n{\r\nnet_con:protocol(ALL),srcport(2000-1000),dstport(443-80),action(deny);\r\n}"_s;
    QTest::newRow("0 and 65535")
        << u"0"_s << u"65535"_s << QString()
        << u"#path(*)\r\n{\r\nnet_con:protocol(ALL),srcport(0),dstport(65535),action(deny);\r\n}"_s;
    // Leading zeros count toward the nine-digit limit: '000000001' passes here, while the
    // ten-digit '0000000080' below is refused although its value is 80.
    QTest::newRow("nine-digit sides")
        << u"000000080"_s << u"000000001-000065535"_s << QString()
        << u"#path(*)\r\n{\r\nnet_con:protocol(ALL),srcport(000000080),dstport(000000001-000065535),action(deny);\r\n}"_s;
    // An emptied port box is not checked and writes nothing, so only the destination port appears.
    QTest::newRow("emptied source, valid destination")
        << QString() << u"53"_s << QString()
        << u"#path(*)\r\n{\r\nnet_con:protocol(ALL),dstport(53),action(deny);\r\n}"_s;
    QTest::newRow("65536 as source") << u"65536"_s << u"80"_s << badSource << QString();
    QTest::newRow("65536 as destination") << u"80"_s << u"65536"_s << badDestination << QString();
    QTest::newRow("both invalid: only the source is reported") << u"x"_s << u"y"_s << badSource << QString();
    // Blanks are not trimmed before the check, so a leading or trailing space alone refuses the
    // value.
    QTest::newRow("blank before the source port") << u" 80"_s << u"80"_s << badSource << QString();
    QTest::newRow("blank after the destination port") << u"80"_s << u"80 "_s << badDestination << QString();
    QTest::newRow("blank alone as source") << u" "_s << u"80"_s << badSource << QString();
    QTest::newRow("range with an empty end") << u"80-"_s << u"80"_s << badSource << QString();
    QTest::newRow("range with an empty start") << u"80"_s << u"-80"_s << badDestination << QString();
    QTest::newRow("lone dash") << u"-"_s << u"80"_s << badSource << QString();
    QTest::newRow("three parts") << u"80"_s << u"1-2-3"_s << badDestination << QString();
    QTest::newRow("sign") << u"+80"_s << u"80"_s << badSource << QString();
    QTest::newRow("second side over 65535") << u"80"_s << u"1-70000"_s << badDestination << QString();
    QTest::newRow("full-width digits") << u"８０"_s << u"80"_s << badSource << QString();
    QTest::newRow("ten digits without a dash") << u"0000000080"_s << u"80"_s << badSource << QString();
    QTest::newRow("a side of ten digits") << u"80"_s << u"80-0000000443"_s << badDestination << QString();
    // Three hundred nines must be refused as too long, however the value is read.
    QTest::newRow("very long text") << u"80"_s << QString(300, u'9') << badDestination << QString();
}

void TestNetForm::portCheck()
{
    QFETCH(QString, source);
    QFETCH(QString, destination);
    QFETCH(QString, message);
    QFETCH(QString, block);
    QVERIFY(m_window->apply({Type(c::SourcePort, source), Type(c::DestinationPort, destination)}));
    QVERIFY(m_window->clickAdd());
    // For refused rows the expected block is empty, so the buffer must not have gained anything.
    QCOMPARE(m_window->bufferText(), block);
    if (message.isEmpty()) {
        QVERIFY(m_window->messages().isEmpty());
        return;
    }
    // Exactly one message is expected, with the fixed title and only an Ok button.
    QCOMPARE(m_window->messages().size(), 1);
    const Message shown = m_window->messages().first();
    QCOMPARE(shown.text, message);
    QCOMPARE(shown.title, u"提示"_s);
    QCOMPARE(shown.buttons, ui::Buttons::Ok);
    // The refused value waits, selected, to be typed over.
    auto *refused = m_window->control<QLineEdit>(message.startsWith(u"源") ? c::SourcePort : c::DestinationPort);
    // QTRY_VERIFY polls until a timeout, so focus may arrive after clickAdd returns.
    QTRY_VERIFY(refused->hasFocus());
    QCOMPARE(refused->selectedText(), refused->text());
}

// A refused Add neither appends to the buffer nor clears any field, so fixing just the bad port
// lets the next Add use every value entered before.
void TestNetForm::refusedAddLeavesBufferAndFormAlone()
{
    const QString first = u"#path(*)\r\n{\r\nnet_con:protocol(ALL),dstport(80),action(deny);\r\n}"_s;
    QVERIFY(m_window->apply({Type(c::DestinationPort, u"80"_s)}));
    QVERIFY(m_window->clickAdd());
    QVERIFY(m_window->apply({Type(c::ParentValue, u"a.exe"_s), Type(c::SourcePort, u"443"_s),
                             Type(c::DestinationPort, u"80-"_s)}));
    QVERIFY(m_window->clickAdd());
    // The buffer still holds only the first block, and the parent and bad port texts are left as
    // typed.
    QCOMPARE(m_window->bufferText(), first);
    QCOMPARE(m_window->messageTexts(), QStringList{u"目标端口格式不正确!"_s});
    QCOMPARE(m_window->control<QLineEdit>(c::DestinationPort)->text(), u"80-"_s);
    QCOMPARE(m_window->control<QLineEdit>(c::ParentValue)->text(), u"a.exe"_s);

    QVERIFY(m_window->apply(Type(c::DestinationPort, u"80-90"_s)));
    QVERIFY(m_window->clickAdd());
    // A later block is appended after a CRLF separator, and it carries the parent and source port
    // typed before the refused attempt.
    QCOMPARE(m_window->bufferText(),
             first + u"\r\n#path(a.exe)\r\n{\r\nnet_con:protocol(ALL),srcport(443),dstport(80-90),action(deny);\r\n}"_s);
}

void TestNetForm::initialState()
{
    const auto text = [this](int id) { return m_window->control<QLineEdit>(id)->text(); };
    QCOMPARE(text(c::SourceAddress), u"0.0.0.0-255.255.255.255"_s);
    QCOMPARE(text(c::DestinationAddress), u"0.0.0.0-255.255.255.255"_s);
    QCOMPARE(text(c::SourcePort), u"0-65535"_s);
    QCOMPARE(text(c::DestinationPort), u"0-65535"_s);
    QCOMPARE(text(c::DestinationDomain), QString());
    QCOMPARE(text(c::ParentValue), u"留空则代表任意进程"_s);
    QCOMPARE(text(c::Level), u"支持通配符*"_s);
    QCOMPARE(text(c::ShutdownSeconds), u"几秒关机"_s);
    QCOMPARE(text(c::RestartSeconds), u"几秒重启"_s);
    // QVERIFY2 prints the id, so a failure names which control was unexpectedly enabled or
    // checked.
    for (int disabled : {c::ShutdownSeconds, c::RestartSeconds, c::RunPath})
        QVERIFY2(!m_window->control(disabled)->isEnabled(), qPrintable(QString::number(disabled)));
    QVERIFY(!m_window->control(c::Report)->isVisible());
    for (int checked : {c::Connect, c::Deny})
        QVERIFY2(m_window->control<QAbstractButton>(checked)->isChecked(), qPrintable(QString::number(checked)));

    auto *protocol = m_window->control<QComboBox>(c::Protocol);
    QCOMPARE(protocol->count(), 3);
    // Joining the three item texts checks their order with one comparison.
    QCOMPARE(protocol->itemText(0) + protocol->itemText(1) + protocol->itemText(2), u"ALLTCPUDP"_s);
    QCOMPARE(protocol->currentText(), u"ALL"_s);
    auto *parent = m_window->control<QComboBox>(c::ParentSelector);
    // The parent selector has nine entries, the same count as the mod form's parent list.
    QCOMPARE(parent->count(), 9);
    QCOMPARE(parent->currentText(), u"进程名"_s);
}

// The address and port defaults are ordinary text: focusing keeps them, and
// an emptied box stays empty.
void TestNetForm::defaultValuesAreTextNotHints()
{
    auto *sourcePort = m_window->control<QLineEdit>(c::SourcePort);
    auto *destinationAddress = m_window->control<QLineEdit>(c::DestinationAddress);
    sourcePort->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(sourcePort->hasFocus());
    QCOMPARE(sourcePort->text(), u"0-65535"_s);
    // Focus then moves away from the emptied address box to show that leaving it does not bring
    // the default text back.
    QVERIFY(m_window->apply(Type(c::DestinationAddress, QString())));
    sourcePort->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(sourcePort->hasFocus());
    QCOMPARE(destinationAddress->text(), QString());
}

void TestNetForm::standsInTheFormArea()
{
    ui::CDialog *form = m_window->visibleForm();
    QVERIFY(form);
    QCOMPARE(form->objectName(), u"CDialogNet"_s);
    // The form's geometry must match the window's FormArea exactly.
    QCOMPARE(form->geometry(), m_window->window().FormArea());
    QCOMPARE(m_window->control<QLabel>(c::Caption)->text(), u"数据连接"_s);
}

void TestNetForm::enterAndEscapeDoNothing_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("key");
    QTest::newRow("Enter in the destination port") << int(c::DestinationPort) << int(Qt::Key_Return);
    QTest::newRow("keypad Enter in the parent value") << int(c::ParentValue) << int(Qt::Key_Enter);
    QTest::newRow("Escape in the source address") << int(c::SourceAddress) << int(Qt::Key_Escape);
    QTest::newRow("Enter on the Add button") << int(c::Add) << int(Qt::Key_Return);
    QTest::newRow("Escape on the Add button") << int(c::Add) << int(Qt::Key_Escape);
    QTest::newRow("Enter in the protocol box") << int(c::Protocol) << int(Qt::Key_Return);
    QTest::newRow("Escape in the parent selector") << int(c::ParentSelector) << int(Qt::Key_Escape);
}

void TestNetForm::enterAndEscapeDoNothing()
{
    QFETCH(int, control);
    QFETCH(int, key);
    // After the key, the same form must still be shown and the window visible, with the buffer
    // empty and no message recorded, so neither Enter nor Escape has added a rule or closed
    // anything.
    QVERIFY(m_window->pressKey(control, Qt::Key(key)));
    QVERIFY(m_window->visibleForm());
    QCOMPARE(m_window->visibleForm()->objectName(), u"CDialogNet"_s);
    QVERIFY(m_window->window().isVisible());
    QCOMPARE(m_window->bufferText(), QString());
    QVERIFY(m_window->messages().isEmpty());
}

QTEST_MAIN(TestNetForm)
#include "tst_net.moc"
