/*
 * Tests the main window's editing side through MainWindowFixture, with a fresh WorkingFolder and
 * fixture made in init for each test function. The areas covered are open and save with backups,
 * undo limits, the recent files menu, find and replace, zoom, word wrap, go to line, comment
 * toggling, recovery copies of unsaved work, keyboard commands and the layout on resize. main runs
 * one of three helper functions when given the matching first argument; otherwise it runs the
 * tests. This lets a test start this same program as a child to limit its address space, kill it,
 * or signal it. Files are named relative to the working folder and compared as raw bytes, with
 * "<missing>" expected wherever no file should be.
 */
#include "support/MainWindowFixture.h"
#include "support/Sanitizers.h"
#include "support/HelperCheck.h"

#include "app/Settings.h"
#include "app/CPennantApp.h"
#include "app/CRecoveryWriter.h"
#include "app/CRulesEditor.h"

#include <QDir>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenuBar>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextLayout>
#include <QWheelEvent>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <atomic>
#include <cstdio>

#ifdef Q_OS_UNIX
#include "support/PosixTest.h"

#include <csignal>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// What one Add on the start form writes with its defaults. Inside it, lines are joined by CR LF;
// in files saved in these tests the last line is followed by a single \n.
const QString kDefaultBlock = u"#path(*)\r\n{\r\npcl:action(deny);\r\n}"_s;
// With a current file the title is "name[*] - " followed by this text; without one it is this text
// alone.
const QString kTitle = u"Tessel规则生成器1.31"_s;

// Status lines and messages name files by their absolute path in native separators, so expected
// texts are built with this.
QString Absolute(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

#ifdef Q_OS_UNIX
// Only the permission bits, since 07777 masks off the file-type bits; -1 when stat fails.
int ModeOf(const QString &path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}
#endif

} // namespace

class TestEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void openAndSaveAsKeepGbkBytes();
    void saveWritesTheCurrentFileAndOpensNoViewer();
    void backupBeforeReplacingUnseenBytes_data();
    void backupBeforeReplacingUnseenBytes();
    void failedSaveSaysWhy_data();
    void failedSaveSaysWhy();
    void backupIsAsPrivateAsTheFile();
    void openRefusesWhatItCannotRead_data();
    void openRefusesWhatItCannotRead();
    void openRefusesWhatDoesNotFitInMemory_data();
    void openRefusesWhatDoesNotFitInMemory();
    void openAsksAboutUnsavedChangesFirst();
    void editCommandsSayOneWordEverywhere();
    void redoAnswersBothKeys_data();
    void redoAnswersBothKeys();
    void undoNeverReachesTheTextBefore_data();
    void undoNeverReachesTheTextBefore();
    void newAsksAboutUnsavedChangesAndLeavesNoCurrentFile_data();
    void newAsksAboutUnsavedChangesAndLeavesNoCurrentFile();
    void missingFileOnTheCommandLineIsCreatedByTheFirstSave();
    void statusLastsUntilTheNextEdit();
    void droppingAFileOpensIt();
    void fileNamedInBytesOnTheCommandLine();
    void recentFilesListTheLastOpened();
    void recentFileNamedInBytesOpensAgain();
    void recentFilesReadAtMostEight_data();
    void recentFilesReadAtMostEight();

    void findAndFindAgain_data();
    void findAndFindAgain();
    void findCountsAndMarksEveryMatch_data();
    void findCountsAndMarksEveryMatch();
    void countAndMarksFollowTheText();
    void countStopsAtItsLimit();
    void badExpressionSaysWhy_data();
    void badExpressionSaysWhy();
    void replaceOneAndAll();
    void replaceHonoursWholeWordsAndExpressions_data();
    void replaceHonoursWholeWordsAndExpressions();
    void zoom_data();
    void zoom();
    void wordWrapIsRemembered();
    void goToLine();
    void toggleComment_data();
    void toggleComment();

    void recovery_data();
    void recovery();
    void recoveryCopyWrittenOnlyAfterChanges();
    void recoveryCopyBytes_data();
    void recoveryCopyBytes();
    void recoveryCopyNeverOutlivesTheWork_data();
    void recoveryCopyNeverOutlivesTheWork();
    void restoredWorkSavesToAFileNamedInBytes();
    void recoveryCopiesThatCannotBeWrittenAreSaidOnce();
    void endSignalKeepsUnsavedWork_data();
    void endSignalKeepsUnsavedWork();
    void recoveryCopiesAreTheUsersAlone_data();
    void recoveryCopiesAreTheUsersAlone();

    void keys_data();
    void keys();
    void enterAloneAddsNothing();
    void navigationKeys_data();
    void navigationKeys();
    void navigationBarTakesTheKeyboard_data();
    void navigationBarTakesTheKeyboard();
    void extraSpaceGoesToTheBuffer();
    void qtTextsAreChinese();

private:
    // Control 1002 is the rules buffer, the same widget that tests reach as a QPlainTextEdit.
    CRulesEditor *editor() const { return m_window->control<CRulesEditor>(1002); }
    QString status() const;
    void press(QKeySequence keys);
    // The item the bar shows as opened, and the form that stands.
    QString openedItem() const;
    QString shownForm() const;
    void selectInBuffer(int start, int end);
    QString barText(const QString &name) const;
    // Opens the find bar (with replace), ticks the options and types what
    // to find; false when the bar did not take it.
    [[nodiscard]] bool findWith(const QString &text, int options, bool withReplace = false);
    // Each match the buffer marks, as "start text".
    QStringList marks() const;

    std::unique_ptr<MainWindowFixture> m_window;
    std::unique_ptr<WorkingFolder> m_dir;
};

void TestEditor::init()
{
    // The folder is made before the window and, in cleanup, dropped after it.
    m_dir = std::make_unique<WorkingFolder>();
    m_window = std::make_unique<MainWindowFixture>();
}

void TestEditor::cleanup()
{
    m_window.reset();
    m_dir.reset();
    QVERIFY(NoStrayWindows());
}

QString TestEditor::status() const
{
    auto *label = m_window->window().findChild<QLabel *>(u"statusMessage"_s);
    // A missing label gives a placeholder, so the comparison fails with readable text instead of
    // crashing on null.
    return label ? label->text() : u"<no status line>"_s;
}

// Presses a key combination where the focus is, as the analyst would.
void TestEditor::press(QKeySequence keys)
{
    // With nothing focused, the key goes to the window itself.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &m_window->window();
    // Only the first combination is sent; each sequence passed here holds one.
    const QKeyCombination combination = keys[0];
    QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
}

QString TestEditor::openedItem() const
{
    QStringList checked;
    // Every checked and visible tool button under the bar (1000) is collected. The names are
    // joined by |, so a bar showing two items as opened fails a comparison against one item's
    // name.
    for (auto *item : m_window->control<QWidget>(1000)->findChildren<QToolButton *>()) {
        if (item->isChecked() && item->isVisible())
            checked.append(item->text());
    }
    return checked.join(u'|');
}

QString TestEditor::shownForm() const
{
    ui::CDialog *form = m_window->visibleForm();
    return form ? form->objectName() : QString();
}

void TestEditor::selectInBuffer(int start, int end)
{
    // The anchor is set at start and the position at end, so end may come before start for a
    // backwards selection.
    QTextCursor cursor = editor()->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    editor()->setTextCursor(cursor);
    editor()->setFocus();
    // Focus can arrive after setFocus returns, so it is polled.
    QTRY_VERIFY(editor()->hasFocus());
}

QString TestEditor::barText(const QString &name) const
{
    auto *label = m_window->window().findChild<QLabel *>(name);
    return label ? label->text() : u"<no %1>"_s.arg(name);
}

bool TestEditor::findWith(const QString &text, int options, bool withReplace)
{
    // Ctrl+H opens the same bar as Ctrl+F, with its replace row shown as well.
    press(QKeySequence(withReplace ? u"Ctrl+H"_s : u"Ctrl+F"_s));
    auto *findText = m_window->window().findChild<QLineEdit *>(u"findText"_s);
    HELPER_CHECK(findText && findText->isVisible());
    const QString names[] = {u"matchCase"_s, u"wholeWord"_s, u"regularExpression"_s};
    // Bit 0 ticks matchCase, bit 1 wholeWord and bit 2 regularExpression, matching the FindOption
    // values. Each click toggles a box, so this relies on the boxes starting unticked in a fresh
    // window.
    for (int i = 0; i < 3; ++i) {
        if (options & (1 << i))
            QTest::mouseClick(m_window->window().findChild<QAbstractButton *>(names[i]), Qt::LeftButton);
    }
    findText->setFocus();
    HELPER_TRY_CHECK(findText->hasFocus());
    // Ctrl+A selects whatever the find edit already holds, so the typed text replaces it rather
    // than adding to it.
    QTest::keyClick(findText, Qt::Key_A, Qt::ControlModifier);
    m_window->typeText(findText, text);
    return true;
}

QStringList TestEditor::marks() const
{
    QStringList found;
    // Only the FindMatches layer is read, so other marks in the buffer do not show up here.
    for (const QTextEdit::ExtraSelection &mark : editor()->LayerMarks(CRulesEditor::Layer::FindMatches))
        found.append(u"%1 %2"_s.arg(mark.cursor.selectionStart()).arg(mark.cursor.selectedText()));
    return found;
}

void TestEditor::openAndSaveAsKeepGbkBytes()
{
    const QByteArray bytes("// \xd6\xd0\xce\xc4\r\n#path(*)\r\n{\r\npcl:action(deny);\r\n}\n");
    // The file ends in a lone \n after its last line while the lines inside end in CR LF; the save
    // below must reproduce both.
    QVERIFY(WriteFile(u"a.txt"_s, bytes));
    m_window->answerNextPrompt(u"a.txt"_s);
    press(QKeySequence(u"Ctrl+O"_s));
    // The line break after the last line does not reach the buffer; the save below writes it back.
    QCOMPARE(m_window->bufferText(), u"// 中文\r\n"_s + kDefaultBlock);
    QCOMPARE(m_window->window().windowTitle(), u"a.txt[*] - "_s + kTitle);
    // Opening sets a clean state: the title carries [*] but no modification is shown.
    QVERIFY(!m_window->window().isWindowModified());
    QCOMPARE(status(), u"已打开 %1（GB18030）"_s.arg(Absolute(u"a.txt"_s)));

    QVERIFY(m_window->typeIntoBuffer(u" "_s));
    QVERIFY(m_window->window().isWindowModified());
    // The edit is undone before Save As, so the bytes written come from the same text that was
    // read.
    press(QKeySequence(u"Ctrl+Z"_s));
    m_window->answerNextPrompt(m_dir->filePath(u"b.txt"_s));
    press(QKeySequence(u"Ctrl+Shift+S"_s));
    // Save As writes the file back byte for byte in the encoding it was read in, including the
    // lone \n at the end.
    QCOMPARE(ReadFile(u"b.txt"_s), bytes);
    QCOMPARE(m_window->window().windowTitle(), u"b.txt[*] - "_s + kTitle);
    QVERIFY(!m_window->window().isWindowModified());
    QCOMPARE(status(), u"已保存到 %1"_s.arg(Absolute(u"b.txt"_s)));
    // No viewer or other program was asked to open a file.
    QVERIFY(m_window->openedFiles().isEmpty());
    QVERIFY(m_window->messages().isEmpty());
}

void TestEditor::saveWritesTheCurrentFileAndOpensNoViewer()
{
    QVERIFY(WriteFile(u"a.txt"_s, "// mine\n"));
    // OpenFile makes a.txt the current file, so the save button (1051) writes there instead of to
    // rules.txt.
    QVERIFY(m_window->window().OpenFile(u"a.txt"_s));
    QVERIFY(m_window->clickAdd());
    QVERIFY(m_window->click(1051));
    // The \n line break read from the file is written back as CR LF, and a lone \n follows the
    // added block.
    QCOMPARE(ReadFile(u"a.txt"_s), "// mine\r\n" + kDefaultBlock.toLatin1() + "\n");
    QVERIFY(!QFile::exists(u"rules.txt"_s));
    QVERIFY(m_window->openedFiles().isEmpty());
    // No backup is made: the window read a.txt itself, and nothing changed it since.
    QVERIFY(!QFile::exists(u"a.txt.bak"_s));
}

void TestEditor::backupBeforeReplacingUnseenBytes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("openFirst");
    QTest::addColumn<QByteArray>("changedBehind");
    QTest::addColumn<int>("saves");
    QTest::addColumn<QString>("backupName");
    QTest::addColumn<QByteArray>("backup");
    // With no file open, 保存 goes to rules.txt, whose bytes the window never read, so they are
    // copied to rules.txt.bak before being replaced.
    QTest::newRow("rules.txt found at the first 保存 is kept")
        << u"rules.txt"_s << false << QByteArray() << 1 << u"rules.txt.bak"_s << QByteArray("yesterday\r\n");
    // The second save replaces bytes the window wrote itself, so the copy made by the first save
    // stays as it was.
    QTest::newRow("a second 保存 keeps the first copy")
        << u"rules.txt"_s << false << QByteArray() << 2 << u"rules.txt.bak"_s << QByteArray("yesterday\r\n");
    // "<missing>" means no backup file is expected.
    QTest::newRow("an opened file saved as read needs no copy")
        << u"a.txt"_s << true << QByteArray() << 1 << u"a.txt.bak"_s << QByteArray("<missing>");
    // The file is rewritten after being opened, so its bytes differ from what was read and the new
    // bytes are kept.
    QTest::newRow("an opened file changed by someone else is kept")
        << u"a.txt"_s << true << QByteArray("theirs\n") << 1 << u"a.txt.bak"_s << QByteArray("theirs\n");
    // 253 bytes in UTF-8: with .bak, past the 255 bytes a name may have.
    // The copy's name is cut after whole characters and marked with the
    // start of the SHA-1 of the file's name, so that names alike at the
    // start do not share a copy.
    QTest::newRow("a name too long to take .bak keeps its copy under a shorter name")
        << QString(83, u'规') + u".txt"_s << true << QByteArray("theirs\n") << 1
        << QString(80, u'规') + u"~52d6a6f5.bak"_s << QByteArray("theirs\n");
}

void TestEditor::backupBeforeReplacingUnseenBytes()
{
    QFETCH(QString, file);
    QFETCH(bool, openFirst);
    QFETCH(QByteArray, changedBehind);
    QFETCH(int, saves);
    QFETCH(QString, backupName);
    QFETCH(QByteArray, backup);
    QVERIFY(WriteFile(file, "yesterday\r\n"));
    if (openFirst)
        QVERIFY(m_window->window().OpenFile(file));
    // This rewrite happens after the open, behind the window's back.
    if (!changedBehind.isEmpty())
        QVERIFY(WriteFile(file, changedBehind));
    for (int i = 0; i < saves; ++i) {
        QVERIFY(m_window->clickAdd());
        QVERIFY(m_window->click(1051));
    }
    QCOMPARE(ReadFile(backupName), backup);
    QVERIFY(ReadFile(file).endsWith(kDefaultBlock.toLatin1() + "\n"));
    // Only a single save that made a copy reports the backup on the status line.
    if (saves == 1 && backup != "<missing>") {
        QCOMPARE(status(), u"已保存到 %1；原文件与上次读写时不同，已先备份到 %2"_s
                               .arg(Absolute(file), Absolute(backupName)));
    }
}

// The box says 保存失败! as it always has, with why under it: which file
// could not be read or written, and the system's reason. The status line
// says the same.
void TestEditor::failedSaveSaysWhy_data()
{
    QTest::addColumn<QString>("file"); // saved as, or empty for 保存 to rules.txt
    QTest::addColumn<QString>("detail"); // %1 the full path of failed
    QTest::addColumn<QString>("failed");
    // The body makes rules.txt.bak a folder, so the first 保存 cannot back up rules.txt.
    QTest::newRow("a folder in the backup's place fails the save")
        << QString() << u"无法备份到“%1”：not a regular file"_s << u"rules.txt.bak"_s;
#ifdef Q_OS_UNIX
    // The reason is the system's own words.
    const QString tooLong = QString(300, u'a');
    // A 300-character name fails when the target is read, so the message names that file with the
    // system's error text.
    QTest::newRow("a name longer than any folder holds")
        << tooLong << u"无法读取“%1”：File name too long"_s << tooLong;
#endif
}

void TestEditor::failedSaveSaysWhy()
{
    QFETCH(QString, file);
    QFETCH(QString, detail);
    QFETCH(QString, failed);
    // rules.txt is already present, so the first 保存 needs a backup, and the folder made next takes
    // that backup's name.
    QVERIFY(WriteFile(u"rules.txt"_s, "yesterday\n"));
    QVERIFY(QDir().mkdir(u"rules.txt.bak"_s));
    QVERIFY(m_window->clickAdd());
    if (file.isEmpty()) {
        QVERIFY(m_window->click(1051));
    } else {
        m_window->answerNextPrompt(m_dir->filePath(file));
        press(QKeySequence(u"Ctrl+Shift+S"_s));
    }
    // messageTexts holds only the main texts; the reason sits in each message's detail.
    QCOMPARE(m_window->messageTexts(), QStringList{u"保存失败!"_s});
    const QString why = detail.arg(Absolute(failed));
    QCOMPARE(m_window->messages().first().detail, why);
    QCOMPARE(status(), u"保存失败："_s + why);
    // The failed save leaves rules.txt with its old bytes.
    QCOMPARE(ReadFile(u"rules.txt"_s), QByteArray("yesterday\n"));
    QVERIFY(m_window->openedFiles().isEmpty());
}

void TestEditor::backupIsAsPrivateAsTheFile()
{
#ifndef Q_OS_UNIX
    QSKIP("POSIX file modes");
#else
    QVERIFY(WriteFile(u"rules.txt"_s, "yesterday\r\n"));
    // The file is private to its owner, so the backup must not be readable by more people than the
    // file.
    QCOMPARE(::chmod("rules.txt", 0600), 0);
    QVERIFY(m_window->clickAdd());
    QVERIFY(m_window->click(1051));
    QCOMPARE(ReadFile(u"rules.txt.bak"_s), QByteArray("yesterday\r\n"));
    QCOMPARE(ModeOf(u"rules.txt.bak"_s), 0600);
#endif
}

void TestEditor::openRefusesWhatItCannotRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("a folder") << u"folder"_s << u"无法打开“%1”：这是一个文件夹!"_s;
    QTest::newRow("a missing file") << u"missing.txt"_s << u"无法打开“%1”：文件不存在!"_s;
    // The byte position counts from 0: "#global\r\n" is nine bytes, so the byte after it is at 9.
    QTest::newRow("bytes of no known encoding")
        << u"bad.txt"_s
        << u"无法打开“%1”：从文件开头起第9字节处的内容不是UTF-8、UTF-16或GB18030文本!"_s;
    QTest::newRow("UTF-16 with half a surrogate pair")
        << u"half.txt"_s << u"无法打开“%1”：从文件开头起第4字节处的内容不是UTF-8、UTF-16或GB18030文本!"_s;
#ifdef Q_OS_UNIX
    // Opening these would wait for a writer, or read without end.
    QTest::newRow("a FIFO") << u"fifo"_s << u"无法打开“%1”：不是普通文件!"_s;
    QTest::newRow("a link to a FIFO") << u"fifo-link"_s << u"无法打开“%1”：不是普通文件!"_s;
    // An absolute name is used as given; it is not read from the working folder.
    QTest::newRow("a device") << u"/dev/zero"_s << u"无法打开“%1”：不是普通文件!"_s;
#endif
}

void TestEditor::openRefusesWhatItCannotRead()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QVERIFY(QDir().mkdir(u"folder"_s));
    QVERIFY(WriteFile(u"bad.txt"_s, "#global\r\n\xff{"));
    QVERIFY(WriteFile(u"half.txt"_s, "\xff\xfe#\x00\x3d\xd8"_ba));
#ifdef Q_OS_UNIX
    QCOMPARE(::mkfifo("fifo", 0644), 0);
    QCOMPARE(::symlink("fifo", "fifo-link"), 0);
#endif
    // The typed text makes the buffer modified, so OpenFile first asks about saving, and the
    // Discard answer lets it go on to the refusal.
    QVERIFY(m_window->typeIntoBuffer(u"mine"_s));
    m_window->answerNext(ui::Answer::Discard);
    QVERIFY(!m_window->window().OpenFile(name));
    QCOMPARE(m_window->messageTexts(),
             QStringList({u"规则尚未保存，是否保存?"_s, message.arg(Absolute(name))}));
    QCOMPARE(m_window->messages().last().title, u"提示"_s);
    // The refused open leaves the typed text, and the title stays without a file name because none
    // was opened.
    QCOMPARE(m_window->bufferText(), u"mine"_s);
    QCOMPARE(m_window->window().windowTitle(), kTitle);
}

namespace {

// A second copy of this test program opens a file in a fresh window and
// says what the window showed, one message a line.
int OpenAndSay(int argc, char **argv)
{
    // argv[2] is the home folder for the fixture and argv[3] is the file to open.
    QApplication app(argc, argv);
    MainWindowFixture window(QString::fromLocal8Bit(argv[2]));
    const bool opened = window.window().OpenFile(QString::fromLocal8Bit(argv[3]));
    // Each message goes on its own line of standard output for the parent test to read.
    std::puts(qPrintable(window.messageTexts().join(u'\n')));
    // Exit code 3 marks a refused open; the parent compares this code.
    return opened ? 0 : 3;
}

} // namespace

// A file larger than the editor's document can hold in the memory left is
// refused before it is read, instead of ending the program half way; the
// limit here is the address space, as under ulimit -v.
void TestEditor::openRefusesWhatDoesNotFitInMemory_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("opened");
    // 150 MB of NUL bytes is refused under a 4 GB limit, while 1 MB opens.
    QTest::newRow("150 MB under a 4 GB address space") << qint64(150) * 1024 * 1024 << false;
    QTest::newRow("1 MB under a 4 GB address space") << qint64(1024) * 1024 << true;
}

void TestEditor::openRefusesWhatDoesNotFitInMemory()
{
#if !defined(Q_OS_UNIX) || defined(PENNANT_ADDRESS_SANITIZER)
    QSKIP("needs a limit on the address space that the program can live with");
#else
    QFETCH(qint64, size);
    QFETCH(bool, opened);
    QFile big(u"big.txt"_s);
    QVERIFY(big.open(QIODevice::WriteOnly));
    // QFile::resize extends the file to size, so no bytes are written one by one.
    QVERIFY(big.resize(size)); // a file of NUL bytes, which are text
    big.close();
    m_window.reset();
    QProcess child;
    // The modifier runs in the child between fork and exec, so only the child gets the
    // address-space limit of 4 × 2^30 bytes, soft and hard alike.
    child.setChildProcessModifier([] {
        const rlimit limit{rlim_t(4) << 30, rlim_t(4) << 30};
        ::setrlimit(RLIMIT_AS, &limit);
    });
    child.start(QCoreApplication::applicationFilePath(),
                {u"--open-and-say"_s, m_dir->filePath(u"home"_s), u"big.txt"_s});
    // Up to 120 seconds for the child to start, open or refuse, and exit.
    QVERIFY(child.waitForFinished(120000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    const QString said = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    // 0 is an opened file and 3 a refused one, as OpenAndSay returns.
    QCOMPARE(child.exitCode(), opened ? 0 : 3);
    if (opened) {
        QCOMPARE(said, QString());
        return;
    }
    // Only the start and end of the message are fixed; the limit given between them depends on the
    // machine's memory.
    const QString start = u"无法打开“%1”：文件大小为150.0 MB，超过了编辑器按本机内存能打开的"_s.arg(Absolute(u"big.txt"_s));
    QVERIFY2(said.startsWith(start), qPrintable(said));
    QVERIFY2(said.endsWith(u"!\n这样大的规则文件请用 pennant-check 检查、用 pennant-organise 整理。"_s), qPrintable(said));
#endif
}

void TestEditor::openAsksAboutUnsavedChangesFirst()
{
    QVERIFY(WriteFile(u"a.txt"_s, "theirs"));
    QVERIFY(m_window->clickAdd());
    // 取消 aborts the open, leaving the buffer with its added block.
    m_window->answerNext(ui::Answer::Cancel);
    QVERIFY(!m_window->window().OpenFile(u"a.txt"_s));
    QCOMPARE(m_window->messageTexts(), QStringList{u"规则尚未保存，是否保存?"_s});
    QCOMPARE(m_window->bufferText(), kDefaultBlock);
    // 不保存 lets the block go, and the same call now opens the file.
    m_window->answerNext(ui::Answer::Discard);
    QVERIFY(m_window->window().OpenFile(u"a.txt"_s));
    QCOMPARE(m_window->bufferText(), u"theirs"_s);
}

// Each text the buffer starts again from has an undo history of its own:
// undoing past an Open would put another file's text under this file's
// name, and 保存 would write it there.
namespace {

QStringList Entries(const QList<QAction *> &actions, qsizetype count)
{
    QStringList entries;
    for (QAction *action : actions) {
        if (entries.size() < count && !action->isSeparator())
            entries.append(action->text() + u' ' + action->shortcut().toString());
    }
    return entries;
}

} // namespace

// The 编辑 menu and the buffer's context menu offer the same commands by
// the same words, with their keys shown.
void TestEditor::editCommandsSayOneWordEverywhere()
{
    const QStringList expected{u"撤销(&U) Ctrl+Z"_s, u"重做(&R) Ctrl+Y"_s, u"剪切(&T) Ctrl+X"_s,
                               u"复制(&C) Ctrl+C"_s, u"粘贴(&P) Ctrl+V"_s, u"全选(&A) Ctrl+A"_s};
    QMenu *edit = nullptr;
    // The 编辑 menu is found by its title among the menu bar's menus.
    for (QMenu *menu : m_window->window().findChild<QMenuBar *>(u"menuBar"_s)->findChildren<QMenu *>()) {
        if (menu->title() == u"编辑(&E)"_s)
            edit = menu;
    }
    QVERIFY(edit);
    QCOMPARE(Entries(edit->actions(), 6), expected);

    auto *buffer = m_window->control<QPlainTextEdit>(1002);
    QVERIFY(m_window->typeIntoBuffer(u"#path(*)"_s));
    QStringList shown;
    // The context menu event opens its menu and waits inside a local event loop, so this
    // zero-delay timer runs inside that loop. It reads the popup's entries and closes the popup,
    // which lets the sendEvent below return.
    QTimer::singleShot(0, this, [&shown] {
        if (QMenu *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            shown = Entries(popup->actions(), 6);
            for (QAction *action : popup->actions()) {
                // For each listed action this adds an empty string if the action is enabled, or
                // "disabled: " and its text if not; the empty strings are removed after the menu
                // closes.
                if (shown.contains(action->text() + u' ' + action->shortcut().toString()))
                    shown += action->isEnabled() ? QString() : u"disabled: "_s + action->text();
            }
            popup->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), buffer->viewport()->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(buffer->viewport(), &event);
    shown.removeAll(QString());
    // Something typed can be undone, nothing redone; nothing is selected;
    // the clipboard may hold text or not.
    shown.removeAll(u"disabled: 粘贴(&P)"_s);
    const QStringList disabled{u"disabled: 重做(&R)"_s, u"disabled: 剪切(&T)"_s, u"disabled: 复制(&C)"_s};
    // The context menu lists the same six entries as the 编辑 menu, followed by the ones that are
    // disabled in this state.
    QCOMPARE(shown, expected + disabled);
}

void TestEditor::redoAnswersBothKeys_data()
{
    QTest::addColumn<QKeySequence>("redo");
    QTest::newRow("Ctrl+Y") << QKeySequence(u"Ctrl+Y"_s);
    QTest::newRow("Ctrl+Shift+Z") << QKeySequence(u"Ctrl+Shift+Z"_s);
}

void TestEditor::redoAnswersBothKeys()
{
    QFETCH(QKeySequence, redo);
    auto *buffer = m_window->control<QPlainTextEdit>(1002);
    QVERIFY(m_window->typeIntoBuffer(u"#global"_s));
    buffer->setFocus();
    // The undo takes back the whole typed text in one step.
    QTest::keyClick(buffer, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_window->bufferText(), QString());
    // Both Ctrl+Y and Ctrl+Shift+Z must redo it.
    QTest::keySequence(buffer, redo);
    QCOMPARE(m_window->bufferText(), u"#global"_s);
}

void TestEditor::undoNeverReachesTheTextBefore_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("buffer"); // after undoing all there is
    QTest::addColumn<QByteArray>("saved"); // what 保存 then writes to b.txt
    // Undoing everything after opening b.txt stops at b.txt's text as read. 保存 then writes it to
    // b.txt with the last-line \n.
    QTest::newRow("an Open") << u"open"_s << u"theirs\r\nline 2"_s << QByteArray("theirs\r\nline 2\n");
    // After 新建 the buffer is empty with no current file, so 保存 writes rules.txt and b.txt keeps
    // its bytes.
    QTest::newRow("新建") << u"new"_s << QString() << QByteArray("theirs\r\nline 2");
    // The copy names b.txt, so the restored text is saved there.
    QTest::newRow("a restored copy") << u"restore"_s << u"restored"_s << QByteArray("restored\n");
}

void TestEditor::undoNeverReachesTheTextBefore()
{
    QFETCH(QString, how);
    QFETCH(QString, buffer);
    QFETCH(QByteArray, saved);
    QVERIFY(WriteFile(u"mine.txt"_s, "mine"));
    QVERIFY(WriteFile(u"b.txt"_s, "theirs\r\nline 2"));
    QVERIFY(m_window->window().OpenFile(u"mine.txt"_s));
    QVERIFY(m_window->typeIntoBuffer(u"changed "_s));
    // The restore case writes a recovery copy by hand into another home and starts a window there
    // that answers 恢复.
    if (how == u"restore") {
        const QString home = m_dir->filePath(u"crashed"_s);
        QVERIFY(QDir().mkpath(home + u"/data/Pennant/recovery"_s));
        // A copy starts with "PENNANT-RECOVERY ", then the percent-encoded bytes of the file's
        // absolute name, then \n and the text.
        const QByteArray copy = "PENNANT-RECOVERY " + QFile::encodeName(Absolute(u"b.txt"_s)).toPercentEncoding();
        QVERIFY(WriteFile(home + u"/data/Pennant/recovery/session-1.txt"_s, copy + "\nrestored"));
        m_window->answerNext(ui::Answer::Discard);
        m_window->window().close();
        m_window = std::make_unique<MainWindowFixture>(home, QList{ui::Answer::Restore});
        QTRY_COMPARE(m_window->bufferText(), u"restored"_s);
        // One edit and its undo leave the restored text with undo history of its own, which the
        // undos below must not get past.
        QVERIFY(m_window->typeIntoBuffer(u"x"_s));
        press(QKeySequence(u"Ctrl+Z"_s));
    } else {
        m_window->answerNext(ui::Answer::Discard);
        if (how == u"open")
            QVERIFY(m_window->window().OpenFile(u"b.txt"_s));
        else
            press(QKeySequence(u"Ctrl+N"_s));
    }
    editor()->setFocus();
    // Twenty undos are more than the edits made in any row.
    for (int i = 0; i < 20; ++i)
        press(QKeySequence(u"Ctrl+Z"_s));
    QCOMPARE(m_window->bufferText(), buffer);
    // Undo never brings back the changed text of mine.txt, and mine.txt itself is never written.
    QCOMPARE(ReadFile(u"mine.txt"_s), QByteArray("mine"));
    press(QKeySequence(u"Ctrl+S"_s));
    if (how == u"new")
        QCOMPARE(ReadFile(u"rules.txt"_s), QByteArray("\n"));
    QCOMPARE(ReadFile(u"b.txt"_s), saved);
    QCOMPARE(ReadFile(u"mine.txt"_s), QByteArray("mine"));
}

void TestEditor::newAsksAboutUnsavedChangesAndLeavesNoCurrentFile_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("取消 keeps the rules") << int(ui::Answer::Cancel) << false;
    QTest::newRow("不保存 lets them go") << int(ui::Answer::Discard) << true;
    QTest::newRow("保存 writes them first") << int(ui::Answer::Save) << true;
}

void TestEditor::newAsksAboutUnsavedChangesAndLeavesNoCurrentFile()
{
    QFETCH(int, answer);
    QFETCH(bool, cleared);
    QVERIFY(WriteFile(u"a.txt"_s, "theirs"));
    QVERIFY(m_window->window().OpenFile(u"a.txt"_s));
    QVERIFY(m_window->clickAdd());
    // The answer given to the unsaved-changes prompt that 新建 raises.
    m_window->answerNext(ui::Answer(answer));
    press(QKeySequence(u"Ctrl+N"_s));
    QCOMPARE(m_window->messageTexts(), QStringList{u"规则尚未保存，是否保存?"_s});
    if (!cleared) {
        QCOMPARE(m_window->bufferText(), u"theirs\r\n"_s + kDefaultBlock);
        QCOMPARE(m_window->window().windowTitle(), u"a.txt[*] - "_s + kTitle);
        return;
    }
    // 保存 writes a.txt with the added block and the last-line \n, while 不保存 leaves a.txt as it was.
    QCOMPARE(ReadFile(u"a.txt"_s), answer == int(ui::Answer::Save)
                                       ? (u"theirs\r\n"_s + kDefaultBlock + u"\n"_s).toLatin1()
                                       : QByteArray("theirs"));
    QCOMPARE(m_window->bufferText(), QString());
    // 新建 leaves no current file, so the title has no name.
    QCOMPARE(m_window->window().windowTitle(), kTitle);
    QCOMPARE(status(), u"已新建空白规则"_s);
    // With no current file, 保存 does what it does at start-up.
    QVERIFY(m_window->clickAdd());
    press(QKeySequence(u"Ctrl+S"_s));
    QCOMPARE(ReadFile(u"rules.txt"_s), (kDefaultBlock + u"\n"_s).toLatin1());
    // With no current file, the save to rules.txt also opens that file, as the save at start-up
    // does.
    QCOMPARE(m_window->openedFiles(), QStringList{u"rules.txt"_s});
}

// As other editors do, a name given that is not there yet is the file the
// buffer stands for; the first save creates it, with nothing to back up.
void TestEditor::missingFileOnTheCommandLineIsCreatedByTheFirstSave()
{
    // The name is given in bytes, as a command line gives it.
    m_window->window().OpenFileFromCommandLine("new.txt");
    QCOMPARE(m_window->messageTexts(), QStringList());
    QCOMPARE(m_window->bufferText(), QString());
    QCOMPARE(m_window->window().windowTitle(), u"new.txt[*] - "_s + kTitle);
    QCOMPARE(status(), u"新文件 %1，保存时创建"_s.arg(Absolute(u"new.txt"_s)));
    QVERIFY(m_window->clickAdd());
    press(QKeySequence(u"Ctrl+S"_s));
    QCOMPARE(m_window->messageTexts(), QStringList());
    QCOMPARE(ReadFile(u"new.txt"_s), (kDefaultBlock + u"\n"_s).toLatin1());
    // The folder holds only new.txt, so no backup or other file was made.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{u"new.txt"_s});
    QVERIFY(m_window->openedFiles().isEmpty());
}

// "已保存到 …" is true of the file, not of the buffer once it changes.
void TestEditor::statusLastsUntilTheNextEdit()
{
    QVERIFY(m_window->clickAdd());
    press(QKeySequence(u"Ctrl+S"_s));
    QCOMPARE(status(), u"已保存到 %1"_s.arg(Absolute(u"rules.txt"_s)));
    editor()->moveCursor(QTextCursor::End);
    QVERIFY(m_window->typeIntoBuffer(u"x"_s));
    // Any edit clears the save message, since the buffer no longer matches the file.
    QCOMPARE(status(), QString());
}

void TestEditor::droppingAFileOpensIt()
{
    QVERIFY(WriteFile(u"dropped.txt"_s, "\xef\xbb\xbf// 中\r\n"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(m_dir->filePath(u"dropped.txt"_s))});
    const QPoint at(200, 200);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&m_window->window(), &enter);
    // The drag must be accepted on entering, or the drop would never be delivered.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&m_window->window(), &drop);
    // The file's three leading bytes do not reach the buffer; the status line names them in its
    // encoding text.
    QCOMPARE(m_window->bufferText(), u"// 中\r\n"_s);
    QCOMPARE(status(), u"已打开 %1（UTF-8 (BOM)）"_s.arg(Absolute(u"dropped.txt"_s)));
}

// A name that is not valid text opens, and 保存 writes back to that very
// file: no second file under a mangled name, no backup of its own bytes.
void TestEditor::fileNamedInBytesOnTheCommandLine()
{
#ifndef Q_OS_UNIX
    QSKIP("Windows names files in UTF-16");
#else
    const QByteArray name("r\xff.txt");
    const QByteArray bytes("#path(*)\r\n{\r\npcl:action(deny);\r\n}\n");
    {
        QFile file;
        // O_EXCL makes the open fail if the name already exists, so a file left from an earlier
        // run stops the test here.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        // The descriptor is opened by ::open with the raw name bytes, so Qt does no name
        // conversion. AutoCloseHandle makes the QFile close it.
        QVERIFY(file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    m_window->window().OpenFileFromCommandLine(name);
    QCOMPARE(m_window->messageTexts(), QStringList());
    QCOMPARE(m_window->bufferText(), kDefaultBlock);
    QVERIFY(m_window->clickAdd());
    press(QKeySequence(u"Ctrl+S"_s));
    QCOMPARE(m_window->messageTexts(), QStringList());
    QFile saved;
    const int fd = ::open(name.constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    QVERIFY(saved.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    // The file now holds its old block, CR LF, the added block and the last-line \n.
    QCOMPARE(saved.readAll(), (kDefaultBlock + u"\r\n"_s + kDefaultBlock).toLatin1() + '\n');
    // Qt lists only names that are text: a file under the decoded name
    // would show here.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList());
    // No backup is made, because the window read these bytes itself.
    QVERIFY(::access((name + ".bak").constData(), F_OK) != 0);
    // The working folder goes by names that are text only.
    QCOMPARE(::unlink(name.constData()), 0);
#endif
}

void TestEditor::recentFilesListTheLastOpened()
{
    // a.txt is opened twice, and the second opening moves it back to the top of the list instead
    // of adding it again.
    for (const QString &name : {u"a.txt"_s, u"b.txt"_s, u"a.txt"_s}) {
        QVERIFY(WriteFile(name, name.toLatin1()));
        QVERIFY(m_window->window().OpenFile(name));
    }
    auto *menu = m_window->window().findChild<QMenu *>(u"recentFiles"_s);
    QVERIFY(menu);
    // Emitting aboutToShow lets the menu fill its entries as it would when opened by hand.
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QStringList entries;
    for (QAction *action : menu->actions())
        entries.append(action->text());
    // The list runs newest first, with a.txt once.
    QCOMPARE(entries, QStringList({Absolute(u"a.txt"_s), Absolute(u"b.txt"_s)}));
    // Entry 1 is b.txt, the older of the two; triggering it opens that file.
    menu->actions().at(1)->trigger();
    QCOMPARE(m_window->bufferText(), u"b.txt"_s);
}

#ifdef Q_OS_UNIX
// Writes bytes to a file named by bytes that need not be text.
bool WriteNamedFile(const QByteArray &name, const QByteArray &bytes)
{
    QFile file;
    // The name bytes go to ::open unchanged, so names that are not valid text still work. O_TRUNC
    // empties any file already there.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    return fd >= 0 && file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)
           && file.write(bytes) == bytes.size();
}

QByteArray ReadNamedFile(const QByteArray &name)
{
    QFile file;
    const int fd = ::open(name.constData(), O_RDONLY);
    // "<missing>" covers both a name that won't open and a descriptor QFile won't take.
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return "<missing>";
    return file.readAll();
}

QByteArray WorkingFolderBytes()
{
    char folder[4096];
    // Returns an empty array when the working folder's path does not fit in 4096 bytes or getcwd
    // fails.
    return ::getcwd(folder, sizeof folder) ? QByteArray(folder) : QByteArray();
}
#endif

// The list names files by the system's bytes: a name that is not valid text
// opens its very file again, not one under a mangled name.
void TestEditor::recentFileNamedInBytesOpensAgain()
{
#ifndef Q_OS_UNIX
    QSKIP("Windows names files in UTF-16");
#else
    const QByteArray name("r\xff.txt");
    QVERIFY(WriteNamedFile(name, "first"));
    m_window->window().OpenFileFromCommandLine(name);
    QVERIFY(WriteFile(u"b.txt"_s, "second"));
    QVERIFY(m_window->window().OpenFile(u"b.txt"_s));
    auto *menu = m_window->window().findChild<QMenu *>(u"recentFiles"_s);
    QMetaObject::invokeMethod(menu, "aboutToShow");
    // Two entries: the file named in bytes and b.txt, newest first.
    QCOMPARE(menu->actions().size(), 2);
    menu->actions().at(1)->trigger();
    QCOMPARE(m_window->messageTexts(), QStringList());
    QCOMPARE(m_window->bufferText(), u"first"_s);
    QCOMPARE(::unlink(name.constData()), 0);
#endif
}

// Someone else's settings may hold any number of names; the menu shows the
// first eight, and reading them does not hold the window up.
void TestEditor::recentFilesReadAtMostEight_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("a list kept as bytes") << u"recentFileNames"_s;
    QTest::newRow("a list kept as text by an earlier version") << u"recentFiles"_s;
}

void TestEditor::recentFilesReadAtMostEight()
{
    QFETCH(QString, key);
    QStringList names;
    // None of these files exist, so the menu lists names without checking them.
    for (int i = 0; i < 1'000; ++i)
        names.append(u"/nowhere/rules-%1.txt"_s.arg(i));
    PennantSettings().setValue(key, names);
    auto *menu = m_window->window().findChild<QMenu *>(u"recentFiles"_s);
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QStringList entries;
    for (QAction *action : menu->actions())
        entries.append(QDir::fromNativeSeparators(action->text()));
    // Only the first eight of the thousand names appear, in the stored order.
    QCOMPARE(entries, names.mid(0, 8));
}

// Options of the find bar, as findWith ticks them.
enum FindOption { MatchCase = 1, WholeWord = 2, Expression = 4 };

void TestEditor::findAndFindAgain_data()
{
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QList<QKeySequence>>("keys");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("count");
    // "abc Abc abc": matches at 0, 4 and 8 (4 only without case).
    QTest::newRow("Enter finds the first after the caret, going round")
        << false << QList<QKeySequence>{} << 0 << u"已从头开始查找"_s << u"第 1 处，共 3 处"_s;
    QTest::newRow("F3 finds the next") << false << QList<QKeySequence>{QKeySequence(u"F3"_s)} << 4 << QString()
                                       << u"第 2 处，共 3 处"_s;
    QTest::newRow("F3 twice") << false
                              << QList<QKeySequence>{QKeySequence(u"F3"_s), QKeySequence(u"F3"_s)}
                              << 8 << QString() << u"第 3 处，共 3 处"_s;
    // Shift+F3 from the match at 0 searches backwards and wraps to the last match, at 8.
    QTest::newRow("Shift+F3 goes back round the start")
        << false << QList<QKeySequence>{QKeySequence(u"Shift+F3"_s)} << 8 << u"已从末尾开始查找"_s
        << u"第 3 处，共 3 处"_s;
    // From 0, three F3 presses go to 4, then 8, then wrap to 0.
    QTest::newRow("F3 past the last goes round the end")
        << false << QList<QKeySequence>(3, QKeySequence(u"F3"_s)) << 0 << u"已从头开始查找"_s
        << u"第 1 处，共 3 处"_s;
    // With case matched, only 0 and 8 match; F3 from 0 reaches 8, the second of two.
    QTest::newRow("matching case skips Abc")
        << true << QList<QKeySequence>{QKeySequence(u"F3"_s)} << 8 << QString() << u"第 2 处，共 2 处"_s;
}

void TestEditor::findAndFindAgain()
{
    QFETCH(bool, matchCase);
    QFETCH(QList<QKeySequence>, keys);
    QFETCH(int, selectionStart);
    QFETCH(QString, notice);
    QFETCH(QString, count);
    QVERIFY(m_window->typeIntoBuffer(u"abc Abc abc"_s));
    press(QKeySequence(u"Ctrl+F"_s));
    auto *findText = m_window->window().findChild<QLineEdit *>(u"findText"_s);
    QVERIFY(findText && findText->isVisible());
    QTRY_VERIFY(findText->hasFocus());
    // The click ticks the box, because it starts unticked in a fresh window.
    if (matchCase)
        m_window->window().findChild<QAbstractButton *>(u"matchCase"_s)->click();
    findText->setFocus();
    QTest::keyClicks(findText, u"abc"_s);
    QTest::keyClick(findText, Qt::Key_Return);
    for (const QKeySequence &key : keys)
        press(key);
    QCOMPARE(editor()->textCursor().selectionStart(), selectionStart);
    QCOMPARE(editor()->textCursor().selectedText().toLower(), u"abc"_s);
    QCOMPARE(status(), u"在第1行找到"_s);
    QCOMPARE(barText(u"findNotice"_s), notice);
    QCOMPARE(barText(u"matchCount"_s), count);
    // Finding moves the selection only and never changes the text.
    QCOMPARE(m_window->bufferText(), u"abc Abc abc"_s);
}

void TestEditor::findCountsAndMarksEveryMatch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<int>("options");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("marks");
    QTest::newRow("any case") << u"abc Abc abc"_s << u"abc"_s << 0 << u"共 3 处"_s
                              << QStringList{u"0 abc"_s, u"4 Abc"_s, u"8 abc"_s};
    QTest::newRow("matching case") << u"abc Abc abc"_s << u"abc"_s << int(MatchCase) << u"共 2 处"_s
                                   << QStringList{u"0 abc"_s, u"8 abc"_s};
    // abc_ is left out, so an underscore counts as part of a word.
    QTest::newRow("whole words leave abcd and xabc") << u"abc abcd xabc abc_ abc"_s << u"abc"_s << int(WholeWord)
                                                     << u"共 2 处"_s << QStringList{u"0 abc"_s, u"19 abc"_s};
    // gf(x) and f(x)y are left out: the found text may not touch a word character on either side,
    // even when it ends in a sign.
    QTest::newRow("whole words of text that ends in a sign")
        << u"f(x) gf(x) f(x)y"_s << u"f(x)"_s << int(WholeWord) << u"共 1 处"_s << QStringList{u"0 f(x)"_s};
    QTest::newRow("an expression") << u"a1 b22\nc333"_s << u"\\d+"_s << int(Expression) << u"共 3 处"_s
                                   << QStringList{u"1 1"_s, u"4 22"_s, u"8 333"_s};
    // Without matching case, AB1 at 14 matches; xab1 has a letter before it, and ab12 has a digit
    // after the match.
    QTest::newRow("an expression in whole words") << u"ab1 ab12 xab1 AB1"_s << u"ab\\d"_s
                                                  << int(Expression | WholeWord) << u"共 2 处"_s
                                                  << QStringList{u"0 ab1"_s, u"14 AB1"_s};
    QTest::newRow("an expression matching case") << u"Ab ab"_s << u"[a-z]b"_s << int(Expression | MatchCase)
                                                 << u"共 1 处"_s << QStringList{u"3 ab"_s};
    QTest::newRow("signs of expressions are plain text without the box")
        << u"a.c abc"_s << u"a.c"_s << 0 << u"共 1 处"_s << QStringList{u"0 a.c"_s};
    QTest::newRow("the same as an expression") << u"a.c abc"_s << u"a.c"_s << int(Expression) << u"共 2 处"_s
                                               << QStringList{u"0 a.c"_s, u"4 abc"_s};
    // x* matches only empty stretches here, and empty matches are not counted, so the bar says
    // nothing was found.
    QTest::newRow("an expression that matches nothing marks nothing") << u"abc"_s << u"x*"_s << int(Expression)
                                                                      << u"找不到“x*”"_s << QStringList();
    // The second 进程 is at 5: two characters, a space, then two more.
    QTest::newRow("Chinese") << u"进程 创建进程"_s << u"进程"_s << 0 << u"共 2 处"_s
                             << QStringList{u"0 进程"_s, u"5 进程"_s};
    QTest::newRow("no match says so") << u"abc"_s << u"xyz"_s << 0 << u"找不到“xyz”"_s << QStringList();
}

// The caret stays where typing left it, on no match.
void TestEditor::findCountsAndMarksEveryMatch()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(int, options);
    QFETCH(QString, count);
    QFETCH(QStringList, marks);
    QVERIFY(m_window->typeIntoBuffer(text));
    QVERIFY(findWith(find, options));
    QCOMPARE(barText(u"matchCount"_s), count);
    // The marks are polled because they can appear after the count.
    QTRY_COMPARE(this->marks(), marks);
}

void TestEditor::countAndMarksFollowTheText()
{
    QVERIFY(m_window->typeIntoBuffer(u"abc"_s));
    QVERIFY(findWith(u"abc"_s, 0));
    // Enter moves to the match, so the count names its position.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(barText(u"matchCount"_s), u"第 1 处，共 1 处"_s);
    editor()->moveCursor(QTextCursor::End);
    QVERIFY(m_window->typeIntoBuffer(u"\nx abc"_s));
    // After the text grows, the count drops the position part; the new match is at 6, after "abc",
    // "\n" and "x ".
    QTRY_COMPARE(barText(u"matchCount"_s), u"共 2 处"_s);
    QTRY_COMPARE(marks(), (QStringList{u"0 abc"_s, u"6 abc"_s}));
    auto *findText = m_window->window().findChild<QLineEdit *>(u"findText"_s);
    findText->setFocus();
    QTest::keyClick(findText, Qt::Key_Escape);
    // Closing the bar with Escape removes every mark.
    QTRY_COMPARE(marks(), QStringList());
}

// 10001 characters, one more than the count's limit.
void TestEditor::countStopsAtItsLimit()
{
    editor()->setPlainText(QString(10001, u'a'));
    QVERIFY(findWith(u"a"_s, 0));
    QTRY_COMPARE(barText(u"matchCount"_s), u"超过 10000 处"_s);
}

void TestEditor::badExpressionSaysWhy_data()
{
    QTest::addColumn<QString>("find");
    QTest::newRow("a group left open") << u"a(b"_s;
    QTest::newRow("nothing to repeat") << u"*a"_s;
}

// Until the expression is mended nothing is found or marked; without the
// box the same text is plain text.
void TestEditor::badExpressionSaysWhy()
{
    QFETCH(QString, find);
    QVERIFY(m_window->typeIntoBuffer(u"a(b *a"_s));
    QVERIFY(findWith(find, Expression));
    // The message ends in QRegularExpression's own error text for the pattern.
    const QString why = u"正则表达式有误："_s + QRegularExpression(find).errorString();
    QCOMPARE(barText(u"matchCount"_s), why);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(status(), why);
    // Enter with a bad expression selects nothing and leaves only the message on the status line.
    QVERIFY(!editor()->textCursor().hasSelection());
    QCOMPARE(marks(), QStringList());
    m_window->window().findChild<QAbstractButton *>(u"regularExpression"_s)->click();
    // Unticking the box makes the same text plain, and it occurs once in the buffer.
    QCOMPARE(barText(u"matchCount"_s), u"共 1 处"_s);
}

void TestEditor::replaceOneAndAll()
{
    QVERIFY(m_window->typeIntoBuffer(u"abc Abc\nabc"_s));
    press(QKeySequence(u"Ctrl+H"_s));
    auto *findText = m_window->window().findChild<QLineEdit *>(u"findText"_s);
    auto *replaceText = m_window->window().findChild<QLineEdit *>(u"replaceText"_s);
    QVERIFY(replaceText && replaceText->isVisible());
    // Case is not matched, so ABC finds all three lines' abc.
    findText->setText(u"ABC"_s);
    replaceText->setText(u"x"_s);
    auto *replaceOne = m_window->window().findChild<QAbstractButton *>(u"replaceOne"_s);
    replaceOne->click(); // finds the first
    replaceOne->click(); // replaces it, finds the next
    QCOMPARE(m_window->bufferText(), u"x Abc\r\nabc"_s);
    // Replace All handles the two matches left after the one-by-one replace.
    m_window->window().findChild<QAbstractButton *>(u"replaceAll"_s)->click();
    QCOMPARE(m_window->bufferText(), u"x x\r\nx"_s);
    QCOMPARE(status(), u"已替换2处"_s);
    editor()->setFocus();
    // One undo takes back the whole Replace All.
    press(QKeySequence(u"Ctrl+Z"_s));
    QCOMPARE(m_window->bufferText(), u"x Abc\r\nabc"_s);
    findText->setFocus();
    QTest::keyClick(findText, Qt::Key_Escape);
    QVERIFY(!findText->isVisible());
    // Focus returns to the buffer after the bar closes, and is polled because it may arrive later.
    QTRY_VERIFY(editor()->hasFocus());
}

void TestEditor::replaceHonoursWholeWordsAndExpressions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<int>("options");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("result");
    QTest::newRow("all whole words leave longer words") << u"cat catalog cat"_s << u"cat"_s << int(WholeWord)
                                                        << u"dog"_s << true << u"dog catalog dog"_s;
    QTest::newRow("one whole word skips a longer word") << u"catalog cat"_s << u"cat"_s << int(WholeWord)
                                                        << u"dog"_s << false << u"catalog dog"_s;
    // \1 and \2 in the replacement stand for the groups caught, here swapped around the "=".
    QTest::newRow("all with what the groups caught")
        << u"a=1; b=22"_s << u"(\\w)=(\\d+)"_s << int(Expression) << u"\\2=\\1"_s << true << u"1=a; 22=b"_s;
    QTest::newRow("one with what the groups caught")
        << u"x1 y2"_s << u"([a-z])(\\d)"_s << int(Expression) << u"\\2\\1"_s << false << u"1x y2"_s;
    QTest::newRow("\\0 is the whole match, \\\\ a backslash")
        << u"ab"_s << u"b"_s << int(Expression) << u"[\\0\\\\]"_s << true << u"a[b\\]"_s;
    // A group the expression does not have is left as the two typed characters.
    QTest::newRow("a group the expression lacks stays as typed")
        << u"ab"_s << u"b"_s << int(Expression) << u"\\1"_s << true << u"a\\1"_s;
    // Without the box, "(1)" is found as plain text and the replacement "\1" is written as is.
    QTest::newRow("without the box signs of expressions and \\1 are plain text")
        << u"(1) 1"_s << u"(1)"_s << 0 << u"\\1"_s << true << u"\\1 1"_s;
}

// Replace finds the first match, then replaces it and finds the next.
void TestEditor::replaceHonoursWholeWordsAndExpressions()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(int, options);
    QFETCH(QString, replacement);
    QFETCH(bool, all);
    QFETCH(QString, result);
    QVERIFY(m_window->typeIntoBuffer(text));
    QVERIFY(findWith(find, options, true));
    m_window->window().findChild<QLineEdit *>(u"replaceText"_s)->setText(replacement);
    if (all) {
        m_window->window().findChild<QAbstractButton *>(u"replaceAll"_s)->click();
    } else {
        auto *replaceOne = m_window->window().findChild<QAbstractButton *>(u"replaceOne"_s);
        replaceOne->click();
        replaceOne->click();
    }
    QCOMPARE(m_window->bufferText(), result);
}

void TestEditor::zoom_data()
{
    QTest::addColumn<QList<QKeySequence>>("keys");
    QTest::addColumn<int>("wheel"); // notches forward (back when negative)
    QTest::addColumn<Qt::KeyboardModifiers>("wheelModifiers");
    QTest::addColumn<qreal>("points");
    const QList<QKeySequence> none;
    // The usual size is 10 points, and each zoom step changes it by 1.
    QTest::newRow("Ctrl+= zooms in") << QList{QKeySequence(u"Ctrl+="_s)} << 0 << Qt::KeyboardModifiers() << 11.0;
    QTest::newRow("Ctrl++ zooms in") << QList{QKeySequence(u"Ctrl++"_s)} << 0 << Qt::KeyboardModifiers() << 11.0;
    QTest::newRow("Ctrl+- zooms out") << QList{QKeySequence(u"Ctrl+-"_s)} << 0 << Qt::KeyboardModifiers() << 9.0;
    QTest::newRow("Ctrl+0 brings back the usual size")
        << QList{QKeySequence(u"Ctrl+="_s), QKeySequence(u"Ctrl+="_s), QKeySequence(u"Ctrl+0"_s)} << 0
        << Qt::KeyboardModifiers() << 10.0;
    // Nine steps out from 10 would pass 4, and the size stops there.
    QTest::newRow("zooming out stops at 4 points") << QList<QKeySequence>(9, QKeySequence(u"Ctrl+-"_s)) << 0
                                                   << Qt::KeyboardModifiers() << 4.0;
    // Each notch is 120 units of angle delta, so 2 notches zoom in two steps, to 12.
    QTest::newRow("Ctrl and the wheel forward zoom in") << none << 2 << Qt::KeyboardModifiers(Qt::ControlModifier)
                                                        << 12.0;
    QTest::newRow("Ctrl and the wheel back zoom out") << none << -1 << Qt::KeyboardModifiers(Qt::ControlModifier)
                                                      << 9.0;
    // Without Ctrl, the wheel does not change the size.
    QTest::newRow("the wheel alone scrolls") << none << 1 << Qt::KeyboardModifiers() << 10.0;
}

// The size stands in a window started again.
void TestEditor::zoom()
{
    QFETCH(QList<QKeySequence>, keys);
    QFETCH(int, wheel);
    QFETCH(Qt::KeyboardModifiers, wheelModifiers);
    QFETCH(qreal, points);
    const QString home = m_dir->filePath(u"home"_s);
    // The fixture from init is replaced by one with its own home, where the size is stored.
    m_window.reset();
    m_window = std::make_unique<MainWindowFixture>(home);
    editor()->setFocus();
    QTRY_VERIFY(editor()->hasFocus());
    for (const QKeySequence &key : keys)
        press(key);
    if (wheel != 0) {
        const QPointF at = editor()->viewport()->rect().center();
        QWheelEvent event(at, editor()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, wheel * 120), Qt::NoButton,
                          wheelModifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(editor()->viewport(), &event);
    }
    QCOMPARE(editor()->font().pointSizeF(), points);
    m_window.reset();
    // A window started again in the same home must come back at the same size.
    m_window = std::make_unique<MainWindowFixture>(home);
    QCOMPARE(editor()->font().pointSizeF(), points);
}

// A line wider than the buffer goes on under itself; the choice stands in
// a window started again, either way.
void TestEditor::wordWrapIsRemembered()
{
    const QString home = m_dir->filePath(u"home"_s);
    // The first window sees wrapping off and turns it on; the second sees it on and turns it off;
    // the last window checks that it is off.
    for (bool on : {true, false}) {
        m_window.reset();
        m_window = std::make_unique<MainWindowFixture>(home);
        editor()->setPlainText(QString(400, u'x'));
        auto *wrap = m_window->window().findChild<QAction *>(u"wordWrap"_s);
        QVERIFY(wrap && wrap->isCheckable());
        QCOMPARE(wrap->isChecked(), !on);
        wrap->trigger();
        // With wrapping on, the 400-character line takes more than one layout line, and this is
        // polled because layout can come later.
        QTRY_COMPARE(editor()->document()->firstBlock().layout()->lineCount() > 1, on);
        // A horizontal scroll range exists only when lines are not wrapped.
        QCOMPARE(editor()->horizontalScrollBar()->maximum() > 0, !on);
    }
    m_window.reset();
    m_window = std::make_unique<MainWindowFixture>(home);
    QVERIFY(!m_window->window().findChild<QAction *>(u"wordWrap"_s)->isChecked());
}

void TestEditor::goToLine()
{
    QVERIFY(m_window->typeIntoBuffer(u"1\n2\n3\n4\n5"_s));
    // The go-to-line prompt is answered with "3".
    m_window->answerNextPrompt(u"3"_s);
    press(QKeySequence(u"Ctrl+G"_s));
    QCOMPARE(editor()->CaretLine(), 3);
    // Lines and columns count from 1, and the caret goes to the start of the line.
    QCOMPARE(editor()->CaretColumn(), 1);
    auto *caret = m_window->window().findChild<QLabel *>(u"caretPosition"_s);
    QCOMPARE(caret->text(), u"行 3，列 1"_s);
}

void TestEditor::toggleComment_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("result");
    // Position 3 is the end of "b", the second line, so only that line gets the mark.
    QTest::newRow("the caret's line gets the mark") << u"a\nb"_s << 3 << 3 << u"a\r\n//b"_s;
    // 0 to 3 runs from the start of "a" to the end of "b", so "c" is left alone.
    QTest::newRow("every selected line gets it") << u"a\nb\nc"_s << 0 << 3 << u"//a\r\n//b\r\nc"_s;
    QTest::newRow("lines that all have it lose it")
        << u"//a\n//b"_s << 1 << 6 << u"a\r\nb"_s;
    // Because one line lacks the mark, every line gets another one, including the line that
    // already had it.
    QTest::newRow("a mix gets it on every line") << u"//a\nb"_s << 0 << 5 << u"////a\r\n//b"_s;
    // Position 2 is the start of "b", so the selection covers only "a".
    QTest::newRow("a selection ending at a line's start leaves that line")
        << u"a\nb"_s << 0 << 2 << u"//a\r\nb"_s;
    // The mark goes at column 0, before the indent, and an indented mark does not count as one.
    QTest::newRow("an indented mark is not the line's start")
        << u" //a"_s << 0 << 0 << u"// //a"_s;
}

void TestEditor::toggleComment()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, result);
    QVERIFY(m_window->typeIntoBuffer(text));
    selectInBuffer(start, end);
    press(QKeySequence(u"Ctrl+/"_s));
    QCOMPARE(m_window->bufferText(), result);
    // One undo takes back the whole toggle.
    press(QKeySequence(u"Ctrl+Z"_s));
    // The buffer reports CR LF between lines, so the typed \n are converted for the comparison.
    QCOMPARE(m_window->bufferText(), QString(text).replace(u"\n"_s, u"\r\n"_s));
}

namespace {

// Holds a CR LF and a character beyond ASCII; copies store it as its UTF-8 bytes.
const QString kUnsaved = u"unsaved\r\nwork 中"_s;

QString RecoveryCopies(const QString &home)
{
    // Copies sit under home/data/Pennant/recovery; the names of the .txt files are joined by
    // commas, and the result is empty when there are none or the folder is missing.
    QDir folder(home + u"/data/Pennant/recovery"_s);
    return folder.entryList({u"*.txt"_s}, QDir::Files).join(u","_s);
}

// A second copy of this test program stands in for a run that is killed: it
// types into a fresh window, waits for the recovery copy and says "ready".
int LeaveUnsavedWork(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString home = QString::fromLocal8Bit(argv[2]);
    MainWindowFixture window(home);
    if (!window.typeIntoBuffer(kUnsaved))
        return 1;
    // The timer is started at 1 ms, so the copy is made almost at once.
    window.window().findChild<QTimer *>(u"recoveryTimer"_s)->start(1);
    while (RecoveryCopies(home).isEmpty())
        QTest::qWait(10);
    // "ready" is printed only once a copy exists, and flushed so the parent's waitForReadyRead
    // sees it.
    std::puts("ready");
    std::fflush(stdout);
    // The event loop runs until the parent kills the child.
    return app.exec();
}

#ifdef Q_OS_UNIX
// A second copy of this test program stands in for a window that is ended
// from outside: it types (unless told there is nothing to type), keeps the
// work as the program does, says "ready" and waits for a signal. The
// signals are caught as at a plain start, whatever the test runner ignores.
int WaitForEndSignal(int argc, char **argv)
{
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        ::signal(signal, SIG_DFL);
    QApplication app(argc, argv);
    MainWindowFixture window(QString::fromLocal8Bit(argv[2]));
    if (qstrcmp(argv[3], "type") == 0 && !window.typeIntoBuffer(kUnsaved))
        return 1;
    // KeepWorkWhenEndedFromOutside is called on the window once the text is typed, and the object
    // it returns is kept alive across app.exec().
    const std::unique_ptr<QObject> keeper = CPennantApp::KeepWorkWhenEndedFromOutside(window.window());
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
#endif

} // namespace

void TestEditor::recovery_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<bool>("copyKept");
    // After a kill the copy is offered at the next start; 恢复 restores it and the copy stays until
    // the work is saved.
    QTest::newRow("killed, 恢复 brings the work back") << u"kill"_s << int(ui::Answer::Restore)
                                                       << kUnsaved << true;
    QTest::newRow("killed, 丢弃 throws it away for good")
        << u"kill"_s << int(ui::Answer::Discard) << QString() << false;
    // -1 means no prompt is expected at the next start.
    QTest::newRow("closed without saving leaves no copy")
        << u"close"_s << -1 << QString() << false;
    QTest::newRow("a save removes the copy") << u"save"_s << -1 << QString() << false;
}

void TestEditor::recovery()
{
    QFETCH(QString, end);
    QFETCH(int, answer);
    QFETCH(QString, buffer);
    QFETCH(bool, copyKept);
    const QString home = m_dir->filePath(u"home"_s);
    // The fixture from init is dropped, so the windows here use this test's own home.
    m_window.reset();
    if (end == u"kill") {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {u"--leave-unsaved-work"_s, home});
        QVERIFY(child.waitForReadyRead(60000));
        QCOMPARE(child.readAllStandardOutput().trimmed(), QByteArray("ready"));
        // The kill ends the child at once, leaving its copy behind as a crash would.
        child.kill();
        QVERIFY(child.waitForFinished());
    } else {
        MainWindowFixture first(home);
        QVERIFY(first.typeIntoBuffer(kUnsaved));
        first.window().findChild<QTimer *>(u"recoveryTimer"_s)->start(1);
        QTRY_VERIFY(!RecoveryCopies(home).isEmpty());
        if (end == u"save") {
            first.answerNext(ui::Answer::Yes);
            QVERIFY(first.click(1051));
        }
        first.answerNext(ui::Answer::Discard);
        first.window().close();
        QVERIFY(!first.window().isVisible());
    }
    // A copy is left over exactly in the rows that expect an answer to the restore prompt.
    const bool leftover = answer >= 0;
    QCOMPARE(!RecoveryCopies(home).isEmpty(), leftover);
    const QList<ui::Answer> answers = leftover ? QList{ui::Answer(answer)} : QList<ui::Answer>();
    // On a slow disk the restored work's copy is still being written when
    // the copy it came from is let go.
    CRecoveryWriter::SetTestHook([] { QThread::msleep(100); });
    const auto unhook = qScopeGuard([] { CRecoveryWriter::SetTestHook({}); });
    m_window = std::make_unique<MainWindowFixture>(home, answers);
    QTRY_COMPARE(m_window->messageTexts(), leftover ? QStringList{u"上次退出前有尚未保存的规则，是否恢复?"_s}
                                                    : QStringList());
    if (leftover)
        QCOMPARE(m_window->messages().first().buttons, ui::Buttons::RestoreDiscard);
    QCOMPARE(m_window->bufferText(), buffer);
    // A restored buffer is still unsaved work: its copy stays until saved.
    QCOMPARE(editor()->document()->isModified(), !buffer.isEmpty());
    // 丢弃 removes the leftover copy, while 恢复 keeps a copy for the restored, unsaved work.
    QCOMPARE(!RecoveryCopies(home).isEmpty(), copyKept);
    m_window.reset();
}

// Writing the copy of a large buffer holds the window up, so an unchanged
// buffer is not written again every time the timer runs.
void TestEditor::recoveryCopyWrittenOnlyAfterChanges()
{
    const QString home = m_dir->filePath(u"home-rewrite"_s);
    m_window.reset();
    MainWindowFixture window(home);
    auto *timer = window.window().findChild<QTimer *>(u"recoveryTimer"_s);
    QVERIFY(window.typeIntoBuffer(kUnsaved));
    timer->start(1);
    QTRY_VERIFY(!RecoveryCopies(home).isEmpty());
    const QString copy = home + u"/data/Pennant/recovery/"_s + RecoveryCopies(home);
    // The copy is removed by hand to see whether the next ticks write it again.
    QVERIFY(QFile::remove(copy));
    QTest::qWait(50);
    // With the timer at 1 ms, 50 ms of ticks write nothing while the buffer is unchanged.
    QVERIFY(RecoveryCopies(home).isEmpty());
    QVERIFY(window.typeIntoBuffer(u"x"_s));
    // One edit makes the next tick write again, under the same name.
    QTRY_VERIFY(!RecoveryCopies(home).isEmpty());
    timer->stop();
    QFile file(copy);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("work 中x"));
}

namespace {

// Runs the recovery timer's work once, now.
bool CopyNow(CPennantDlg &window)
{
    auto *timer = window.findChild<QTimer *>(u"recoveryTimer"_s);
    // Calls the timer's timeout signal directly, so the work runs now without waiting; false when
    // there is no timer.
    return timer && QMetaObject::invokeMethod(timer, "timeout");
}

QByteArray RecoveryCopyBytes(const QString &home)
{
    // This expects one copy; with none, or with several names joined by commas, the path does not
    // exist and the result is "<no copy>".
    QFile file(home + u"/data/Pennant/recovery/"_s + RecoveryCopies(home));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no copy>");
}

} // namespace

// The copy is taken from the live check's lines, read up first if an edit
// is still being read, or from the document when checking is off or a large
// edit is not read yet: every way gives the bytes the next start reads back.
void TestEditor::recoveryCopyBytes_data()
{
    QTest::addColumn<bool>("live");
    QTest::addColumn<QString>("file"); // opened first, holding "old"
    QTest::addColumn<QString>("text"); // pasted at the end
    QTest::addColumn<QByteArray>("bytes"); // after the line naming the file
    QString lines300;
    // The opened file holds "old", and each pasted "\nrule i" becomes CR LF and the line.
    QByteArray bytes300 = "old";
    for (int i = 0; i < 300; ++i) {
        lines300 += u"\nrule %1"_s.arg(i);
        bytes300 += "\r\nrule " + QByteArray::number(i);
    }
    QString lines5000;
    QByteArray bytes5000;
    for (int i = 0; i < 5000; ++i) {
        lines5000 += u"rule %1\n"_s.arg(i);
        bytes5000 += "rule " + QByteArray::number(i) + "\r\n";
    }
    for (const bool live : {true, false}) {
        const char *mode = live ? "checked as typed" : "checking off";
        QTest::addRow("lines end in CR LF, %s", mode) << live << QString() << u"a\nb\n"_s
                                                      << QByteArray("a\r\nb\r\n");
        // U+2028 inside a line is written as a line break, CR LF.
        QTest::addRow("a line break inside a line ends it too, %s", mode)
            << live << QString() << u"a\u2028b"_s << QByteArray("a\r\nb");
        QTest::addRow("characters near the separators stay, %s", mode)
            << live << QString() << u"“中”\u2027\u202A\u00A0"_s
            << QByteArray("\xE2\x80\x9C\xE4\xB8\xAD\xE2\x80\x9D\xE2\x80\xA7\xE2\x80\xAA\xC2\xA0");
        // A half of a surrogate pair that has no partner is written as ?, on both sides of the
        // break.
        QTest::addRow("a lone half of a surrogate pair is a question mark, %s", mode)
            << live << QString() << u"a"_s + QChar(0xD800) + u"\n"_s + QChar(0xDC00) + u"b"_s
            << QByteArray("a?\r\n?b");
        // An opened file's name goes in the header line, so the copy belongs to it.
        QTest::addRow("the file it belongs to is named, %s", mode)
            << live << u"规则 1.txt"_s << u"\nnew"_s << QByteArray("old\r\nnew");
        // 300 lines make a paste that the live check is still reading when the copy is taken.
        QTest::addRow("a paste still being read, %s", mode) << live << u"a.txt"_s << lines300 << bytes300;
        // 5000 lines are more than the live check reads at once.
        QTest::addRow("a paste too large to read at once, %s", mode)
            << live << QString() << lines5000 << bytes5000;
    }
}

void TestEditor::recoveryCopyBytes()
{
    QFETCH(bool, live);
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // Turns live checking on or off for the row.
    m_window->window().SetLiveLanguage(live);
    QByteArray header = "PENNANT-RECOVERY ";
    if (!file.isEmpty()) {
        QFile opened(file);
        QVERIFY(opened.open(QIODevice::WriteOnly));
        opened.write("old");
        opened.close();
        QVERIFY(m_window->window().OpenFile(file));
        // The header carries the percent-encoded absolute path of the opened file.
        header += QUrl::toPercentEncoding(QFileInfo(file).absoluteFilePath());
    }
    QTextCursor cursor = editor()->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    QVERIFY(CopyNow(m_window->window()));
    QTRY_VERIFY(!RecoveryCopies(m_window->home()).isEmpty());
    // The header, one \n, then the text's bytes, with no line break added after them.
    QCOMPARE(RecoveryCopyBytes(m_window->home()), header + '\n' + bytes);
}

void TestEditor::recoveryCopyNeverOutlivesTheWork_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("saved while a copy is written") << u"save"_s;
    QTest::newRow("closed while a copy is written") << u"close"_s;
}

// A copy still being written as the work is saved or the window closes
// must not land after its removal, to be offered back on the next start.
// The writer is held in the middle of the copy for a while.
void TestEditor::recoveryCopyNeverOutlivesTheWork()
{
    QFETCH(QString, end);
    const QString home = m_dir->filePath(u"home"_s);
    m_window.reset();
    m_window = std::make_unique<MainWindowFixture>(home);
    QVERIFY(m_window->typeIntoBuffer(kUnsaved));
    QSemaphore reached;
    QSemaphore go;
    std::atomic<bool> held = false;
    // Only the first call holds the writer: it says the writer has arrived, then waits up to 300
    // ms for go. Every later call returns at once.
    CRecoveryWriter::SetTestHook([&] {
        if (held.exchange(true))
            return;
        reached.release();
        go.tryAcquire(1, 300);
    });
    // The guard releases the writer first, so that dropping the window never waits on a held copy,
    // and unhooks last.
    const auto unhook = qScopeGuard([&] {
        go.release();
        m_window.reset();
        CRecoveryWriter::SetTestHook({});
    });
    QVERIFY(CopyNow(m_window->window()));
    // Waits up to 5 seconds for the writer to reach the hook mid-copy.
    QVERIFY(reached.tryAcquire(1, 5000));
    if (end == u"save") {
        m_window->answerNext(ui::Answer::Yes);
        // The save is made while the writer is held, and only then is the writer let go.
        QVERIFY(m_window->click(1051));
        go.release();
    } else {
        m_window->answerNext(ui::Answer::Discard);
        m_window->window().close();
        QVERIFY(!m_window->window().isVisible());
        // Right after close, with the writer perhaps still held, no copy may be there.
        QCOMPARE(RecoveryCopies(home), QString());
    }
    m_window.reset();
    // Even after the held writer is let go and the window is gone, no copy lands.
    QCOMPARE(RecoveryCopies(home), QString());
}

// A logout, kill, a closed terminal or Ctrl+C end the program at once; what
// was typed since the last timed copy is written first, and the program
// still ends as the signal says.
// The copy names the file by the system's bytes, so that 恢复 and then 保存
// after a crash write to the very file the work belonged to.
void TestEditor::restoredWorkSavesToAFileNamedInBytes()
{
#ifndef Q_OS_UNIX
    QSKIP("Windows names files in UTF-16");
#else
    const QByteArray name("r\xff.txt");
    QVERIFY(WriteNamedFile(name, "old"));
    m_window->window().OpenFileFromCommandLine(name);
    editor()->moveCursor(QTextCursor::End);
    QVERIFY(m_window->typeIntoBuffer(u" new"_s));
    QVERIFY(CopyNow(m_window->window()));
    QTRY_VERIFY(!RecoveryCopies(m_window->home()).isEmpty());
    const QByteArray copy = RecoveryCopyBytes(m_window->home());
    // The header names the file by the working folder's bytes, a slash and the name's bytes,
    // percent-encoded.
    QCOMPARE(copy, "PENNANT-RECOVERY " + (WorkingFolderBytes() + '/' + name).toPercentEncoding() + "\nold new");
    // The copy as a crash leaves it, found by the next start.
    const QString home = m_dir->filePath(u"crashed"_s);
    QVERIFY(QDir().mkpath(home + u"/data/Pennant/recovery"_s));
    // The copy goes into another home, as a crash would leave it for the next start there.
    QVERIFY(WriteFile(home + u"/data/Pennant/recovery/session-1.txt"_s, copy));
    m_window.reset();
    m_window = std::make_unique<MainWindowFixture>(home, QList{ui::Answer::Restore});
    QTRY_COMPARE(m_window->bufferText(), u"old new"_s);
    press(QKeySequence(u"Ctrl+S"_s));
    // Saving the restored work asks nothing more; the only message is the restore prompt.
    QCOMPARE(m_window->messageTexts(), QStringList{u"上次退出前有尚未保存的规则，是否恢复?"_s});
    QCOMPARE(ReadNamedFile(name), "old new\n"_ba);
    // No file with a name that is valid text was made.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(::unlink(name.constData()), 0);
    // The restored window never read this file's bytes, so the save backed them up first, as with
    // rules.txt at a first 保存.
    QCOMPARE(::unlink((name + ".bak").constData()), 0);
#endif
}

// A file where the recovery folder should be keeps every copy from being
// written, for root too.
void TestEditor::recoveryCopiesThatCannotBeWrittenAreSaidOnce()
{
    const QString home = m_dir->filePath(u"home"_s);
    QVERIFY(QDir().mkpath(home + u"/data"_s));
    // A file where the Pennant folder should be stops the recovery folder from being made.
    QVERIFY(WriteFile(home + u"/data/Pennant"_s, "in the way"));
    m_window.reset();
    m_window = std::make_unique<MainWindowFixture>(home);
    QVERIFY(CopyNow(m_window->window()));
    // With nothing changed there is nothing to copy, so no message yet.
    QCOMPARE(m_window->messageTexts(), QStringList());
    QVERIFY(m_window->typeIntoBuffer(u"mine"_s));
    const QString folder = QDir::toNativeSeparators(home + u"/data/Pennant/recovery"_s);
    // Two ticks after an edit both fail to write, but only one message is shown.
    for (int tick = 0; tick < 2; ++tick)
        QVERIFY(CopyNow(m_window->window()));
    QCOMPARE(m_window->messageTexts(),
             QStringList{u"无法在“%1”中写入恢复副本!\n程序意外退出时，未保存的规则将无法恢复，请及时保存。"_s.arg(folder)});
    // The status line keeps the failure in view after the message is closed.
    QCOMPARE(status(), u"无法写入恢复副本（%1），请及时保存"_s.arg(folder));
}

void TestEditor::endSignalKeepsUnsavedWork_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("typed");
#ifdef Q_OS_UNIX
    QTest::newRow("SIGTERM") << int(SIGTERM) << true;
    QTest::newRow("SIGHUP") << int(SIGHUP) << true;
    QTest::newRow("SIGINT") << int(SIGINT) << true;
    // With nothing typed, the signal leaves no copy.
    QTest::newRow("SIGTERM with nothing unsaved leaves no copy") << int(SIGTERM) << false;
#endif
}

void TestEditor::endSignalKeepsUnsavedWork()
{
#ifdef Q_OS_UNIX
    QFETCH(int, signal);
    QFETCH(bool, typed);
    const QString home = m_dir->filePath(u"home"_s);
    m_window.reset();
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {u"--wait-for-end-signal"_s, home, typed ? u"type"_s : u"none"_s});
    // "ready" means the child has typed and has KeepWorkWhenEndedFromOutside in place.
    QVERIFY(child.waitForReadyRead(60000));
    QCOMPARE(child.readAllStandardOutput().trimmed(), QByteArray("ready"));
    QCOMPARE(::kill(pid_t(child.processId()), signal), 0);
    QVERIFY(child.waitForFinished(60000));
    // The child still ends by the signal itself, not by a normal exit, and the exit code is that
    // signal's number.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QCOMPARE(child.exitCode(), signal);
    if (typed)
        QCOMPARE(RecoveryCopyBytes(home), "PENNANT-RECOVERY \n" + kUnsaved.toUtf8());
    else
        QCOMPARE(RecoveryCopies(home), QString());
#else
    QSKIP("Unix signals");
#endif
}

// The copies of unsaved work are the user's alone, and so is the folder
// the window keeps them in, where the folder is the user's to make so.
void TestEditor::recoveryCopiesAreTheUsersAlone_data()
{
#ifndef Q_OS_UNIX
    QSKIP("POSIX folder modes and owners");
#else
    QTest::addColumn<int>("folderMode"); // of a folder there before, or -1 for none
    QTest::addColumn<uint>("folderOwner");
    QTest::addColumn<int>("folderModeAfter");
    const uint me = ::geteuid();
    // A folder the window makes is given mode 0700.
    QTest::newRow("a folder the window makes") << -1 << me << 0700;
    // A folder owned by the user but readable by others is tightened to 0700.
    QTest::newRow("a folder of the user's that others may read") << 0755 << me << 0700;
    // 65534 stands for a user other than the one running the test; that folder keeps its 0755.
    QTest::newRow("another user's folder is left as it is") << 0755 << 65534u << 0755;
#endif
}

void TestEditor::recoveryCopiesAreTheUsersAlone()
{
#ifndef Q_OS_UNIX
    QSKIP("POSIX folder modes and owners");
#else
    QFETCH(int, folderMode);
    QFETCH(uint, folderOwner);
    QFETCH(int, folderModeAfter);
    if (folderOwner != ::geteuid())
        PENNANT_REQUIRE_ROOT();
    const QString home = m_dir->filePath(u"home"_s);
    const QString folder = home + u"/data/Pennant/recovery"_s;
    m_window.reset();
    if (folderMode >= 0) {
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)), 0);
        // Giving the folder to another user needs root, which the check above asks for.
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), folderOwner, folderOwner), 0);
    }
    m_window = std::make_unique<MainWindowFixture>(home);
    QVERIFY(m_window->typeIntoBuffer(kUnsaved));
    QVERIFY(CopyNow(m_window->window()));
    QTRY_VERIFY(!RecoveryCopies(home).isEmpty());
    QCOMPARE(ModeOf(folder), folderModeAfter);
    // The copy itself is private to its owner in every row.
    QCOMPARE(ModeOf(folder + u"/"_s + RecoveryCopies(home)), 0600);
#endif
}

void TestEditor::keys_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QByteArray>("saved");
    const QString two = kDefaultBlock + u"\r\n"_s + kDefaultBlock;
    // Ctrl+Enter presses Add once more, giving a third block.
    QTest::newRow("Ctrl+Enter presses Add") << QKeySequence(u"Ctrl+Return"_s)
                                            << two + u"\r\n"_s + kDefaultBlock << QStringList()
                                            << QByteArray("<missing>");
    // Ctrl+S writes the two blocks to rules.txt, followed by the last-line \n.
    QTest::newRow("Ctrl+S saves") << QKeySequence(u"Ctrl+S"_s) << two << QStringList()
                                  << two.toLatin1() + "\n";
    QTest::newRow("Ctrl+Shift+C copies") << QKeySequence(u"Ctrl+Shift+C"_s) << two
                                         << QStringList{u"已复制到剪切板!"_s}
                                         << QByteArray("<missing>");
    // Organising leaves one block for the two identical ones and says so in a message.
    QTest::newRow("Ctrl+Shift+O organises") << QKeySequence(u"Ctrl+Shift+O"_s) << kDefaultBlock
                                            << QStringList{u"规则整理完毕!"_s}
                                            << QByteArray("<missing>");
}

void TestEditor::keys()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, buffer);
    QFETCH(QStringList, messages);
    QFETCH(QByteArray, saved);
    QVERIFY(m_window->clickAdd());
    QVERIFY(m_window->clickAdd());
    // Typing into control 1011 and emptying it again leaves the focus in the form's edit, so the
    // keys are pressed from inside the form with the parent value back at empty.
    QVERIFY(m_window->apply(Type(1011, u"a"_s)));
    QVERIFY(m_window->apply(Type(1011, QString())));
    press(keys);
    QCOMPARE(m_window->bufferText(), buffer);
    QCOMPARE(m_window->messageTexts(), messages);
    // Only the Ctrl+S row writes rules.txt.
    QCOMPARE(ReadFile(u"rules.txt"_s), saved);
}

void TestEditor::enterAloneAddsNothing()
{
    // Enter alone in the form's edit must not press Add, unlike Ctrl+Enter.
    QVERIFY(m_window->apply(Type(1011, u"a.exe"_s)));
    press(QKeySequence(Qt::Key_Return));
    QCOMPARE(m_window->bufferText(), QString());
}

void TestEditor::navigationKeys_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("item");
    // The index in NavigationOrder of the first item of each of the six folders, opened by Ctrl+1
    // to Ctrl+6.
    const int firstOfFolder[] = {0, 5, 7, 8, 9, 12};
    for (int folder = 0; folder < 6; ++folder) {
        QTest::addRow("Ctrl+%d", folder + 1)
            << QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + folder)) << 1 << firstOfFolder[folder];
    }
    for (int times = 1; times <= NavigationOrder().size(); ++times) {
        QTest::addRow("Ctrl+PgDn x%d", times)
            << QKeySequence(Qt::CTRL | Qt::Key_PageDown) << times
            << int(times % NavigationOrder().size());
    }
    QTest::newRow("Ctrl+PgUp from the first item wraps to the last")
        << QKeySequence(Qt::CTRL | Qt::Key_PageUp) << 1 << int(NavigationOrder().size() - 1);
    QTest::newRow("Ctrl+PgUp x2") << QKeySequence(Qt::CTRL | Qt::Key_PageUp) << 2
                                  << int(NavigationOrder().size() - 2);
}

// From the first form, wherever the focus is in the form.
void TestEditor::navigationKeys()
{
    QFETCH(QKeySequence, keys);
    QFETCH(int, times);
    QFETCH(int, item);
    QCOMPARE(openedItem(), u"创建进程"_s);
    // Focus is left in the form's edit, so the keys are pressed from inside the form.
    QVERIFY(m_window->apply(Type(1011, u"a.exe"_s)));
    for (int i = 0; i < times; ++i)
        press(keys);
    QCOMPARE(openedItem(), NavigationOrder()[item].first);
    QCOMPARE(shownForm(), NavigationOrder()[item].second);
}

void TestEditor::navigationBarTakesTheKeyboard_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("item");
    QTest::newRow("Enter on the opened item") << QList<int>{Qt::Key_Return} << 0;
    QTest::newRow("Down twice, Enter")
        << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << 2;
    // Down five times from item 0 reaches item 5, the first of the second folder, and Space opens
    // it.
    QTest::newRow("Down past the folder's end opens the next folder")
        << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                      Qt::Key_Space}
        << 5;
    QTest::newRow("Up from the first item wraps to the last")
        << QList<int>{Qt::Key_Up, Qt::Key_Enter} << int(NavigationOrder().size() - 1);
    // Down moves to item 1, and the first Right goes to 5, the next folder's first item. The
    // second Right goes to 7, the third folder's first item.
    QTest::newRow("Right goes to the next folder's first item")
        << QList<int>{Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return} << 7;
    // Left from the first folder goes to the last folder's first item, 12, and Down moves to 13.
    QTest::newRow("Left from the first folder goes to the last")
        << QList<int>{Qt::Key_Left, Qt::Key_Down, Qt::Key_Return} << 13;
}

// Tab reaches the bar from the form; arrows move its cursor without opening
// anything until Enter or Space.
void TestEditor::navigationBarTakesTheKeyboard()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, item);
    auto *bar = m_window->control<QWidget>(1000);
    QVERIFY(m_window->apply(Type(1011, u"a.exe"_s)));
    // Presses Tab up to 60 times until the bar has focus; the check below fails if it never does.
    for (int i = 0; i < 60 && !bar->hasFocus(); ++i)
        press(QKeySequence(Qt::Key_Tab));
    QVERIFY(bar->hasFocus());
    for (int key : keys) {
        const QString before = shownForm();
        QTest::keyClick(bar, Qt::Key(key));
        // Only Enter, Return and Space may change the form shown; arrow keys move the bar's cursor
        // only.
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
            QCOMPARE(shownForm(), before);
    }
    QCOMPARE(openedItem(), NavigationOrder()[item].first);
    QCOMPARE(shownForm(), NavigationOrder()[item].second);
    // Keys taken by the bar never press Add.
    QCOMPARE(m_window->bufferText(), QString());
}

void TestEditor::extraSpaceGoesToTheBuffer()
{
    CPennantDlg &window = m_window->window();
    // The window opens with room for the problems list under the buffer.
    QCOMPARE(window.minimumWidth(), window.width());
    QVERIFY(window.height() > window.minimumHeight());
    const QRect form = m_window->visibleForm()->geometry();
    const QRect buffer = editor()->geometry();
    const QRect save = m_window->control(1051)->geometry();
    const QRect bar = m_window->control(1000)->geometry();
    const QRect topBanner = m_window->control(1005)->geometry();
    const QRect bottomBanner = m_window->control(1006)->geometry();
    window.resize(window.size() + QSize(200, 150));
    // The buffer takes all the extra width and height, and this is polled because the layout can
    // settle later.
    QTRY_COMPARE(editor()->geometry(), buffer.adjusted(0, 0, 200, 150));
    QCOMPARE(m_window->visibleForm()->geometry(), form);
    QCOMPARE(m_window->control(1051)->geometry(), save.translated(200, 150));
    // The navigation bar grows in height only.
    QCOMPARE(m_window->control(1000)->geometry(), bar.adjusted(0, 0, 0, 150));
    // The banners reach across the wider window, their pictures too.
    QCOMPARE(m_window->control(1005)->geometry(), topBanner.adjusted(0, 0, 200, 0));
    // The bottom banner moves down by the added height and widens by the added width.
    QCOMPARE(m_window->control(1006)->geometry(), bottomBanner.adjusted(0, 150, 200, 150));
    for (int id : {1005, 1006}) {
        const QPixmap picture = m_window->control<QLabel>(id)->pixmap();
        // Each banner's picture is scaled to the banner's new width.
        QCOMPARE(picture.deviceIndependentSize().width(), m_window->control(id)->width());
    }
    QVERIFY(m_window->show(u"注册表"_s));
    // Another form, shown after the resize, has the same place and size as the first.
    QCOMPARE(m_window->visibleForm()->geometry(), form);

    press(QKeySequence(u"Ctrl+F"_s));
    auto *findBar = window.findChild<QWidget *>(u"findBar"_s);
    QVERIFY(findBar->isVisible());
    // The find bar opens right under the buffer, taking its room from the buffer. The buffer's old
    // bottom plus the added 150 becomes the bar's bottom.
    QCOMPARE(editor()->geometry().bottom() + 1, findBar->geometry().top());
    QCOMPARE(findBar->geometry().bottom(), buffer.bottom() + 150);
    // The status line ends left of the moved save button.
    QVERIFY(window.findChild<QWidget *>(u"statusLine"_s)->geometry().right() < save.left() + 200);
}

void TestEditor::qtTextsAreChinese()
{
    // Fails if Qt's translation could not be installed.
    QVERIFY(CPennantApp::InstallQtTranslation());
    std::unique_ptr<QMenu> menu(editor()->createStandardContextMenu());
    QStringList texts;
    for (QAction *action : menu->actions())
        texts.append(action->text());
    // Qt's own translation says 撤消 where the menu bar says 撤销.
    QVERIFY2(texts.first().startsWith(u"撤"_s), qPrintable(texts.join(u", "_s)));
}

int main(int argc, char **argv)
{
    // Each helper mode is chosen by its first argument and an exact argument count; any other
    // command line runs the tests.
    if (argc == 3 && qstrcmp(argv[1], "--leave-unsaved-work") == 0)
        return LeaveUnsavedWork(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--open-and-say") == 0)
        return OpenAndSay(argc, argv);
#ifdef Q_OS_UNIX
    if (argc == 4 && qstrcmp(argv[1], "--wait-for-end-signal") == 0)
        return WaitForEndSignal(argc, argv);
#endif
    QApplication app(argc, argv);
    TestEditor test;
    // Records this source's path for QtTest, before qExec runs the test functions.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_editor.moc"
