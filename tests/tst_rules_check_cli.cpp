#include "support/ProgramRun.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#ifdef Q_OS_UNIX
#include "support/PosixTest.h"

#include <fcntl.h>
#endif

using namespace Qt::StringLiterals;

namespace {

struct InputFile
{
    QString name;
    QByteArray bytes;
};

const QByteArray kClean = "#path(*)\r\n{\r\npcl:action(deny);\r\n}\r\n"_ba;
// A warning on line 4 and an error on line 5.
const QByteArray kBroken = "#path(*)\r\n{\r\npcl:action(deny);\r\npcl:action(allow);\r\n"
                           "net_con:dstport(70000),action(deny);\r\n}\r\n"_ba;
const QByteArray kWarningOnly = "#path(*)\r\n{\r\n}\r\n"_ba;

} // namespace

Q_DECLARE_METATYPE(QList<InputFile>)

// pennant-check run as a user runs it: through its executable, on files in
// a fresh folder.
class TestCheckCli final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void run_data();
    void run();
    void json();
    void helpAndVersion();
    void fileNamedInBytesThatAreNotUtf8();
    void failedOutputWrite();

private:
    Finished Check(const QStringList &arguments, const QByteArray &input = {});

    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestCheckCli::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestCheckCli::cleanup()
{
#ifdef Q_OS_UNIX
    // Some tests name files by bytes that QTemporaryDir could not remove.
    QVERIFY(RemoveTree(QFile::encodeName(m_folder->path())));
#endif
    m_folder.reset();
}

Finished TestCheckCli::Check(const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.setWorkingDirectory(m_folder->path());
    return RunProgram(process, QStringLiteral(PENNANT_CHECK), arguments, input);
}

void TestCheckCli::run_data()
{
    QTest::addColumn<QList<InputFile>>("files");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("errorContains");

    const QList<InputFile> clean{{u"clean.txt"_s, kClean}};
    const QList<InputFile> broken{{u"broken.txt"_s, kBroken}};
    const QList<InputFile> warning{{u"warn.txt"_s, kWarningOnly}};
    const QByteArray brokenEnglish =
        "broken.txt:4:1: warning: verdict conflicts with the statement on line 3 [conflict]\n"
        "broken.txt:5:17: error: bad value \"70000\" for dstport [bad-value]\n"_ba;

    QTest::newRow("clean file") << clean << QStringList{u"clean.txt"_s} << QByteArray() << 0 << QByteArray()
                                << "0 error(s), 0 warning(s) in 1 file(s)"_ba;
    QTest::newRow("errors in Chinese, sorted by position")
        << broken << QStringList{u"broken.txt"_s} << QByteArray() << 1
        << u"broken.txt:4:1: warning: 与第 3 行的语句处理方式冲突 [conflict]\n"
           u"broken.txt:5:17: error: dstport 的值“70000”格式不正确 [bad-value]\n"_s.toUtf8()
        << "1 error(s), 1 warning(s)"_ba;
    QTest::newRow("english") << broken << QStringList{u"--english"_s, u"broken.txt"_s} << QByteArray() << 1
                             << brokenEnglish << QByteArray();
    QTest::newRow("warnings alone exit 0") << warning << QStringList{u"warn.txt"_s} << QByteArray() << 0
                                           << u"warn.txt:1:1: warning: 规则块中没有语句 [empty-block]\n"_s.toUtf8()
                                           << QByteArray();
    QTest::newRow("werror makes a warning fail")
        << warning << QStringList{u"--werror"_s, u"--english"_s, u"warn.txt"_s} << QByteArray() << 1
        << "warn.txt:1:1: warning: block has no statement [empty-block]\n"_ba << QByteArray();
    QTest::newRow("ignore leaves codes out")
        << broken << QStringList{u"--english"_s, u"--ignore"_s, u"bad-value,empty-block"_s, u"broken.txt"_s}
        << QByteArray() << 0 << "broken.txt:4:1: warning: verdict conflicts with the statement on line 3 [conflict]\n"_ba
        << QByteArray();
    QTest::newRow("unknown code to ignore") << broken << QStringList{u"--ignore=nonsense"_s, u"broken.txt"_s}
                                            << QByteArray() << 2 << QByteArray() << "unknown code nonsense"_ba;
    QTest::newRow("standard input is -") << QList<InputFile>() << QStringList{u"--english"_s, u"-"_s} << kBroken
                                         << 1 << QByteArray(brokenEnglish).replace("broken.txt", "-")
                                         << QByteArray();
    QTest::newRow("files in command-line order")
        << QList<InputFile>{{u"b.txt"_s, kWarningOnly}, {u"a.txt"_s, kWarningOnly}}
        << QStringList{u"--english"_s, u"b.txt"_s, u"a.txt"_s} << QByteArray() << 0
        << "b.txt:1:1: warning: block has no statement [empty-block]\n"
           "a.txt:1:1: warning: block has no statement [empty-block]\n"_ba
        << "in 2 file(s)"_ba;
    QTest::newRow("missing file, the others still checked")
        << warning << QStringList{u"--english"_s, u"gone.txt"_s, u"warn.txt"_s} << QByteArray() << 2
        << "warn.txt:1:1: warning: block has no statement [empty-block]\n"_ba << "cannot read gone.txt"_ba;
    QTest::newRow("directory") << clean << QStringList{u"."_s} << QByteArray() << 2 << QByteArray()
                               << ".: is a directory"_ba;
    QTest::newRow("no file") << clean << QStringList() << QByteArray() << 2 << QByteArray() << "no file given"_ba;
    QTest::newRow("unknown option") << clean << QStringList{u"--frobnicate"_s, u"clean.txt"_s} << QByteArray()
                                    << 2 << QByteArray() << "frobnicate"_ba;

    // "用户" in GB18030, then the same in UTF-8 with and without a mark,
    // and a character code page 936 lacks, which only UTF-8 can carry.
    const QByteArray gbRule = "#path(\xD3\xC3\xBB\xA7.exe){pcl:action(deny);}"_ba;
    const QByteArray utf8Rule = u"#path(用户.exe){pcl:action(deny);}"_s.toUtf8();
    const QByteArray snowman = u"#path(☃.exe){pcl:action(deny);}"_s.toUtf8();
    QTest::newRow("GB18030 file") << QList<InputFile>{{u"gb.txt"_s, gbRule}} << QStringList{u"gb.txt"_s}
                                  << QByteArray() << 0 << QByteArray() << QByteArray();
    QTest::newRow("UTF-8 file") << QList<InputFile>{{u"u.txt"_s, utf8Rule}} << QStringList{u"u.txt"_s}
                                << QByteArray() << 0 << QByteArray() << QByteArray();
    QTest::newRow("UTF-8 with mark, columns in characters")
        << QList<InputFile>{{u"s.txt"_s, "\xEF\xBB\xBF"_ba + snowman}} << QStringList{u"--english"_s, u"s.txt"_s}
        << QByteArray() << 1
        << "s.txt:1:7: error: U+2603 cannot be saved in code page 936 (it would become \"?\") [not-encodable]\n"_ba
        << QByteArray();
    QByteArray utf16 = "\xFF\xFE"_ba;
    for (QChar c : u"#a{pcx:action(deny);}"_s)
        utf16 += char(c.unicode() & 0xFF), utf16 += char(c.unicode() >> 8);
    QTest::newRow("UTF-16 with mark") << QList<InputFile>{{u"w.txt"_s, utf16}}
                                      << QStringList{u"--english"_s, u"w.txt"_s} << QByteArray() << 1
                                      << "w.txt:1:4: error: unknown keyword \"pcx:\" [unknown-keyword]\n"_ba
                                      << QByteArray();
    QTest::newRow("invalid bytes name their offset")
        << QList<InputFile>{{u"bad.txt"_s, "#a{pcl:\x80\xFF;}"_ba}} << QStringList{u"bad.txt"_s} << QByteArray()
        << 2 << QByteArray() << "bad.txt: byte 7 cannot be read as GB18030"_ba;
    QTest::newRow("unreadable standard input is named as such")
        << QList<InputFile>() << QStringList{u"-"_s} << "#a{pcl:\x80\xFF;}"_ba << 2 << QByteArray()
        << "pennant-check: standard input: byte 7 cannot be read as GB18030"_ba;
    QTest::newRow("an unpaired surrogate in UTF-16")
        << QList<InputFile>{{u"s.txt"_s, "\xFF\xFE#\x00\x00\xDC"_ba}} << QStringList{u"s.txt"_s}
        << QByteArray() << 2 << QByteArray() << "s.txt: byte 4 cannot be read as UTF-16LE"_ba;
    QTest::newRow("invalid UTF-8 after a mark")
        << QList<InputFile>{{u"bad8.txt"_s, "\xEF\xBB\xBF#a\xC3"_ba}} << QStringList{u"bad8.txt"_s}
        << QByteArray() << 2 << QByteArray() << "bad8.txt: byte 5 cannot be read as UTF-8 (BOM)"_ba;
    QTest::newRow("bare line feeds read as the editor reads them")
        << QList<InputFile>{{u"lf.txt"_s, "#a{\n// note \\\npcx:action(deny);}\n"_ba}}
        << QStringList{u"--english"_s, u"lf.txt"_s} << QByteArray() << 1
        << "lf.txt:3:1: error: unknown keyword \"pcx:\" [unknown-keyword]\n"_ba << QByteArray();
    // Not "nul.txt": Windows keeps that name for its null device.
    QTest::newRow("NUL bytes are text")
        << QList<InputFile>{{u"zeros.txt"_s, "\0\0"_ba}} << QStringList{u"--english"_s, u"zeros.txt"_s}
        << QByteArray() << 1 << "zeros.txt:1:1: error: text outside any rule block [stray-text]\n"_ba
        << QByteArray();
}

void TestCheckCli::run()
{
    QFETCH(QList<InputFile>, files);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, errorContains);
    for (const InputFile &file : files) {
        QFile out(m_folder->filePath(file.name));
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(file.bytes), file.bytes.size());
    }
    const Finished finished = Check(arguments, input);
    QCOMPARE(finished.standardOutput, output);
    QVERIFY2(finished.standardError.contains(errorContains), finished.standardError.constData());
    QCOMPARE(finished.exitCode, exitCode);
}

void TestCheckCli::json()
{
    QFile out(m_folder->filePath(u"r.txt"_s));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("#a{pcl:action(deny);pcl:action(deny);}"_ba);
    out.close();
    const Finished finished = Check({u"--format=json"_s, u"r.txt"_s});
    QCOMPARE(finished.exitCode, 0);
    QCOMPARE(finished.standardOutput,
             u"[\n  {\"file\": \"r.txt\", \"line\": 1, \"column\": 21, \"endLine\": 1, \"endColumn\": 38, "
             u"\"severity\": \"warning\", \"code\": \"duplicate\", \"message\": \"与第 1 行的语句重复\"}\n]\n"_s
                 .toUtf8());
    QCOMPARE(Check({u"--format=json"_s, u"-"_s}, kClean).standardOutput, "[]\n"_ba);
}

void TestCheckCli::helpAndVersion()
{
    const Finished help = Check({u"--help"_s});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.standardOutput.contains("FILE:LINE:COLUMN: error|warning: MESSAGE [CODE]"));
    const Finished version = Check({u"--version"_s});
    QCOMPARE(version.exitCode, 0);
    QVERIFY(version.standardOutput.startsWith("pennant-check 1."));
}

// The name is made by the shell, since QProcess passes arguments as text;
// the finding names the file by the same bytes.
void TestCheckCli::fileNamedInBytesThatAreNotUtf8()
{
#ifdef Q_OS_UNIX
    const QByteArray name = "\xff\xfe-\xc3.txt";
    QFile out;
    QVERIFY(out.open(::open((QFile::encodeName(m_folder->path()) + '/' + name).constData(),
                            O_WRONLY | O_CREAT, 0644),
                     QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
    QCOMPARE(out.write(kWarningOnly), kWarningOnly.size());
    out.close();
    QProcess process;
    process.setWorkingDirectory(m_folder->path());
    const Finished finished =
        RunProgram(process, u"/bin/sh"_s,
                   {u"-c"_s, uR"sh(exec "$0" --english "$(printf '\377\376-\303.txt')")sh"_s,
                    QStringLiteral(PENNANT_CHECK)});
    QCOMPARE(finished.standardOutput, name + ":1:1: warning: block has no statement [empty-block]\n");
    QCOMPARE(finished.exitCode, 0);
#else
    QSKIP("Unix file names only");
#endif
}

// A full disk or a closed pipe is a failure, not a clean run with its
// findings lost.
void TestCheckCli::failedOutputWrite()
{
    if (!QFile::exists(u"/dev/full"_s))
        QSKIP("needs /dev/full");
    QFile out(m_folder->filePath(u"broken.txt"_s));
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(kBroken), kBroken.size());
    out.close();
    QProcess process;
    process.setWorkingDirectory(m_folder->path());
    process.setStandardOutputFile(u"/dev/full"_s);
    const Finished finished = RunProgram(process, QStringLiteral(PENNANT_CHECK), {u"broken.txt"_s});
    QCOMPARE(finished.exitCode, 2);
    QCOMPARE(finished.standardError, "pennant-check: cannot write standard output: No space left on device\n"_ba);
}

QTEST_GUILESS_MAIN(TestCheckCli)
#include "tst_rules_check_cli.moc"
