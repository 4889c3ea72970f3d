#include "support/MainWindowFixture.h"
#include "support/TokenColours.h"

#include "app/CRulesEditor.h"
#include "app/CRulesHighlighter.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

using namespace Qt::StringLiterals;
using Category = rules::HighlightCategory;

namespace {

// Relative luminance as the WCAG contrast formula defines it, from 0 for black to 1 for white.
double Luminance(const QColor &colour)
{
    // Turns a gamma-encoded sRGB channel in 0..1 into linear light: small values are divided by
    // 12.92, larger ones follow the 2.4 power curve, so 0.5 gives about 0.214.
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    // Weights the linear channels by how bright each looks, green most and blue least, so pure
    // white gives 1.0.
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

} // namespace

class TestHighlighting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void tokensHaveTheirCategory_data();
    void tokensHaveTheirCategory();
    void editsCarryTheStateOn();
    void farLinesAreColouredWhenShown();
    void idleReadingReachesFarLines();
    void coloursAreDistinctAndReadable();

private:
    CRulesEditor *editor() const;
    // Paints the buffer as the screen would, so that the blocks it shows
    // get their formats.
    void paint() const;
    bool compareTokens(const Tokens &tokens) const;

    std::unique_ptr<MainWindowFixture> m_window;
};

void TestHighlighting::init()
{
    // Each test slot starts with a new window, so no buffer text or highlighter state passes from
    // one test to the next.
    m_window = std::make_unique<MainWindowFixture>();
}

void TestHighlighting::cleanup()
{
    // The window is destroyed before NoStrayWindows runs, so any top-level window still open is
    // one the test left behind.
    m_window.reset();
    QVERIFY(NoStrayWindows());
}

CRulesEditor *TestHighlighting::editor() const
{
    // Looked up by object name on each call, from the current window.
    return m_window->window().findChild<CRulesEditor *>(u"1002"_s);
}

void TestHighlighting::paint() const
{
    editor()->viewport()->grab();
}

bool TestHighlighting::compareTokens(const Tokens &tokens) const
{
    return HasColours(editor()->document(), tokens);
}

void TestHighlighting::tokensHaveTheirCategory_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Tokens>("tokens");

    // The separators "," and ";" stay plain, and "&&kprocess" inside action(...) takes the
    // extra-action colour, apart from the verdict "deny".
    QTest::newRow("a block as the forms write it")
        << u"#path(a.exe)\n{\npcl:path(b.exe),action(deny&&kprocess);\n}"_s
        << Tokens{{u"#path(a.exe)"_s, Category::Header},
                  {u"{"_s, Category::Brace},
                  {u"pcl:"_s, Category::Keyword},
                  {u"path"_s, Category::Function, 1},
                  {u"b.exe"_s, Category::Value},
                  {u","_s, std::nullopt},
                  {u"action"_s, Category::Function},
                  {u"deny"_s, Category::Verdict},
                  {u"&&kprocess"_s, Category::ExtraAction},
                  {u";"_s, std::nullopt},
                  {u"}"_s, Category::Brace}};
    // Parameters after the action list, such as interval and times, and time by name in another
    // rule, are Parameter, with their arguments as Value.
    QTest::newRow("parameters after the action list and by name")
        << u"#\n{\npkl:path(x),action(deny),interval(5),times(0);\nprl:path(c.exe),time(00:00-23:59);\n}"_s
        << Tokens{{u"#"_s, Category::Header},
                  {u"pkl:"_s, Category::Keyword},
                  {u"interval"_s, Category::Parameter},
                  {u"5"_s, Category::Value},
                  {u"times"_s, Category::Parameter},
                  {u"time"_s, Category::Parameter, 1},
                  {u"00:00-23:59"_s, Category::Value}};
    // Inside path(...) nested parentheses, commas and "&&" all stay in the value; inside
    // action(...) the verdict runs on through "&&y", and only "&&run" starts the extra action.
    QTest::newRow("a value keeps its parentheses, commas and ampersands")
        << u"#p\n{\npcl:path(a&&b(c,d)),action(file_pathto,C:\\x&&y&&run,C:\\r.exe);\n}"_s
        << Tokens{{u"a&&b(c,d)"_s, Category::Value},
                  {u"file_pathto,C:\\x&&y"_s, Category::Verdict},
                  {u"&&run,C:\\r.exe"_s, Category::ExtraAction}};
    QTest::newRow("comments of both kinds")
        << u"// all\n#p // header note\n{ /* in\npcl:path(x),action(deny);\nstill */ pcl:x,action(allow);\n}"_s
        << Tokens{{u"// all"_s, Category::Comment},
                  {u"#p"_s, Category::Header},
                  {u"// header note"_s, Category::Comment},
                  {u"/* in"_s, Category::Comment},
                  {u"pcl:path(x),action(deny);"_s, Category::Comment},
                  {u"still */"_s, Category::Comment},
                  {u"pcl:"_s, Category::Keyword, 1},
                  {u"allow"_s, Category::Verdict}};
    // Unlike in C, a trailing backslash does not join the next line to the comment, so "#p" is
    // still a header.
    QTest::newRow("a line comment ends with its line, backslash or not")
        << u"// one \\\n#p\n{\n}"_s
        << Tokens{{u"// one \\"_s, Category::Comment}, {u"#p"_s, Category::Header}};
    QTest::newRow("the star that opens a comment closes it too")
        << u"/*/#p\n{\n}"_s
        << Tokens{{u"/*/"_s, Category::Comment}, {u"#p"_s, Category::Header}};
    // The indented "sign(b)" on the line after "#path(a)" is still header, because the header runs
    // on to its brace.
    QTest::newRow("a header goes on to its brace on a later line")
        << u"#path(a)\n  sign(b)\n{\nmod:path(c),action(deny);\n}"_s
        << Tokens{{u"sign(b)"_s, Category::Header}, {u"mod:"_s, Category::Keyword}};
    // The "b" that ends the value on the next line is still a value, and "action" after it a
    // function.
    QTest::newRow("a value goes on over a line end")
        << u"#p\n{\npcl:path(a\nb),action(deny);\n}"_s
        << Tokens{{u"b"_s, Category::Value, 0}, {u"action"_s, Category::Function}};
    // Text before the first header belongs to no block and gets no category.
    QTest::newRow("text outside a block stays plain")
        << u"stray\n#p\n{\n}"_s
        << Tokens{{u"stray"_s, std::nullopt}, {u"#p"_s, Category::Header}};
}

void TestHighlighting::tokensHaveTheirCategory()
{
    QFETCH(QString, text);
    QFETCH(Tokens, tokens);
    editor()->setPlainText(text);
    paint();
    QVERIFY(compareTokens(tokens));
}

// Typing "/*" turns the lines after it into a comment, and taking it away
// gives them back their colours.
void TestHighlighting::editsCarryTheStateOn()
{
    editor()->setPlainText(u"#p\n{\npcl:path(a),action(deny);\nmod:path(b),action(allow);\n}"_s);
    paint();
    QTextCursor cursor(editor()->document()->findBlockByNumber(2));
    editor()->setTextCursor(cursor);
    QTest::keyClicks(editor(), u"/*"_s);
    paint();
    QVERIFY(compareTokens({{u"mod:"_s, Category::Comment}, {u"}"_s, Category::Comment}}));
    // Two backspaces take away the two typed characters and leave the first text.
    QTest::keyClick(editor(), Qt::Key_Backspace);
    QTest::keyClick(editor(), Qt::Key_Backspace);
    paint();
    QVERIFY(compareTokens({{u"pcl:"_s, Category::Keyword}, {u"mod:"_s, Category::Keyword}, {u"}"_s, Category::Brace}}));
}

// A long buffer opens plain and is coloured where it is looked at: the
// last lines, shown at once, are right although the reading in idle time
// has not reached them yet.
void TestHighlighting::farLinesAreColouredWhenShown()
{
    QString text = u"/* open\n"_s;
    for (int i = 0; i < 20000; ++i)
        text += u"line\n"_s;
    // The comment closes only after 20000 filler lines, so the block at the end must be read as
    // code, not comment.
    text += u"*/\n#p\n{\npcl:path(x),action(deny);\n}"_s;
    editor()->setPlainText(text);
    paint();
    QVERIFY(compareTokens({{u"/* open"_s, Category::Comment}}));
    // Moving the cursor to the end scrolls the last lines into view for the next paint.
    editor()->moveCursor(QTextCursor::End);
    paint();
    QVERIFY(compareTokens({{u"pcl:"_s, Category::Keyword}, {u"deny"_s, Category::Verdict}}));
}

// Shown before the reading in idle time reaches them, lines far below an
// unclosed "/*" are read from a guess; the reading puts them right.
void TestHighlighting::idleReadingReachesFarLines()
{
    QString text = u"/* open\n"_s;
    for (int i = 0; i < 20000; ++i)
        text += u"line\n"_s;
    text += u"pcl:path(x),action(deny);"_s;
    editor()->setPlainText(text);
    editor()->moveCursor(QTextCursor::End);
    // The comma operator paints before each comparison, and the check is retried for up to 10000
    // ms until idle reading puts the last line inside the comment.
    QTRY_VERIFY_WITH_TIMEOUT((paint(), compareTokens({{u"pcl:path(x),action(deny);"_s, Category::Comment}})), 10000);
}

void TestHighlighting::coloursAreDistinctAndReadable()
{
    const QColor background = editor()->palette().color(QPalette::Base);
    QSet<QString> seen;
    for (int i = 0; i < int(Category::Count); ++i) {
        const QTextCharFormat format = CRulesHighlighter::FormatOf(Category(i));
        const QColor colour = format.foreground().color();
        const double lighter = std::max(Luminance(colour), Luminance(background));
        const double darker = std::min(Luminance(colour), Luminance(background));
        // Ratio of the lighter to the darker luminance; black on white gives (1 + 0.05) / (0 +
        // 0.05) = 21, and 4.5 is the least allowed.
        const double contrast = (lighter + 0.05) / (darker + 0.05);
        QVERIFY2(contrast >= 4.5, qPrintable(u"%1: %2"_s.arg(QString::fromLatin1(CategoryName(Category(i)))).arg(contrast)));
        // A look is the colour name with the font weight and italic flag, so two categories may
        // share a colour only if weight or italics tell them apart.
        const QString look = colour.name() + QString::number(format.fontWeight()) + QString::number(format.fontItalic());
        QVERIFY2(!seen.contains(look), CategoryName(Category(i)));
        seen.insert(look);
    }
}

QTEST_MAIN(TestHighlighting)
#include "tst_highlighting.moc"
