/*
 * Checks rules::CommandLine against argument lists given as raw bytes. Argv turns a list into an
 * argc/argv pair with a program name first. Program sets up a command line with a flag "i" and an
 * option "format" that takes a value. Parse returns no value to go on or the exit status to stop
 * with, and Operands then gives what is left, in order. ParseHelpAndVersion is checked on its own
 * for passing over options it does not know.
 */
#include "io/CommandLine.h"

#include <QTest>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Bytes = QList<QByteArray>;

// The arguments as main() gets them, program name first.
struct Argv
{
    // The pointers point into the byte arrays held in m_arguments, which is built first as the
    // earlier member, so they stay valid only while that list is left unchanged.
    explicit Argv(const Bytes &arguments)
        : m_arguments(Bytes{"program"} + arguments)
    {
        for (const QByteArray &argument : m_arguments)
            m_pointers.push_back(argument.constData());
    }
    int argc() const { return int(m_pointers.size()); }
    const char *const *argv() const { return m_pointers.data(); }

    Bytes m_arguments;
    std::vector<const char *> m_pointers;
};

// A program with a flag and an option that takes a value.
struct Program
{
    Program()
    {
        commandLine.AddOption(QCommandLineOption(u"i"_s));
        // The third argument names a value, which makes --format take one.
        commandLine.AddOption(QCommandLineOption(u"format"_s, QString(), u"NAME"_s));
    }
    // Built by its default member initializer before the constructor body adds the two options.
    rules::CommandLine commandLine{u"program"_s, u"Usage: program\n"_s};
};

} // namespace

class TestCommandLine final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void operands_data();
    void operands();
    void status_data();
    void status();
    void helpAndVersionPassOverOptionsTheyDoNotKnow_data();
    void helpAndVersionPassOverOptionsTheyDoNotKnow();
};

void TestCommandLine::operands_data()
{
    QTest::addColumn<Bytes>("arguments");
    QTest::addColumn<Bytes>("operands");

    QTest::newRow("none") << Bytes{} << Bytes{};
#ifdef Q_OS_UNIX
    // Names are bytes on Unix; on Windows they are UTF-16, passed on as UTF-8.
    QTest::newRow("a name that is not UTF-8 keeps its bytes")
        << Bytes{"\xff\xfe-\xc3.txt"} << Bytes{"\xff\xfe-\xc3.txt"};
    QTest::newRow("GB18030 bytes") << Bytes{"\xd6\xd0\xce\xc4.txt"} << Bytes{"\xd6\xd0\xce\xc4.txt"};
#endif
    // A flag between operands is taken out without changing their order.
    QTest::newRow("in order, around options") << Bytes{"a", "-i", "b"} << Bytes{"a", "b"};
    QTest::newRow("a dash alone is an operand") << Bytes{"-"} << Bytes{"-"};
    QTest::newRow("an option's value is not an operand")
        << Bytes{"--format", "x", "a"} << Bytes{"a"};
    // With its value joined by '=', the option uses up only its own argument.
    QTest::newRow("a value after = leaves the next one an operand")
        << Bytes{"--format=x", "a"} << Bytes{"a"};
    // A single dash starts a long option too, so "-format" takes "x" as its value.
    QTest::newRow("single dash takes a value as well") << Bytes{"-format", "x", "a"} << Bytes{"a"};
    // "--" itself is dropped, and everything after it, even "-", is an operand.
    QTest::newRow("after -- everything is an operand")
        << Bytes{"--", "-i", "--format", "-"} << Bytes{"-i", "--format", "-"};
}

void TestCommandLine::operands()
{
    QFETCH(Bytes, arguments);
    QFETCH(Bytes, operands);
    Program program;
    const Argv argv(arguments);
    QCOMPARE(program.commandLine.Parse(argv.argc(), argv.argv()), std::nullopt);
    QCOMPARE(program.commandLine.Operands(), operands);
}

void TestCommandLine::status_data()
{
    QTest::addColumn<Bytes>("arguments");
    QTest::addColumn<int>("status"); // -1: go on

    QTest::newRow("operands only") << Bytes{"a", "b"} << -1;
    QTest::newRow("help") << Bytes{"--help"} << 0;
    QTest::newRow("-h") << Bytes{"-h"} << 0;
    QTest::newRow("version") << Bytes{"--version"} << 0;
    QTest::newRow("-v") << Bytes{"-v"} << 0;
    QTest::newRow("help after an operand") << Bytes{"a", "--help"} << 0;
    QTest::newRow("help after -- is an operand") << Bytes{"--", "--help"} << -1;
    QTest::newRow("unknown option") << Bytes{"--bogus"} << 2;
    // An unknown option gives status 2 even when help comes first.
    QTest::newRow("unknown option beats help") << Bytes{"--help", "-x"} << 2;
    // "-vi" counts as one unknown option, not as -v and -i.
    QTest::newRow("single-dash word is one option, not letters") << Bytes{"-vi"} << 2;
    QTest::newRow("missing value") << Bytes{"--format"} << 2;
    // Giving a flag a value with '=' is an error.
    QTest::newRow("value given to a flag") << Bytes{"--help=yes"} << 2;
}

void TestCommandLine::status()
{
    QFETCH(Bytes, arguments);
    QFETCH(int, status);
    Program program;
    const Argv argv(arguments);
    // value_or(-1) turns "no status" into -1, the number the rows use for going on.
    QCOMPARE(program.commandLine.Parse(argv.argc(), argv.argv()).value_or(-1), status);
}

void TestCommandLine::helpAndVersionPassOverOptionsTheyDoNotKnow_data()
{
    QTest::addColumn<Bytes>("arguments");
    QTest::addColumn<int>("status"); // -1: go on

    // Options it does not know, such as Qt's own, are passed over, and "offscreen" after -platform
    // does not stop it.
    QTest::newRow("a Qt option") << Bytes{"-platform", "offscreen"} << -1;
    QTest::newRow("a Qt option, then help") << Bytes{"-platform", "offscreen", "--help"} << 0;
    // Option names that contain the letters v and h do not count as -v or -h.
    QTest::newRow("a Qt option with v and h in it") << Bytes{"-reverse", "-platformpluginpath", "/x"} << -1;
    // Parse gives 2 for "--bogus", but this finds -v after it and returns 0.
    QTest::newRow("version after an unknown option") << Bytes{"--bogus", "-v"} << 0;
}

void TestCommandLine::helpAndVersionPassOverOptionsTheyDoNotKnow()
{
    QFETCH(Bytes, arguments);
    QFETCH(int, status);
    Program program;
    const Argv argv(arguments);
    QCOMPARE(program.commandLine.ParseHelpAndVersion(argv.argc(), argv.argv()).value_or(-1), status);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_io_command_line.moc"
