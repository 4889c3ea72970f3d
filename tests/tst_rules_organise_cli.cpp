#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace Qt::StringLiterals;

namespace {

struct Finished
{
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
};

const QByteArray kMessyRules = "// create rules\r\n#path(*)\r\n{\r\npcl:action(deny);\r\n}\r\n"
                               "#global{prl:path(C:\\a b.exe);}\r\n#path(*){pcl:action(deny);}\r\n"_ba;
const QByteArray kTidyRules = "#global\r\n{\r\nprl:path(C:\\a b.exe);\r\n}\r\n"
                              "#path(*)\r\n{\r\npcl:action(deny);\r\n}\n"_ba;

} // namespace

// pennant-organise run as a user runs it: through its executable, on files
// in a fresh folder.
class TestOrganiseCli final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void run_data();
    void run();
    void help();
    void inPlace_data();
    void inPlace();
    void failedInPlaceWriteKeepsFile();
    void failedOutputWrite();

private:
    QString Path(const QString &name) const { return m_folder->filePath(name); }
    void WriteFile(const QString &name, const QByteArray &bytes);
    QByteArray ReadFile(const QString &name) const;
    static Finished Organise(QProcess &process, const QStringList &arguments,
                             const QByteArray &input = {});
    Finished Organise(const QStringList &arguments, const QByteArray &input = {});

    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestOrganiseCli::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestOrganiseCli::cleanup()
{
    m_folder.reset();
}

void TestOrganiseCli::WriteFile(const QString &name, const QByteArray &bytes)
{
    QFile file(Path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray TestOrganiseCli::ReadFile(const QString &name) const
{
    QFile file(Path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Finished TestOrganiseCli::Organise(QProcess &process, const QStringList &arguments,
                                   const QByteArray &input)
{
    process.start(QStringLiteral(PENNANT_ORGANISE), arguments);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished() || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

Finished TestOrganiseCli::Organise(const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    return Organise(process, arguments, input);
}

// In the arguments, "FILE" stands for rules.txt in the test's folder, which
// holds the file column, "MISSING" for a file that is not there and
// "FOLDER" for the folder itself.
void TestOrganiseCli::run_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("error"); // what standard error holds, among other text

    const QStringList onFile{u"FILE"_s};
    QTest::newRow("organises a file to standard output")
        << onFile << kMessyRules << QByteArray() << 0 << kTidyRules << QByteArray();
    QTest::newRow("reads bare line feeds as line ends")
        << onFile << "#global\n{\nb;//c\\\na;\n}\n"_ba << QByteArray()
        << 0 << "#global\r\n{\r\na;\r\nb;\r\n}\n"_ba << QByteArray();
    QTest::newRow("reads standard input for -")
        << QStringList{u"-"_s} << QByteArray() << kMessyRules << 0 << kTidyRules << QByteArray();
    QTest::newRow("keeps GB18030 bytes as they are")
        << onFile << "#path(\xD6\xD0\xCE\xC4\x94\x39\xFC\x36.exe){pcl:action(deny);}"_ba << QByteArray()
        << 0 << "#path(\xD6\xD0\xCE\xC4\x94\x39\xFC\x36.exe)\r\n{\r\npcl:action(deny);\r\n}\n"_ba
        << QByteArray();
    QTest::newRow("empty file")
        << onFile << QByteArray() << QByteArray() << 1 << QByteArray() << u"规则为空!"_s.toUtf8();
    QTest::newRow("no complete rule")
        << onFile << "// #global{a;}\r\n"_ba << QByteArray()
        << 1 << QByteArray() << u"没有一条完整的规则!"_s.toUtf8();
    QTest::newRow("missing file")
        << QStringList{u"MISSING"_s} << QByteArray() << QByteArray()
        << 2 << QByteArray() << "cannot read"_ba;
    QTest::newRow("folder instead of a file")
        << QStringList{u"FOLDER"_s} << QByteArray() << QByteArray()
        << 2 << QByteArray() << "cannot read"_ba;
    QTest::newRow("no file named")
        << QStringList() << QByteArray() << QByteArray() << 2 << QByteArray() << "no file given"_ba;
    QTest::newRow("two files named")
        << QStringList{u"FILE"_s, u"FILE"_s} << kMessyRules << QByteArray()
        << 2 << QByteArray() << "more than one file"_ba;
    QTest::newRow("unknown option")
        << QStringList{u"-x"_s, u"FILE"_s} << kMessyRules << QByteArray()
        << 2 << QByteArray() << "unknown option -x"_ba;
    QTest::newRow("standard input cannot be rewritten in place")
        << QStringList{u"-i"_s, u"-"_s} << QByteArray() << kMessyRules
        << 2 << QByteArray() << "-i needs a file"_ba;
}

void TestOrganiseCli::run()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, error);

    WriteFile(u"rules.txt"_s, file);
    arguments.replaceInStrings(u"FILE"_s, Path(u"rules.txt"_s));
    arguments.replaceInStrings(u"MISSING"_s, Path(u"missing.txt"_s));
    arguments.replaceInStrings(u"FOLDER"_s, m_folder->path());
    const Finished finished = Organise(arguments, input);
    QCOMPARE(finished.exitCode, exitCode);
    QCOMPARE(finished.standardOutput, output);
    QVERIFY2(finished.standardError.contains(error), finished.standardError.constData());
    QCOMPARE(finished.standardError.isEmpty(), error.isEmpty());
}

void TestOrganiseCli::help()
{
    const Finished finished = Organise({u"--help"_s});
    QCOMPARE(finished.exitCode, 0);
    QVERIFY(finished.standardOutput.startsWith("Usage: pennant-organise [-i] FILE\n"));
    QVERIFY(finished.standardError.isEmpty());
}

void TestOrganiseCli::inPlace_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("rewritten");

    QTest::newRow("organised rules replace the file") << kMessyRules << 0 << kTidyRules;
    QTest::newRow("file without a complete rule stays as it is")
        << "// #global{a;}\r\n"_ba << 1 << "// #global{a;}\r\n"_ba;
}

void TestOrganiseCli::inPlace()
{
    QFETCH(QByteArray, file);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, rewritten);

    WriteFile(u"rules.txt"_s, file);
    const Finished finished = Organise({u"-i"_s, Path(u"rules.txt"_s)});
    QCOMPARE(finished.exitCode, exitCode);
    QVERIFY(finished.standardOutput.isEmpty());
    QCOMPARE(ReadFile(u"rules.txt"_s), rewritten);
}

// A limit on the size of the files the command may write makes writing
// the new rules fail, whoever runs the test.
void TestOrganiseCli::failedInPlaceWriteKeepsFile()
{
#ifdef Q_OS_UNIX
    WriteFile(u"rules.txt"_s, kMessyRules);
    QProcess process;
    process.setChildProcessModifier([] {
        const rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_IGN);
    });
    const Finished finished = Organise(process, {u"-i"_s, Path(u"rules.txt"_s)});
    QCOMPARE(finished.exitCode, 2);
    QVERIFY2(finished.standardError.contains("cannot write"), finished.standardError.constData());
    QCOMPARE(ReadFile(u"rules.txt"_s), kMessyRules);
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList{u"rules.txt"_s});
#else
    QSKIP("needs a limit on the size of written files");
#endif
}

void TestOrganiseCli::failedOutputWrite()
{
    if (!QFile::exists(u"/dev/full"_s))
        QSKIP("needs /dev/full");
    WriteFile(u"rules.txt"_s, kMessyRules);
    QProcess process;
    process.setStandardOutputFile(u"/dev/full"_s);
    const Finished finished = Organise(process, {Path(u"rules.txt"_s)});
    QCOMPARE(finished.exitCode, 2);
    QVERIFY2(finished.standardError.contains("cannot write standard output"),
             finished.standardError.constData());
}

QTEST_GUILESS_MAIN(TestOrganiseCli)
#include "tst_rules_organise_cli.moc"
