/*
 * Runs pennant-check as a separate process inside a temporary folder that is made fresh for each
 * test and row, writes the input files there, and checks the output streams and exit status. Check
 * starts the program with that folder as its working directory, so rows name files relatively and
 * place .pennant-check settings beside or above them. Write and Read move bytes in and out of the
 * folder. run covers findings, encodings, formats, colour, usage errors, dry runs and settings
 * from run_data. The other slots test JSON, help and version, byte file names, a failing standard
 * output, explanations, GitHub lines against JSON, fixes and printed configuration.
 */
#include "rules/DiagnosticHelp.h"
#include "support/ProgramRun.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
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

// Describes a file to create before a run: its path relative to the temporary folder, which may
// include subfolders, and its exact bytes.
struct InputFile
{
    QString name;
    QByteArray bytes;
};

// One block with one statement, which produces no findings.
const QByteArray kClean = "#path(x.exe)\r\n{\r\npcl:action(deny);\r\n}\r\n"_ba;
// A warning on line 4 and an error on line 5.
const QByteArray kBroken = "#path(x.exe)\r\n{\r\npcl:action(deny);\r\npcl:action(allow);\r\n"
                           "net_con:dstport(70000),action(deny);\r\n}\r\n"_ba;
// A block with no statement, which gives only an empty-block warning at 1:1.
const QByteArray kWarningOnly = "#path(x.exe)\r\n{\r\n}\r\n"_ba;

} // namespace

// Lets QList<InputFile> be used as a QTest data column.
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

    void cleanRunPrintsNothing();
    void explain_data();
    void explain();
    void githubLinesParseBack_data();
    void githubLinesParseBack();
    void fix_data();
    void fix();
    void fixLeavesNothingFixableInTheCorpus();
    void printConfig_data();
    void printConfig();

private:
    Finished Check(const QStringList &arguments, const QByteArray &input = {});
    bool Write(const InputFile &file);
    QByteArray Read(const QString &name) const;

    // Recreated in init, so no file outlives the test or row that wrote it.
    std::unique_ptr<QTemporaryDir> m_folder;
};

// QtTest calls init before every row of a data-driven test, so each row starts from an empty
// folder.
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
    // Deleting the QTemporaryDir removes the folder and whatever is left in it.
    m_folder.reset();
}

// Creates the parent folders first, so names such as "sub/r.txt" and "vendor/deep/x.txt" work.
// Returns false if any step fails or if fewer bytes are written than given.
bool TestCheckCli::Write(const InputFile &file)
{
    const QString path = m_folder->filePath(file.name);
    QFile out(path);
    return QDir().mkpath(QFileInfo(path).path()) && out.open(QIODevice::WriteOnly)
           && out.write(file.bytes) == file.bytes.size();
}

QByteArray TestCheckCli::Read(const QString &name) const
{
    QFile in(m_folder->filePath(name));
    // Returns a fixed marker rather than an empty array, so a missing file cannot be mistaken for
    // an empty one in a comparison.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : "<unreadable>"_ba;
}

// The working directory is the temporary folder, so relative names and the search for
// .pennant-check start there. input is handed to RunProgram; the rows that read "-" rely on it
// arriving as standard input.
Finished TestCheckCli::Check(const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.setWorkingDirectory(m_folder->path());
    return RunProgram(process, QStringLiteral(PENNANT_CHECK), arguments, input);
}

void TestCheckCli::run_data()
{
    // The columns are the files to write, the arguments, standard input, the exit status, the
    // exact standard output, and text that standard error must contain.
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
                                << QByteArray();
    // Without --english the messages are in Chinese, and a summary with the counts goes to
    // standard error.
    QTest::newRow("errors in Chinese, sorted by position")
        << broken << QStringList{u"broken.txt"_s} << QByteArray() << 1
        << u"broken.txt:4:1: warning: 与第 3 行的语句处理方式冲突 [conflict]\n"
           u"broken.txt:5:17: error: dstport 的值“70000”格式不正确 [bad-value]\n"_s.toUtf8()
        << "1 error(s), 1 warning(s)"_ba;
    QTest::newRow("english") << broken << QStringList{u"--english"_s, u"broken.txt"_s} << QByteArray() << 1
                             << brokenEnglish << QByteArray();
    // A warning alone leaves status 0. On the next row --werror turns the same finding into status
    // 1, although it is still printed as a warning.
    QTest::newRow("warnings alone exit 0") << warning << QStringList{u"warn.txt"_s} << QByteArray() << 0
                                           << u"warn.txt:1:1: warning: 规则块中没有语句 [empty-block]\n"_s.toUtf8()
                                           << QByteArray();
    QTest::newRow("werror makes a warning fail")
        << warning << QStringList{u"--werror"_s, u"--english"_s, u"warn.txt"_s} << QByteArray() << 1
        << "warn.txt:1:1: warning: block has no statement [empty-block]\n"_ba << QByteArray();
    // With bad-value ignored only the conflict warning remains, so the status drops to 0. Naming
    // empty-block as well shows that a code with no finding may still be ignored.
    QTest::newRow("ignore leaves codes out")
        << broken << QStringList{u"--english"_s, u"--ignore"_s, u"bad-value,empty-block"_s, u"broken.txt"_s}
        << QByteArray() << 0 << "broken.txt:4:1: warning: verdict conflicts with the statement on line 3 [conflict]\n"_ba
        << QByteArray();
    QTest::newRow("unknown code to ignore") << broken << QStringList{u"--ignore=nonsense"_s, u"broken.txt"_s}
                                            << QByteArray() << 2 << QByteArray() << "unknown code nonsense"_ba;
    // "-" reads the input column, and the findings name the file "-".
    QTest::newRow("standard input is -") << QList<InputFile>() << QStringList{u"--english"_s, u"-"_s} << kBroken
                                         << 1 << QByteArray(brokenEnglish).replace("broken.txt", "-")
                                         << QByteArray();
    // Findings follow the order of the operands, not the order of the names, and the summary
    // counts both files.
    QTest::newRow("files in command-line order")
        << QList<InputFile>{{u"b.txt"_s, kWarningOnly}, {u"a.txt"_s, kWarningOnly}}
        << QStringList{u"--english"_s, u"b.txt"_s, u"a.txt"_s} << QByteArray() << 0
        << "b.txt:1:1: warning: block has no statement [empty-block]\n"
           "a.txt:1:1: warning: block has no statement [empty-block]\n"_ba
        << "in 2 file(s)"_ba;
    // A missing file makes the status 2 but does not stop the other files from being checked and
    // printed.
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
    // Column 7 follows the six characters of "#path(". Neither the three mark bytes nor the
    // snowman's three UTF-8 bytes add columns.
    QTest::newRow("UTF-8 with mark, columns in characters")
        << QList<InputFile>{{u"s.txt"_s, "\xEF\xBB\xBF"_ba + snowman}} << QStringList{u"--english"_s, u"s.txt"_s}
        << QByteArray() << 1
        << "s.txt:1:7: error: U+2603 cannot be saved in code page 936 (it would become \"?\") [not-encodable]\n"_ba
        << QByteArray();
    // Builds UTF-16LE by hand: the FF FE mark, then each character low byte first. This works
    // because every character of this rule is a single UTF-16 unit.
    QByteArray utf16 = "\xFF\xFE"_ba;
    for (QChar c : u"#a{pcx:action(deny);}"_s)
        utf16 += char(c.unicode() & 0xFF), utf16 += char(c.unicode() >> 8);
    // "#a{" is three characters, so pcx: is reported at column 4. Columns count characters, not
    // the two bytes each character takes.
    QTest::newRow("UTF-16 with mark") << QList<InputFile>{{u"w.txt"_s, utf16}}
                                      << QStringList{u"--english"_s, u"w.txt"_s} << QByteArray() << 1
                                      << "w.txt:1:4: error: unknown keyword \"pcx:\" [unknown-keyword]\n"_ba
                                      << QByteArray();
    // Offsets count from 0. '#', 'a', '{', 'p', 'c', 'l', ':' fill bytes 0 to 6, so the first bad
    // byte is 7.
    QTest::newRow("invalid bytes name their offset")
        << QList<InputFile>{{u"bad.txt"_s, "#a{pcl:\x80\xFF;}"_ba}} << QStringList{u"bad.txt"_s} << QByteArray()
        << 2 << QByteArray() << "bad.txt: byte 7 cannot be read as GB18030"_ba;
    // The same bytes on standard input are reported as "standard input", with the program's name
    // in front.
    QTest::newRow("unreadable standard input is named as such")
        << QList<InputFile>() << QStringList{u"-"_s} << "#a{pcl:\x80\xFF;}"_ba << 2 << QByteArray()
        << "pennant-check: standard input: byte 7 cannot be read as GB18030"_ba;
    // Offsets include the mark: bytes 0-1 are the mark, 2-3 are the '#', and the unpaired unit
    // starts at byte 4.
    QTest::newRow("an unpaired surrogate in UTF-16")
        << QList<InputFile>{{u"s.txt"_s, "\xFF\xFE#\x00\x00\xDC"_ba}} << QStringList{u"s.txt"_s}
        << QByteArray() << 2 << QByteArray() << "s.txt: byte 4 cannot be read as UTF-16LE"_ba;
    // The offset counts the three mark bytes, so the lone byte after "#a" is byte 5. The message
    // names the encoding as UTF-8 (BOM).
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

    // Formats, colour and usage.
    QTest::newRow("github workflow commands")
        << broken << QStringList{u"--format=github"_s, u"--english"_s, u"broken.txt"_s} << QByteArray() << 1
        << "::warning file=broken.txt,line=4,col=1,endLine=4,endColumn=19,title=conflict::verdict conflicts "
           "with the statement on line 3\n"
           "::error file=broken.txt,line=5,col=17,endLine=5,endColumn=22,title=bad-value::bad value \"70000\" "
           "for dstport\n"_ba
        << QByteArray();
    // The location is bold, the severity in bold colour and the code dim, each followed by a
    // reset.
    QTest::newRow("colour on request")
        << warning << QStringList{u"--color=always"_s, u"--english"_s, u"warn.txt"_s} << QByteArray() << 0
        << "\x1b[1mwarn.txt:1:1:\x1b[0m \x1b[1;35mwarning:\x1b[0m block has no statement \x1b[2m[empty-block]\x1b[0m\n"_ba
        << QByteArray();
    // QProcess gives the child a pipe rather than a terminal, so auto writes no escapes.
    QTest::newRow("no colour off a terminal")
        << warning << QStringList{u"--color=auto"_s, u"--english"_s, u"warn.txt"_s} << QByteArray() << 0
        << "warn.txt:1:1: warning: block has no statement [empty-block]\n"_ba << QByteArray();
    QTest::newRow("unknown colour choice") << warning << QStringList{u"--color=rainbow"_s, u"warn.txt"_s}
                                           << QByteArray() << 2 << QByteArray() << "unknown colour choice rainbow"_ba;
    QTest::newRow("unknown format") << warning << QStringList{u"--format=yaml"_s, u"warn.txt"_s} << QByteArray()
                                    << 2 << QByteArray() << "unknown format yaml"_ba;
    // --dry-run without --fix is a usage error.
    QTest::newRow("dry run without fix") << warning << QStringList{u"--dry-run"_s, u"warn.txt"_s} << QByteArray()
                                         << 2 << QByteArray() << "--dry-run goes with --fix"_ba;
    // --fix needs a file to write back to, so "-" is refused with status 2.
    QTest::newRow("fix cannot write standard input") << QList<InputFile>() << QStringList{u"--fix"_s, u"-"_s}
                                                     << kClean << 2 << QByteArray() << "cannot write back"_ba;
    QTest::newRow("unknown code to explain") << QList<InputFile>() << QStringList{u"--explain=nonsense"_s}
                                             << QByteArray() << 2 << QByteArray() << "unknown code nonsense"_ba;

    // Fixes shown and not made.
    const QList<InputFile> unended{{u"r.txt"_s, "#path(x.exe)\r\n{\r\npol:action(deny);\r\npcl:action(deny)\r\n}\r\n"_ba}};
    // The diff is unified, with paths prefixed a/ and b/. Lines keep their CR LF, and only the
    // statement missing its ';' changes. A dry run that would make a fix exits with 1.
    QTest::newRow("dry run shows the fixes as a diff")
        << unended << QStringList{u"--fix"_s, u"--dry-run"_s, u"r.txt"_s} << QByteArray() << 1
        << u"--- a/r.txt\n+++ b/r.txt\n@@ -1,5 +1,5 @@\n #path(x.exe)\r\n {\r\n pol:action(deny);\r\n"
           u"-pcl:action(deny)\r\n+pcl:action(deny);\r\n }\r\n"_s.toUtf8()
        << QByteArray();
    // broken.txt has an error and a warning but nothing to fix, so the dry run prints nothing and
    // exits 0. With --dry-run the status follows the fixes, not the findings.
    QTest::newRow("dry run with nothing to fix")
        << broken << QStringList{u"--fix"_s, u"--dry-run"_s, u"broken.txt"_s} << QByteArray() << 0 << QByteArray()
        << QByteArray();
    QTest::newRow("dry run on standard input")
        << QList<InputFile>() << QStringList{u"--fix"_s, u"--dry-run"_s, u"-"_s}
        << "#path(x.exe)\r\n{\r\npcl:action(deny)\r\n}"_ba << 1
        << "--- a/-\n+++ b/-\n@@ -1,4 +1,4 @@\n #path(x.exe)\r\n {\r\n-pcl:action(deny)\r\n+pcl:action(deny);\r\n }\n"
           "\\ No newline at end of file\n"_ba
        << QByteArray();

    // Settings from .pennant-check files.
    const QByteArray duplicated = "#path(x.exe)\r\n{\r\npcl:action(deny);\r\npcl:action(deny);\r\n}\r\n"_ba;
    // Settings in a folder above the checked file apply to it. Text after ';' is a comment, and
    // raising duplicate to error makes the status 1.
    QTest::newRow("settings found in a folder above")
        << QList<InputFile>{{u".pennant-check"_s, "[codes]\nduplicate = error ; as the team wants\n"_ba},
                            {u"sub/r.txt"_s, duplicated}}
        << QStringList{u"--english"_s, u"sub/r.txt"_s} << QByteArray() << 1
        << "sub/r.txt:4:1: error: duplicate of the statement on line 3 [duplicate]\n"_ba << QByteArray();
    // r.txt takes the top settings, where empty-block is off, and sub/r.txt takes those in sub,
    // where it is an error. Only sub/r.txt is reported.
    QTest::newRow("the nearest settings hold")
        << QList<InputFile>{{u".pennant-check"_s, "[codes]\nempty-block = off\n"_ba},
                            {u"sub/.pennant-check"_s, "[codes]\nempty-block = error\n"_ba},
                            {u"sub/r.txt"_s, kWarningOnly}, {u"r.txt"_s, kWarningOnly}}
        << QStringList{u"--english"_s, u"r.txt"_s, u"sub/r.txt"_s} << QByteArray() << 1
        << "sub/r.txt:1:1: error: block has no statement [empty-block]\n"_ba << QByteArray();
    // "vendor" excludes a whole folder and "*.old" a pattern. Excluded files are dropped even when
    // named on the command line, so one file is checked.
    QTest::newRow("excluded folder and pattern")
        << QList<InputFile>{{u".pennant-check"_s, "[paths]\nexclude = vendor, *.old\n"_ba},
                            {u"vendor/deep/x.txt"_s, kBroken}, {u"a.old"_s, kBroken}, {u"a.txt"_s, kWarningOnly}}
        << QStringList{u"--english"_s, u"vendor/deep/x.txt"_s, u"a.old"_s, u"a.txt"_s} << QByteArray() << 0
        << "a.txt:1:1: warning: block has no statement [empty-block]\n"_ba << "in 1 file(s)"_ba;
    // --config replaces the .pennant-check that would otherwise be found: empty-block is off, so
    // nothing is printed and the status is 0.
    QTest::newRow("--config names the settings")
        << QList<InputFile>{{u"team.ini"_s, "[codes]\nempty-block = off\n"_ba},
                            {u".pennant-check"_s, "[codes]\nempty-block = error\n"_ba}, {u"r.txt"_s, kWarningOnly}}
        << QStringList{u"--config=team.ini"_s, u"r.txt"_s} << QByteArray() << 0 << QByteArray() << QByteArray();
    QTest::newRow("bad settings name their line")
        << QList<InputFile>{{u".pennant-check"_s, "[codes]\nduplicate = error\nnonsense = off\n"_ba}, clean.first()}
        << QStringList{u"clean.txt"_s} << QByteArray() << 2 << QByteArray()
        << ".pennant-check:3: unknown code nonsense"_ba;
    QTest::newRow("bad severity")
        << QList<InputFile>{{u".pennant-check"_s, "[codes]\nduplicate = fatal\n"_ba}, clean.first()}
        << QStringList{u"clean.txt"_s} << QByteArray() << 2 << QByteArray()
        << ".pennant-check:2: duplicate: unknown severity \"fatal\""_ba;
    QTest::newRow("unknown section")
        << QList<InputFile>{{u".pennant-check"_s, "; ours\n[rules]\n"_ba}, clean.first()}
        << QStringList{u"clean.txt"_s} << QByteArray() << 2 << QByteArray()
        << ".pennant-check:2: unknown section [rules]"_ba;
    QTest::newRow("a line that is no setting")
        << QList<InputFile>{{u".pennant-check"_s, "[codes]\njust words\n"_ba}, clean.first()}
        << QStringList{u"clean.txt"_s} << QByteArray() << 2 << QByteArray()
        << ".pennant-check:2: expected KEY = VALUE"_ba;
    QTest::newRow("missing --config file")
        << clean << QStringList{u"--config=gone.ini"_s, u"clean.txt"_s} << QByteArray() << 2 << QByteArray()
        << "gone.ini: cannot read"_ba;
}

// Standard output must match exactly. Standard error only has to contain the expected text, and an
// empty expectation is always contained.
void TestCheckCli::run()
{
    QFETCH(QList<InputFile>, files);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, errorContains);
    // Every file is written before the run, so settings files are already in place when the
    // program searches for them.
    for (const InputFile &file : files)
        QVERIFY(Write(file));
    const Finished finished = Check(arguments, input);
    QCOMPARE(finished.standardOutput, output);
    QVERIFY2(finished.standardError.contains(errorContains), finished.standardError.constData());
    QCOMPARE(finished.exitCode, exitCode);
}

// Two equal statements on one line. "#a{" plus the 17 characters of the first statement put the
// second at column 21, ending before 38. It is a duplicate warning, so the status is 0.
void TestCheckCli::json()
{
    QFile out(m_folder->filePath(u"r.txt"_s));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("#a{pcl:action(deny);pcl:action(deny);}"_ba);
    out.close();
    const Finished finished = Check({u"--format=json"_s, u"r.txt"_s});
    QCOMPARE(finished.exitCode, 0);
    // Messages follow the default language, Chinese, written as UTF-8 in an array with one object
    // per line.
    QCOMPARE(finished.standardOutput,
             u"[\n  {\"file\": \"r.txt\", \"line\": 1, \"column\": 21, \"endLine\": 1, \"endColumn\": 38, "
             u"\"severity\": \"warning\", \"code\": \"duplicate\", \"message\": \"与第 1 行的语句重复\"}\n]\n"_s
                 .toUtf8());
    // With no findings the output is still a JSON array, "[]".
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
    // The name holds bytes that are not valid UTF-8, so it is created with POSIX open on the raw
    // bytes. QFile takes over the descriptor and closes it.
    const QByteArray name = "\xff\xfe-\xc3.txt";
    QFile out;
    QVERIFY(out.open(::open((QFile::encodeName(m_folder->path()) + '/' + name).constData(),
                            O_WRONLY | O_CREAT, 0644),
                     QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
    QCOMPARE(out.write(kWarningOnly), kWarningOnly.size());
    out.close();
    QProcess process;
    process.setWorkingDirectory(m_folder->path());
    // $0 is the program path passed after the script. printf's octal escapes give the same bytes
    // as name, so the operand reaches the program byte for byte.
    const Finished finished =
        RunProgram(process, u"/bin/sh"_s,
                   {u"-c"_s, uR"sh(exec "$0" --english "$(printf '\377\376-\303.txt')")sh"_s,
                    QStringLiteral(PENNANT_CHECK)});
    // The finding must repeat those bytes unchanged.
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
    // Every write to /dev/full fails with "No space left on device", so the findings for kBroken
    // cannot be written.
    process.setStandardOutputFile(u"/dev/full"_s);
    const Finished finished = RunProgram(process, QStringLiteral(PENNANT_CHECK), {u"broken.txt"_s});
    // The expected status is 2, not the 1 that kBroken's error would give, and the reason appears
    // on standard error.
    QCOMPARE(finished.exitCode, 2);
    QCOMPARE(finished.standardError, "pennant-check: cannot write standard output: No space left on device\n"_ba);
}

// A clean run says nothing at all, on either stream.
void TestCheckCli::cleanRunPrintsNothing()
{
    QVERIFY(Write({u"clean.txt"_s, kClean}));
    const Finished finished = Check({u"clean.txt"_s});
    QCOMPARE(finished.exitCode, 0);
    QCOMPARE(finished.standardOutput, QByteArray());
    QCOMPARE(finished.standardError, QByteArray());
}

void TestCheckCli::explain_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("english");
    // Two rows for each diagnostic code, one per language, so a new code has its explanation
    // tested without a new row.
    for (int i = 0; i < int(rules::DiagnosticCode::Count); ++i) {
        const QString code = rules::CodeName(rules::DiagnosticCode(i));
        QTest::newRow(qPrintable(code)) << code << false;
        QTest::newRow(qPrintable(code + u" in English"_s)) << code << true;
    }
}

void TestCheckCli::explain()
{
    QFETCH(QString, code);
    QFETCH(bool, english);
    const QStringList language = english ? QStringList{u"--english"_s} : QStringList();
    const Finished finished = Check(language + QStringList{u"--explain"_s, code});
    QCOMPARE(finished.exitCode, 0);
    // The expected page comes from HelpPage, so the program must print it unchanged and with
    // nothing else. The dereference relies on CodeFromName knowing every name that CodeName gives.
    const QString page =
        rules::HelpPage(*rules::CodeFromName(code), english ? rules::Language::English : rules::Language::Chinese);
    QCOMPARE(QString::fromUtf8(finished.standardOutput), page);
    QCOMPARE(finished.standardError, QByteArray());
    // --explain=all prints every page, so each single page must be found inside it.
    QVERIFY(QString::fromUtf8(Check(language + QStringList{u"--explain=all"_s}).standardOutput).contains(page));
}

void TestCheckCli::githubLinesParseBack_data()
{
    QTest::addColumn<QString>("file");
    // One row per file of the corpus folder named by the build macro.
    QDirIterator files(QStringLiteral(PENNANT_CORPUS), QDir::Files);
    while (files.hasNext()) {
        const QString path = files.next();
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    }
}

// The same findings as the JSON output, every field, once GitHub's escapes
// are undone.
void TestCheckCli::githubLinesParseBack()
{
    QFETCH(QString, file);
    const QJsonArray json = QJsonDocument::fromJson(Check({u"--format=json"_s, file}).standardOutput).array();
    const QList<QByteArray> lines = Check({u"--format=github"_s, file}).standardOutput.split('\n');
    // The GitHub output ends with '\n', so splitting it leaves one empty piece after the last
    // finding: one more piece than the JSON array has entries.
    QCOMPARE(lines.size(), json.size() + 1);
    const QRegularExpression command(
        u"^::(error|warning) file=([^,]*),line=(\\d+),col=(\\d+),endLine=(\\d+),endColumn=(\\d+),title=([^:]*)::(.*)$"_s);
    // Undoes GitHub's percent escapes. %25 is replaced last so that "%253A" becomes "%3A" and is
    // not then read as ':'.
    const auto unescape = [](QString text) {
        return text.replace(u"%0D"_s, u"\r"_s).replace(u"%0A"_s, u"\n"_s).replace(u"%3A"_s, u":"_s)
            .replace(u"%2C"_s, u","_s).replace(u"%25"_s, u"%"_s);
    };
    for (qsizetype i = 0; i < json.size(); ++i) {
        const QRegularExpressionMatch match = command.match(QString::fromUtf8(lines[i]));
        QVERIFY2(match.hasMatch(), lines[i].constData());
        const QJsonObject finding = json[i].toObject();
        QCOMPARE(match.captured(1), finding[u"severity"_s].toString());
        QCOMPARE(unescape(match.captured(2)), finding[u"file"_s].toString());
        QCOMPARE(match.captured(3).toInt(), finding[u"line"_s].toInt());
        QCOMPARE(match.captured(4).toInt(), finding[u"column"_s].toInt());
        QCOMPARE(match.captured(5).toInt(), finding[u"endLine"_s].toInt());
        QCOMPARE(match.captured(6).toInt(), finding[u"endColumn"_s].toInt());
        // The title field holds the diagnostic code.
        QCOMPARE(unescape(match.captured(7)), finding[u"code"_s].toString());
        QCOMPARE(unescape(match.captured(8)), finding[u"message"_s].toString());
    }
}

namespace {

// Builds the same hand-made UTF-16LE as in run_data: FF FE, then each UTF-16 unit low byte first.
QByteArray Utf16le(const QString &text)
{
    QByteArray bytes = "\xFF\xFE"_ba;
    for (QChar c : text)
        bytes += char(c.unicode() & 0xFF), bytes += char(c.unicode() >> 8);
    return bytes;
}

} // namespace

void TestCheckCli::fix_data()
{
    // The columns are the file before and after one --fix run, and the codes of the fixes in the
    // order their notes appear.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QStringList>("fixedCodes");

    // "用户" in GB18030.
    QTest::newRow("a GBK file stays GBK")
        << "#path(\xD3\xC3\xBB\xA7.exe)\r\n{\r\npcl:action(deny)\r\n}\r\n"_ba
        << "#path(\xD3\xC3\xBB\xA7.exe)\r\n{\r\npcl:action(deny);\r\n}\r\n"_ba << QStringList{u"missing-semicolon"_s};
    const QString unended = u"#path(用户.exe)\r\n{\r\npcl:action(deny)\r\n}\r\n"_s;
    const QString ended = u"#path(用户.exe)\r\n{\r\npcl:action(deny);\r\n}\r\n"_s;
    QTest::newRow("UTF-16LE stays UTF-16LE") << Utf16le(unended) << Utf16le(ended)
                                             << QStringList{u"missing-semicolon"_s};
    QTest::newRow("UTF-8 keeps its mark") << "\xEF\xBB\xBF"_ba + unended.toUtf8() << "\xEF\xBB\xBF"_ba + ended.toUtf8()
                                          << QStringList{u"missing-semicolon"_s};
    // Two fixes at once: the closing brace is added and the second statement dropped. The notes
    // list unclosed-block first.
    QTest::newRow("a duplicate and an unclosed block at once")
        << "#path(x.exe)\r\n{\r\npcl:action(deny);\r\npcl:action(deny);\r\n"_ba << "#path(x.exe)\r\n{\r\npcl:action(deny);\r\n}\r\n"_ba
        << QStringList{u"unclosed-block"_s, u"duplicate"_s};
    // A misspelt keyword, function and action are each replaced by a known word, and the LF-only
    // lines stay LF.
    QTest::newRow("misspelt words")
        << "#path(x.exe)\n{\nrthred:path(a.exe),action(deny);\nnet_con:dstprt(80),action(dney);\n}\n"_ba
        << "#path(x.exe)\n{\nrthread:path(a.exe),action(deny);\nnet_con:dstport(80),action(deny);\n}\n"_ba
        << QStringList{u"unknown-keyword"_s, u"unknown-function"_s, u"unknown-action"_s};
    // The unbalanced '(' inside the value becomes '?', as the forms write it.
    QTest::newRow("a selector's value as the forms write it")
        << "#path(x.exe)\n{\npcl:path(C:\\a(1.exe),action(deny);\n}\n"_ba
        << "#path(x.exe)\n{\npcl:path(C:\\a?1.exe),action(deny);\n}\n"_ba << QStringList{u"unbalanced-parens"_s};
    // A conflict has no single answer, so the file is left byte for byte and no note is written.
    QTest::newRow("nothing certain, nothing written")
        << "#path(x.exe)\n{\npcl:action(deny);\npcl:action(allow);\n}\n"_ba
        << "#path(x.exe)\n{\npcl:action(deny);\npcl:action(allow);\n}\n"_ba << QStringList();
}

// Each fix made is reported as a note, the file keeps its encoding, and a
// second run has nothing left to do.
void TestCheckCli::fix()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, fixedCodes);
    QVERIFY(Write({u"r.txt"_s, before}));
    const Finished first = Check({u"--fix"_s, u"r.txt"_s});
    QCOMPARE(Read(u"r.txt"_s), after);
    QStringList notes;
    // A note line ends with its code in brackets: the code is the text after the last '[' with the
    // closing ']' chopped off.
    for (const QByteArray &line : first.standardOutput.split('\n')) {
        if (line.contains(": note: fixed: "))
            notes.append(QString::fromUtf8(line.mid(line.lastIndexOf('[') + 1).chopped(1)));
    }
    QCOMPARE(notes, fixedCodes);
    // No backup file is left beside the fixed one.
    QCOMPARE(QFileInfo::exists(m_folder->filePath(u"r.txt.bak"_s)), false);

    // A second run shows the fix is stable: no note, the same bytes and the same status.
    const Finished second = Check({u"--fix"_s, u"r.txt"_s});
    QVERIFY2(!second.standardOutput.contains(": note: "), second.standardOutput.constData());
    QCOMPARE(Read(u"r.txt"_s), after);
    QCOMPARE(second.exitCode, first.exitCode);
}

// Fixing every file of the corpus leaves nothing a fix could change, and
// never loses a line's text other than a dropped duplicate.
void TestCheckCli::fixLeavesNothingFixableInTheCorpus()
{
    // The corpus files are copied into the temporary folder, so --fix rewrites the copies and
    // never the originals.
    QStringList names;
    QDirIterator files(QStringLiteral(PENNANT_CORPUS), QDir::Files);
    while (files.hasNext()) {
        const QString path = files.next();
        QVERIFY(QFile::copy(path, m_folder->filePath(QFileInfo(path).fileName())));
        names.append(QFileInfo(path).fileName());
    }
    QVERIFY(!names.isEmpty());
    const Finished fixed = Check(QStringList{u"--fix"_s} + names);
    // Findings that no fix removes may leave status 1; only status 2, a failure to run, is ruled
    // out.
    QVERIFY(fixed.exitCode != 2);
    const Finished again = Check(QStringList{u"--fix"_s, u"--dry-run"_s} + names);
    // A dry run over the fixed copies must print no diff and exit 0.
    QCOMPARE(again.standardOutput, QByteArray());
    QCOMPARE(again.exitCode, 0);
}

void TestCheckCli::printConfig_data()
{
    QTest::addColumn<QList<InputFile>>("files");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("lines");

    const QList<InputFile> settings{{u".pennant-check"_s, "[codes]\nduplicate = error\nconflict = off\n"
                                                          "[paths]\nexclude = vendor\n"_ba}};
    // Only the listed lines are checked. They cover settings taken from the file and defaults such
    // as empty-block = warning for codes the file does not name.
    QTest::newRow("the nearest file") << settings << QStringList{u"--print-config=sub/r.txt"_s}
                                      << QStringList{u"configuration: FOLDER/.pennant-check"_s, u"excluded: no"_s,
                                                     u"duplicate = error"_s, u"conflict = off"_s,
                                                     u"empty-block = warning"_s, u"bad-value = error"_s};
    // vendor/x.txt falls under exclude = vendor.
    QTest::newRow("an excluded file") << settings << QStringList{u"--print-config=vendor/x.txt"_s}
                                      << QStringList{u"excluded: yes"_s};
    // Without settings, duplicate keeps its default severity, warning.
    QTest::newRow("no settings") << QList<InputFile>() << QStringList{u"--print-config=r.txt"_s}
                                 << QStringList{u"excluded: no"_s, u"duplicate = warning"_s};
}

void TestCheckCli::printConfig()
{
    QFETCH(QList<InputFile>, files);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, lines);
    for (const InputFile &file : files)
        QVERIFY(Write(file));
    const Finished finished = Check(arguments);
    QCOMPARE(finished.exitCode, 0);
    const QStringList shown = QString::fromUtf8(finished.standardOutput).split(u'\n');
    // The output has two heading lines, one line per diagnostic code, and an empty piece after the
    // final '\n'. With N codes the split gives N + 3 pieces.
    QCOMPARE(shown.size(), 2 + int(rules::DiagnosticCode::Count) + 1);
    // The expected path is the canonical folder with native separators, so FOLDER/ is replaced
    // with the folder resolved the same way.
    const QString folder = QDir::toNativeSeparators(QDir(m_folder->path()).canonicalPath());
    for (QString line : lines) {
        line.replace(u"FOLDER/"_s, folder + QDir::separator());
        QVERIFY2(shown.contains(line), qPrintable(line + u" not in\n"_s + shown.join(u'\n')));
    }
}

QTEST_GUILESS_MAIN(TestCheckCli)
#include "tst_rules_check_cli.moc"
