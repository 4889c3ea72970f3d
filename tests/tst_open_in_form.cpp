/*
 * Drives the main window through a fixture to test opening a rule statement from the editor text
 * in the form that writes it. The caret picks a statement, and Ctrl+E, the context menu or a
 * double-click on the line-number gutter opens it. The form's controls are then set from the text,
 * the statement is marked and the Add button's caption turns to kUpdate. The helpers read this
 * state back through the editor's cursor and extra selections, the status label and the add
 * control of the visible CRuleForm. Each test gets a new window from init, and cleanup checks that
 * no window is left behind. The tests cover in-place updates, what ends an update, refusals with
 * their status messages, round trips through every declared form, and the notes shown after an
 * Add.
 */
#include "support/FormStates.h"
#include "support/MainWindowFixture.h"

#include "app/CLiveProblems.h"
#include "app/CRulesEditor.h"
#include "forms/CRuleForm.h"
#include "formmodel/FormControls.h"
#include "ui/CComboBox.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTextBlock>

using namespace Qt::StringLiterals;
namespace control = rules::control;

using States = QHash<int, ControlState>;
using Selections = QHash<int, int>;

namespace {

// The two captions of a rule form's add control: kAdd while a click appends a new block, and
// kUpdate while an opened statement is waiting to be replaced.
const QString kAdd = u"添加 ↓"_s;
const QString kUpdate = u"更新 ↓"_s;

// Expected-state builders: Plain is text with no flags, and an empty Plain() means a control with
// no text and no flags. With takes explicit flags such as Disabled or Hidden. Ticked is a checked
// control identified by its caption.
ControlState Plain(const char16_t *text = u"")
{
    return {QString::fromUtf16(text), ControlState::Plain};
}
ControlState With(const char16_t *text, int flags)
{
    return {QString::fromUtf16(text), flags};
}
ControlState Ticked(const char16_t *caption)
{
    return {QString::fromUtf16(caption), ControlState::Checked};
}

// The values a form's checks accept, for random states that an Add must
// not refuse.
void MakePassing(const rules::FormDeclaration &form, rules::ControlValues &values, quint32 seed)
{
    using Check = rules::CheckDeclaration::Kind;
    // Chooses an entry by seed modulo the list size, so a seed always gets the same value; seed 7
    // over the four port texts takes index 3.
    const auto pick = [seed](const QStringList &texts) { return texts[int(seed % texts.size())]; };
    // Each check replaces its control's text with an accepted value. The exception is Required,
    // which keeps any text already present and only fills an empty one.
    for (const rules::CheckDeclaration &check : form.checks) {
        QString &text = values.texts[check.id];
        switch (check.kind) {
        case Check::Required:
            if (text.isEmpty())
                text = u"a.exe -x"_s;
            break;
        case Check::TimeRange: text = pick({u""_s, u"08:00-18:00"_s, u"00:00-23:59"_s}); break;
        case Check::Percentage: text = pick({u"50"_s, u""_s, u"100"_s}); break;
        case Check::PortRange: text = pick({u"80"_s, u""_s, u"1000-2000"_s, u"0-65535"_s}); break;
        // AnyTicked is satisfied by ticking the checked control with the check's id.
        case Check::AnyTicked: values.checked[check.id] = true; break;
        }
    }
}

} // namespace

// Qt Test class: each private slot is a test function, and each _data slot fills the rows that the
// slot of the same name runs once each, reading them with QFETCH.
class TestOpenInForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void opensWhereTheCaretIs_data();
    void opensWhereTheCaretIs();
    void laterOpeningStartsFromScratch();
    void eachWayOfOpening_data();
    void eachWayOfOpening();
    void doubleClickInTheTextSelectsAWord();
    void updateInPlace_data();
    void updateInPlace();
    void updateEnds_data();
    void updateEnds();
    void anotherModeEndsTheUpdate();
    void refusals_data();
    void refusals();
    void roundTripThroughTheForms_data();
    void roundTripThroughTheForms();
    void notesAfterAdd_data();
    void notesAfterAdd();

private:
    CRulesEditor *editor() const;
    QString status() const;
    void setBuffer(const QString &text);
    void caretTo(int line, int column = 0);
    void pressOpen();
    QStringList marked() const;
    QString addCaption() const;
    QString addTooltip() const;
    bool clickAddOrUpdate();

    std::unique_ptr<MainWindowFixture> m_window;
};

// Runs before each test function row, so every row starts from a newly built main window.
void TestOpenInForm::init()
{
    m_window = std::make_unique<MainWindowFixture>();
}

void TestOpenInForm::cleanup()
{
    // The window is destroyed before NoStrayWindows runs, so the check sees whatever outlived it.
    m_window.reset();
    QVERIFY(NoStrayWindows());
}

CRulesEditor *TestOpenInForm::editor() const
{
    // Found by type among the window's children on every call, because each test row gets a new
    // window.
    return m_window->window().findChild<CRulesEditor *>();
}

QString TestOpenInForm::status() const
{
    // The status line is looked up by its object name each time it is read.
    return m_window->window().findChild<QLabel *>(u"statusMessage"_s)->text();
}

void TestOpenInForm::setBuffer(const QString &text)
{
    // Replaces on a copy because QString::replace changes the string in place. Turning CRLF into
    // LF gives one document block per line, yet the tests still compare bufferText() with the CRLF
    // texts.
    QString lines = text;
    editor()->setPlainText(lines.replace(u"\r\n"_s, u"\n"_s));
}

void TestOpenInForm::caretTo(int line, int column)
{
    QTextCursor cursor(editor()->document()->findBlockByNumber(line - 1));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
    editor()->setTextCursor(cursor);
}

void TestOpenInForm::pressOpen()
{
    // The editor gets focus first so the key click is delivered to it.
    editor()->setFocus();
    QTest::keyClick(editor(), Qt::Key_E, Qt::ControlModifier);
}

QStringList TestOpenInForm::marked() const
{
    // Collects the selected text of each extra selection, so the list is empty when nothing is
    // marked for update.
    QStringList texts;
    for (const QTextEdit::ExtraSelection &mark : editor()->extraSelections())
        texts.append(mark.cursor.selectedText());
    return texts;
}

QString TestOpenInForm::addCaption() const
{
    // Empty when no CRuleForm is visible, so a comparison with kAdd or kUpdate fails instead of
    // dereferencing null.
    const auto *form = qobject_cast<CRuleForm *>(m_window->visibleForm());
    return form ? form->GetDlgItem(form->Declaration().addId)->property("text").toString() : QString();
}

QString TestOpenInForm::addTooltip() const
{
    const auto *form = qobject_cast<CRuleForm *>(m_window->visibleForm());
    return form ? form->GetDlgItem(form->Declaration().addId)->toolTip() : QString();
}

bool TestOpenInForm::clickAddOrUpdate()
{
    const auto *form = qobject_cast<CRuleForm *>(m_window->visibleForm());
    // False when no rule form is shown; otherwise the fixture's result for clicking the form's add
    // control.
    return form && m_window->click(form->Declaration().addId);
}

void TestOpenInForm::opensWhereTheCaretIs_data()
{
    // Each row holds a buffer, the 1-based caret line, the form expected to open, the expected
    // states and combo selections keyed by control id, and the statements expected to be marked.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("form");
    QTest::addColumn<States>("states");
    QTest::addColumn<Selections>("selections");
    QTest::addColumn<QStringList>("marked");

    namespace cp = control::createProcess;
    // The selectors in the header and in cmdline pick combo entries 1 and 4, and >.2 shows as
    // level 2. Ticking shutdown with 5 fills its seconds, while the restart seconds stay disabled
    // with their hint.
    QTest::newRow("selectors, level, force kill and seconds")
        << u"#calc(md5,a?b)>.2\r\n{\r\npcl:cmdline(x?y),action(deny,kill&&shutdown,5);\r\n}"_s << 3
        << u"CDialogCreateProcess"_s
        << States{{cp::ParentValue, Plain(u"a?b")}, {cp::Level, Plain(u"2")}, {cp::TargetValue, Plain(u"x?y")},
                  {cp::Deny, Ticked(u"拦截")}, {cp::ForceKill, Ticked(u"强杀")}, {cp::Shutdown, Ticked(u"关机")},
                  {cp::ShutdownSeconds, Plain(u"5")}, {cp::RestartSeconds, With(u"几秒重启", ControlState::Disabled)},
                  {cp::Run, Plain(u"运行进程")}, {cp::RunPath, With(u"", ControlState::Disabled)}}
        << Selections{{cp::ParentSelector, 1}, {cp::TargetSelector, 4}}
        << QStringList{u"pcl:cmdline(x?y),action(deny,kill&&shutdown,5);"_s};
    // Empty conditions bring back the hint texts. With allow chosen, the force-kill box is
    // disabled, and run with a path fills the run path.
    QTest::newRow("hints come back, force kill only under 拦截")
        << u"#path(*)\r\n{\r\npcl:action(allow&&run,c:\\x.exe);\r\n}"_s << 3 << u"CDialogCreateProcess"_s
        << States{{cp::ParentValue, Plain(u"留空则代表任意进程")}, {cp::Level, Plain(u"支持通配符*")},
                  {cp::TargetValue, Plain(u"留空则代表任意进程")}, {cp::Allow, Ticked(u"放行")},
                  {cp::ForceKill, With(u"强杀", ControlState::Disabled)}, {cp::Run, Ticked(u"运行进程")},
                  {cp::RunPath, Plain(u"c:\\x.exe")}}
        << Selections{{cp::ParentSelector, 0}, {cp::TargetSelector, 0}}
        << QStringList{u"pcl:action(allow&&run,c:\\x.exe);"_s};
    namespace op = control::openProcess;
    // A bare # header leaves the parent selector with no entry (-1) and * typed into its value.
    QTest::newRow("an empty scope opens typed over")
        << u"#\r\n{\r\npol:action(deny);\r\n}"_s << 3 << u"CDialogOpenProcess"_s
        << States{{op::ParentValue, Plain(u"*")}} << Selections{{op::ParentSelector, -1}, {op::TargetSelector, 0}}
        << QStringList{u"pol:action(deny);"_s};
    namespace hd = control::httpDns;
    QTest::newRow("net_dns opens the DNS mode")
        << u"#path(*)\r\n{\r\nnet_dns:dns(a.cn),action(allow);\r\n}"_s << 3 << u"CDialogHttpDns"_s
        << States{{hd::Caption, Plain(u"DNS")}, {hd::Value, Plain(u"a.cn")}, {hd::Allow, Ticked(u"放行")}}
        << Selections{{hd::ParentSelector, 0}} << QStringList{u"net_dns:dns(a.cn),action(allow);"_s};
    QTest::newRow("net_http without a value shows the HTTP hint")
        << u"#path(*)\r\n{\r\nnet_http:action(deny);\r\n}"_s << 3 << u"CDialogHttpDns"_s
        << States{{hd::Caption, Plain(u"HTTP")}, {hd::Value, Plain(u"留空则代表任意URL地址")}}
        << Selections{{hd::ParentSelector, 0}} << QStringList{u"net_http:action(deny);"_s};
    namespace fl = control::file;
    QTest::newRow("a verdict for created files shows with 创建 alone")
        << u"#path(*)\r\n{\r\nfile_new:path(C:\\a),action(file_hide);\r\n}"_s << 3 << u"CDialogFile"_s
        << States{{fl::CreateType, Ticked(u"创建")}, {fl::HideVerdict, Ticked(u"文件隐藏")},
                  {fl::TargetFile, Plain(u"C:\\a")}}
        << Selections{{fl::ParentSelector, 0}} << QStringList{u"file_new:path(C:\\a),action(file_hide);"_s};
    // The caret is on the second statement, yet both statements of the block are ticked and
    // marked; with two types ticked, the hide verdict is hidden.
    QTest::newRow("file types of one block open together")
        << u"#path(*)\r\n{\r\nfile_new:path(a),action(deny);\r\nfile_read:path(a),action(deny);\r\n}"_s << 4
        << u"CDialogFile"_s
        << States{{fl::CreateType, Ticked(u"创建")}, {fl::ReadType, Ticked(u"读取")},
                  {fl::HideVerdict, With(u"文件隐藏", ControlState::Hidden)}, {fl::Deny, Ticked(u"拦截")}}
        << Selections{{fl::ParentSelector, 0}}
        << QStringList{u"file_new:path(a),action(deny);"_s, u"file_read:path(a),action(deny);"_s};
    namespace sp = control::startProcess;
    // A prl statement without a time or probability opens with the full-day range and 100; this
    // form has no selector to check.
    QTest::newRow("limits the text leaves out start as they start")
        << u"#global\r\n{\r\nprl:path(a.exe);\r\n}"_s << 3 << u"CDialogStartProcess"_s
        << States{{sp::Path, Plain(u"a.exe")}, {sp::Time, Plain(u"00:00-23:59")}, {sp::Probability, Plain(u"100")}}
        << Selections{} << QStringList{u"prl:path(a.exe);"_s};
}

void TestOpenInForm::opensWhereTheCaretIs()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, form);
    QFETCH(States, states);
    QFETCH(Selections, selections);
    QFETCH(QStringList, marked);
    setBuffer(text);
    // Column 2 puts the caret inside the statement rather than at the start of the line.
    caretTo(line, 2);
    pressOpen();
    QVERIFY(m_window->visibleForm());
    QCOMPARE(m_window->visibleForm()->objectName(), form);
    for (auto it = states.cbegin(); it != states.cend(); ++it)
        QCOMPARE(m_window->stateOf(it.key()), it.value());
    for (auto it = selections.cbegin(); it != selections.cend(); ++it)
        QCOMPARE(m_window->control<ui::CComboBox>(it.key())->GetCurSel(), it.value());
    QCOMPARE(this->marked(), marked);
    QCOMPARE(addCaption(), kUpdate);
    // Opening must leave the buffer exactly as it was.
    QCOMPARE(m_window->bufferText(), text);
}

// Whatever an earlier opening or the analyst left in the form, the text
// decides every control it writes from.
void TestOpenInForm::laterOpeningStartsFromScratch()
{
    namespace cp = control::createProcess;
    setBuffer(u"#path(a)>.3\r\n{\r\npcl:path(b),action(deny,kill&&sfthread&&restart,9&&run,x);\r\n}\r\n"
              u"#path(*)\r\n{\r\npcl:action(deny);\r\n}"_s);
    caretTo(3);
    pressOpen();
    QCOMPARE(m_window->stateOf(cp::RestartSeconds), Plain(u"9"));
    caretTo(7);
    pressOpen();
    // The second opening writes nothing, so the statement still occurs exactly once.
    QCOMPARE(m_window->bufferText().count(u"pcl:action(deny);"_s), 1);
    // The first click rewrites the opened statement in place and ends the update; the second
    // appends. The appended block must equal the plain statement, with nothing carried over from
    // the first opening.
    QVERIFY(clickAddOrUpdate());
    QVERIFY(clickAddOrUpdate());
    QVERIFY(m_window->bufferText().endsWith(u"}\r\n#path(*)\r\n{\r\npcl:action(deny);\r\n}"_s));
    // No box ticked by the first statement stays checked, and the value fields that depend on them
    // return to their disabled hints.
    for (int id : {int(cp::ForceKill), int(cp::SuspendCurrentThread), int(cp::Restart), int(cp::Run)})
        QCOMPARE(m_window->stateOf(id).flags & ControlState::Checked, 0);
    QCOMPARE(m_window->stateOf(cp::RestartSeconds), With(u"几秒重启", ControlState::Disabled));
    QCOMPARE(m_window->stateOf(cp::RunPath), With(u"", ControlState::Disabled));
    QCOMPARE(m_window->stateOf(cp::Level), Plain(u"支持通配符*"));
}

void TestOpenInForm::eachWayOfOpening_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Ctrl+E") << u"key"_s;
    QTest::newRow("context menu") << u"menu"_s;
    QTest::newRow("double-click on the line number") << u"gutter"_s;
}

void TestOpenInForm::eachWayOfOpening()
{
    QFETCH(QString, way);
    setBuffer(u"#path(*)\r\n{\r\npcl:action(deny);\r\nmod:path(m.dll),action(allow);\r\n}"_s);
    caretTo(1);
    const QRect line = editor()->cursorRect(QTextCursor(editor()->document()->findBlockByNumber(3)));
    if (way == u"key") {
        caretTo(4, 5);
        pressOpen();
    } else if (way == u"menu") {
        QMenu menu;
        // Emits the editor's signal with an empty menu at the line's centre, then looks up the
        // open entry by its text and triggers it.
        Q_EMIT editor()->ContextMenuOpening(&menu, line.center());
        QAction *open = nullptr;
        for (QAction *action : menu.actions()) {
            if (action->text() == u"在表单中编辑")
                open = action;
        }
        QVERIFY(open);
        open->trigger();
    } else {
        QWidget *gutter = editor()->findChild<QWidget *>(u"lineNumbers"_s);
        QTest::mouseDClick(gutter, Qt::LeftButton, {}, QPoint(gutter->width() / 2, line.center().y()));
    }
    QCOMPARE(m_window->visibleForm()->objectName(), u"CDialogMod"_s);
    QCOMPARE(m_window->stateOf(control::mod::ModuleValue), Plain(u"m.dll"));
    QCOMPARE(marked(), QStringList{u"mod:path(m.dll),action(allow);"_s});
    // The status line names the form and the line that was opened.
    QCOMPARE(status(), u"已在“动态库”表单中打开第4行"_s);
}

void TestOpenInForm::doubleClickInTheTextSelectsAWord()
{
    setBuffer(u"#path(*)\r\n{\r\nmod:path(m.dll),action(allow);\r\n}"_s);
    const QRect word = editor()->cursorRect(QTextCursor(editor()->document()->findBlockByNumber(2)));
    // The offset moves the click off the line's first position and into the word.
    QTest::mouseDClick(editor()->viewport(), Qt::LeftButton, {}, word.center() + QPoint(4, 0));
    QCOMPARE(editor()->textCursor().selectedText(), u"mod"_s);
    // A text double-click does not open anything: the create-process form shown at start stays,
    // and nothing is marked.
    QCOMPARE(m_window->visibleForm()->objectName(), u"CDialogCreateProcess"_s);
    QVERIFY(marked().isEmpty());
}

void TestOpenInForm::updateInPlace_data()
{
    // Each row holds a buffer, the caret line to open, a Fill applied to the opened form, and the
    // whole buffer expected after the update.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QString>("updated");

    namespace nt = control::net;
    // Only the statement line changes; the leading comment, the sibling statement and the other
    // block stay as they were.
    QTest::newRow("a port changes in place, the rest stays")
        << u"// mine\r\n#path(a.exe)\r\n{\r\nnet_con:protocol(TCP),dstport(80),action(deny);\r\npcl:action(deny);\r\n}\r\n"
           u"#path(*)\r\n{\r\nmod:action(deny);\r\n}"_s
        << 4 << Fill{Type(nt::DestinationPort, u"443"_s)}
        << u"// mine\r\n#path(a.exe)\r\n{\r\nnet_con:protocol(TCP),dstport(443),action(deny);\r\npcl:action(deny);\r\n}\r\n"
           u"#path(*)\r\n{\r\nmod:action(deny);\r\n}"_s;
    namespace cp = control::createProcess;
    QTest::newRow("the header changes with the block's one statement")
        << u"#path(a.exe)\r\n{\r\npcl:action(deny);\r\n}"_s << 3 << Fill{Type(cp::ParentValue, u"b.exe"_s)}
        << u"#path(b.exe)\r\n{\r\npcl:action(deny);\r\n}"_s;
    // The statement leaves its shared block and comes back after it under the new header, ahead of
    // the trailing comment.
    QTest::newRow("a new header takes the statement out of a shared block")
        << u"#path(a.exe)\r\n{\r\npcl:action(deny);\r\npol:action(deny);\r\n}\r\n// after"_s << 3
        << Fill{Type(cp::ParentValue, u"b.exe"_s)}
        << u"#path(a.exe)\r\n{\r\npol:action(deny);\r\n}\r\n#path(b.exe)\r\n{\r\npcl:action(deny);\r\n}\r\n// after"_s;
    namespace fl = control::file;
    QTest::newRow("file types ticked and unticked")
        << u"#path(*)\r\n{\r\nfile_new:path(a),action(deny);\r\nreg_new:path(k),action(deny);\r\n"
           u"file_read:path(a),action(deny);\r\n}"_s
        << 3 << Fill{Click(fl::ReadType), Click(fl::WriteType)}
        << u"#path(*)\r\n{\r\nfile_new:path(a),action(deny);\r\nfile_write:path(a),action(deny);\r\n"
           u"reg_new:path(k),action(deny);\r\n}"_s;
    // Spacing inside the statement follows the form's layout, while the indentation, the header
    // and the trailing comment are kept.
    QTest::newRow("a hand-written statement takes the form's layout")
        << u"# path(a)\r\n{\r\n  pcl: action(deny) ;  // keep\r\n}"_s << 3 << Fill{Click(cp::Allow)}
        << u"# path(a)\r\n{\r\n  pcl:action(allow);  // keep\r\n}"_s;
}

// One Add writes the block back in place of the statements opened, one
// Ctrl+Z takes it back, and Add appends again afterwards.
void TestOpenInForm::updateInPlace()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(Fill, fill);
    QFETCH(QString, updated);
    setBuffer(text);
    caretTo(line);
    pressOpen();
    QVERIFY(m_window->apply(fill));
    QVERIFY(clickAddOrUpdate());
    QCOMPARE(m_window->bufferText(), updated);
    // Once the update is written, the button is back to Add and the marking is gone.
    QCOMPARE(addCaption(), kAdd);
    QVERIFY(marked().isEmpty());
    // A single undo restores the original text, so the update is one undo step.
    editor()->undo();
    QCOMPARE(m_window->bufferText(), text);
    // Redo brings the update back; since the update has ended, the next Add appends a new block
    // after the updated text.
    editor()->redo();
    QVERIFY(m_window->clickAdd());
    QVERIFY(m_window->bufferText().startsWith(updated + u"\r\n#"_s));
}

void TestOpenInForm::updateEnds_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<QString>("status"); // what the status line says then
    const QString opened = u"已在“创建进程”表单中打开第3行"_s;
    const QString ended = u"已结束第3行规则的更新，添加将追加新规则"_s;
    QTest::newRow("caret moves inside the statement") << u"inside"_s << false << opened;
    QTest::newRow("caret leaves the statement") << u"leave"_s << true << ended;
    QTest::newRow("the statement is edited by hand") << u"edit"_s << true << ended;
    // An edit ends what the status line said about the last command.
    QTest::newRow("text elsewhere is edited") << u"elsewhere"_s << false << QString();
    QTest::newRow("another form is shown") << u"switch"_s << true << ended;
    QTest::newRow("the same form is shown again") << u"again"_s << false << opened;
}

void TestOpenInForm::updateEnds()
{
    QFETCH(QString, what);
    QFETCH(bool, ends);
    QFETCH(QString, status);
    const QString text = u"#path(*)\r\n{\r\npcl:action(deny);\r\n}\r\n// note"_s;
    setBuffer(text);
    caretTo(3);
    pressOpen();
    QCOMPARE(addCaption(), kUpdate);
    if (what == u"inside") {
        caretTo(3, 8);
    } else if (what == u"leave") {
        caretTo(5);
    } else if (what == u"edit") {
        // Types a character inside the opened statement.
        caretTo(3, 4);
        QVERIFY(m_window->typeIntoBuffer(u"x"_s));
    } else if (what == u"elsewhere") {
        // Appends a character at the end of the document, away from the opened statement.
        QTextCursor end(editor()->document());
        end.movePosition(QTextCursor::End);
        end.insertText(u"!"_s);
    } else if (what == u"again") {
        QVERIFY(m_window->show(u"创建进程"_s));
    } else {
        // Showing another form and then the create-process form again ends the update, unlike
        // showing the same form again.
        QVERIFY(m_window->show(u"打开进程"_s));
        QVERIFY(m_window->show(u"创建进程"_s));
    }
    QCOMPARE(addCaption(), ends ? kAdd : kUpdate);
    // The tooltip says what the button does now.
    QVERIFY2(addTooltip().startsWith(ends ? u"把表单写出的规则块"_s : u"用表单写出的规则替换"_s), qPrintable(addTooltip()));
    // The marking is removed exactly when the update ends.
    QCOMPARE(marked().isEmpty(), ends);
    QCOMPARE(this->status(), status);
    // An ended update makes the click append the block still in the form; otherwise the click
    // rewrites the statement with itself and the buffer is unchanged.
    const QString before = m_window->bufferText();
    QVERIFY(clickAddOrUpdate());
    if (ends)
        QCOMPARE(m_window->bufferText(), before + u"\r\n#path(*)\r\n{\r\npcl:action(deny);\r\n}"_s);
    else
        QCOMPARE(m_window->bufferText(), before);
}

// HTTP and DNS share one form: showing the other mode is another form to
// the analyst, and its Add appends.
void TestOpenInForm::anotherModeEndsTheUpdate()
{
    const QString text = u"#path(*)\r\n{\r\nnet_http:url(a.cn),action(deny);\r\n}"_s;
    setBuffer(text);
    caretTo(3);
    pressOpen();
    QCOMPARE(addCaption(), kUpdate);
    // Switching to the DNS mode ends the HTTP update. Its Add keeps the deny verdict but not the
    // url condition, as the expected net_dns statement shows.
    QVERIFY(m_window->show(u"DNS"_s));
    QCOMPARE(addCaption(), kAdd);
    QVERIFY(marked().isEmpty());
    QVERIFY(clickAddOrUpdate());
    QCOMPARE(m_window->bufferText(), text + u"\r\n#path(*)\r\n{\r\nnet_dns:action(deny);\r\n}"_s);
}

void TestOpenInForm::refusals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    const QString header = u"#path(*)\r\n{\r\n"_s;
    QTest::newRow("no rule") << u"// only a note\r\n"_s << u"光标处没有规则，无法在表单中编辑"_s;
    QTest::newRow("unknown keyword") << header + u"foo:action(deny);\r\n}"_s
                                     << u"没有表单写“foo:”规则，无法在表单中编辑"_s;
    QTest::newRow("condition without control") << header + u"pcl:url(x),action(deny);\r\n}"_s
                                               << u"“创建进程”表单没有“url(”条件，无法在表单中编辑"_s;
    QTest::newRow("custom condition") << header + u"file_new:abc,action(deny);\r\n}"_s
                                      << u"“文件”表单不能显示自定义条件“abc”，无法在表单中编辑"_s;
    QTest::newRow("verdict") << header + u"pcl:action(remove);\r\n}"_s
                             << u"“创建进程”表单没有“remove”动作，无法在表单中编辑"_s;
    QTest::newRow("scope") << u"#path(a.exe)\r\n{\r\nsys:action(deny);\r\n}"_s
                           << u"“驱动”表单写不出作用域“#path(a.exe)”，无法在表单中编辑"_s;
    QTest::newRow("verdict for created files") << header + u"file_read:action(file_hide);\r\n}"_s
                                               << u"“文件”表单只对单独的“file_new:”规则提供“file_hide”，无法在表单中编辑"_s;
    QTest::newRow("statement") << header + u"pcl:path(a),path(b),action(deny);\r\n}"_s
                               << u"“创建进程”表单写不出“pcl:path(a),path(b),action(deny);”，无法在表单中编辑"_s;
}

// Nothing changes: not the buffer, not the form shown, not its Add.
void TestOpenInForm::refusals()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    // A different form is shown first so the test can tell that a refusal leaves it showing.
    QVERIFY(m_window->show(u"窗口"_s));
    setBuffer(text);
    caretTo(3, 1);
    pressOpen();
    QCOMPARE(status(), message);
    QCOMPARE(m_window->bufferText(), text);
    QCOMPARE(m_window->visibleForm()->objectName(), u"CDialogWin"_s);
    QCOMPARE(addCaption(), kAdd);
    QVERIFY(marked().isEmpty());
}

void TestOpenInForm::roundTripThroughTheForms_data()
{
    QTest::addColumn<QString>("form");
    // One row per declared form, named after its class name.
    for (const rules::FormDeclaration &form : rules::FormDeclarations())
        QTest::newRow(qPrintable(form.className)) << form.className;
}

// A text the form wrote, opened in it, is what its Add writes again; the
// controls stand as clicks would leave them.
void TestOpenInForm::roundTripThroughTheForms()
{
    QFETCH(QString, form);
    // The rows come from FormDeclarations, so each class name is found by the lookup.
    const rules::FormDeclaration &declaration = *rules::FindFormDeclaration(form);
    // Each form is tried with 25 seeds; each seed gives one random state, written as text, opened
    // and updated.
    for (quint32 seed = 1; seed <= 25; ++seed) {
        int mode = -1;
        // mode starts at -1, and the value left after Walk selects the form mode that WriteBlock
        // writes.
        rules::ControlValues state = form_states::RandomForm(declaration, seed).Walk(mode);
        MakePassing(declaration, state, seed);
        const QString text = rules::WriteBlock(declaration, state, mode);
        // Prefix for failure messages naming the seed and the text tried.
        const QString where = u"seed %1: "_s.arg(seed) + text;
        setBuffer(text);
        caretTo(3);
        pressOpen();
        // On a refusal, the failure message carries the status line that explains it.
        QVERIFY2(addCaption() == kUpdate, qPrintable(where + u" refused: "_s + status()));
        QVERIFY(clickAddOrUpdate());
        // Update must write back exactly the text that was opened.
        QVERIFY2(m_window->bufferText() == text, qPrintable(where + u" became "_s + m_window->bufferText()));
        const rules::ActionDeclaration &action = declaration.action;
        for (const rules::ExtraControl &extra : action.AllExtras()) {
            // A value field is enabled exactly when its check control's flags are only Checked, so
            // a checked box that is also disabled or hidden does not count.
            if (extra.valueId)
                QCOMPARE(m_window->control(extra.valueId)->isEnabled(), m_window->stateOf(extra.checkId).flags == ControlState::Checked);
        }
        for (const rules::VerdictControl &verdict : action.verdicts) {
            // A stronger option is enabled exactly when its verdict radio's flags are only
            // Checked.
            if (verdict.strongerId)
                QCOMPARE(m_window->control(verdict.strongerId)->isEnabled(), m_window->stateOf(verdict.radioId).flags == ControlState::Checked);
        }
        // The fixture must have collected no messages during the seed's round trip.
        QVERIFY(m_window->messages().isEmpty());
    }
}

void TestOpenInForm::notesAfterAdd_data()
{
    // Each row holds a starting buffer, a Fill for the create-process form, the number of Add
    // clicks, and the status line expected after the last one.
    QTest::addColumn<QString>("text");
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<int>("adds");
    QTest::addColumn<QString>("note");

    namespace cp = control::createProcess;
    // The form's defaults block every process from creating any process.
    const QString everyProcess = u"此规则对所有进程生效"_s;
    // A parent value, with MD5 typed into the selector combo as text instead of chosen from its
    // list.
    const Fill typedOverParent = {Type(cp::ParentValue, u"a.exe"_s), TypeInCombo(cp::ParentSelector, u"MD5"_s)};
    QTest::newRow("a value under a typed-over parent selector")
        << QString() << typedOverParent << 1 << u"“父进程”选择框为手工输入，条件未写入；"_s + everyProcess;
    QTest::newRow("a typed-over selector without a value")
        << QString() << Fill{TypeInCombo(cp::TargetSelector, u"x"_s)} << 1 << everyProcess;
    QTest::newRow("both selectors")
        << QString()
        << typedOverParent + Fill{Type(cp::TargetValue, u"b.exe"_s), TypeInCombo(cp::TargetSelector, u"自定义"_s)}
        << 1 << u"“父进程”选择框为手工输入，条件未写入；“目标进程”选择框为手工输入，条件未写入；"_s + everyProcess;
    QTest::newRow("the rule stands already") << u"// mine\r\n#path(*)\r\n{\r\npcl:action(deny);\r\n}"_s << Fill{}
                                             << 1 << u"与第2行的规则重复；"_s + everyProcess;
    QTest::newRow("written by hand in other letter case and layout")
        << u"#PATH(*)\r\n{\r\n  PCL: action(deny) ; // x\r\n}"_s << Fill{} << 1 << u"与第1行的规则重复；"_s + everyProcess;
    // The same statement under another header is not a duplicate, so only the every-process note
    // remains.
    QTest::newRow("under another header") << u"#path(a.exe)\r\n{\r\npcl:action(deny);\r\n}"_s << Fill{} << 1
                                          << everyProcess;
    QTest::newRow("the block just added") << QString() << Fill{} << 2 << u"与第1行的规则重复；"_s + everyProcess;
    QTest::newRow("both notes") << u"#\r\n{\r\npcl:action(deny);\r\n}"_s << typedOverParent << 1
                                << u"与第1行的规则重复；“父进程”选择框为手工输入，条件未写入；"_s + everyProcess;
    // A target condition or a parent value narrows the rule, so the status line is empty.
    QTest::newRow("a rule with a condition") << QString() << Fill{Type(cp::TargetValue, u"b.exe"_s)} << 1 << u""_s;
    QTest::newRow("a parent narrows the rule") << QString() << Fill{Type(cp::ParentValue, u"a.exe"_s)} << 1 << u""_s;
}

// Whatever the notes, the block is appended.
void TestOpenInForm::notesAfterAdd()
{
    QFETCH(QString, text);
    QFETCH(Fill, fill);
    QFETCH(int, adds);
    QFETCH(QString, note);
    setBuffer(text);
    // Polls with QTRY_VERIFY until the live problems checker is no longer busy before the form is
    // used.
    QTRY_VERIFY(!m_window->window().findChild<CLiveProblems *>()->IsBusy());
    QVERIFY(m_window->show(u"创建进程"_s));
    QVERIFY(m_window->apply(fill));
    for (int i = 0; i < adds; ++i)
        QVERIFY(m_window->clickAdd());
    QCOMPARE(status(), note);
    QVERIFY(m_window->bufferText().endsWith(u"action(deny);\r\n}"_s));
    // The case-insensitive count of pcl: statements grows by exactly the number of Adds,
    // hand-written ones included.
    QCOMPARE(m_window->bufferText().count(u"pcl:"_s, Qt::CaseInsensitive), text.count(u"pcl:"_s, Qt::CaseInsensitive) + adds);
}

// QTEST_MAIN supplies main and runs every test slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestOpenInForm)
#include "tst_open_in_form.moc"
