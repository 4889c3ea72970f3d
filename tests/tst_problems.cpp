/*
 * Drives the main window's rules editor to check live problem reporting: wavy underlines and their
 * tooltips, the error and warning counts label, F8 and Shift+F8 navigation, the problems table and
 * the CLiveProblems index. init() gives each test a fresh MainWindowFixture, and cleanup() drops
 * it. Most tests load kRules, whose three problems sit at known places. QTRY_ waits for the
 * delayed check, while a plain QCOMPARE after an edit asserts that the result is already there.
 */
#include "support/MainWindowFixture.h"

#include "app/CLiveProblems.h"
#include "app/CRulesEditor.h"
#include "formmodel/FormControls.h"

#include <QAction>
#include <QHelpEvent>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

// Line 4 repeats line 3 (a warning), line 5 names no keyword (an error),
// line 6 has an action its keyword does not take (a warning).
const QString kRules = u"#path(a.exe)\n{\npcl:path(b.exe),action(deny);\npcl:path(b.exe),action(deny);\n"
                       "foo:path(c),action(deny);\npcl:path(d),action(bogus);\n}"_s;

// A 1-based line and column, as CaretLine and CaretColumn report them and as setCaret takes them.
struct Place
{
    int line;
    int column;
    bool operator==(const Place &) const = default;
};
using Places = QList<Place>;

// QTest uses this overload to print a Place when a QCOMPARE fails. The text is copied with qstrdup
// because QTest frees the returned string with delete[].
char *toString(const Place &place)
{
    return qstrdup(qPrintable(u"line %1, column %2"_s.arg(place.line).arg(place.column)));
}

} // namespace

// Lets Place and QList<Place> travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(Place)

class TestProblems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void problemsAreUnderlinedWithTheirMessage();
    void f8GoesFromProblemToProblem_data();
    void f8GoesFromProblemToProblem();
    void f8ChecksTheTextAsItStands();
    void theListFollowsTheText();
    void appendedBlocksAreIndexedAtOnce();
    void problemsOfLinesThatGoLeaveWithThem();
    void addForEveryProcessIsUnderlined_data();
    void addForEveryProcessIsUnderlined();

private:
    // The editor is found by its objectName, "1002".
    CRulesEditor *editor() const { return m_window->window().findChild<CRulesEditor *>(u"1002"_s); }
    QString label(const QString &name) const
    {
        auto *found = m_window->window().findChild<QLabel *>(name);
        // A missing label yields a marker text, so a comparison fails with a readable value
        // instead of dereferencing null.
        return found ? found->text() : u"<no label>"_s;
    }
    Place caret() const { return {editor()->CaretLine(), editor()->CaretColumn()}; }
    void setCaret(Place place);
    QTextCharFormat formatAt(int line, int column) const;
    QString cell(QTableView *list, int row, int column) const
    {
        return list->model()->index(row, column).data().toString();
    }

    std::unique_ptr<MainWindowFixture> m_window;
};

void TestProblems::init()
{
    m_window = std::make_unique<MainWindowFixture>();
}

void TestProblems::cleanup()
{
    m_window.reset();
    QVERIFY(NoStrayWindows());
}

void TestProblems::setCaret(Place place)
{
    // Block numbers are 0-based, hence line - 1, and column - 1 is the offset within the block.
    const QTextBlock block = editor()->document()->findBlockByNumber(place.line - 1);
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + place.column - 1);
    editor()->setTextCursor(cursor);
}

// Every format over the character, merged as it is drawn.
QTextCharFormat TestProblems::formatAt(int line, int column) const
{
    const QTextBlock block = editor()->document()->findBlockByNumber(line - 1);
    QTextCharFormat merged;
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        // A character at offset column - 1 lies in a range when start <= offset < start + length;
        // every range that overlaps it is merged in.
        if (column - 1 >= range.start && column - 1 < range.start + range.length)
            merged.merge(range.format);
    }
    return merged;
}

void TestProblems::problemsAreUnderlinedWithTheirMessage()
{
    editor()->setPlainText(kRules);
    QTRY_COMPARE(label(u"problemCounts"_s), u"错误 1，警告 2"_s);
    // Renders the viewport before the layout formats are read.
    editor()->viewport()->grab();
    const QColor red(0xd3, 0x2f, 0x2f);
    const QColor amber(0xe0, 0xa0, 0x00);
    // Columns 1 to 4 are "foo:", the unknown keyword; column 5 starts "path" and is left plain.
    for (int column = 1; column <= 4; ++column) {
        QCOMPARE(formatAt(5, column).underlineStyle(), QTextCharFormat::WaveUnderline);
        QCOMPARE(formatAt(5, column).underlineColor(), red);
    }
    QCOMPARE(formatAt(5, 5).underlineStyle(), QTextCharFormat::NoUnderline);
    QCOMPARE(formatAt(4, 1).underlineColor(), amber);
    QCOMPARE(formatAt(4, 29).underlineColor(), amber);
    QCOMPARE(formatAt(3, 1).underlineStyle(), QTextCharFormat::NoUnderline);
    QCOMPARE(formatAt(6, 20).underlineColor(), amber);

    const QTextBlock line5 = editor()->document()->findBlockByNumber(4);
    QTextCursor onO(line5);
    onO.setPosition(line5.position() + 1);
    // The point lies just right of the centre of the caret rectangle before the second character,
    // on the "o" of "foo:".
    const QPoint point = editor()->cursorRect(onO).center() + QPoint(2, 0);
    QHelpEvent help(QEvent::ToolTip, point, editor()->viewport()->mapToGlobal(point));
    QCoreApplication::sendEvent(editor()->viewport(), &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QTextDocument tip;
    tip.setHtml(QToolTip::text());
    // The tooltip is HTML, so it is turned into plain text and only its first line is compared.
    QCOMPARE(tip.toPlainText().section(u'\n', 0, 0), u"未知的关键字“foo:”"_s);
}

void TestProblems::f8GoesFromProblemToProblem_data()
{
    QTest::addColumn<Place>("start");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<Places>("visited");

    // The problems start at 4:1, 5:1 and 6:20; going forward from 1:1 visits them in order and
    // then wraps to the first.
    QTest::newRow("forward from the top, round the end")
        << Place{1, 1} << false << Places{{4, 1}, {5, 1}, {6, 20}, {4, 1}};
    QTest::newRow("backward from the top goes round to the last")
        << Place{1, 1} << true << Places{{6, 20}, {5, 1}, {4, 1}};
    QTest::newRow("forward from a problem's start goes to the next") << Place{4, 1} << false << Places{{5, 1}};
    QTest::newRow("forward from inside a problem goes to the next") << Place{4, 3} << false << Places{{5, 1}};
    // Shift+F8 from inside a problem lands on that problem's own start instead of an earlier
    // problem.
    QTest::newRow("backward from inside a problem goes to its start") << Place{5, 3} << true << Places{{5, 1}};
    QTest::newRow("backward after the last") << Place{7, 2} << true << Places{{6, 20}};
}

void TestProblems::f8GoesFromProblemToProblem()
{
    QFETCH(Place, start);
    QFETCH(bool, backwards);
    QFETCH(Places, visited);
    editor()->setPlainText(kRules);
    setCaret(start);
    editor()->setFocus();
    for (const Place &place : visited) {
        // Shift turns each press into backward navigation, and the caret is compared after every
        // press.
        QTest::keyClick(editor(), Qt::Key_F8, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(caret(), place);
    }
}

// F8 right after typing finds what was typed, although the pause that
// starts a check has not passed yet; the status line names the problem.
void TestProblems::f8ChecksTheTextAsItStands()
{
    editor()->setPlainText(u"#p\n{\npcl:path(a),action(deny);\n}"_s);
    QTRY_COMPARE(label(u"problemCounts"_s), u"错误 0，警告 0"_s);
    setCaret({3, 1});
    editor()->setFocus();
    // Typing at 3:1 puts the new statement in front of the old one on the same line.
    QTest::keyClicks(editor(), u"xy:a,action(deny);"_s);
    QTest::keyClick(editor(), Qt::Key_Home);
    // Home and then Up leave the caret at 2:1, ahead of the new problem, so F8 must find it at
    // 3:1.
    QTest::keyClick(editor(), Qt::Key_Up);
    QTest::keyClick(editor(), Qt::Key_F8);
    // These are plain QCOMPAREs, not QTRY: the F8 press itself has already updated the status and
    // the counts.
    QCOMPARE(caret(), (Place{3, 1}));
    QCOMPARE(label(u"statusMessage"_s), u"未知的关键字“xy:”"_s);
    QCOMPARE(label(u"problemCounts"_s), u"错误 1，警告 0"_s);
}

void TestProblems::theListFollowsTheText()
{
    auto *show = m_window->window().findChild<QAction *>(u"showProblems"_s);
    QVERIFY(show);
    show->trigger();
    auto *list = m_window->window().findChild<QTableView *>(u"problemsList"_s);
    QVERIFY(list && list->isVisible());
    // The list sits above the status line and does not overlap the editor.
    QVERIFY(list->geometry().bottom() < m_window->window().findChild<QWidget *>(u"statusLine"_s)->geometry().top());
    QVERIFY(!list->geometry().intersects(editor()->geometry()));

    editor()->setPlainText(kRules);
    QTRY_COMPARE(list->model()->rowCount(), 3);
    const QStringList first{cell(list, 0, 0), cell(list, 0, 1), cell(list, 0, 2), cell(list, 0, 3)};
    // The row's columns are line, severity, code and message.
    QCOMPARE(first, (QStringList{u"4"_s, u"警告"_s, u"duplicate"_s, u"与第 3 行的语句重复"_s}));
    QCOMPARE(cell(list, 1, 1), u"错误"_s);

    // A line typed above moves the rows at once, and the next check says so.
    setCaret({1, 1});
    editor()->setFocus();
    // Return at 1:1 pushes every line down by one.
    QTest::keyClick(editor(), Qt::Key_Return);
    QCOMPARE(cell(list, 0, 0), u"5"_s);
    QTRY_COMPARE(cell(list, 0, 3), u"与第 4 行的语句重复"_s);

    // Mending a line takes its row away.
    setCaret({6, 1});
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(editor(), Qt::Key_Delete);
    QTest::keyClicks(editor(), u"pcl"_s);
    QTRY_COMPARE(list->model()->rowCount(), 2);

    // Activating a row takes the caret to its problem.
    setCaret({1, 1});
    list->setFocus();
    // Row 1 is now the action(bogus) warning, which moved from 6:20 to 7:20.
    list->setCurrentIndex(list->model()->index(1, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(caret(), (Place{7, 20}));
    // Activating a row also returns focus to the editor.
    QVERIFY(editor()->hasFocus());

    show->trigger();
    QVERIFY(!list->isVisible());
}

// An Add's block is known to the index before any check has run, with
// the line its header stands on.
void TestProblems::appendedBlocksAreIndexedAtOnce()
{
    auto *problems = m_window->window().findChild<CLiveProblems *>();
    QVERIFY(problems);
    editor()->setPlainText(kRules);
    // Runs the check synchronously, so the index reflects kRules before the queries.
    problems->CheckNow();
    const QString block = u"#path(x.exe)\r\n{\r\npdl:path(y.exe),action(deny);\r\n}"_s;
    QCOMPARE(problems->Index().RepeatedAt(block), qsizetype(0));
    QCOMPARE(problems->Index().RepeatedAt(u"#path(a.exe)\r\n{\r\npcl:path(b.exe),action(deny);\r\n}"_s),
             qsizetype(1));
    m_window->window().AppendRuleText(block);
    QCOMPARE(problems->Index().RepeatedAt(block), qsizetype(8));
    // IsBusy is still true here, so the index was updated before that check finished.
    QVERIFY(problems->IsBusy());
}

// Text put in place of lines with problems takes those problems with it at
// once, rather than leaving them on the lines that remain.
void TestProblems::problemsOfLinesThatGoLeaveWithThem()
{
    auto *problems = m_window->window().findChild<CLiveProblems *>();
    editor()->setPlainText(kRules);
    problems->CheckNow();
    QCOMPARE(label(u"problemCounts"_s), u"错误 1，警告 2"_s);
    QTextCursor cursor(editor()->document());
    cursor.select(QTextCursor::Document);
    // A single edit replaces all the text, and the results below are compared without waiting.
    cursor.insertText(u"#p\n{\n}"_s);
    QCOMPARE(problems->Problems().size(), std::size_t(0));
    QCOMPARE(label(u"problemCounts"_s), u"错误 0，警告 0"_s);
    editor()->viewport()->grab();
    QCOMPARE(formatAt(3, 1).underlineStyle(), QTextCharFormat::NoUnderline);
}

void TestProblems::addForEveryProcessIsUnderlined_data()
{
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QString>("counts");
    QTest::addColumn<int>("underlined"); // characters of line 3, 0 for none
    namespace cp = rules::control::createProcess;
    QTest::newRow("an empty create-process form") << Fill{} << u"错误 0，警告 1"_s << 17;
    QTest::newRow("with a target process") << Fill{Type(cp::TargetValue, u"b.exe"_s)} << u"错误 0，警告 0"_s << 0;
    QTest::newRow("with a parent process") << Fill{Type(cp::ParentValue, u"a.exe"_s)} << u"错误 0，警告 0"_s << 0;
}

// The whole statement is underlined, so that the eye finds it.
void TestProblems::addForEveryProcessIsUnderlined()
{
    QFETCH(Fill, fill);
    QFETCH(QString, counts);
    QFETCH(int, underlined);
    QVERIFY(m_window->show(u"创建进程"_s));
    QVERIFY(m_window->apply(fill));
    QVERIFY(m_window->clickAdd());
    QTRY_COMPARE(label(u"problemCounts"_s), counts);
    editor()->viewport()->grab();
    const QColor amber(0xe0, 0xa0, 0x00);
    // Every character up to the given count must carry the amber underline.
    for (int column = 1; column <= underlined; ++column)
        QCOMPARE(formatAt(3, column).underlineColor(), amber);
    // With nothing underlined, only the first character is checked for the absence of an
    // underline.
    if (underlined == 0)
        QCOMPARE(formatAt(3, 1).underlineStyle(), QTextCharFormat::NoUnderline);
}

QTEST_MAIN(TestProblems)
#include "tst_problems.moc"
