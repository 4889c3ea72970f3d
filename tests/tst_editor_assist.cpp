/*
 * Drives the main window's rules editor through real key presses, mouse clicks, help events and
 * context menus, then checks the completion list, hover tooltips and quick fixes by reading the
 * buffer back. Each test function gets a fresh MainWindowFixture from init; cleanup destroys it
 * and waits until no stray windows remain. setBuffer turns a marked string into buffer text plus
 * caret, type replays Key sequences, and Marked writes the caret or selection back into the text,
 * so a whole expected state is one string. Data-driven tests pair a _data function that adds rows
 * with a body that reads them with QFETCH.
 */
#include "support/MainWindowFixture.h"
#include "support/MarkedText.h"

#include "app/CLiveProblems.h"
#include "app/CRulesEditor.h"

#include <QAction>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// One thing typed into the buffer: a key with its modifiers, or text.
struct Key
{
    // Left at Key_unknown for typed text; type() decides by whether text is empty, not by this
    // field.
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text;
};
using Keys = QList<Key>;

// The empty text makes type() send this entry as one key click with the given modifiers.
Key Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {key, modifiers, QString()};
}
// Key and modifiers stay at their defaults, so type() routes the entry through the fixture's
// typeText instead of a key click.
Key Text(const QString &text)
{
    return {Qt::Key_unknown, Qt::NoModifier, text};
}
// Shared by many rows because it is the explicit way to open the completion list at the caret.
const Key kCtrlSpace = Press(Qt::Key_Space, Qt::ControlModifier);

// The buffer's text with the selection written into it: "‸" for the caret
// alone, "«" and "»" around selected text.
QString Marked(const QTextCursor &cursor)
{
    QString text = cursor.document()->toPlainText();
    if (!cursor.hasSelection())
        return text.insert(cursor.position(), u'‸');
    // The end marker goes in first so that selectionStart still points at the right place;
    // inserting "«" first would shift the end by one. Example: "abc" with 1..2 selected gives
    // "ab»c", then "a«b»c".
    text.insert(cursor.selectionEnd(), u'»');
    return text.insert(cursor.selectionStart(), u'«');
}

// The pattern count times, with %1 from 1 up.
QString Numbered(const QString &pattern, int count)
{
    QString text;
    // Example: pattern "x%1;" with count 3 gives "x1;x2;x3;"; a count of zero or less gives an
    // empty string.
    for (int i = 1; i <= count; ++i)
        text += pattern.arg(i);
    return text;
}

// Loads the tooltip's rich text into a throwaway document and returns its plain text, so expected
// tooltips can be written with "\n" between paragraphs instead of markup.
QString PlainText(const QString &richText)
{
    QTextDocument document;
    document.setHtml(richText);
    return document.toPlainText();
}

} // namespace

// Registers Keys with the meta-type system so QTest::addColumn<Keys> and QFETCH can carry key
// sequences in data rows.
Q_DECLARE_METATYPE(Keys)

// Completion, hover and quick fixes in the window's rules buffer, through
// the real window and its keys.
class TestEditorAssist : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void listOpens_data();
    void listOpens();
    void insertion_data();
    void insertion();
    void oneUndoTakesAnInsertionBack();
    void doubleClickInserts();
    void escapeAndMovingAwayClose_data();
    void escapeAndMovingAwayClose();
    void theEditMenuNamesTheKeys();
    void ctrlSpaceWorksOnTheBuffer_data();
    void ctrlSpaceWorksOnTheBuffer();
    void hoverExplains_data();
    void hoverExplains();
    void quickFixes_data();
    void quickFixes();
    void aFixAppliedTwiceChangesNothing();
    void severalFixesAreOffered();

private:
    // Looked up by object name on every call rather than cached, so each test sees the editor of
    // its own fresh window.
    CRulesEditor *editor() const { return m_window->window().findChild<CRulesEditor *>(u"1002"_s); }
    // Null until the editor has created its completion list, which is why listOpen checks the
    // pointer first.
    QTreeWidget *list() const { return m_window->window().findChild<QTreeWidget *>(u"completions"_s); }
    bool listOpen() const { return list() && list()->isVisible(); }
    QStringList rows(int column) const;
    QString status() const { return m_window->window().findChild<QLabel *>(u"statusMessage"_s)->text(); }
    void setBuffer(const QString &marked);
    void type(const Keys &keys);
    QString tooltipAt(int line, int column);
    QMenu *contextMenuAt(int position);

    // Recreated by init for every test function; cleanup's reset destroys the window before the
    // stray-window check.
    std::unique_ptr<MainWindowFixture> m_window;
};

void TestEditorAssist::init()
{
    m_window = std::make_unique<MainWindowFixture>();
}

void TestEditorAssist::cleanup()
{
    // Hides any tooltip left by hoverExplains so it does not outlive its test into the window
    // check or the next test.
    QToolTip::hideText();
    m_window.reset();
    // Retried because windows being torn down may only go away after further event processing.
    QTRY_VERIFY(NoStrayWindows());
}

QStringList TestEditorAssist::rows(int column) const
{
    QStringList texts;
    // listOpen is checked on every pass, so a missing or hidden list yields an empty QStringList
    // rather than stale rows.
    for (int row = 0; listOpen() && row < list()->topLevelItemCount(); ++row)
        texts.append(list()->topLevelItem(row)->text(column));
    return texts;
}

void TestEditorAssist::setBuffer(const QString &marked)
{
    // MarkedText splits the marked string into the plain buffer text, without the marker, and the
    // caret position.
    const MarkedText text(marked);
    editor()->setPlainText(text.text);
    QTextCursor caret = editor()->textCursor();
    caret.setPosition(int(text.position));
    editor()->setTextCursor(caret);
    // Focus on the editor makes the following key clicks and shortcuts act on the buffer.
    editor()->setFocus(Qt::MouseFocusReason);
}

void TestEditorAssist::type(const Keys &keys)
{
    for (const Key &key : keys) {
        // An entry is either a key click or typed text, never both; Text() entries always have
        // non-empty text.
        if (key.text.isEmpty())
            QTest::keyClick(editor(), key.key, key.modifiers);
        else
            m_window->typeText(editor(), key.text);
    }
}

// Line and column are 1-based. When the column lies beyond the block, past counts the excess, the
// cursor is clamped to the block's end and the point is pushed right by 8 pixels per column.
// Example: block "ab" has length 3 (separator included); column 40 gives past 37, cursor at offset
// 2 and a shift of 2 + 296 pixels.
QString TestEditorAssist::tooltipAt(int line, int column)
{
    const QTextBlock block = editor()->document()->findBlockByNumber(line - 1);
    QTextCursor cursor(block);
    const int past = qMax(0, column - block.length());
    cursor.setPosition(block.position() + column - 1 - past);
    const QPoint point = editor()->cursorRect(cursor).center() + QPoint(2 + past * 8, 0);
    // The help event is sent synchronously to the viewport, the same path a real hover takes, so
    // QToolTip can be read right after.
    QHelpEvent help(QEvent::ToolTip, point, editor()->viewport()->mapToGlobal(point));
    QCoreApplication::sendEvent(editor()->viewport(), &help);
    // An empty string stands for no tooltip, which is what the row hovering past a line's end
    // expects.
    return QToolTip::isVisible() ? PlainText(QToolTip::text()) : QString();
}

// Emits the editor's ContextMenuOpening signal with a new menu and the centre of the caret
// rectangle at position, without showing the menu; the caller owns it, and the tests hold it in a
// unique_ptr.
QMenu *TestEditorAssist::contextMenuAt(int position)
{
    QTextCursor cursor(editor()->document());
    cursor.setPosition(position);
    auto *menu = new QMenu(editor());
    Q_EMIT editor()->ContextMenuOpening(menu, editor()->cursorRect(cursor).center());
    return menu;
}

void TestEditorAssist::listOpens_data()
{
    QTest::addColumn<QString>("marked");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QStringList>("labels");  // the first rows, in order
    QTest::addColumn<QStringList>("details"); // beside them

    // Keys and labels are checked against the list's first rows only, so later rows may change
    // without breaking these rows.
    QTest::newRow("Ctrl+Space at a statement's start lists the keywords with their forms")
        << u"#path(*)\n{\n‸\n}"_s << Keys{kCtrlSpace} << QStringList{u"pcl:"_s, u"pol:"_s, u"pdl:"_s}
        << QStringList{u"创建进程"_s, u"打开进程"_s, u"销毁进程"_s};
    QTest::newRow("\":\" after a keyword lists its conditions")
        << u"#path(*)\n{\nmod‸\n}"_s << Keys{Text(u":"_s)} << QStringList{u"path("_s, u"calc(md5,"_s}
        << QStringList{u"目标模块：模块名"_s, u"目标模块：MD5"_s};
    QTest::newRow("\"(\" after action lists the verdicts")
        << u"#path(*)\n{\nwin:action‸\n}"_s << Keys{Text(u"("_s)} << QStringList{u"allow"_s, u"close"_s}
        << QStringList{u"放行"_s, u"关闭"_s};
    QTest::newRow("\",\" after a condition lists the rest")
        << u"#path(*)\n{\nnet_con:protocol(TCP)‸\n}"_s << Keys{Text(u","_s)}
        << QStringList{u"srcaddress("_s, u"srcport("_s, u"dstaddress("_s}
        << QStringList{u"源IP地址"_s, u"源端口"_s, u"目的IP地址"_s};
    QTest::newRow("\"#\" at a line's start lists the scopes")
        << u"‸"_s << Keys{Text(u"#"_s)} << QStringList{u"path(*)"_s, u"global"_s}
        << QStringList{u"任意进程"_s, u"全局"_s};
    QTest::newRow("typing narrows the list")
        << u"#path(*)\n{\n‸\n}"_s << Keys{kCtrlSpace, Text(u"net_d"_s)}
        << QStringList{u"net_data:"_s, u"net_dns:"_s} << QStringList{u"数据连接（操作类型：传输数据）"_s, u"DNS"_s};
    QTest::newRow("a modifier pressed alone leaves it open")
        << u"#path(*)\n{\n‸\n}"_s << Keys{kCtrlSpace, Press(Qt::Key_Shift), Text(u"net_d"_s)}
        << QStringList{u"net_data:"_s, u"net_dns:"_s} << QStringList{u"数据连接（操作类型：传输数据）"_s, u"DNS"_s};
    QTest::newRow("Backspace widens it again")
        << u"#path(*)\n{\n‸\n}"_s << Keys{kCtrlSpace, Text(u"net_d"_s), Press(Qt::Key_Backspace)}
        << QStringList{u"net_con:"_s, u"net_data:"_s, u"net_http:"_s, u"net_dns:"_s}
        << QStringList{u"数据连接（操作类型：创建连接）"_s, u"数据连接（操作类型：传输数据）"_s, u"HTTP"_s, u"DNS"_s};
    // Typing a whole word must close the list so that a following Enter goes to the editor instead
    // of accepting a row.
    QTest::newRow("a word typed in full closes it, so that Enter is the editor's")
        << u"‸"_s << Keys{Text(u"#global"_s)} << QStringList() << QStringList();
    QTest::newRow("typing what nothing starts with closes it")
        << u"#path(*)\n{\n‸\n}"_s << Keys{kCtrlSpace, Text(u"zz"_s)} << QStringList() << QStringList();
    QTest::newRow("\",\" inside a value opens nothing")
        << u"#path(*)\n{\npcl:cmdline(a‸),\n}"_s << Keys{Text(u","_s)} << QStringList() << QStringList();
    QTest::newRow("\"#\" after other text on the line opens nothing")
        << u"#path(*)\n{\npcl:path(a)‸\n}"_s << Keys{Text(u"#"_s)} << QStringList() << QStringList();
}

void TestEditorAssist::listOpens()
{
    QFETCH(QString, marked);
    QFETCH(Keys, keys);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, details);
    setBuffer(marked);
    type(keys);
    // Only the leading rows are compared: mid(0, n) keeps the first n rows, so longer lists still
    // pass.
    QCOMPARE(rows(0).mid(0, labels.size()), labels);
    QCOMPARE(rows(1).mid(0, details.size()), details);
    if (listOpen()) {
        // While open, the first row must be current and the list must lie inside the window's
        // rectangle.
        QVERIFY(list()->currentItem() == list()->topLevelItem(0));
        QVERIFY(m_window->window().rect().contains(list()->geometry()));
    }
}

void TestEditorAssist::insertion_data()
{
    QTest::addColumn<QString>("marked");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QString>("result"); // "‸" the caret, "«…»" the selection
    QTest::addColumn<QStringList>("next"); // the list opened after the insertion

    QTest::newRow("Enter inserts a keyword in place of what was typed and lists its conditions")
        << u"#path(*)\n{\npo‸\n}"_s << Keys{kCtrlSpace, Press(Qt::Key_Return)} << u"#path(*)\n{\npol:‸\n}"_s
        << QStringList{u"path("_s, u"calc(md5,"_s, u"fsize("_s, u"timestamp("_s, u"cmdline("_s,
                       u"calc(hash,"_s, u"sign(cn,"_s, u"sign(sn,"_s, u"action("_s};
    // Down moves to the second row; Tab accepts like Return, and the placeholder value comes out
    // selected so typing replaces it.
    QTest::newRow("Tab inserts a condition with its value to fill in selected")
        << u"#path(*)\n{\nmod:‸\n}"_s << Keys{kCtrlSpace, Press(Qt::Key_Down), Press(Qt::Key_Tab)}
        << u"#path(*)\n{\nmod:calc(md5,«MD5»),\n}"_s << QStringList();
    QTest::newRow("the word typed of a condition is replaced")
        << u"#path(*)\n{\nnet_con:protocol(TCP), dst‸\n}"_s
        << Keys{kCtrlSpace, Press(Qt::Key_Down), Press(Qt::Key_Down), Press(Qt::Key_Return)}
        << u"#path(*)\n{\nnet_con:protocol(TCP), dstport(«目的端口»),\n}"_s << QStringList();
    QTest::newRow("the action list puts the caret inside and lists the verdicts")
        << u"#path(*)\n{\nsys:path(a),act‸\n}"_s << Keys{kCtrlSpace, Press(Qt::Key_Return)}
        << u"#path(*)\n{\nsys:path(a),action(‸)\n}"_s << QStringList{u"deny"_s, u"allow"_s};
    // Key_Enter, the keypad key, accepts a row just as Key_Return does.
    QTest::newRow("a verdict with its target")
        << u"#path(*)\n{\nfile_write:action(file_p‸)\n}"_s << Keys{kCtrlSpace, Press(Qt::Key_Enter)}
        << u"#path(*)\n{\nfile_write:action(file_pathto,«重定向»)\n}"_s << QStringList();
    QTest::newRow("a scope")
        << u"‸"_s << Keys{Text(u"#"_s), Text(u"gl"_s), Press(Qt::Key_Return)} << u"#global‸"_s << QStringList();
    // Two Downs then one Up end on the second row, which the result shows is pol:.
    QTest::newRow("Up goes back through the list")
        << u"#path(*)\n{\n‸\n}"_s << Keys{kCtrlSpace, Press(Qt::Key_Down), Press(Qt::Key_Down), Press(Qt::Key_Up),
                                           Press(Qt::Key_Return)}
        << u"#path(*)\n{\npol:‸\n}"_s
        << QStringList{u"path("_s, u"calc(md5,"_s, u"fsize("_s, u"timestamp("_s, u"cmdline("_s,
                       u"calc(hash,"_s, u"sign(cn,"_s, u"sign(sn,"_s, u"action("_s};
}

void TestEditorAssist::insertion()
{
    QFETCH(QString, marked);
    QFETCH(Keys, keys);
    QFETCH(QString, result);
    QFETCH(QStringList, next);
    setBuffer(marked);
    type(keys);
    // Buffer text and caret or selection are compared together through Marked.
    QCOMPARE(Marked(editor()->textCursor()), result);
    // The whole row list is compared, so an empty next requires the list to be closed after the
    // insertion.
    QCOMPARE(rows(0), next);
}

// The first Ctrl+Z removes only the typed 443, bringing back the placeholder; the second removes
// the whole insertion and restores the caret after "dst", so an insertion is one undo step.
void TestEditorAssist::oneUndoTakesAnInsertionBack()
{
    setBuffer(u"#path(*)\n{\nnet_con:protocol(TCP), dst‸\n}"_s);
    type({kCtrlSpace, Press(Qt::Key_Down), Press(Qt::Key_Down), Press(Qt::Key_Return), Text(u"443"_s)});
    QCOMPARE(editor()->toPlainText(), u"#path(*)\n{\nnet_con:protocol(TCP), dstport(443),\n}"_s);
    type({Press(Qt::Key_Z, Qt::ControlModifier)});
    QCOMPARE(editor()->toPlainText(), u"#path(*)\n{\nnet_con:protocol(TCP), dstport(目的端口),\n}"_s);
    type({Press(Qt::Key_Z, Qt::ControlModifier)});
    QCOMPARE(Marked(editor()->textCursor()), u"#path(*)\n{\nnet_con:protocol(TCP), dst‸\n}"_s);
}

void TestEditorAssist::doubleClickInserts()
{
    setBuffer(u"#path(*)\n{\nrthread:action(‸\n}"_s);
    type({kCtrlSpace});
    QVERIFY(listOpen());
    QTreeWidgetItem *allow = list()->findItems(u"allow"_s, Qt::MatchExactly).value(0);
    QVERIFY(allow);
    // Waits until the row has been laid out and has a valid rectangle before clicking at its
    // centre.
    QTRY_VERIFY(list()->visualItemRect(allow).isValid());
    const QPoint centre = list()->visualItemRect(allow).center();
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, centre);
    // The double-clicked verdict replaces nothing here since nothing was typed after "(", and the
    // list must close and return focus to the editor.
    QCOMPARE(Marked(editor()->textCursor()), u"#path(*)\n{\nrthread:action(allow‸\n}"_s);
    QVERIFY(!listOpen());
    QVERIFY(editor()->hasFocus());
}

void TestEditorAssist::escapeAndMovingAwayClose_data()
{
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QString>("result");

    QTest::newRow("Escape") << Keys{Press(Qt::Key_Escape)} << u"#path(*)\n{\nmod:‸\n}"_s;
    QTest::newRow("Left") << Keys{Press(Qt::Key_Left)} << u"#path(*)\n{\nmod‸:\n}"_s;
    // An empty key list means a mouse click at the top-left of the text, which puts the caret at
    // the buffer's start.
    QTest::newRow("a click in the text")
        << Keys{} << u"‸#path(*)\n{\nmod:\n}"_s;
}

void TestEditorAssist::escapeAndMovingAwayClose()
{
    QFETCH(Keys, keys);
    QFETCH(QString, result);
    setBuffer(u"#path(*)\n{\nmod‸\n}"_s);
    type({Text(u":"_s)});
    QVERIFY(listOpen());
    if (keys.isEmpty())
        QTest::mouseClick(editor()->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    type(keys);
    QVERIFY(!listOpen());
    QCOMPARE(Marked(editor()->textCursor()), result);
    // The next Enter is the editor's own again.
    type({Press(Qt::Key_End), Press(Qt::Key_Return)});
    // The buffer starts with 4 blocks; 5 proves Return inserted a newline instead of accepting a
    // completion row.
    QCOMPARE(editor()->blockCount(), 5);
}

void TestEditorAssist::theEditMenuNamesTheKeys()
{
    QMenu *edit = nullptr;
    // The Edit menu is found by its title among the menu bar's child menus.
    for (QMenu *menu : m_window->window().findChild<QMenuBar *>(u"menuBar"_s)->findChildren<QMenu *>()) {
        if (menu->title() == u"编辑(&E)")
            edit = menu;
    }
    QVERIFY(edit);
    QStringList entries;
    for (QAction *action : edit->actions()) {
        if (action->text().startsWith(u"补全") || action->text().startsWith(u"快速修复"))
            entries.append(action->text() + u' ' + action->shortcut().toString());
    }
    QCOMPARE(entries, (QStringList{u"补全(&W) Ctrl+Space"_s, u"快速修复(&Q) Ctrl+."_s}));
}

void TestEditorAssist::ctrlSpaceWorksOnTheBuffer_data()
{
    QTest::addColumn<QString>("marked");
    QTest::addColumn<bool>("fromTheForm"); // the key pressed in the visible form's first edit
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("status");

    QTest::newRow("from the form, the list opens in the buffer")
        << u"#path(*)\n{\n‸\n}"_s << true << true << QString();
    QTest::newRow("nothing to offer inside a value, and the status line says so")
        << u"#path(*)\n{\npcl:path(a‸)\n}"_s << false << false << u"此处没有可补全的内容"_s;
}

void TestEditorAssist::ctrlSpaceWorksOnTheBuffer()
{
    QFETCH(QString, marked);
    QFETCH(bool, fromTheForm);
    QFETCH(bool, opened);
    QFETCH(QString, status);
    setBuffer(marked);
    QWidget *target = editor();
    // For the form case the key goes to the visible form's first QLineEdit; focus is awaited
    // because it may only arrive after event processing.
    if (fromTheForm) {
        target = m_window->visibleForm()->findChild<QLineEdit *>();
        QVERIFY(target);
        target->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(target->hasFocus());
    }
    QTest::keyClick(target, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(listOpen(), opened);
    // In both rows the editor must end up with focus, even when the key was pressed in the form.
    QVERIFY(editor()->hasFocus());
    QCOMPARE(this->status(), status);
    // Ctrl+Space must never change the buffer text, whether or not a list opened.
    QCOMPARE(editor()->toPlainText(), MarkedText(marked).text);
}

void TestEditorAssist::hoverExplains_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("tooltip"); // as plain text, the rule as an empty line

    const QString rules = u"#path(C:\\app.exe)\n{\nmod:path(*\\hook.dll),action(deny);\n"
                          "mod:path(*\\hook.dll),action(deny);\nfoo:path(c),action(deny);\n}"_s;
    QTest::newRow("a header's scope") << rules << 1 << 3 << u"作用范围：父进程的进程名为 C:\\app.exe"_s;
    QTest::newRow("a word, then its statement as its form shows it")
        << rules << 3 << 30
        << u"deny：拦截（“动态库”表单写出）——阻止这次操作\n动态库 → 拦截\n父进程：进程名 C:\\app.exe\n"
           "目标模块：模块名 *\\hook.dll\n处理方式：拦截"_s;
    QTest::newRow("a problem's message, ruled off from the explanation")
        << rules << 5 << 2
        << u"未知的关键字“foo:”\n\n没有表单写“foo:”规则，无法在表单中编辑\nfoo:：表单不写这个词\n"
           "path(：表单不写这个词\ndeny：表单不写这个词"_s;
    QTest::newRow("nothing past a line's end") << rules << 3 << 40 << QString();
}

void TestEditorAssist::hoverExplains()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, tooltip);
    editor()->setPlainText(text);
    m_window->window().findChild<CLiveProblems *>()->CheckNow();
    QCOMPARE(tooltipAt(line, column), tooltip);
}

void TestEditorAssist::quickFixes_data()
{
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("fixed");

    const QString missingSemicolon = u"#path(*)\n{\npcl:path(a.exe),action(deny)‸\n}"_s;
    const QString semicolonAdded = u"#path(*)\n{\npcl:path(a.exe),action(deny);\n}"_s;
    QTest::newRow("a missing \";\" by Ctrl+.") << missingSemicolon << u"key"_s << u"在语句末尾加上“;”"_s << semicolonAdded;
    QTest::newRow("a missing \";\" from the context menu")
        << missingSemicolon << u"menu"_s << u"在语句末尾加上“;”"_s << semicolonAdded;
    QTest::newRow("a misspelt verdict")
        << u"#path(*)\n{\nmod:path(a.dll),action(dn‸ey);\n}"_s << u"key"_s << u"改为“deny”"_s
        << u"#path(*)\n{\nmod:path(a.dll),action(deny);\n}"_s;
    QTest::newRow("a statement repeated in its block")
        << u"#path(*)\n{\nmod:path(a.dll),action(deny);\nmod:path(a.dll),act‸ion(deny);\n}"_s << u"menu"_s
        << u"删去重复的语句"_s << u"#path(*)\n{\nmod:path(a.dll),action(deny);\n}"_s;
    // 3000 four-line blocks put the unclosed block about 12000 lines down the buffer.
    const QString blocks = Numbered(u"#path(x%1)\n{\npcl:action(deny);\n}\n"_s, 3000);
    QTest::newRow("a block without its \"}\" far down a long buffer")
        << blocks + u"#path(*)\n{‸\nmod:path(a.dll),action(deny);"_s << u"key"_s << u"加上规则块结尾的“}”"_s
        << blocks + u"#path(*)\n{\nmod:path(a.dll),action(deny);\n}"_s;
    // 5000 statements sit between the header and the statement missing its ";".
    const QString statements = Numbered(u"pcl:path(a%1),action(deny);\n"_s, 5000);
    QTest::newRow("a statement thousands of lines below its header")
        << u"#path(*)\n{\n"_s + statements + u"mod:path(a.dll),action(deny)‸\n}"_s << u"menu"_s
        << u"在语句末尾加上“;”"_s << u"#path(*)\n{\n"_s + statements + u"mod:path(a.dll),action(deny);\n}"_s;
}

void TestEditorAssist::quickFixes()
{
    QFETCH(QString, marked);
    QFETCH(QString, way);
    QFETCH(QString, title);
    QFETCH(QString, fixed);
    setBuffer(marked);
    CLiveProblems *problems = m_window->window().findChild<CLiveProblems *>();
    problems->CheckNow();
    // Guards that each row really starts with a problem, so a fix that does nothing cannot pass.
    QVERIFY(problems->ErrorCount() + problems->WarningCount() > 0);
    if (way == u"key") {
        type({Press(Qt::Key_Period, Qt::ControlModifier)});
    } else {
        // The menu route requires the fix as the first action, followed by a separator, and
        // triggers it directly.
        std::unique_ptr<QMenu> menu(contextMenuAt(editor()->textCursor().position()));
        QVERIFY(menu->actions().size() >= 2);
        QCOMPARE(menu->actions().first()->text(), title);
        QVERIFY(menu->actions().at(1)->isSeparator());
        menu->actions().first()->trigger();
    }
    QCOMPARE(editor()->toPlainText(), fixed);
    problems->CheckNow();
    // After the fix a fresh check must report no errors and no warnings at all.
    QCOMPARE(problems->ErrorCount() + problems->WarningCount(), 0);
    type({Press(Qt::Key_Z, Qt::ControlModifier)});
    // A single Ctrl+Z must restore the original text, so each fix is one undo step.
    QCOMPARE(editor()->toPlainText(), MarkedText(marked).text);
}

void TestEditorAssist::aFixAppliedTwiceChangesNothing()
{
    setBuffer(u"#path(*)\n{\npcl:path(a.exe),action(deny)‸\n}"_s);
    type({Press(Qt::Key_Period, Qt::ControlModifier)});
    const QString once = editor()->toPlainText();
    // The second Ctrl+. finds nothing to fix: the text stays the same and the status line reports
    // it.
    type({Press(Qt::Key_Period, Qt::ControlModifier)});
    QCOMPARE(editor()->toPlainText(), once);
    QCOMPARE(status(), u"此处没有可以自动修复的问题"_s);
    std::unique_ptr<QMenu> menu(contextMenuAt(editor()->textCursor().position()));
    for (QAction *action : menu->actions())
        QVERIFY(action->text() != u"在语句末尾加上“;”"_s);
}

// A place with two problems offers a fix for each; Ctrl+. lets the analyst
// pick one under the caret.
void TestEditorAssist::severalFixesAreOffered()
{
    // The missing ";" and the misspelt verdict give two problems at the caret, so Ctrl+. shows a
    // choice popup instead of fixing at once.
    setBuffer(u"#path(*)\n{\npcl:path(a.exe),action(dny)‸\n}"_s);
    type({Press(Qt::Key_Period, Qt::ControlModifier)});
    QMenu *choice = m_window->window().findChild<QMenu *>(u"quickFixes"_s);
    QVERIFY(choice);
    QTRY_VERIFY(choice->isVisible());
    QStringList titles;
    for (QAction *action : choice->actions())
        titles.append(action->text());
    QCOMPARE(titles, (QStringList{u"在语句末尾加上“;”"_s, u"改为“deny”"_s}));
    // Triggering the last action applies only the spelling fix, so the expected text still lacks
    // the ";"; the popup is then closed explicitly.
    choice->actions().last()->trigger();
    choice->close();
    QCOMPARE(editor()->toPlainText(), u"#path(*)\n{\npcl:path(a.exe),action(deny)\n}"_s);
}

// QTEST_MAIN builds the application and runs each private slot, with init before and cleanup after
// every one.
QTEST_MAIN(TestEditorAssist)
#include "tst_editor_assist.moc"
