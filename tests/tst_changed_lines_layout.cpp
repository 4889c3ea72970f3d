#include "support/MainWindowFixture.h"
#include "support/TokenColours.h"

#include "app/CRulesEditor.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

using namespace Qt::StringLiterals;
using Category = rules::HighlightCategory;

// The buffer's layout (CChangedLinesLayout) repaints the lines a change
// touches, not the whole view, and they show their colours.
class TestChangedLinesLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void typingRepaintsItsLineOnly();
    void linesAddedBelowTheViewRepaintNothing();

private:
    CRulesEditor *editor() const { return m_window->window().findChild<CRulesEditor *>(u"1002"_s); }
    // Paints the buffer as the screen would, so that the blocks it shows
    // get their formats.
    void paint() const { editor()->viewport()->grab(); }
    bool compareTokens(const Tokens &tokens) const { return HasColours(editor()->document(), tokens); }

    std::unique_ptr<MainWindowFixture> m_window;
};

void TestChangedLinesLayout::init()
{
    m_window = std::make_unique<MainWindowFixture>();
}

void TestChangedLinesLayout::cleanup()
{
    m_window.reset();
    QVERIFY(NoStrayWindows());
}

// A key typed into a coloured line repaints that line, not the whole view
// as it did once its colours were set in the same change.
void TestChangedLinesLayout::typingRepaintsItsLineOnly()
{
    editor()->setPlainText(u"#p\n{\n"_s + u"pcl:path(a.exe),action(deny);\n"_s.repeated(200) + u"}"_s);
    QTextCursor cursor(editor()->document()->findBlockByNumber(5));
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, int(qstrlen("pcl:path(a")));
    editor()->setTextCursor(cursor);
    paint();
    QRect repainted;
    connect(editor(), &QPlainTextEdit::updateRequest, this, [&](const QRect &rect, int dy) {
        if (dy == 0)
            repainted |= rect;
    });
    QTest::keyClick(editor(), Qt::Key_X);
    QVERIFY(!repainted.isEmpty());
    QVERIFY2(repainted.height() <= 2 * editor()->fontMetrics().lineSpacing(),
             qPrintable(u"repainted %1 pixels high"_s.arg(repainted.height())));
    paint();
    QVERIFY(compareTokens({{u"deny"_s, Category::Verdict, 3}, {u"ax.exe"_s, Category::Value}}));
}

// Lines added at the end, as an Add adds them, and coloured in the same
// change, leave the lines on screen as they are.
void TestChangedLinesLayout::linesAddedBelowTheViewRepaintNothing()
{
    editor()->setPlainText(u"#p\n{\n"_s + u"pcl:path(a.exe),action(deny);\n"_s.repeated(200) + u"}"_s);
    paint();
    QRect repainted;
    connect(editor(), &QPlainTextEdit::updateRequest, this, [&](const QRect &rect, int dy) {
        if (dy == 0)
            repainted |= rect;
    });
    QTextCursor cursor(editor()->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(u"\n#q\n{\nmod:path(b.dll),action(allow);\n}"_s);
    QVERIFY2(repainted.isEmpty(), qPrintable(u"repainted %1 pixels high"_s.arg(repainted.height())));
    editor()->moveCursor(QTextCursor::End);
    paint();
    QVERIFY(compareTokens({{u"mod:"_s, Category::Keyword}, {u"allow"_s, Category::Verdict}}));
}

QTEST_MAIN(TestChangedLinesLayout)
#include "tst_changed_lines_layout.moc"
