// pennant-render OUTDIR: writes main-window.png, one picture of the window per
// navigation item and editor.png (the window enlarged, with rules in the
// buffer and the find bar open) and problems.png (coloured rules with
// problems underlined and the problems list open) and long-buffer.png (more
// rules than the view holds, one line wider than it, so both scroll bars
// show), form-area-hidden.png (the same with the form area hidden),
// completion.png (the completion list after a keyword's ":"), hover.png (a
// statement's explanation as its tooltip), form-tooltip.png (the
// create-process form with the tooltip of its 备份 box), reference.png (帮助 →
// 规则参考 searching for "md5"), a picture of each menu (menu-文件.png …)
// into OUTDIR. Run it with QT_QPA_PLATFORM=offscreen.
#include "app/CAboutDlg.h"
#include "app/CPennantDlg.h"
#include "res/Strings.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolButton>
#include <QToolTip>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The tooltip, a window of its own, drawn where it stands over the window.
QPixmap WithTooltip(QWidget *window, QPixmap picture)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->inherits("QTipLabel") && top->isVisible()) {
            QPainter painter(&picture);
            painter.drawPixmap(top->pos() - window->mapToGlobal(QPoint()), top->grab());
        }
    }
    return picture;
}

// QToolTip::hideText() lets the tip fade out later; the next picture must
// not show it.
void HideTooltip()
{
    QToolTip::hideText();
    QElapsedTimer waited;
    waited.start();
    while (QToolTip::isVisible() && waited.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

bool Save(QWidget *window, const QDir &dir, const QString &name)
{
    // Painting can post more work (a view kept on its caret after a
    // scroll bar came in), done before the picture is taken.
    for (int pass = 0; pass < 2; ++pass)
        QApplication::processEvents();
    const QString path = dir.filePath(name + u".png"_s);
    if (!WithTooltip(window, window->grab()).save(path)) {
        std::fprintf(stderr, "pennant-render: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

QList<QAbstractButton *> Named(QWidget *window, const QString &prefix)
{
    QList<QAbstractButton *> buttons;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (button->objectName().startsWith(prefix))
            buttons.append(button);
    }
    return buttons;
}

void Press(QWidget *widget, Qt::Key key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

// Opens the folder and clicks its navigation item.
void ShowItem(CPennantDlg &window, const QString &folder, const QString &item)
{
    for (const QString &name : {u"folder:"_s + folder, u"item:"_s + item}) {
        if (auto *button = window.findChild<QAbstractButton *>(name))
            button->click();
    }
}

// Presses the visible form's Add on a few forms, then opens the find bar.
void FillAsAnEditor(CPennantDlg &window)
{
    window.resize(window.width() + 320, window.height() + 240);
    const std::pair<QString, QString> items[] = {
        {u"进程"_s, u"创建进程"_s}, {u"注册表"_s, u"注册表"_s}, {u"网络"_s, u"数据连接"_s}};
    for (const auto &[folder, item] : items) {
        ShowItem(window, folder, item);
        for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
            if (button->isVisible() && button->text() == u"添加 ↓"_s)
                button->click();
        }
    }
    for (QAction *action : window.findChildren<QAction *>()) {
        if (action->text() == res::menu::Find)
            action->trigger();
    }
    // Every "deny" marked, the caret on the first after going round the end.
    if (auto *findText = window.findChild<QLineEdit *>(u"findText"_s)) {
        findText->setText(u"deny"_s);
        Press(findText, Qt::Key_Return, u"\r"_s);
    }
}

void CloseFindBar(CPennantDlg &window)
{
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (button->isVisible() && button->text() == res::find::Close)
            button->click();
    }
}

QPlainTextEdit *Buffer(CPennantDlg &window)
{
    return window.findChild<QPlainTextEdit *>(u"1002"_s);
}

// A new block under the rules, with ":" just typed after its keyword.
void ShowCompletion(CPennantDlg &window)
{
    CloseFindBar(window);
    QPlainTextEdit *buffer = Buffer(window);
    buffer->moveCursor(QTextCursor::End);
    buffer->insertPlainText(u"\n#path(C:\\Tools\\*)\n{\nnet_con"_s);
    buffer->setFocus();
    Press(buffer, Qt::Key_Colon, u":"_s);
}

// The mouse over the word "net_con:" of the first statement that has it.
void ShowHover(CPennantDlg &window)
{
    QPlainTextEdit *buffer = Buffer(window);
    Press(buffer, Qt::Key_Escape, QString());
    QTextBlock block = buffer->document()->begin();
    while (block.isValid() && !block.text().startsWith(u"net_con:"_s))
        block = block.next();
    QTextCursor word(block);
    word.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
    const QPoint point = buffer->cursorRect(word).center();
    QHelpEvent help(QEvent::ToolTip, point, buffer->viewport()->mapToGlobal(point));
    QApplication::sendEvent(buffer->viewport(), &help);
}

// Rules with a comment, a repeated statement, a bad port range and a
// misspelt verdict, checked,
// with the problems list open and the caret on the first problem.
void ShowProblems(CPennantDlg &window)
{
    CloseFindBar(window);
    window.AppendRuleText(u"// 更新程序只许连接 443 端口\r\n#path(C:\\Program Files\\Updater\\*)\r\n{\r\n"
                          "pcl:path(C:\\Windows\\System32\\cmd.exe),action(deny&&kprocess);\r\n"
                          "pcl:path(C:\\Windows\\System32\\cmd.exe),action(deny&&kprocess);\r\n"
                          "net_con:protocol(TCP),dstport(443-),action(allow);\r\n"
                          "mod:path(*\\hook.dll),action(dney);\r\n}"_s);
    for (QAction *action : window.findChildren<QAction *>()) {
        if (action->objectName() == u"showProblems"_s || action->text() == res::menu::NextProblem)
            action->trigger();
    }
}

// Enough blocks, one with a long line, for both scroll bars.
void FillPastTheView(CPennantDlg &window)
{
    for (int i = 0; i < 40; ++i)
        window.AppendRuleText(u"#path(C:\\Tools\\%1\\*)\r\n{\r\npcl:path(*\\cmd.exe),action(deny);\r\n}"_s.arg(i));
    window.AppendRuleText(u"#path(C:\\Program Files\\"_s + QString(200, u'x') + u")\r\n{\r\nmod:path(*.dll),action(deny);\r\n}"_s);
}

// The create-process form with the mouse over its 备份 box.
void ShowFormTooltip(CPennantDlg &window)
{
    ShowItem(window, u"进程"_s, u"创建进程"_s);
    for (QWidget *control : window.findChildren<QWidget *>(u"1030"_s)) {
        if (!control->isVisible())
            continue;
        const QPoint point = control->rect().center();
        QHelpEvent help(QEvent::ToolTip, point, control->mapToGlobal(point));
        QApplication::sendEvent(control, &help);
    }
}

// 帮助 → 规则参考 with "md5" in its search field.
QWidget *ShowReference(CPennantDlg &window)
{
    for (QAction *action : window.findChildren<QAction *>(u"ruleReference"_s))
        action->trigger();
    QWidget *reference = window.findChild<QWidget *>(u"CReferenceDlg"_s);
    if (auto *search = reference ? reference->findChild<QLineEdit *>(u"referenceSearch"_s) : nullptr)
        search->insert(u"md5"_s);
    return reference;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: pennant-render OUTDIR\n", stderr);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    CPennantDlg window;
    window.Create();
    window.show();
    bool ok = Save(&window, dir, u"main-window"_s);
    for (QAbstractButton *folder : Named(&window, u"folder:"_s)) {
        folder->click();
        for (QAbstractButton *item : Named(&window, u"item:"_s)) {
            item->click();
            ok = Save(&window, dir, u"form-"_s + item->text()) && ok;
        }
    }
    ShowFormTooltip(window);
    ok = Save(&window, dir, u"form-tooltip"_s) && ok;
    HideTooltip();
    FillAsAnEditor(window);
    ok = Save(&window, dir, u"editor"_s) && ok;
    const QString rules = Buffer(window)->toPlainText();
    ShowCompletion(window);
    ok = Save(&window, dir, u"completion"_s) && ok;
    ShowHover(window);
    ok = Save(&window, dir, u"hover"_s) && ok;
    HideTooltip();
    Buffer(window)->setPlainText(rules);
    ShowProblems(window);
    ok = Save(&window, dir, u"problems"_s) && ok;
    FillPastTheView(window);
    ok = Save(&window, dir, u"long-buffer"_s) && ok;
    if (auto *hide = window.findChild<QAction *>(u"hideFormArea"_s)) {
        hide->trigger();
        ok = Save(&window, dir, u"form-area-hidden"_s) && ok;
        hide->trigger();
    }
    // Each menu of the menu bar, as it drops down.
    for (QMenu *menu : window.findChild<QMenuBar *>(u"menuBar"_s)->findChildren<QMenu *>(Qt::FindDirectChildrenOnly)) {
        if (menu->title().isEmpty())
            continue; // the bar's own overflow menu
        menu->popup(window.mapToGlobal(QPoint(0, 0)));
        ok = Save(menu, dir, u"menu-"_s + menu->title().section(u'(', 0, 0)) && ok;
        menu->hide();
    }
    QWidget *reference = ShowReference(window);
    ok = reference && Save(reference, dir, u"reference"_s) && ok;
    CAboutDlg about;
    about.Create(&window);
    about.show();
    ok = Save(&about, dir, u"about-box"_s) && ok;
    return ok ? 0 : 1;
}
