/*
 * Checks that rule text written by a form can be read back into that form. ReadIntoForm takes a
 * text and a caret position, finds the statement there, and returns a FormReading. The reading
 * holds the form declaration, its mode, the control values and the spans it read, or else a
 * refusal naming what the form cannot hold. roundTrip sends RandomForm walks through WriteBlock
 * and back, and compares the result with form_states::Normalised. The other tests feed
 * hand-written texts: opens checks control values, readsTogether checks which statements of one
 * block are gathered into one reading, and refuses checks the refusal kind and the piece of text
 * it names.
 */
#include "formmodel/FormControls.h"
#include "formmodel/FormReading.h"
#include "support/FormStates.h"

#include <QTest>

using namespace Qt::StringLiterals;
namespace control = rules::control;

using Values = QHash<int, QString>;
using Ticks = QList<int>;
using Selections = QHash<int, int>;
// Registers the refusal kind with Qt's meta-type system, so that refuses_data can use it as a data
// column and refuses can read it with QFETCH.
Q_DECLARE_METATYPE(rules::FormRefusal::Kind)

namespace {

using form_states::RandomForm;
using rules::FormDeclaration;

// Returns the offset just past the first "\r\n{\r\n", which in these texts is the first character
// of the first statement. For a block headed "#path(*)" the opener is found at 8, so the result is
// 13. When there is no opener, indexOf gives -1 and the result is 4; the "no block" refusal row is
// read from that offset.
qsizetype FirstStatement(const QString &block)
{
    return block.indexOf(u"\r\n{\r\n"_s) + 5;
}

} // namespace

class TestFormReading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void opens_data();
    void opens();
    void readsTogether_data();
    void readsTogether();
    void refuses_data();
    void refuses();
};

void TestFormReading::roundTrip_data()
{
    // There is one row per declared form, keyed and named by its class name.
    QTest::addColumn<QString>("form");
    for (const FormDeclaration &form : rules::FormDeclarations())
        QTest::newRow(qPrintable(form.className)) << form.className;
}

// Every state a form can be put in writes a text that, opened in the form,
// gives back the state as the form writes it, and the same text again.
void TestFormReading::roundTrip()
{
    QFETCH(QString, form);
    // The name always comes from FormDeclarations in roundTrip_data, so each lookup is of a
    // declared form.
    const FormDeclaration &declaration = *rules::FindFormDeclaration(form);
    constexpr quint32 kStates = 1500;
    // Each seed from 1 to 1500 gives one random walk, and the seed is put into every failure
    // message so the failing state can be told apart.
    for (quint32 seed = 1; seed <= kStates; ++seed) {
        // Walk sets the mode through this out-parameter; -1 is only its value before the walk.
        int mode = -1;
        const rules::ControlValues state = RandomForm(declaration, seed).Walk(mode);
        const QString text = rules::WriteBlock(declaration, state, mode);
        // Reading starts at the first statement of the block just written, where a caret placed on
        // it would be.
        const rules::FormReading reading = rules::ReadIntoForm(text, FirstStatement(text));
        const QString where = u"seed %1 of %2: %3"_s.arg(seed).arg(form, text);
        // The reading must open and resolve to this same declaration object, compared by address,
        // not just to a form with the same name.
        QVERIFY2(reading.Opened() && reading.form == &declaration, qPrintable(where + u" refused: "_s + reading.refusal.what));
        QCOMPARE(reading.mode, mode);
        // Writing the read values again must give identical text, so reading drops nothing that
        // the writer puts out.
        const QString again = rules::WriteBlock(declaration, reading.values, reading.mode);
        QVERIFY2(again == text, qPrintable(where + u" wrote "_s + again));
        // The raw walk state is normalised before comparing, because reading can only give back
        // the state as the form writes it.
        const rules::ControlValues expected = form_states::Normalised(declaration, state);
        QVERIFY2(reading.values == expected,
                 qPrintable(where + u"\nread:     "_s + form_states::Describe(reading.values) + u"\nexpected: "_s
                            + form_states::Describe(expected)));
    }
}

void TestFormReading::opens_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("form");
    // Values maps a control id to its expected text, ticked lists the checkboxes expected checked,
    // and selections must match the reading exactly.
    QTest::addColumn<Values>("values");
    QTest::addColumn<Ticks>("ticked");
    QTest::addColumn<Selections>("selections");

    namespace cp = control::createProcess;
    // Caret 20 sits just after the "{" that follows the 17-character header, and it still opens
    // the next statement. Characters such as "?" come back unchanged in the edits, and the md5
    // scope and the cmdline condition select entries 1 and 4.
    QTest::newRow("sanitised value comes back as written")
        << u"#calc(md5,a?b)>.2\r\n{\r\npcl:cmdline(x?y),action(deny,kill&&shutdown,5);\r\n}"_s << 20
        << u"CDialogCreateProcess"_s
        << Values{{cp::ParentValue, u"a?b"_s}, {cp::Level, u"2"_s}, {cp::TargetValue, u"x?y"_s},
                  {cp::ShutdownSeconds, u"5"_s}}
        << Ticks{cp::Deny, cp::ForceKill, cp::Shutdown}
        << Selections{{cp::ParentSelector, 1}, {cp::TargetSelector, 4}};
    // Blanks around the keyword, the conditions and the separators, and the // comment, are
    // skipped, but blanks inside a value's parentheses, as in " a b ", are kept.
    QTest::newRow("blanks and comments outside values")
        << u"# path( a b )\r\n{\r\n  pcl: path(c) , // note\r\n action(allow) ;\r\n}"_s << 22
        << u"CDialogCreateProcess"_s
        << Values{{cp::ParentValue, u" a b "_s}, {cp::TargetValue, u"c"_s}} << Ticks{cp::Allow}
        << Selections{{cp::ParentSelector, 0}, {cp::TargetSelector, 0}};
    // A header of only ">.*" leaves the parent selector at -1, while both the parent value and
    // level edits read "*".
    QTest::newRow("empty scope opens typed over")
        << u"#>.*\r\n{\r\npcl:action(deny);\r\n}"_s << 9 << u"CDialogCreateProcess"_s
        << Values{{cp::ParentValue, u"*"_s}, {cp::Level, u"*"_s}} << Ticks{cp::Deny}
        << Selections{{cp::ParentSelector, -1}, {cp::TargetSelector, 0}};
    // Bare words with no function, such as "abc" and "xyz", select entry 8 of each selector and
    // keep the word as the value.
    QTest::newRow("custom entry") << u"#abc\r\n{\r\npcl:xyz,action(deny);\r\n}"_s << 12
                                  << u"CDialogCreateProcess"_s
                                  << Values{{cp::ParentValue, u"abc"_s}, {cp::TargetValue, u"xyz"_s}}
                                  << Ticks{cp::Deny}
                                  << Selections{{cp::ParentSelector, 8}, {cp::TargetSelector, 8}};
    // The keyword is matched whatever its case. With path(*) on both sides, no edit text is
    // asserted for this row.
    QTest::newRow("keyword in capitals") << u"#path(*)\r\n{\r\nPCL:action(deny);\r\n}"_s << 12
                                         << u"CDialogCreateProcess"_s << Values{} << Ticks{cp::Deny}
                                         << Selections{{cp::ParentSelector, 0}, {cp::TargetSelector, 0}};
    namespace hd = control::httpDns;
    // The net_dns keyword chooses the DNS form, and the extra action kfprocess ticks the
    // kill-current-process box.
    QTest::newRow("dns picks its mode") << u"#path(*)\r\n{\r\nnet_dns:dns(a.cn),action(allow&&kfprocess);\r\n}"_s
                                        << 14 << u"CDialogHttpDns"_s << Values{{hd::Value, u"a.cn"_s}}
                                        << Ticks{hd::Allow, hd::KillCurrentProcess}
                                        << Selections{{hd::ParentSelector, 0}};
    namespace sp = control::startProcess;
    // A statement giving only a path fills Time and Probability with the form's starting values,
    // and the comma inside the path stays part of the value.
    QTest::newRow("missing limits go back to their starting values")
        << u"#global\r\n{\r\nprl:path(c:\\a.exe -x,y);\r\n}"_s << 14 << u"CDialogStartProcess"_s
        << Values{{sp::Path, u"c:\\a.exe -x,y"_s}, {sp::Time, u"00:00-23:59"_s}, {sp::Probability, u"100"_s}}
        << Ticks{} << Selections{};
    namespace kp = control::killProcess;
    // An absent interval reads as an empty edit, unlike the start-process limits, which fall back
    // to starting values.
    QTest::newRow("missing interval is an emptied edit")
        << u"#path(*)\r\n{\r\npkl:action(deny),times(3);\r\n}"_s << 14 << u"CDialogKillProcess"_s
        << Values{{kp::Interval, u""_s}, {kp::Times, u"3"_s}} << Ticks{}
        << Selections{{kp::ParentSelector, 0}, {kp::TargetSelector, 0}};
    namespace cb = control::callbackCheck;
    // Both callback types joined by "||" tick their boxes, and times(0) is kept as written rather
    // than dropped.
    QTest::newRow("callback types as written")
        << u"#global\r\n{\r\ncb_check:type(thread||file),action(remove-kthread),interval(5),times(0);\r\n}"_s
        << 14 << u"CDialogCallbackCheck"_s << Values{{cb::Interval, u"5"_s}, {cb::Times, u"0"_s}}
        << Ticks{cb::ThreadType, cb::FileType, cb::RemoveAndKillThread}
        << Selections{{cb::DriverSelector, 0}};
    namespace fl = control::file;
    // The target keeps its inner parentheses. The redirect target runs up to "&&", so it includes
    // "),c", while bak ticks Backup.
    QTest::newRow("redirect target with parentheses")
        << u"#path(*)\r\n{\r\nfile_write:path(C:\\a(1)),action(file_pathto,D:\\b),c&&bak);\r\n}"_s << 14
        << u"CDialogFile"_s
        << Values{{fl::TargetFile, u"C:\\a(1)"_s}, {fl::RedirectTarget, u"D:\\b),c"_s}}
        << Ticks{fl::WriteType, fl::RedirectVerdict, fl::Backup} << Selections{{fl::ParentSelector, 0}};
    namespace nt = control::net;
    // Position 2 lies inside the header, yet the reading still opens the first statement of the
    // block.
    QTest::newRow("caret on the header opens the first statement")
        << u"#path(a.exe)\r\n{\r\nnet_data:protocol(TCP),dstport(80),action(deny);\r\n}"_s << 2
        << u"CDialogNet"_s
        << Values{{nt::ParentValue, u"a.exe"_s}, {nt::Protocol, u"TCP"_s}, {nt::DestinationPort, u"80"_s}}
        << Ticks{nt::TransferData, nt::Deny} << Selections{{nt::ParentSelector, 0}};
}

// The values named in the row; every other control as the form starts,
// with nothing typed into the edits the text speaks of.
void TestFormReading::opens()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QString, form);
    QFETCH(Values, values);
    QFETCH(Ticks, ticked);
    QFETCH(Selections, selections);
    const rules::FormReading reading = rules::ReadIntoForm(text, position);
    QVERIFY2(reading.Opened(), qPrintable(reading.refusal.what));
    QCOMPARE(reading.form->className, form);
    // Only the edits the row names are compared; any other edit text is not asserted.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        QCOMPARE(reading.values.Text(it.key()), it.value());
    // The loop runs over the reading's checked map, not the row, so every checkbox the reading
    // reports is tested: each must be ticked exactly when the row lists it. The control id is
    // printed on failure.
    for (auto it = reading.values.checked.cbegin(); it != reading.values.checked.cend(); ++it)
        QVERIFY2(it.value() == ticked.contains(it.key()), qPrintable(QString::number(it.key())));
    // Selections are compared as whole maps, so a selector the row leaves out must also be absent
    // from the reading.
    QCOMPARE(reading.values.selections, selections);
}

void TestFormReading::readsTogether_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<bool>("holdsOthers");

    // The header plus opener is 13 characters, so the first statement starts at 13.
    const QString header = u"#path(*)\r\n{\r\n"_s;
    // Position 40 lies inside the first 31-character statement. Both file statements share target
    // and action, so both are gathered and nothing else is left in the block.
    QTest::newRow("file types with the same target")
        << header + u"file_read:path(a),action(deny);\r\nfile_new:path(a),action(deny);\r\n}"_s << 40
        << QStringList{u"file_read:path(a),action(deny);"_s, u"file_new:path(a),action(deny);"_s} << false;
    // The file_read statement has another target, so it is not gathered and the block still holds
    // other statements.
    QTest::newRow("another target stays")
        << header + u"file_new:path(a),action(deny);\r\nfile_read:path(b),action(deny);\r\n}"_s << 13
        << QStringList{u"file_new:path(a),action(deny);"_s} << true;
    // Position 60 falls in reg_read, which starts at 44. The reg_new statement has a different
    // action list and is left out.
    QTest::newRow("another action list stays")
        << header + u"reg_new:path(k),action(deny);\r\nreg_read:path(k),action(allow);\r\n}"_s << 60
        << QStringList{u"reg_read:path(k),action(allow);"_s} << true;
    // Two identical reg_new statements yield a single span.
    QTest::newRow("a repeated type is read once")
        << header + u"reg_new:path(k),action(deny);\r\nreg_new:path(k),action(deny);\r\n}"_s << 13
        << QStringList{u"reg_new:path(k),action(deny);"_s} << true;
    // Position 33 is in file_new, which starts at 32. The pcl statement belongs to another form
    // and stays in the block.
    QTest::newRow("other forms' statements stay")
        << header + u"pcl:action(deny);\r\nfile_new:action(deny);\r\n}"_s << 33
        << QStringList{u"file_new:action(deny);"_s} << true;
}

void TestFormReading::readsTogether()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QStringList, statements);
    QFETCH(bool, holdsOthers);
    const rules::FormReading reading = rules::ReadIntoForm(text, position);
    QVERIFY2(reading.Opened(), qPrintable(reading.refusal.what));
    QStringList read;
    // Each span is turned back into its text, so the rows can name the gathered statements
    // literally and in order.
    for (const rules::TextSpan span : reading.statements)
        read.append(text.sliced(span.offset, span.length));
    QCOMPARE(read, statements);
    QCOMPARE(reading.blockHoldsOthers, holdsOthers);
    // Each row's text is exactly one block, from header to closing brace, so the block span must
    // cover all of it.
    QCOMPARE(text.sliced(reading.block.offset, reading.block.length), text);
}

void TestFormReading::refuses_data()
{
    using Kind = rules::FormRefusal::Kind;
    QTest::addColumn<QString>("text");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("what");

    const QString header = u"#path(*)\r\n{\r\n"_s;
    // With no block the reading starts at offset 4, and the refusal names no text.
    QTest::newRow("no block") << u"// nothing\r\n"_s << Kind::NoStatement << QString();
    // An unknown keyword is named together with its colon.
    QTest::newRow("unknown keyword") << header + u"foo:action(deny);\r\n}"_s << Kind::UnknownKeyword << u"foo:"_s;
    // With no keyword at all, the whole statement is named.
    QTest::newRow("no keyword") << header + u"action(deny);\r\n}"_s << Kind::UnknownKeyword << u"action(deny);"_s;
    // A condition known to another form is named by its function and opening parenthesis.
    QTest::newRow("condition of another form") << header + u"pcl:url(x),action(deny);\r\n}"_s
                                               << Kind::UnknownCondition << u"url("_s;
    // A bare word is refused for file_new, whose form has no custom entry to hold it.
    QTest::newRow("custom condition without custom entry")
        << header + u"file_new:abc,action(deny);\r\n}"_s << Kind::CustomCondition << u"abc"_s;
    QTest::newRow("verdict of another form") << header + u"pcl:action(remove);\r\n}"_s << Kind::UnknownAction
                                             << u"remove"_s;
    // An extra action is named together with its "&&" prefix.
    QTest::newRow("extra action of another form") << header + u"sys:action(deny&&rerun);\r\n}"_s
                                                  << Kind::UnknownAction << u"&&rerun"_s;
    // A process scope on a sys rule is refused as a header fault, and the refusal names the whole
    // header line.
    QTest::newRow("scope of a driver rule") << u"#path(a.exe)\r\n{\r\nsys:action(deny);\r\n}"_s << Kind::Header
                                            << u"#path(a.exe)"_s;
    // A comma inside the scope value, and a level of 0, are both refused as header faults.
    QTest::newRow("unsanitised scope value") << u"#path(a,b)\r\n{\r\npcl:action(deny);\r\n}"_s << Kind::Header
                                             << u"#path(a,b)"_s;
    QTest::newRow("level 0") << u"#path(a)>.0\r\n{\r\npcl:action(deny);\r\n}"_s << Kind::Header
                             << u"#path(a)>.0"_s;
    // Repeated conditions, conditions out of order, extra actions out of order, an unknown
    // callback type and a condition written at its starting value all give Kind::Statement, naming
    // the whole statement.
    QTest::newRow("a condition twice") << header + u"pcl:path(a),path(b),action(deny);\r\n}"_s
                                       << Kind::Statement << u"pcl:path(a),path(b),action(deny);"_s;
    QTest::newRow("conditions out of order")
        << header + u"net_con:dstport(80),protocol(TCP),action(deny);\r\n}"_s << Kind::Statement
        << u"net_con:dstport(80),protocol(TCP),action(deny);"_s;
    QTest::newRow("extra actions out of order") << header + u"pcl:action(deny&&bak&&sfthread);\r\n}"_s
                                                << Kind::Statement << u"pcl:action(deny&&bak&&sfthread);"_s;
    // The caret is on file_new, but with a file_read statement in the same block the refusal is
    // VerdictNotOffered, and it names only the verdict.
    QTest::newRow("a verdict for created files only")
        << header + u"file_new:action(file_hide);\r\nfile_read:action(file_hide);\r\n}"_s << Kind::VerdictNotOffered
        << u"file_hide"_s;
    QTest::newRow("unknown callback type") << u"#global\r\n{\r\ncb_check:type(irp),action(remove);\r\n}"_s
                                           << Kind::Statement << u"cb_check:type(irp),action(remove);"_s;
    QTest::newRow("a starting value written out")
        << header + u"net_con:protocol(ALL),srcport(0-65535),action(deny);\r\n}"_s << Kind::Statement
        << u"net_con:protocol(ALL),srcport(0-65535),action(deny);"_s;
}

// Nothing is read, and the refusal names what the form cannot hold.
void TestFormReading::refuses()
{
    using Kind = rules::FormRefusal::Kind;
    QFETCH(QString, text);
    QFETCH(Kind, kind);
    QFETCH(QString, what);
    // Every refusal row is read from the first statement of its block.
    const rules::FormReading reading = rules::ReadIntoForm(text, FirstStatement(text));
    QVERIFY(!reading.Opened());
    QCOMPARE(reading.refusal.kind, kind);
    QCOMPARE(reading.refusal.what, what);
}

QTEST_GUILESS_MAIN(TestFormReading)
#include "tst_formmodel_form_reading.moc"
