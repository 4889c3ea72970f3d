/*
 * Runs the built pennant-organise executable through RunProgram and checks its exit code, its
 * standard output, its standard error and the files it leaves behind. init gives each test a new
 * temporary folder, and cleanup removes it afterwards; Path, WriteFile and ReadFile all work
 * inside that folder. Table rows put placeholders such as FILE, MISSING, FOLDER and BIG in their
 * arguments, and the tests replace them with real paths before the run. On Unix, further tests
 * make FIFOs, device nodes, file names that are not UTF-8, and limits on resources; elsewhere
 * those tests skip.
 */
#include "support/ProgramRun.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#ifdef Q_OS_UNIX
#include "support/PosixTest.h"
#include "support/Sanitizers.h"

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// The input has a comment, a #path(*) block given twice and #global after it. Organised, as
// kTidyRules shows, the comment goes, #global comes first, the repeated block appears once, each
// brace and statement stands on its own CRLF line, and the text ends in one bare line feed.
const QByteArray kMessyRules = "// create rules\r\n#path(*)\r\n{\r\npcl:action(deny);\r\n}\r\n"
                               "#global{prl:path(C:\\a b.exe);}\r\n#path(*){pcl:action(deny);}\r\n"_ba;
const QByteArray kTidyRules = "#global\r\n{\r\nprl:path(C:\\a b.exe);\r\n}\r\n"
                              "#path(*)\r\n{\r\npcl:action(deny);\r\n}\n"_ba;

// text as UTF-16 after its byte-order mark, as Windows' editors save it.
QByteArray Utf16(const QString &text, bool littleEndian)
{
    // FF FE marks little-endian and FE FF big-endian; each QChar then becomes two bytes, so a
    // character outside the BMP becomes a surrogate pair.
    QByteArray bytes = littleEndian ? "\xFF\xFE"_ba : "\xFE\xFF"_ba;
    for (const QChar c : text) {
        const char low = char(c.unicode() & 0xFF);
        const char high = char(c.unicode() >> 8);
        bytes.append(littleEndian ? low : high).append(littleEndian ? high : low);
    }
    return bytes;
}

// The same organising as kMessyRules, with Chinese text in a path, for the rows that vary the
// encoding.
const QString kMessyChinese = u"// 规则\r\n#path(中文.exe){pcl:action(deny);}\r\n#global{prl:path(a);}\r\n"_s;
const QString kTidyChinese = u"#global\r\n{\r\nprl:path(a);\r\n}\r\n#path(中文.exe)\r\n{\r\npcl:action(deny);\r\n}\n"_s;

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
    void droppedText_data();
    void droppedText();
    void inPlaceReplacesOnlyARegularFile_data();
    void inPlaceReplacesOnlyARegularFile();
    void fileNamedInBytesThatAreNotUtf8();
    void tooMuchInput_data();
    void tooMuchInput();
    void failedInPlaceWriteKeepsFile();
    void failedOutputWrite();

private:
    // Valid only between init and cleanup, while m_folder is set.
    QString Path(const QString &name) const { return m_folder->filePath(name); }
    [[nodiscard]] bool WriteFile(const QString &name, const QByteArray &bytes);
    QByteArray ReadFile(const QString &name) const;
    static Finished Organise(QProcess &process, const QStringList &arguments,
                             const QByteArray &input = {});
    static Finished Organise(const QStringList &arguments, const QByteArray &input = {});

    // Made new in init for every test and released in cleanup.
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestOrganiseCli::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestOrganiseCli::cleanup()
{
#ifdef Q_OS_UNIX
    // Some tests name files by bytes that QTemporaryDir could not remove.
    QVERIFY(RemoveTree(QFile::encodeName(m_folder->path())));
#endif
    m_folder.reset();
}

bool TestOrganiseCli::WriteFile(const QString &name, const QByteArray &bytes)
{
    QFile file(Path(name));
    // Succeeds only when every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray TestOrganiseCli::ReadFile(const QString &name) const
{
    QFile file(Path(name));
    // A file that cannot be opened reads as empty, so rows expecting content then fail the
    // comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Finished TestOrganiseCli::Organise(QProcess &process, const QStringList &arguments,
                                   const QByteArray &input)
{
    // This overload takes a QProcess the caller has prepared first, with files for its streams or
    // a modifier for the child.
    return RunProgram(process, QStringLiteral(PENNANT_ORGANISE), arguments, input);
}

Finished TestOrganiseCli::Organise(const QStringList &arguments, const QByteArray &input)
{
    return RunProgram(QStringLiteral(PENNANT_ORGANISE), arguments, input);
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
    // The line comment after b; goes, and the statements come out as a; then b;. The backslash
    // that ends the comment does not join a; to it, since a; survives.
    QTest::newRow("reads bare line feeds as line ends")
        << onFile << "#global\n{\nb;//c\\\na;\n}\n"_ba << QByteArray()
        << 0 << "#global\r\n{\r\na;\r\nb;\r\n}\n"_ba << QByteArray();
    QTest::newRow("reads standard input for -")
        << QStringList{u"-"_s} << QByteArray() << kMessyRules << 0 << kTidyRules << QByteArray();
    // The four-byte GB18030 sequence passes through as the same bytes.
    QTest::newRow("keeps GB18030 bytes as they are")
        << onFile << "#path(\xD6\xD0\xCE\xC4\x94\x39\xFC\x36.exe){pcl:action(deny);}"_ba << QByteArray()
        << 0 << "#path(\xD6\xD0\xCE\xC4\x94\x39\xFC\x36.exe)\r\n{\r\npcl:action(deny);\r\n}\n"_ba
        << QByteArray();
    QTest::newRow("UTF-16 to standard output in UTF-16")
        << onFile << Utf16(kMessyChinese, true) << QByteArray() << 0 << Utf16(kTidyChinese, true) << QByteArray();
    // Bytes 0 and 1 are the big-endian mark; D8 3D at byte 2 is a high surrogate followed by 00
    // 23, which is no low surrogate, so the message names byte 2.
    QTest::newRow("bad UTF-16 on standard input is refused")
        << QStringList{u"-"_s} << QByteArray() << "\xFE\xFF\xD8\x3D\x00#"_ba << 2 << QByteArray()
        << "cannot read standard input: byte 2 cannot be read as UTF-16BE"_ba;
    // Exit code 1 marks input that was read but gives no complete rule; 2 marks arguments or input
    // the command could not use.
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

    // rules.txt is written even for rows that read standard input, in which case it is empty.
    QVERIFY(WriteFile(u"rules.txt"_s, file));
    arguments.replaceInStrings(u"FILE"_s, Path(u"rules.txt"_s));
    arguments.replaceInStrings(u"MISSING"_s, Path(u"missing.txt"_s));
    arguments.replaceInStrings(u"FOLDER"_s, m_folder->path());
    const Finished finished = Organise(arguments, input);
    QCOMPARE(finished.exitCode, exitCode);
    QCOMPARE(finished.standardOutput, output);
    QVERIFY2(finished.standardError.contains(error), finished.standardError.constData());
    // Standard error must be empty exactly when no message is expected, so a successful run prints
    // nothing there.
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
    // Exit code 1, and the file keeps its bytes.
    QTest::newRow("file without a complete rule stays as it is")
        << "// #global{a;}\r\n"_ba << 1 << "// #global{a;}\r\n"_ba;
    QTest::newRow("UTF-16LE stays UTF-16LE with its mark")
        << Utf16(kMessyChinese, true) << 0 << Utf16(kTidyChinese, true);
    QTest::newRow("UTF-16BE stays UTF-16BE with its mark")
        << Utf16(kMessyChinese, false) << 0 << Utf16(kTidyChinese, false);
    QTest::newRow("UTF-8 with a mark keeps it")
        << "\xEF\xBB\xBF"_ba + kMessyChinese.toUtf8() << 0 << "\xEF\xBB\xBF"_ba + kTidyChinese.toUtf8();
    QTest::newRow("UTF-8 stays UTF-8") << kMessyChinese.toUtf8() << 0 << kTidyChinese.toUtf8();
    // Read as GB18030, the bytes would pair up as E4 B8 and AD 7B, and '{' would vanish. The
    // output keeps the brace, so the file must have been read as UTF-8.
    QTest::newRow("UTF-8 whose '{' follows a byte GB18030 would pair with it")
        << "#\xE4\xB8\xAD{prl:path(a);}"_ba << 0 << "#\xE4\xB8\xAD\r\n{\r\nprl:path(a);\r\n}\n"_ba;
    // After the FF FE mark, '#' is 23 00 and 00 DC is a lone low surrogate: exit code 2, and the
    // file is not touched.
    QTest::newRow("UTF-16 with a lone surrogate is refused and kept")
        << "\xFF\xFE#\x00\x00\xDC"_ba << 2 << "\xFF\xFE#\x00\x00\xDC"_ba;
}

void TestOrganiseCli::inPlace()
{
    QFETCH(QByteArray, file);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, rewritten);

    QVERIFY(WriteFile(u"rules.txt"_s, file));
    const Finished finished = Organise({u"-i"_s, Path(u"rules.txt"_s)});
    QCOMPARE(finished.exitCode, exitCode);
    QVERIFY(finished.standardOutput.isEmpty());
    QCOMPARE(ReadFile(u"rules.txt"_s), rewritten);
}

// Rule text that is not complete is named where it stands, as pennant-check
// names its findings, and a file keeps it unless told otherwise. "FILE"
// stands for rules.txt in the test's folder, which holds the file column.
void TestOrganiseCli::droppedText_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QByteArray>("rewritten");

    // 中文 in GB18030: four bytes, two characters before the stray text.
    const QByteArray gb18030 = "#path(\xD6\xD0\xCE\xC4.exe){pcl:action(deny);}note\n#global{prl:path(a)\n}\n"_ba;
    const QByteArray organised = "#path(\xD6\xD0\xCE\xC4.exe)\r\n{\r\npcl:action(deny);\r\n}\n"_ba;
    // Columns count characters, not bytes: "note" starts at column 33 on the first line, after 32
    // characters that take 34 bytes. On the second line the piece starts at the unfinished
    // statement, column 9.
    const QString warnings = u"FILE:1:33: warning: 整理时丢弃规则块之外的文字 [dropped-text]\n"
                             u"FILE:2:9: warning: 整理时丢弃没有结尾“;”的语句 [dropped-text]\n"_s;
    // Dropped text gives exit code 1 even though the rules are still written out, and without -i
    // the file is left alone.
    QTest::newRow("each piece on standard error, the rules on standard output")
        << QStringList{u"FILE"_s} << gb18030 << QByteArray() << 1 << organised << warnings << gb18030;
    QTest::newRow("standard input is -")
        << QStringList{u"-"_s} << QByteArray() << gb18030 << 1 << organised
        << QString(warnings).replace(u"FILE"_s, u"-"_s) << QByteArray();
    // 😀 counts as one column here, though the incomplete-text offsets count it as two UTF-16
    // units: y stands at column 13.
    QTest::newRow("UTF-16: a character outside the BMP is one column")
        << QStringList{u"FILE"_s} << Utf16(u"#path(😀){x;}y\r\n#a{\r\n"_s, true) << QByteArray() << 1
        << Utf16(u"#path(😀)\r\n{\r\nx;\r\n}\n"_s, true)
        << u"FILE:1:13: warning: 整理时丢弃规则块之外的文字 [dropped-text]\n"
           u"FILE:2:1: warning: 整理时丢弃没有结尾“}”的规则块 [dropped-text]\n"_s
        << Utf16(u"#path(😀){x;}y\r\n#a{\r\n"_s, true);
    // Without --drop-incomplete, -i writes nothing and adds one more line saying so.
    QTest::newRow("-i leaves the file byte for byte")
        << QStringList{u"-i"_s, u"FILE"_s} << gb18030 << QByteArray() << 1 << QByteArray()
        << warnings + u"pennant-organise: FILE left as it was; --drop-incomplete rewrites it without the text above\n"_s
        << gb18030;
    QTest::newRow("-i --drop-incomplete rewrites it without that text")
        << QStringList{u"-i"_s, u"--drop-incomplete"_s, u"FILE"_s} << gb18030 << QByteArray() << 1
        << QByteArray() << warnings << organised;
}

void TestOrganiseCli::droppedText()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    QFETCH(QString, error);
    QFETCH(QByteArray, rewritten);

    QVERIFY(WriteFile(u"rules.txt"_s, file));
    const QString path = Path(u"rules.txt"_s);
    arguments.replaceInStrings(u"FILE"_s, path);
    const Finished finished = Organise(arguments, input);
    QCOMPARE(finished.exitCode, exitCode);
    QCOMPARE(finished.standardOutput, output);
    // Unlike run, the whole of standard error is compared, with the real path in place of FILE.
    QCOMPARE(QString::fromUtf8(finished.standardError), error.replace(u"FILE"_s, path));
    QCOMPARE(ReadFile(u"rules.txt"_s), rewritten);
}

#ifdef Q_OS_UNIX
// -i would make a regular file of whatever it replaced; it refuses before
// reading, so a FIFO without a writer does not keep it waiting either.
void TestOrganiseCli::inPlaceReplacesOnlyARegularFile_data()
{
    QTest::addColumn<bool>("device"); // a device node instead of a FIFO
    QTest::addColumn<bool>("linked"); // named through a link

    QTest::newRow("a FIFO") << false << false;
    QTest::newRow("a link to a FIFO") << false << true;
    QTest::newRow("a link to a device") << true << true;
}

void TestOrganiseCli::inPlaceReplacesOnlyARegularFile()
{
    QFETCH(bool, device);
    QFETCH(bool, linked);
    // Making a character device node needs privileges a plain user lacks.
    if (device)
        PENNANT_REQUIRE_ROOT();
    const QByteArray node = QFile::encodeName(Path(u"node"_s));
    // /dev/null's numbers: a fault that wrote to it would do no harm.
    QCOMPARE(device ? ::mknod(node.constData(), S_IFCHR | 0666, makedev(1, 3))
                    : ::mkfifo(node.constData(), 0644),
             0);
    if (linked)
        QCOMPARE(::symlink("node", QFile::encodeName(Path(u"rules.txt"_s)).constData()), 0);
    const Finished finished = Organise({u"-i"_s, Path(linked ? u"rules.txt"_s : u"node"_s)});
    QCOMPARE(finished.exitCode, 2);
    QVERIFY2(finished.standardError.contains("not a regular file"), finished.standardError.constData());
    struct stat status;
    // The node must still be what it was, not replaced by a regular file.
    QCOMPARE(::lstat(node.constData(), &status), 0);
    QVERIFY(device ? S_ISCHR(status.st_mode) : S_ISFIFO(status.st_mode));
}

// The name is made by the shell, since QProcess passes arguments as text.
void TestOrganiseCli::fileNamedInBytesThatAreNotUtf8()
{
    // FF and FE never occur in UTF-8, and C3 needs a continuation byte where '-' or '.' follows,
    // so this name cannot pass through QString unchanged.
    const QByteArray name = QFile::encodeName(m_folder->path()) + "/\xff\xfe-\xc3.txt";
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, kMessyRules.constData(), size_t(kMessyRules.size())), kMessyRules.size());
    ::close(fd);
    QProcess process;
    // The name given is relative, so it must resolve in the test's folder.
    process.setWorkingDirectory(m_folder->path());
    const Finished finished =
        RunProgram(process, u"/bin/sh"_s,
                   {u"-c"_s, uR"sh(exec "$0" -i "$(printf '\377\376-\303.txt')")sh"_s,
                    QStringLiteral(PENNANT_ORGANISE)});
    QCOMPARE(finished.exitCode, 0);
    QCOMPARE(finished.standardError, QByteArray());
    QFile organised;
    // The file is opened by its raw bytes; QFile then owns the descriptor, and if ::open fails,
    // the open call fails too.
    QVERIFY(organised.open(::open(name.constData(), O_RDONLY), QIODevice::ReadOnly,
                           QFileDevice::AutoCloseHandle));
    QCOMPARE(organised.readAll(), kTidyRules);
}

// Input that would exhaust memory ends with a message, never an abort: over
// 2 GiB is refused (a file by its size, a stream once it has sent that
// much), and an allocation that fails below that is reported as well.
void TestOrganiseCli::tooMuchInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("standardInput");
    QTest::addColumn<qint64>("memory"); // the limit on the address space, in MiB
    QTest::addColumn<QByteArray>("error");

    const QByteArray tooLarge = "larger than 2 GiB";
    // The 512 MiB limit is far below the file's size, so the file must be refused before it is
    // read in.
    QTest::newRow("a file over 2 GiB") << QStringList{u"BIG"_s} << QString() << 512LL << tooLarge;
    QTest::newRow("a file over 2 GiB, in place") << QStringList{u"-i"_s, u"BIG"_s} << QString() << 512LL
                                                 << tooLarge;
    QTest::newRow("standard input redirected from a file over 2 GiB")
        << QStringList{u"-"_s} << u"BIG"_s << 512LL << tooLarge;
    // The 4096 MiB limit leaves room for the stream to reach 2 GiB before memory runs out.
    QTest::newRow("an endless stream stops at 2 GiB")
        << QStringList{u"-"_s} << u"/dev/zero"_s << 4096LL << tooLarge;
    // /dev/zero named as a file under a 512 MiB limit: memory fails before 2 GiB, and that must be
    // reported too.
    QTest::newRow("memory runs out before 2 GiB")
        << QStringList{u"/dev/zero"_s} << QString() << 512LL << "out of memory"_ba;
}

void TestOrganiseCli::tooMuchInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, standardInput);
    QFETCH(qint64, memory);
    QFETCH(QByteArray, error);
#ifdef PENNANT_ADDRESS_SANITIZER
    QSKIP("the address sanitizer's shadow memory does not fit under a limit on the address space");
#endif

    QFile big(Path(u"big.txt"_s));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // One byte past 2 GiB.
    QVERIFY(big.resize((qint64(2) << 30) + 1)); // sparse: no disk is used
    big.close();
    arguments.replaceInStrings(u"BIG"_s, big.fileName());
    QProcess process;
    if (!standardInput.isEmpty())
        process.setStandardInputFile(standardInput.replace(u"BIG"_s, big.fileName()));
    // Runs in the child before the command starts, so only the command is limited; 512 MiB becomes
    // 512 << 20 = 536,870,912 bytes, for both the soft and the hard limit.
    process.setChildProcessModifier([memory] {
        const rlimit limit{rlim_t(memory) << 20, rlim_t(memory) << 20};
        ::setrlimit(RLIMIT_AS, &limit);
    });
    const Finished finished = RunProgram(process, QStringLiteral(PENNANT_ORGANISE), arguments, {}, 120'000);
    QCOMPARE(finished.exitCode, 2);
    QVERIFY2(finished.standardError.contains(error), finished.standardError.constData());
    // The file keeps its size, so -i did not cut it short.
    QCOMPARE(big.size(), (qint64(2) << 30) + 1);
}
#else
// Where these systems' features are lacking, the data functions add no rows and the tests skip.
void TestOrganiseCli::inPlaceReplacesOnlyARegularFile_data() {}
void TestOrganiseCli::inPlaceReplacesOnlyARegularFile() { QSKIP("needs FIFOs"); }
void TestOrganiseCli::fileNamedInBytesThatAreNotUtf8() { QSKIP("Unix file names only"); }
void TestOrganiseCli::tooMuchInput_data() {}
void TestOrganiseCli::tooMuchInput() { QSKIP("needs a limit on the address space"); }
#endif

// A limit on the size of the files the command may write makes writing
// the new rules stop part way, whoever runs the test. The limit's signal
// is not ignored here: the command must ignore it itself and report the
// system's reason.
void TestOrganiseCli::failedInPlaceWriteKeepsFile()
{
#ifdef Q_OS_UNIX
    QVERIFY(WriteFile(u"rules.txt"_s, kMessyRules));
    QProcess process;
    process.setChildProcessModifier([] {
        // 16 bytes is less than the organised rules need, so the write must stop part way.
        const rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
    });
    const Finished finished = Organise(process, {u"-i"_s, Path(u"rules.txt"_s)});
    QCOMPARE(finished.exitCode, 2);
    QVERIFY2(finished.standardError.contains("cannot write"), finished.standardError.constData());
    QVERIFY2(finished.standardError.contains("File too large"), finished.standardError.constData());
    // The original bytes survive the failed write.
    QCOMPARE(ReadFile(u"rules.txt"_s), kMessyRules);
    // Hidden entries are listed too, so no half-written temporary file, whatever its name, may be
    // left beside rules.txt.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"rules.txt"_s});
#else
    QSKIP("needs a limit on the size of written files");
#endif
}

void TestOrganiseCli::failedOutputWrite()
{
    // /dev/full refuses every write with "No space left on device".
    if (!QFile::exists(u"/dev/full"_s))
        QSKIP("needs /dev/full");
    QVERIFY(WriteFile(u"rules.txt"_s, kMessyRules));
    QProcess process;
    process.setStandardOutputFile(u"/dev/full"_s);
    const Finished finished = Organise(process, {Path(u"rules.txt"_s)});
    QCOMPARE(finished.exitCode, 2);
    // The message must carry the system's reason after naming the stream.
    QVERIFY2(finished.standardError.contains("cannot write standard output: No space left on device"),
             finished.standardError.constData());
}

QTEST_GUILESS_MAIN(TestOrganiseCli)
#include "tst_rules_organise_cli.moc"
