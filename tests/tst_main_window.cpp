/*
 * Drives the main window through MainWindowFixture. The fixture clicks and types into controls by
 * id, records every message box with its title, text, detail and buttons, and hands the boxes
 * queued answers. init makes a fresh working folder and then a window, and cleanup drops the
 * window before the folder and then checks NoStrayWindows, so no test sees another's files or
 * windows. Files are named relative to the current folder, where saves write rules.txt. Cases that
 * need POSIX modes, another user or resource limits run their save in a child process through
 * InChild, and the parent checks the boolean that child returns.
 */
#include "app/CPennantApp.h"
#include "app/Navigation.h"
#include "support/MainWindowFixture.h"
#include "support/HelperCheck.h"
#ifdef Q_OS_UNIX
#include "support/PosixTest.h"
#endif
#include "ui/COutBarCtrl.h"
#include "ui/Clipboard.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSplitter>
#include <QHeaderView>
#include <QTableView>
#include <QMouseEvent>
#include <QAction>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Lets close_data keep a list of answers in one column; close() hands them to answerNext in order
// before closing the window.
Q_DECLARE_METATYPE(QList<ui::Answer>)

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// The block one add writes from the untouched create-process form, with CR LF between its lines
// and none after the brace. Two adds join two of these with one CR LF, and a save ends it with a
// single LF.
const QString kDefaultBlock = u"#path(*)\r\n{\r\npcl:action(deny);\r\n}"_s;
#ifdef Q_OS_UNIX
// root's children try what an ordinary user may do as nobody.
constexpr uid_t kNobody = 65534;

uid_t OrdinaryUser()
{
    // Root passes folder and file mode checks, so a child left as root would get through every
    // permission test set up here. Any other user keeps its own id.
    return ::geteuid() == 0 ? kNobody : ::geteuid();
}
#endif

// Save messages name files by absolute path with the platform's separators, so expected details
// are built the same way, e.g. "rules.txt" becomes its full path in the working folder.
QString Native(const QString &name)
{
    return QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath());
}

QString StatusText(CPennantDlg &window)
{
    auto *label = window.findChild<QLabel *>(u"statusMessage"_s);
    // A missing status label gives placeholder text instead of a null dereference, so a failed
    // comparison shows what was found.
    return label ? label->text() : u"<no status line>"_s;
}

// The one message of a failed save, with its detail, and the status line
// that says the same; for checks in a child process, where QCOMPARE cannot
// stop a test. Only the cases that need POSIX use it.
[[maybe_unused]] bool SaidSaveFailed(MainWindowFixture &window, const QString &detail)
{
    const QList<Message> &messages = window.messages();
    // True only with exactly one message: the save-failed text carrying this detail, plus a status
    // line made of the failure prefix and the same detail. A second box or a different reason
    // fails it.
    const bool said = messages.size() == 1 && messages.first().text == u"保存失败!"_s
                      && messages.first().detail == detail
                      && StatusText(window.window()) == u"保存失败："_s + detail;
    if (!said)
        qWarning("said %s / %s", qPrintable(window.messageTexts().join(u'|')),
                 qPrintable(StatusText(window.window())));
    return said;
}

// What stands at rules.txt instead of a regular file.
enum class Planted { Folder, Fifo, LinkToFifo, LinkToDevice };

bool PlantRulesFile(Planted planted)
{
    // Returns true only if every system call it makes succeeds. The link cases first make their
    // target, "pipe" or "null", in the working folder and then point rules.txt at it. Making a
    // character device node needs root, so that row runs only as root. Off POSIX only Folder can
    // be planted; every other value returns false.
    switch (planted) {
    case Planted::Folder:
        return QDir().mkdir(u"rules.txt"_s);
#ifdef Q_OS_UNIX
    case Planted::Fifo:
        return ::mkfifo("rules.txt", 0644) == 0;
    case Planted::LinkToFifo:
        return ::mkfifo("pipe", 0644) == 0 && ::symlink("pipe", "rules.txt") == 0;
    case Planted::LinkToDevice:
        // /dev/null's numbers: a save that wrote to it would do no harm.
        return ::mknod("null", S_IFCHR | 0666, makedev(1, 3)) == 0 && ::symlink("null", "rules.txt") == 0;
#else
    default:
        break;
#endif
    }
    return false;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startsWithTheCreateProcessForm();
    void navigation_data();
    void navigation();
    void itemOpensItsOwnFormWhateverItsCaption();
    void openingAFolderKeepsTheVisibleForm();
    void clickingTheVisibleItemAgainKeepsItsContents();

    void appendPutsOneLineBreakBetweenBlocks_data();
    void appendPutsOneLineBreakBetweenBlocks();
    void appendShowsTheEnd();
    void undoTakesBackOneAdd();
    void enterBreaksTheLineAndEscapeClosesNothing();
    void shiftEnterBreaksTheLineInTheRuleTextToo();

    void copyPutsTheTextOnTheClipboard();
    void copiedRulesCountAsSavedOnlyWhereTheClipboardKeepsThem_data();
    void copiedRulesCountAsSavedOnlyWhereTheClipboardKeepsThem();
    void save_data();
    void save();
    void saveAsksBeforeLosingCharacters_data();
    void saveAsksBeforeLosingCharacters();
    void failedSaveKeepsTheOldFile();
    void saveInAFolderTheUserMayNotAddTo();
    void failedSaveShowsWhyInTheBox();
    void saveReplacesOnlyARegularFile_data();
    void saveReplacesOnlyARegularFile();
    void saveThatRunsOutOfRoomKeepsTheOldFile();
    void saveAsRootKeepsAReadOnlyFileReadOnly();
    void saveInAFolderNamedInBytesThatAreNotUtf8();
    void saveWritesEachInvisibleCharacterAsOneQuestionMark();

    void organise_data();
    void organise();
    void organiseAsksBeforeDroppingIncompleteText_data();
    void organiseAsksBeforeDroppingIncompleteText();
    void undoBringsBackTheTextBeforeOrganising();
    void organiseKeepsTheValuesFormsWrite_data();
    void organiseKeepsTheValuesFormsWrite();

    void close_data();
    void close();
    void closeWhenSavingFailsKeepsTheWindow();
    void aboutBoxFromTheContextMenu();

    void dividersMoveAndAreRemembered();
    void problemsListLeavesTheBufferItsLines();
    void hideFormArea_data();
    void hideFormArea();

private:
    // The one visible form is form, standing in the form area and showing
    // caption.
    [[nodiscard]] bool showsForm(const QString &form, const QString &caption) const;
    // Control 1002 is the rule buffer, which other tests fetch as a QPlainTextEdit.
    QWidget *editor() const { return m_window->control(1002); }
    QWidget *problemsList() const { return m_window->window().findChild<QWidget *>(u"problemsList"_s); }
    // Drags the splitter's handle (1 under the form area, 2 over the list)
    // by dy.
    void dragDivider(int handle, int dy);
    // Presses a key combination where the focus is, as the analyst would.
    void press(QKeySequence keys);

    std::unique_ptr<MainWindowFixture> m_window;
    std::unique_ptr<WorkingFolder> m_dir;
};

void TestMainWindow::init()
{
    m_dir = std::make_unique<WorkingFolder>();
    m_window = std::make_unique<MainWindowFixture>();
}

void TestMainWindow::cleanup()
{
    m_window.reset();
    m_dir.reset();
    QVERIFY(NoStrayWindows());
}

void TestMainWindow::startsWithTheCreateProcessForm()
{
    CPennantDlg &window = m_window->window();
    QCOMPARE(window.windowTitle(), u"Tessel规则生成器1.31"_s);
#ifdef Q_OS_UNIX
    // Dialog units follow the font: this is the width with the CJK font the
    // Linux runs draw with.
    QCOMPARE(window.width(), 845);
#endif
    QVERIFY(m_window->visibleForm());
    QCOMPARE(m_window->visibleForm()->objectName(), u"CDialogCreateProcess"_s);
    QCOMPARE(m_window->visibleForm()->geometry(), window.FormArea());
    // The first item's widget exists and shows at start, while none yet exists for the 动态库 item.
    auto *firstItem = window.findChild<QWidget *>(u"item:创建进程"_s);
    QVERIFY(firstItem && firstItem->isVisible());
    QVERIFY(!window.findChild<QWidget *>(u"item:动态库"_s));
    // A new window starts with an empty buffer, which is why close_data's first row closes without
    // asking.
    QCOMPARE(m_window->bufferText(), QString());
}

void TestMainWindow::navigation_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("caption");
    QTest::newRow("创建进程") << u"创建进程"_s << u"CDialogCreateProcess"_s << u"创建进程"_s;
    QTest::newRow("打开进程") << u"打开进程"_s << u"CDialogOpenProcess"_s << u"打开进程"_s;
    QTest::newRow("销毁进程") << u"销毁进程"_s << u"CDialogDestroyProcess"_s << u"销毁进程"_s;
    QTest::newRow("查杀进程") << u"查杀进程"_s << u"CDialogKillProcess"_s << u"查杀进程"_s;
    QTest::newRow("启动进程") << u"启动进程"_s << u"CDialogStartProcess"_s << u"启动进程"_s;
    QTest::newRow("动态库") << u"动态库"_s << u"CDialogMod"_s << u"动态库"_s;
    QTest::newRow("驱动") << u"驱动"_s << u"CDialogSys"_s << u"驱动"_s;
    QTest::newRow("文件 in its own folder") << u"文件"_s << u"CDialogFile"_s << u"文件"_s;
    QTest::newRow("注册表 in its own folder") << u"注册表"_s << u"CDialogReg"_s << u"注册表"_s;
    QTest::newRow("数据连接") << u"数据连接"_s << u"CDialogNet"_s << u"数据连接"_s;
    QTest::newRow("HTTP") << u"HTTP"_s << u"CDialogHttpDns"_s << u"HTTP"_s;
    QTest::newRow("DNS") << u"DNS"_s << u"CDialogHttpDns"_s << u"DNS"_s;
    QTest::newRow("回调检测") << u"回调检测"_s << u"CDialogCallbackCheck"_s << u"回调检测"_s;
    QTest::newRow("远程线程") << u"远程线程"_s << u"CDialogRemoteThread"_s << u"远程线程"_s;
    QTest::newRow("窗口") << u"窗口"_s << u"CDialogWin"_s << u"窗口"_s;
}

void TestMainWindow::navigation()
{
    QFETCH(QString, item);
    QFETCH(QString, form);
    QFETCH(QString, caption);
    // Switching away first means every row, the start form's own item included, is reached from
    // another form rather than from the window's first state.
    QVERIFY(m_window->show(u"注册表"_s));
    QVERIFY(m_window->show(item));
    QVERIFY(showsForm(form, caption));
}

bool TestMainWindow::showsForm(const QString &form, const QString &caption) const
{
    ui::CDialog *visible = m_window->visibleForm();
    HELPER_CHECK2(visible, "exactly one form must be visible");
    HELPER_CHECK2(visible->objectName() == form, qPrintable(visible->objectName()));
    HELPER_CHECK(visible->geometry() == m_window->window().FormArea());
    // The caption counts only as the text of a label of the visible form that is itself visible.
    // Only after every check passes does the method return true.
    bool captionShown = false;
    for (QLabel *label : visible->findChildren<QLabel *>())
        captionShown = captionShown || (label->text() == caption && label->isVisible());
    HELPER_CHECK2(captionShown, qPrintable(caption));
    return true;
}

// An item of the bar names its navigation item by the data the bar keeps
// with it: one whose caption starts with another item's ("HTTP") still
// opens its own form (DNS).
void TestMainWindow::itemOpensItsOwnFormWhateverItsCaption()
{
    const auto items = NavigationItems();
    const auto dns = std::find_if(items.begin(), items.end(),
                                  [](const NavigationItem &item) { return item.caption == u"DNS"; });
    QVERIFY(dns != items.end());
    QVERIFY(m_window->clickFolder(u"网络"_s));
    auto *bar = m_window->window().findChild<ui::COutBarCtrl *>();
    // The bar's currently selected folder is the one just clicked open. The last argument is DNS's
    // index in NavigationItems().
    bar->InsertItem(bar->GetSelFolder(), 99, u"HTTP 之后的 DNS"_s, 0, int(dns - items.begin()));
    auto *added = bar->findChild<QAbstractButton *>(u"item:HTTP 之后的 DNS"_s);
    QVERIFY(added);
    QTest::mouseClick(added, Qt::LeftButton);
    // HTTP and DNS share one form class, so only the visible caption tells which item opened.
    QVERIFY(showsForm(u"CDialogHttpDns"_s, u"DNS"_s));
}

void TestMainWindow::openingAFolderKeepsTheVisibleForm()
{
    QVERIFY(m_window->clickFolder(u"网络"_s));
    QVERIFY(m_window->window().findChild<QWidget *>(u"item:DNS"_s)->isVisible());
    QCOMPARE(m_window->visibleForm()->objectName(), u"CDialogCreateProcess"_s);
}

void TestMainWindow::clickingTheVisibleItemAgainKeepsItsContents()
{
    QVERIFY(m_window->apply({Type(1011, u"a.exe"_s), Click(1017)}));
    QVERIFY(m_window->show(u"创建进程"_s));
    // Type into 1011 and check 1017 on the start form, then choose its item again: both values
    // remain, so reselecting the visible item leaves its form as it was.
    QCOMPARE(m_window->control<QLineEdit>(1011)->text(), u"a.exe"_s);
    QVERIFY(m_window->control<QAbstractButton>(1017)->isChecked());
}

void TestMainWindow::appendPutsOneLineBreakBetweenBlocks_data()
{
    // typed goes into the buffer before "adds" presses of add. Line breaks read back as CR LF.
    // When the typed text already ends in a line break, the add still puts one more before its
    // block, leaving a blank line.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("adds");
    QTest::addColumn<QString>("buffer");
    QTest::newRow("first block, no leading line break") << QString() << 1 << kDefaultBlock;
    QTest::newRow("second block on the next line")
        << QString() << 2 << kDefaultBlock + u"\r\n"_s + kDefaultBlock;
    QTest::newRow("after text typed by hand") << u"// mine"_s << 1 << u"// mine\r\n"_s + kDefaultBlock;
    QTest::newRow("after a typed line break, one more")
        << u"// mine\n"_s << 1 << u"// mine\r\n\r\n"_s + kDefaultBlock;
}

void TestMainWindow::appendPutsOneLineBreakBetweenBlocks()
{
    QFETCH(QString, typed);
    QFETCH(int, adds);
    QFETCH(QString, buffer);
    QVERIFY(m_window->typeIntoBuffer(typed));
    for (int i = 0; i < adds; ++i)
        QVERIFY(m_window->clickAdd());
    QCOMPARE(m_window->bufferText(), buffer);
}

void TestMainWindow::appendShowsTheEnd()
{
    auto *buffer = m_window->control<QPlainTextEdit>(1002);
    const auto caretInSight = [buffer] {
        return buffer->viewport()->rect().contains(buffer->cursorRect());
    };
    const auto where = [buffer] {
        return u"caret at %1, view %2 high"_s.arg(buffer->cursorRect().bottom())
            .arg(buffer->viewport()->height());
    };
    // Forty four-line blocks are more than the viewport holds, so the vertical bar gains room to
    // scroll.
    for (int i = 0; i < 40; ++i)
        QVERIFY(m_window->clickAdd());
    // The caret stands on the last line; where a line's height does not
    // divide the view's, the bar may stop one line short of its end with
    // that line whole in sight.
    QCOMPARE(buffer->textCursor().position(), buffer->document()->characterCount() - 1);
    QVERIFY(buffer->verticalScrollBar()->maximum() > 0);
    QTRY_VERIFY(buffer->verticalScrollBar()->value() > 0);
    // QTRY waits on the event loop, since the scroll that brings the caret into view may land
    // after the add returns.
    QTRY_VERIFY2(caretInSight(), qPrintable(where()));
    // A block with a line wider than the view brings in the horizontal
    // scroll bar, which takes height from the view; its last line stays
    // in sight all the same.
    QVERIFY(!buffer->horizontalScrollBar()->isVisible());
    m_window->window().AppendRuleText(u"#path(C:\\"_s + QString(300, u'x') + u")\r\n{\r\n}"_s);
    QTRY_VERIFY(buffer->horizontalScrollBar()->isVisible());
    QTRY_VERIFY2(caretInSight(), qPrintable(where()));
}

void TestMainWindow::undoTakesBackOneAdd()
{
    QVERIFY(m_window->typeIntoBuffer(u"x"_s));
    QVERIFY(m_window->clickAdd());
    QVERIFY(m_window->clickAdd());
    auto *buffer = m_window->control<QPlainTextEdit>(1002);
    buffer->setFocus();
    // Each Ctrl+Z takes back exactly one add, its leading CR LF included. After two adds the text
    // is "x", CR LF, block, CR LF, block; one undo leaves "x", CR LF, block, and the next leaves
    // the typed "x".
    QTest::keyClick(buffer, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_window->bufferText(), u"x\r\n"_s + kDefaultBlock);
    QTest::keyClick(buffer, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_window->bufferText(), u"x"_s);
}

void TestMainWindow::enterBreaksTheLineAndEscapeClosesNothing()
{
    auto *buffer = m_window->control<QPlainTextEdit>(1002);
    buffer->setFocus();
    QTRY_VERIFY(buffer->hasFocus());
    QTest::keyClicks(buffer, u"ab"_s);
    QTest::keyClick(buffer, Qt::Key_Return);
    // Escape in the buffer must not close or reject the window; the visibility check below proves
    // it.
    QTest::keyClick(buffer, Qt::Key_Escape);
    QTest::keyClicks(buffer, u"c"_s);
    QCOMPARE(m_window->bufferText(), u"ab\r\nc"_s);
    QVERIFY(m_window->window().isVisible());
    // A save lists rules.txt among the opened files, so an empty list shows that Return sent to
    // control 1051 did not save.
    QTest::keyClick(m_window->control(1051), Qt::Key_Return);
    QVERIFY(m_window->openedFiles().isEmpty());
}

// Shift+Enter breaks the line inside one paragraph of the editor; the rule
// text has CR LF there as well.
void TestMainWindow::shiftEnterBreaksTheLineInTheRuleTextToo()
{
    auto *buffer = m_window->control<QPlainTextEdit>(1002);
    buffer->setFocus();
    QTRY_VERIFY(buffer->hasFocus());
    QTest::keyClicks(buffer, u"ab"_s);
    QTest::keyClick(buffer, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(buffer, u"c"_s);
    // QPlainTextEdit inserts a line separator for Shift+Enter, not a new block, so the document
    // keeps one block. bufferText still reports CR LF there, just as for Enter.
    QCOMPARE(buffer->document()->blockCount(), 1);
    QCOMPARE(m_window->bufferText(), u"ab\r\nc"_s);
}

void TestMainWindow::copyPutsTheTextOnTheClipboard()
{
    QVERIFY(m_window->typeIntoBuffer(u"规则"_s));
    QVERIFY(m_window->clickAdd());
    QVERIFY(m_window->click(1053));
    // The clipboard gets the text as bufferText reports it, CR LF included, and one box confirms
    // the copy.
    QCOMPARE(QGuiApplication::clipboard()->text(), u"规则\r\n"_s + kDefaultBlock);
    QCOMPARE(m_window->messages().size(), 1);
    QCOMPARE(m_window->messages().first().title, u"提示"_s);
    QCOMPARE(m_window->messages().first().text, u"已复制到剪切板!"_s);
}

// Where the copy goes with the program (X11 without a clipboard manager,
// Wayland, the offscreen platform these tests run on), closing after 复制
// must still ask, or the rules are gone.
void TestMainWindow::copiedRulesCountAsSavedOnlyWhereTheClipboardKeepsThem_data()
{
    // With askPlatform true no hook is set, so the platform's own answer decides; otherwise the
    // hook answers "keeps". asked says whether closing asks to save, and so whether the queued
    // Cancel keeps the window open.
    QTest::addColumn<bool>("askPlatform");
    QTest::addColumn<bool>("keeps");
    QTest::addColumn<bool>("asked");
    QTest::newRow("copied rules close at once where the clipboard keeps them")
        << false << true << false;
    QTest::newRow("copied rules ask where the copy goes with the program") << false << false << true;
    QTest::newRow("the offscreen platform's clipboard goes with the program") << true << false << true;
}

void TestMainWindow::copiedRulesCountAsSavedOnlyWhereTheClipboardKeepsThem()
{
    QFETCH(bool, askPlatform);
    QFETCH(bool, keeps);
    QFETCH(bool, asked);
    if (!askPlatform)
        ui::SetClipboardOutlivesHook([keeps] { return keeps; });
    const auto unhook = qScopeGuard([] { ui::SetClipboardOutlivesHook({}); });
    // Click(1018) adds a block and Click(1053) copies it; the copy's box is the first message
    // expected.
    QVERIFY(m_window->apply(Fill{Click(1018), Click(1053)}));
    // Cancel answers the unsaved-rules question if it comes, and then the window stays.
    m_window->answerNext(ui::Answer::Cancel);
    m_window->window().close();
    QStringList shown{u"已复制到剪切板!"_s};
    if (asked)
        shown.append(u"规则尚未保存，是否保存?"_s);
    QCOMPARE(m_window->messageTexts(), shown);
    QCOMPARE(m_window->window().isVisible(), asked);
}

void TestMainWindow::save_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("adds");
    QTest::addColumn<QByteArray>("bytes");
    // bytes is the whole expected file: CR LF inside the text and one LF after it, so an empty
    // buffer saves as a single LF.
    QTest::newRow("an empty buffer is one line feed") << QString() << 0 << QByteArray("\n");
    QTest::newRow("two blocks, CR LF inside, one LF at the end")
        << QString() << 2
        << QByteArray("#path(*)\r\n{\r\npcl:action(deny);\r\n}\r\n#path(*)\r\n{\r\npcl:action(deny);\r\n}\n");
    QTest::newRow("Chinese in code page 936")
        << u"中文"_s << 0 << QByteArray("\xd6\xd0\xce\xc4\n");
}

void TestMainWindow::save()
{
    QFETCH(QString, typed);
    QFETCH(int, adds);
    QFETCH(QByteArray, bytes);
    // A longer old file is in place first, so a save that left any of its bytes behind fails the
    // comparison.
    QVERIFY(WriteFile(u"rules.txt"_s, "an older and much longer rules file\r\n"));
    QVERIFY(m_window->typeIntoBuffer(typed));
    for (int i = 0; i < adds; ++i)
        QVERIFY(m_window->clickAdd());
    QVERIFY(m_window->click(1051));
    QCOMPARE(ReadFile(u"rules.txt"_s), bytes);
    QCOMPARE(m_window->openedFiles(), QStringList{u"rules.txt"_s});
    QVERIFY(m_window->messages().isEmpty());
}

void TestMainWindow::saveAsksBeforeLosingCharacters_data()
{
    // An answer of -1 queues nothing and leaves the box's default, which the row names as 否.
    // "<missing>" is what the check expects when rules.txt was never written.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("是 saves with question marks") << int(ui::Answer::Yes) << QByteArray("a\r\nb??\n");
    QTest::newRow("否 writes nothing") << int(ui::Answer::No) << QByteArray("<missing>");
    QTest::newRow("Enter or Escape (否) writes nothing") << -1 << QByteArray("<missing>");
}

void TestMainWindow::saveAsksBeforeLosingCharacters()
{
    QFETCH(int, answer);
    QFETCH(QByteArray, bytes);
    QVERIFY(m_window->typeIntoBuffer(u"a\nb😀한"_s));
    if (answer >= 0)
        m_window->answerNext(ui::Answer(answer));
    QVERIFY(m_window->click(1051));
    QCOMPARE(m_window->messages().size(), 1);
    const Message &question = m_window->messages().first();
    QCOMPARE(question.title, u"提示"_s);
    QCOMPARE(question.text, u"第2行的“😀”等2个字符无法按GBK编码保存，将被替换为?号，是否继续?"_s);
    QCOMPARE(question.buttons, ui::Buttons::YesNo);
    QCOMPARE(ReadFile(u"rules.txt"_s), bytes);
    // Only 是 goes on to write the file, and only then is rules.txt among the opened files.
    QCOMPARE(m_window->openedFiles().size(), answer == int(ui::Answer::Yes) ? 1 : 0);
}

// The working folder may be read but not added to, by root's children too:
// the old file, never read by this window, cannot be kept as rules.txt.bak.
// The system's reason is in Qt's Chinese, as the program shows it.
void TestMainWindow::failedSaveKeepsTheOldFile()
{
#ifndef Q_OS_UNIX
    QSKIP("POSIX folder modes and another user");
#else
    QVERIFY(WriteFile(u"rules.txt"_s, "old rules\n"));
    const QByteArray folder = QFile::encodeName(m_dir->path());
    // 0555 lets the folder be read and entered but not added to. The guard restores owner write
    // access so cleanup can remove the folder.
    QCOMPARE(::chmod(folder.constData(), 0555), 0);
    const auto unlock = qScopeGuard([folder] { ::chmod(folder.constData(), 0700); });
    QVERIFY(m_window->clickAdd());
    // The detail names rules.txt.bak, not rules.txt: the save stops at the backup it cannot make.
    const QString detail = u"无法备份到“%1”：权限被拒绝"_s.arg(Native(u"rules.txt.bak"_s));
    // The click and every check run in a child under OrdinaryUser(), and only their combined
    // result comes back. The parent then reads rules.txt itself to see the old content untouched.
    const bool failedWell = InChild(OrdinaryUser(), [this, detail] {
        return m_window->click(1051) && SaidSaveFailed(*m_window, detail) && m_window->openedFiles().isEmpty();
    });
    QVERIFY(failedWell);
    QCOMPARE(ReadFile(u"rules.txt"_s), QByteArray("old rules\n"));
#endif
}

// There the file itself, which the window has read, is written where it is.
void TestMainWindow::saveInAFolderTheUserMayNotAddTo()
{
#ifndef Q_OS_UNIX
    QSKIP("POSIX folder modes and another user");
#else
    QVERIFY(WriteFile(u"rules.txt"_s, "old rules\n"));
    // 0666 lets the child's user write the file itself, though it cannot create entries in the
    // folder.
    QCOMPARE(::chmod("rules.txt", 0666), 0);
    QVERIFY(m_window->window().OpenFile(u"rules.txt"_s));
    const QByteArray folder = QFile::encodeName(m_dir->path());
    QCOMPARE(::chmod(folder.constData(), 0555), 0);
    const auto unlock = qScopeGuard([folder] { ::chmod(folder.constData(), 0700); });
    QVERIFY(m_window->clickAdd());
    const bool saved = InChild(OrdinaryUser(), [this] {
        return m_window->click(1051) && m_window->messages().isEmpty();
    });
    QVERIFY(saved);
    // The loaded line's LF comes back as CR LF, one CR LF joins it to the added block, and the
    // file ends with one LF.
    QCOMPARE(ReadFile(u"rules.txt"_s), "old rules\r\n" + kDefaultBlock.toLatin1() + '\n');
#endif
}

// The real box, not the tests' stand-in, shows why under its text.
void TestMainWindow::failedSaveShowsWhyInTheBox()
{
    QVERIFY(PlantRulesFile(Planted::Folder));
    // Clearing the hook stops the fixture from recording boxes, so a real QMessageBox appears and
    // runs its own modal loop.
    ui::CMessageBox::SetTestHook({});
    QString text;
    QString detail;
    // Closes whatever modal dialog comes, so that the test never waits on it.
    QTimer closer;
    // text and detail are captured by reference. closer is declared after them, so it is destroyed
    // first and can fire only while this function runs.
    connect(&closer, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            text = box->text();
            detail = box->informativeText();
        }
        if (dialog)
            dialog->done(QDialog::Rejected);
    });
    // Every 10 ms the timer rejects any modal dialog, so click(1051) returns once the box has been
    // read and dismissed.
    closer.start(10);
    QVERIFY(m_window->click(1051));
    QCOMPARE(text, u"保存失败!"_s);
    QCOMPARE(detail, u"无法写入“%1”：not a regular file"_s.arg(Native(u"rules.txt"_s)));
}

void TestMainWindow::saveReplacesOnlyARegularFile_data()
{
    QTest::addColumn<int>("planted");
    QTest::newRow("a folder") << int(Planted::Folder);
    QTest::newRow("a FIFO") << int(Planted::Fifo);
    QTest::newRow("a link to a FIFO") << int(Planted::LinkToFifo);
    QTest::newRow("a link to a device") << int(Planted::LinkToDevice);
}

// rules.txt is left as it was, and so is what it links to.
void TestMainWindow::saveReplacesOnlyARegularFile()
{
#ifndef Q_OS_UNIX
    QSKIP("FIFOs, device nodes and symbolic links (a folder is refused on Windows too: failedSaveShowsWhyInTheBox)");
#else
    QFETCH(int, planted);
    if (planted == int(Planted::LinkToDevice))
        PENNANT_REQUIRE_ROOT();
    QVERIFY(PlantRulesFile(Planted(planted)));
    struct stat before, after;
    // lstat looks at rules.txt itself, so its type and mode must not change (a link stays a link).
    // stat then follows any link, and what it reaches must still not be a regular file, so the
    // save replaced neither.
    QCOMPARE(::lstat("rules.txt", &before), 0);
    QVERIFY(m_window->clickAdd());
    QVERIFY(m_window->click(1051));
    QVERIFY(SaidSaveFailed(*m_window, u"无法写入“%1”：not a regular file"_s.arg(Native(u"rules.txt"_s))));
    QVERIFY(m_window->openedFiles().isEmpty());
    QCOMPARE(::lstat("rules.txt", &after), 0);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(::stat("rules.txt", &after), 0);
    QVERIFY(!S_ISREG(after.st_mode));
#endif
}

// Files may grow to a few bytes only, so the save's write fails the way a
// full disk makes it fail, whoever runs the test. The save runs in a child
// process, which the limit's signal would end if the program let it.
void TestMainWindow::saveThatRunsOutOfRoomKeepsTheOldFile()
{
#ifndef Q_OS_UNIX
    QSKIP("the POSIX file-size limit");
#else
    QVERIFY(WriteFile(u"rules.txt"_s, "old rules\n"));
    QVERIFY(m_window->clickAdd());
    // The child keeps the current user, and only the file-size limit differs. 16 bytes is less
    // than the added block plus its LF, so the write cannot finish.
    const bool failedWell = InChild(::geteuid(), [this] {
        const rlimit tight{16, 16};
        if (::setrlimit(RLIMIT_FSIZE, &tight) != 0)
            return false;
        return m_window->click(1051)
               && SaidSaveFailed(*m_window, u"无法写入“%1”：File too large"_s.arg(Native(u"rules.txt"_s)))
               && m_window->openedFiles().isEmpty();
    });
    QVERIFY(failedWell);
    QCOMPARE(ReadFile(u"rules.txt"_s), QByteArray("old rules\n"));
    // The old file was kept as rules.txt.bak before the write ran out of room;
    // no temporary file is left behind.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden),
             QStringList({u"rules.txt"_s, u"rules.txt.bak"_s}));
#endif
}

void TestMainWindow::saveAsRootKeepsAReadOnlyFileReadOnly()
{
#ifndef Q_OS_UNIX
    QSKIP("root and POSIX modes");
#else
    PENNANT_REQUIRE_ROOT();
    QVERIFY(WriteFile(u"rules.txt"_s, "old rules\n"));
    // Root may write a 0444 file whatever its mode. The empty buffer saves as one LF, and the mode
    // bits masked to 07777 must still read 0444.
    QCOMPARE(::chmod("rules.txt", 0444), 0);
    QVERIFY(m_window->click(1051));
    QVERIFY(m_window->messages().isEmpty());
    QCOMPARE(ReadFile(u"rules.txt"_s), QByteArray("\n"));
    struct stat status;
    QCOMPARE(::stat("rules.txt", &status), 0);
    QCOMPARE(status.st_mode & 07777, mode_t(0444));
#endif
}

void TestMainWindow::saveInAFolderNamedInBytesThatAreNotUtf8()
{
#ifndef Q_OS_UNIX
    QSKIP("file names as bytes (Windows names are UTF-16)");
#else
    const QByteArray folder = "\xff\xfe-\xc3";
    // The folder's name is raw bytes that are not valid UTF-8, so it is made and entered through
    // POSIX calls.
    QCOMPARE(::mkdir(folder.constData(), 0755), 0);
    // The guard returns to the working folder before removing the byte-named folder, because
    // RemoveTree gets its relative name, which resolves only from there.
    const auto removeFolder = qScopeGuard([this, folder] {
        ::chdir(QFile::encodeName(m_dir->path()).constData());
        RemoveTree(folder);
    });
    QCOMPARE(::chdir(folder.constData()), 0);
    QVERIFY(m_window->clickAdd());
    QVERIFY(m_window->click(1051));
    QVERIFY(m_window->messages().isEmpty());
    QCOMPARE(ReadFile(u"rules.txt"_s), kDefaultBlock.toLatin1() + '\n');
#endif
}

// Invisible characters are counted in the question like any other
// character the code page lacks, and each is written as the '?' it said.
void TestMainWindow::saveWritesEachInvisibleCharacterAsOneQuestionMark()
{
    QVERIFY(m_window->typeIntoBuffer(u"d\u200Fe\u00AD\uFEFF"_s));
    m_window->answerNext(ui::Answer::Yes);
    QVERIFY(m_window->click(1051));
    QCOMPARE(m_window->messageTexts(),
             QStringList{u"第1行的“\u200F”等3个字符无法按GBK编码保存，将被替换为?号，是否继续?"_s});
    QCOMPARE(ReadFile(u"rules.txt"_s), QByteArray("d?e??\n"));
}

void TestMainWindow::organise_data()
{
    // message is the single box that organising shows, and buffer is the text after it. An empty
    // buffer, or one with no complete rule, keeps its text. Otherwise comments, trailing blanks
    // and blocks with no statement go, and blocks with the same header merge. Statements come out
    // sorted, a repeated statement appears once, and #global comes before #path(*).
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("buffer");
    QTest::newRow("an empty buffer") << QString() << u"规则为空!"_s << QString();
    QTest::newRow("blank space only") << u"  \n"_s << u"没有一条完整的规则!"_s << u"  \r\n"_s;
    QTest::newRow("a rule without its closing brace")
        << u"#global\n{\nprl:path(a);"_s << u"没有一条完整的规则!"_s << u"#global\r\n{\r\nprl:path(a);"_s;
    QTest::newRow("comments, blank space and an empty block go without a question")
        << u"/* old\n#path(*){pcl:action(deny);}\n*/\t\n#global\n{\nprl:path(a);  // why\n}\n#path(*)\n{\n}\n"_s
        << u"规则整理完毕!"_s << u"#global\r\n{\r\nprl:path(a);\r\n}"_s;
    QTest::newRow("comments go, blocks merge, statements sort")
        << u"// create rules\n#path(*)\n{\npcl:action(deny);\n}\n#global\n{\n"
           u"prl:path(C:\\tools\\a b.exe);   /* start */\n}\n#path(*)\n{\n"
           u"pcl:path(x.exe),action(deny);\npcl:action(deny);\n}"_s
        << u"规则整理完毕!"_s
        << u"#global\r\n{\r\nprl:path(C:\\tools\\a b.exe);\r\n}\r\n"
           u"#path(*)\r\n{\r\npcl:action(deny);\r\npcl:path(x.exe),action(deny);\r\n}"_s;
}

void TestMainWindow::organise()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, buffer);
    QVERIFY(m_window->typeIntoBuffer(typed));
    QVERIFY(m_window->click(1050));
    QCOMPARE(m_window->messages().size(), 1);
    QCOMPARE(m_window->messages().first().title, u"提示"_s);
    QCOMPARE(m_window->messages().first().text, message);
    QCOMPARE(m_window->bufferText(), buffer);
}

// Rule text that is not complete goes only when the analyst says 是; 否,
// Enter and Escape leave the buffer as it was, with nothing more said.
void TestMainWindow::organiseAsksBeforeDroppingIncompleteText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer"); // -1: none, as Enter or Escape gives
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("buffer");
    const QString typed = u"// start\n#global\n{\nprl:path(a.exe);\n}\nnote\n#path(*)\n{\n"
                          u"pcl:action(deny)\n}"_s;
    const QString question = u"整理规则将丢弃 2 处不完整的规则文字（第 6、9 行）。是否继续?"_s;
    const QString unchanged = QString(typed).replace(u"\n"_s, u"\r\n"_s);
    QTest::newRow("是 organises without it")
        << typed << int(ui::Answer::Yes) << question << u"#global\r\n{\r\nprl:path(a.exe);\r\n}"_s;
    QTest::newRow("否 leaves the buffer as it was") << typed << int(ui::Answer::No) << question << unchanged;
    QTest::newRow("Enter or Escape (否) leaves it as well") << typed << -1 << question << unchanged;
    QTest::newRow("two pieces on one line name it once")
        << u"x #a{y;} z"_s << int(ui::Answer::Yes)
        << u"整理规则将丢弃 2 处不完整的规则文字（第 1 行）。是否继续?"_s << u"#a\r\n{\r\ny;\r\n}"_s;
    QTest::newRow("more than three lines: the first three, then …")
        << u"#a{x;}1\n\n#a{y;}2\n\n#a{z;}3\n\n#a{w;}4"_s << int(ui::Answer::Yes)
        << u"整理规则将丢弃 4 处不完整的规则文字（第 1、3、5… 行）。是否继续?"_s
        << u"#a\r\n{\r\nw;\r\nx;\r\ny;\r\nz;\r\n}"_s;
}

void TestMainWindow::organiseAsksBeforeDroppingIncompleteText()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(QString, buffer);
    QVERIFY(m_window->typeIntoBuffer(typed));
    if (answer >= 0)
        m_window->answerNext(ui::Answer(answer));
    QVERIFY(m_window->click(1050));
    QVERIFY(!m_window->messages().isEmpty());
    const Message &asked = m_window->messages().first();
    QCOMPARE(asked.title, u"提示"_s);
    QCOMPARE(asked.text, question);
    QCOMPARE(asked.buttons, ui::Buttons::YesNo);
    // The question is the first box. After it, only 是 brings the completion message; 否 or no
    // answer brings nothing more.
    const QStringList after = answer == int(ui::Answer::Yes) ? QStringList{u"规则整理完毕!"_s} : QStringList();
    QCOMPARE(m_window->messageTexts().mid(1), after);
    QCOMPARE(m_window->bufferText(), buffer);
}

void TestMainWindow::undoBringsBackTheTextBeforeOrganising()
{
    QVERIFY(m_window->clickAdd());
    QVERIFY(m_window->clickAdd());
    const QString before = m_window->bufferText();
    QVERIFY(m_window->click(1050));
    // The two identical blocks organise into one because the repeated statement merges. One Ctrl+Z
    // then restores both, so organising is a single undo step.
    QCOMPARE(m_window->bufferText(), kDefaultBlock);
    auto *buffer = m_window->control<QPlainTextEdit>(1002);
    buffer->setFocus();
    QTest::keyClick(buffer, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_window->bufferText(), before);
}

// Values hold what the analyst typed, braces and semicolons included: a
// block as a form writes it comes back from 整理规则 unchanged.
void TestMainWindow::organiseKeepsTheValuesFormsWrite_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QString>("block");
    // The CLSID key holds braces and the start path a semicolon, the same characters that delimit
    // blocks and statements.
    const QString clsid = u"HKLM\\SOFTWARE\\Classes\\CLSID\\{0002DF01-0000-0000-C000-000000000046}\\InprocServer32"_s;
    QTest::newRow("CLSID registry key")
        << u"注册表"_s << Fill{Type(1147, clsid)}
        << u"#path(*)\r\n{\r\nreg_new:path(%1),action(deny);\r\n}"_s.arg(clsid);
    QTest::newRow("start path holding a semicolon")
        << u"启动进程"_s << Fill{Type(1081, u"C:\\a;b.exe"_s)}
        << u"#global\r\n{\r\nprl:path(C:\\a;b.exe);\r\n}"_s;
}

void TestMainWindow::organiseKeepsTheValuesFormsWrite()
{
    QFETCH(QString, item);
    QFETCH(Fill, fill);
    QFETCH(QString, block);
    QVERIFY(m_window->show(item));
    QVERIFY(m_window->apply(fill));
    QVERIFY(m_window->clickAdd());
    QCOMPARE(m_window->bufferText(), block);
    QVERIFY(m_window->click(1050));
    QCOMPARE(m_window->messageTexts(), QStringList{u"规则整理完毕!"_s});
    QCOMPARE(m_window->bufferText(), block);
}

void TestMainWindow::close_data()
{
    QTest::addColumn<Fill>("before");
    QTest::addColumn<QList<ui::Answer>>("answers");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QByteArray>("saved");
    // saved is what rules.txt holds after the close, or "<missing>" when nothing was written. An
    // empty answers list leaves the question at its default, which the rows name as 取消.
    const QByteArray none("<missing>");
    const QByteArray block("#path(*)\r\n{\r\npcl:action(deny);\r\n}\n");
    using A = ui::Answer;
    QTest::newRow("empty buffer closes at once") << Fill{} << QList<A>{} << false << true << none;
    QTest::newRow("unsaved rules, 取消 keeps the window")
        << Fill{Click(1018)} << QList<A>{A::Cancel} << true << false << none;
    QTest::newRow("unsaved rules, Enter or Escape (取消) keeps the window")
        << Fill{Click(1018)} << QList<A>{} << true << false << none;
    QTest::newRow("unsaved rules, 不保存 closes without saving")
        << Fill{Click(1018)} << QList<A>{A::Discard} << true << true << none;
    QTest::newRow("unsaved rules, 保存 writes rules.txt and closes")
        << Fill{Click(1018)} << QList<A>{A::Save} << true << true << block;
    // Typing 한 into 1011 puts a character the code page lacks into the added block, so 保存 leads to
    // the lossy question. The second queued answer, 否, refuses it, so nothing is written and the
    // window stays.
    QTest::newRow("保存 refused at the lossy question keeps the window")
        << Fill{Type(1011, u"한"_s), Click(1018)} << QList<A>{A::Save, A::No} << true << false
        << none;
    QTest::newRow("saved rules close at once")
        << Fill{Click(1018), Click(1051)} << QList<A>{} << false << true << block;
    // Adding after a save makes the rules unsaved again. Cancel keeps the window, and the file
    // still holds the first save's block.
    QTest::newRow("rules changed after saving ask again")
        << Fill{Click(1018), Click(1051), Click(1018)} << QList<A>{A::Cancel} << true << false
        << block;
}

void TestMainWindow::close()
{
    QFETCH(Fill, before);
    QFETCH(QList<ui::Answer>, answers);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    QFETCH(QByteArray, saved);
    QVERIFY(m_window->apply(before));
    // Boxes shown while applying "before" are skipped, so only what the close brought is checked.
    const qsizetype shownBefore = m_window->messages().size();
    for (ui::Answer answer : answers)
        m_window->answerNext(answer);
    m_window->window().close();
    const QList<Message> shown = m_window->messages().mid(shownBefore);
    QCOMPARE(!shown.isEmpty(), asked);
    if (asked) {
        QCOMPARE(shown.first().text, u"规则尚未保存，是否保存?"_s);
        QCOMPARE(shown.first().title, u"提示"_s);
        QCOMPARE(shown.first().buttons, ui::Buttons::SaveDiscardCancel);
    }
    QCOMPARE(!m_window->window().isVisible(), closed);
    QCOMPARE(ReadFile(u"rules.txt"_s), saved);
}

void TestMainWindow::closeWhenSavingFailsKeepsTheWindow()
{
    // A folder at rules.txt makes the save chosen at the close question fail. Its failure box
    // follows the question, the close is called off, and no file is opened.
    QVERIFY(QDir().mkdir(u"rules.txt"_s));
    QVERIFY(m_window->clickAdd());
    m_window->answerNext(ui::Answer::Save);
    m_window->window().close();
    QCOMPARE(m_window->messageTexts(),
             QStringList({u"规则尚未保存，是否保存?"_s, u"保存失败!"_s}));
    QVERIFY(m_window->window().isVisible());
    QVERIFY(m_window->openedFiles().isEmpty());
}

void TestMainWindow::aboutBoxFromTheContextMenu()
{
    QString entry;
    QString aboutTitle;
    // Handling the context-menu event may open the menu and then the about box in nested event
    // loops, so the steps that act on them are queued as zero-delay timers. The outer one reads
    // the first entry, queues the inner one and triggers the entry. The inner one records the
    // about box's title and clicks its button named "1" to close it.
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        entry = menu->actions().value(0)->text();
        QTimer::singleShot(0, this, [&] {
            QWidget *about = nullptr;
            QTRY_VERIFY((about = m_window->window().findChild<QWidget *>(u"CAboutDlg"_s))
                        && about->isVisible());
            aboutTitle = about->windowTitle();
            QTest::mouseClick(about->findChild<QWidget *>(u"1"_s), Qt::LeftButton);
        });
        menu->actions().value(0)->trigger();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(300, 10), m_window->window().mapToGlobal(QPoint(300, 10)));
    QApplication::sendEvent(&m_window->window(), &event);
    QCOMPARE(entry, u"关于 Pennant(&A)..."_s);
    // QTRY_COMPARE also allows for the inner timer running after sendEvent has returned.
    QTRY_COMPARE(aboutTitle, u"关于 Pennant"_s);
    QVERIFY(m_window->window().isVisible());
}

// The window runs under the program's own application object, as it does
// in the program: that object sets up how saving meets system limits.
void TestMainWindow::press(QKeySequence keys)
{
    // Falls back to the window when nothing has focus. Only the first combination of the sequence
    // is sent, which is all that one-chord shortcuts such as Ctrl+Shift+H have.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &m_window->window();
    const QKeyCombination combination = keys[0];
    QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
}

void TestMainWindow::dragDivider(int handle, int dy)
{
    // Press at the handle's centre, move dy pixels (negative is up) with the left button held,
    // then release there. handle(i) is the handle above the splitter's widget i. The move event
    // lists LeftButton among its buttons, so the splitter sees a drag.
    auto *dividers = m_window->window().findChild<QSplitter *>(u"dividers"_s);
    QWidget *grip = dividers->handle(handle);
    const QPoint from = grip->rect().center();
    QTest::mousePress(grip, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(0, dy)), grip->mapToGlobal(QPointF(from + QPoint(0, dy))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grip, &move);
    QTest::mouseRelease(grip, Qt::LeftButton, Qt::NoModifier, from + QPoint(0, dy));
}

// The divider under the form area takes height from the form and gives it
// to the buffer; the one over the problems list shares the buffer's with
// the list. A window started again has them where they were.
void TestMainWindow::dividersMoveAndAreRemembered()
{
    // The first window is replaced by one given a home folder inside the working folder. The
    // second window gets the same home, which is where it finds the layout to restore.
    const QString home = m_dir->filePath(u"home"_s);
    m_window.reset();
    m_window = std::make_unique<MainWindowFixture>(home);
    const QRect form = m_window->window().FormArea();
    const QRect buffer = editor()->geometry();
    dragDivider(1, -60);
    // Moving handle 1 up by 60 raises the buffer's top by 60 and shortens the form area by 60 at
    // its bottom, and the visible form still fills that area.
    QCOMPARE(editor()->geometry(), buffer.adjusted(0, -60, 0, 0));
    QCOMPARE(m_window->window().FormArea(), form.adjusted(0, 0, 0, -60));
    QCOMPARE(m_window->visibleForm()->geometry(), m_window->window().FormArea());
    // Down past the form's own height it goes no further.
    dragDivider(1, 200);
    QCOMPARE(m_window->window().FormArea(), form);

    dragDivider(1, -60);
    m_window->window().findChild<QAction *>(u"showProblems"_s)->trigger();
    const int listHeight = problemsList()->height();
    // Moving handle 2 up by 40 makes the list 40 taller, and the buffer then ends above the list's
    // top.
    dragDivider(2, -40);
    QCOMPARE(problemsList()->height(), listHeight + 40);
    const QRect list = problemsList()->geometry();
    const QRect shared = editor()->geometry();
    QCOMPARE(shared.bottom() < list.top(), true);
    // The window is closed before the fixture goes, and the next window must bring back both the
    // form area and the buffer-and-list split exactly.
    m_window->window().close();
    m_window.reset();

    m_window = std::make_unique<MainWindowFixture>(home);
    QCOMPARE(m_window->window().FormArea(), form.adjusted(0, 0, 0, -60));
    QCOMPARE(editor()->geometry(), buffer.adjusted(0, -60, 0, 0));
    m_window->window().findChild<QAction *>(u"showProblems"_s)->trigger();
    QCOMPARE(problemsList()->geometry(), list);
    QCOMPARE(editor()->geometry(), shared);
}

// In the window as it first opens, the list does not squeeze the buffer to
// a few lines.
void TestMainWindow::problemsListLeavesTheBufferItsLines()
{
    auto *buffer = qobject_cast<QPlainTextEdit *>(editor());
    press(QKeySequence(u"Ctrl+Shift+M"_s));
    QVERIFY(problemsList()->isVisible());
    // Viewport height divided by line spacing is the number of whole lines shown, and at least 15
    // must stay. The list keeps room for two of its default rows, and neither widget overlaps the
    // other.
    QVERIFY2(buffer->viewport()->height() / buffer->fontMetrics().lineSpacing() >= 15,
             qPrintable(QString::number(buffer->viewport()->height())));
    auto *list = qobject_cast<QTableView *>(problemsList());
    QVERIFY(list->viewport()->height() >= 2 * list->verticalHeader()->defaultSectionSize());
    QVERIFY(!problemsList()->geometry().intersects(buffer->geometry()));
}

void TestMainWindow::hideFormArea_data()
{
    // back is the shortcut that brings the form area back, and form is the form then shown. The
    // toggle itself returns to the start form, Ctrl+3 opens 文件, and Ctrl+PgDown opens the form
    // after the start one. Ctrl+E opens the form of the statement at the caret, which after the
    // add is in the default block.
    QTest::addColumn<QKeySequence>("back");
    QTest::addColumn<QString>("form");
    QTest::newRow("the same command") << QKeySequence(u"Ctrl+Shift+H"_s) << u"CDialogCreateProcess"_s;
    QTest::newRow("Ctrl+3 opens 文件") << QKeySequence(u"Ctrl+3"_s) << u"CDialogFile"_s;
    QTest::newRow("Ctrl+PgDn opens the next form") << QKeySequence(u"Ctrl+PgDown"_s) << u"CDialogOpenProcess"_s;
    QTest::newRow("Ctrl+E opens the caret's statement in its form") << QKeySequence(u"Ctrl+E"_s)
                                                                   << u"CDialogCreateProcess"_s;
}

// Hidden, the navigation bar and the form give the buffer the window's
// whole width and the height under the menu bar.
void TestMainWindow::hideFormArea()
{
    QFETCH(QKeySequence, back);
    QFETCH(QString, form);
    CPennantDlg &window = m_window->window();
    QVERIFY(m_window->clickAdd());
    const QRect buffer = editor()->geometry();
    const QRect bar = m_window->control(1000)->geometry();
    editor()->setFocus();
    QTRY_VERIFY(editor()->hasFocus());
    press(QKeySequence(u"Ctrl+Shift+H"_s));
    QVERIFY(window.findChild<QAction *>(u"hideFormArea"_s)->isChecked());
    QVERIFY(!m_window->control(1000)->isVisible());
    QVERIFY(!m_window->visibleForm());
    // The buffer's left edge moves to where the bar's was, and its right and bottom edges stay
    // put. Its top may sit at most 4 pixels below the menu bar's bottom.
    QCOMPARE(editor()->geometry().left(), bar.left());
    QCOMPARE(editor()->geometry().right(), buffer.right());
    QVERIFY(editor()->geometry().top() <= window.findChild<QWidget *>(u"menuBar"_s)->geometry().bottom() + 4);
    QCOMPARE(editor()->geometry().bottom(), buffer.bottom());

    press(back);
    QVERIFY(!window.findChild<QAction *>(u"hideFormArea"_s)->isChecked());
    QVERIFY(m_window->control(1000)->isVisible());
    QVERIFY(m_window->visibleForm());
    QCOMPARE(m_window->visibleForm()->objectName(), form);
    QCOMPARE(m_window->visibleForm()->geometry(), window.FormArea());
    QCOMPARE(editor()->geometry(), buffer);
}

int main(int argc, char *argv[])
{
    CPennantApp app(argc, argv);
    // Pixel checks such as the 845 width assume 96 dots per inch whatever the screen reports. The
    // attribute is set before any window exists.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestMainWindow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_main_window.moc"
