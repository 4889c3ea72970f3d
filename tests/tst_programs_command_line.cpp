/*
 * Runs each of the five command-line programs as a child process and checks what a user sees: the
 * exit status, how standard output starts and how standard error ends. run_data gives one row per
 * case, naming the program, its arguments, whether the offscreen platform is set, and the expected
 * results. run passes each row through Run, which strips every display variable before handing the
 * process to RunProgram. The rows expect status 0 for help and version, 2 for usage errors ending
 * in a "Try ... --help" hint, and 1 for failures found after the arguments were accepted.
 */
#include "support/ProgramRun.h"

#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Runs a program with nothing to show a window on (no X11, no Wayland, no
// platform chosen), or with only the offscreen platform.
Finished Run(const QString &program, const QStringList &arguments, bool offscreen)
{
    // Starts from the test runner's own environment, so the child keeps everything else it would
    // normally inherit, and then takes the display away.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM is removed too, so a platform set for the whole test run cannot give the
    // child a display that the row did not ask for.
    for (const QString &name : {u"QT_QPA_PLATFORM"_s, u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s})
        environment.remove(name);
    // With the offscreen platform pennant needs no display, so it gets past its display check and
    // reports what it finds in the arguments.
    if (offscreen)
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    QProcess process;
    process.setProcessEnvironment(environment);
    // The environment must be set on the QProcess before RunProgram starts it, because the child
    // takes its environment when it starts.
    return RunProgram(process, program, arguments);
}

// The program paths come from build-time macros, which must expand to string literals for
// QStringLiteral. kVersion is the version text that every --version line must carry.
const QString kPennant = QStringLiteral(PENNANT_PROGRAM);
const QString kOrganise = QStringLiteral(PENNANT_ORGANISE);
const QString kLsp = QStringLiteral(PENNANT_LSP);
const QString kGrammar = QStringLiteral(PENNANT_GRAMMAR);
const QString kReference = QStringLiteral(PENNANT_REFERENCE);
const QByteArray kVersion = PENNANT_EXPECTED_VERSION;

} // namespace

// Every program's command line as a user meets it: help and the version
// without a display, usage errors with status 2 and a hint.
class TestProgramsCommandLine final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void run_data();
    void run();
};

// Rows are grouped by program. Version rows build their expected line as "<program> " + kVersion +
// '\n', so they follow whatever version the build passes in.
void TestProgramsCommandLine::run_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("offscreen");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output"); // how standard output starts
    // How standard error ends: Qt may warn about the session before it.
    QTest::addColumn<QByteArray>("error");

    QTest::newRow("pennant --help needs no display")
        << kPennant << QStringList{u"--help"_s} << false << 0 << "Usage: pennant [FILE]\n"_ba
        << QByteArray();
    QTest::newRow("pennant --version needs no display")
        << kPennant << QStringList{u"--version"_s} << false << 0 << "pennant " + kVersion + '\n'
        << QByteArray();
    // -platform takes offscreen as its value, so -v is still read as pennant's own version option.
    // offscreen is false here, so only the argument names a platform.
    QTest::newRow("pennant -v after Qt's -platform")
        << kPennant << QStringList{u"-platform"_s, u"offscreen"_s, u"-v"_s} << false << 0
        << "pennant " + kVersion + '\n' << QByteArray();
    // The hint ends with the program's path in the local 8-bit form it is printed in, so the row
    // matches wherever the build put the program.
    const QByteArray noDisplay =
        "Pennant needs a graphical display, and none was found (DISPLAY and WAYLAND_DISPLAY are not "
        "set).\nTo run it on a virtual display: xvfb-run -a "_ba
        + kPennant.toLocal8Bit() + '\n';
    // Windows always has a desktop to show a window on: these rows would
    // open the window there.
#ifndef Q_OS_WIN
    QTest::newRow("pennant without a display says so")
        << kPennant << QStringList() << false << 1 << QByteArray() << noDisplay;
#endif
    // With offscreen set, two file operands get past the display check and fail as a usage error:
    // status 2, with the hint as the last line of standard error.
    QTest::newRow("pennant with two files")
        << kPennant << QStringList{u"a.txt"_s, u"b.txt"_s} << true << 2 << QByteArray()
        << "pennant: more than one file given\nTry 'pennant --help'.\n"_ba;
    // These are the same two files with no display in the environment. Here -platform offscreen on
    // the command line counts as a display, so the row ends in the usage error rather than the
    // no-display message.
    QTest::newRow("pennant -platform stands for a display")
        << kPennant << QStringList{u"-platform"_s, u"offscreen"_s, u"a.txt"_s, u"b.txt"_s} << false
        << 2 << QByteArray() << "pennant: more than one file given\nTry 'pennant --help'.\n"_ba;
    QTest::newRow("pennant with an unknown option")
        << kPennant << QStringList{u"--bogus"_s} << true << 2 << QByteArray()
        << "pennant: unknown option --bogus\nTry 'pennant --help'.\n"_ba;
    // Usage errors are reported before the display is looked for. Without any display these two
    // rows still end with status 2, not the status 1 of the no-display row.
    QTest::newRow("pennant with two files and no display")
        << kPennant << QStringList{u"a.txt"_s, u"b.txt"_s} << false << 2 << QByteArray()
        << "pennant: more than one file given\nTry 'pennant --help'.\n"_ba;
    QTest::newRow("pennant with an unknown option and no display")
        << kPennant << QStringList{u"--bogus"_s, u"a.txt"_s} << false << 2 << QByteArray()
        << "pennant: unknown option --bogus\nTry 'pennant --help'.\n"_ba;
#ifndef Q_OS_WIN
    // The row expects each Qt option to take its own value (fusion, T, the =s form), or none in
    // the case of -reverse, leaving a.txt as the only file. The run then reaches the display check
    // and fails there with status 1.
    QTest::newRow("pennant takes no value of Qt's options for a file")
        << kPennant
        << QStringList{u"-style"_s, u"fusion"_s, u"-reverse"_s, u"--qwindowtitle"_s, u"T"_s,
                       u"-session=s"_s, u"a.txt"_s}
        << false << 1 << QByteArray() << noDisplay;
#endif
    // The helper programs' rows all leave offscreen false and still expect their help, version and
    // usage errors.
    QTest::newRow("pennant-organise --version")
        << kOrganise << QStringList{u"--version"_s} << false << 0 << "pennant-organise " + kVersion + '\n'
        << QByteArray();
    QTest::newRow("pennant-organise -h")
        << kOrganise << QStringList{u"-h"_s} << false << 0 << "Usage: pennant-organise [-i] FILE\n"_ba
        << QByteArray();
    QTest::newRow("pennant-lsp --version") << kLsp << QStringList{u"--version"_s} << false << 0
                                           << "pennant-lsp " + kVersion + '\n' << QByteArray();
    QTest::newRow("pennant-lsp --help") << kLsp << QStringList{u"--help"_s} << false << 0
                                        << "Usage: pennant-lsp [options]\n"_ba << QByteArray();
    // pennant-lsp accepts no operand. A file name is a usage error, and its message says where the
    // editor's input comes from.
    QTest::newRow("pennant-lsp takes no file")
        << kLsp << QStringList{u"rules.txt"_s} << false << 2 << QByteArray()
        << "pennant-lsp: no operand is taken: the editor speaks on standard input\nTry 'pennant-lsp --help'.\n"_ba;
    QTest::newRow("pennant-lsp with an unknown option")
        << kLsp << QStringList{u"--stdio-please"_s} << false << 2 << QByteArray()
        << "pennant-lsp: unknown option --stdio-please\nTry 'pennant-lsp --help'.\n"_ba;
    QTest::newRow("pennant-grammar --version") << kGrammar << QStringList{u"--version"_s} << false << 0
                                               << "pennant-grammar " + kVersion + '\n' << QByteArray();
    QTest::newRow("pennant-grammar --help")
        << kGrammar << QStringList{u"--help"_s} << false << 0
        << "Usage: pennant-grammar [--output FILE]\n"_ba << QByteArray();
    QTest::newRow("pennant-grammar takes no operand")
        << kGrammar << QStringList{u"rules.txt"_s} << false << 2 << QByteArray()
        << "pennant-grammar: unexpected operand\nTry 'pennant-grammar --help'.\n"_ba;
    // --colours and --output together are a usage error with status 2, although --colours with a
    // file and --output alone are accepted in the rows below.
    QTest::newRow("pennant-grammar writes colours to standard output only")
        << kGrammar << QStringList{u"--colours"_s, u"a.txt"_s, u"--output"_s, u"b.json"_s} << false << 2
        << QByteArray() << "pennant-grammar: --colours writes to standard output, not --output\nTry 'pennant-grammar --help'.\n"_ba;
    // A file that cannot be read is a failure after parsing: status 1, and the message has no
    // --help hint.
    QTest::newRow("pennant-grammar cannot read the file to colour")
        << kGrammar << QStringList{u"--colours"_s, u"no such file.rules"_s} << false << 1 << QByteArray()
        << "pennant-grammar: cannot read no such file.rules\n"_ba;
    // The path lies under a folder that does not exist, so the write fails without needing any
    // special permissions.
    QTest::newRow("pennant-grammar cannot write the grammar")
        << kGrammar << QStringList{u"--output"_s, u"no such folder/grammar.json"_s} << false << 1
        << QByteArray() << "pennant-grammar: cannot write no such folder/grammar.json\n"_ba;
    QTest::newRow("pennant-reference --version") << kReference << QStringList{u"--version"_s} << false << 0
                                                 << "pennant-reference " + kVersion + '\n' << QByteArray();
    QTest::newRow("pennant-reference --help")
        << kReference << QStringList{u"--help"_s} << false << 0
        << "Usage: pennant-reference [--output FILE]\n"_ba << QByteArray();
    QTest::newRow("pennant-reference takes no operand")
        << kReference << QStringList{u"rules.txt"_s} << false << 2 << QByteArray()
        << "pennant-reference: unexpected operand\nTry 'pennant-reference --help'.\n"_ba;
    QTest::newRow("pennant-reference cannot write the reference")
        << kReference << QStringList{u"--output"_s, u"no such folder/reference.md"_s} << false << 1
        << QByteArray() << "pennant-reference: cannot write no such folder/reference.md\n"_ba;
}

// Each stream is checked two ways, by prefix or suffix and by emptiness. An empty expected column
// therefore means the stream must be empty; for example, any text on standard error fails the
// --help rows.
void TestProgramsCommandLine::run()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(bool, offscreen);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, error);

    const Finished finished = Run(program, arguments, offscreen);
    QCOMPARE(finished.exitCode, exitCode);
    // On failure the whole actual output is printed, which shows the text that did not match.
    QVERIFY2(finished.standardOutput.startsWith(output), finished.standardOutput.constData());
    QCOMPARE(finished.standardOutput.isEmpty(), output.isEmpty());
    // endsWith leaves room for whatever Qt prints before the program's own lines. The emptiness
    // check that follows still rules out a stray line when nothing at all is expected.
    QVERIFY2(finished.standardError.endsWith(error), finished.standardError.constData());
    QCOMPARE(finished.standardError.isEmpty(), error.isEmpty());
}

// The test process itself needs no GUI; only the child programs decide whether they need a
// display.
QTEST_GUILESS_MAIN(TestProgramsCommandLine)
#include "tst_programs_command_line.moc"
