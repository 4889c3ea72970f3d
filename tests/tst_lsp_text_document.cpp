/*
 * Checks how lsp::TextDocument maps line and column positions to offsets in its text and back, and
 * that Replace keeps its line table in step with the new text. The offsets rows map a position to
 * an offset and that offset back to a position. The replace rows edit a document and compare its
 * lines with those of a document built fresh from the result.
 */
#include "TextDocument.h"

#include <QTest>

using namespace Qt::StringLiterals;
using lsp::Position;

// Registers Position with the meta-type system so QTest columns and QFETCH can hold it.
Q_DECLARE_METATYPE(Position)

class TestTextDocument final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void offsets_data();
    void offsets();
    void replace_data();
    void replace();
};

void TestTextDocument::offsets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Position>("position");
    QTest::addColumn<qsizetype>("offset"); // -1: outside the text
    QTest::addColumn<Position>("back");     // the offset's position

    const QString crlf = u"ab\r\ncd\r\n"_s;
    QTest::newRow("start") << crlf << Position{0, 0} << qsizetype(0) << Position{0, 0};
    QTest::newRow("second line") << crlf << Position{1, 1} << qsizetype(5) << Position{1, 1};
    QTest::newRow("past the end of a line is its end, before CR")
        << crlf << Position{0, 9} << qsizetype(2) << Position{0, 2};
    QTest::newRow("the empty line after the last line feed") << crlf << Position{2, 0} << qsizetype(8) << Position{2, 0};
    QTest::newRow("past the last line") << crlf << Position{3, 0} << qsizetype(-1) << Position{};
    // The emoji takes two UTF-16 units, so column 3 counts 'a' (1) and the emoji (2) and lands
    // before 'b'.
    QTest::newRow("columns count UTF-16 units") << u"a😀b\nc"_s << Position{0, 3} << qsizetype(3) << Position{0, 3};
    QTest::newRow("a lone CR ends no line") << u"a\rb\nc"_s << Position{0, 3} << qsizetype(3) << Position{0, 3};
    QTest::newRow("empty text") << QString() << Position{0, 4} << qsizetype(0) << Position{0, 0};
}

void TestTextDocument::offsets()
{
    QFETCH(QString, text);
    QFETCH(Position, position);
    QFETCH(qsizetype, offset);
    QFETCH(Position, back);
    const lsp::TextDocument document(text, 1);
    const std::optional<qsizetype> found = document.Offset(position);
    // A missing offset compares as -1, and only a found offset is mapped back.
    QCOMPARE(found.value_or(-1), offset);
    if (found)
        QCOMPARE(document.PositionOf(*found), back);
}

// After an edit the lines are where the new text has them, before the edit
// as after it.
void TestTextDocument::replace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Position>("from");
    QTest::addColumn<Position>("to");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("result");

    const QString text = u"#a\n{\nx;\n}\n"_s;
    QTest::newRow("insert a line") << text << Position{2, 0} << Position{2, 0} << u"y;\n"_s << u"#a\n{\ny;\nx;\n}\n"_s;
    QTest::newRow("join lines") << text << Position{0, 2} << Position{1, 0} << QString() << u"#a{\nx;\n}\n"_s;
    QTest::newRow("replace across lines") << text << Position{1, 1} << Position{3, 1} << u"}"_s << u"#a\n{}\n"_s;
}

void TestTextDocument::replace()
{
    QFETCH(QString, text);
    QFETCH(Position, from);
    QFETCH(Position, to);
    QFETCH(QString, with);
    QFETCH(QString, result);
    lsp::TextDocument document(text, 1);
    // Both positions must lie in the text. For "replace across lines", {1,1} gives 4 and {3,1}
    // gives 9, so "\nx;\n}" becomes "}".
    document.Replace(*document.Offset(from), *document.Offset(to), with, 2);
    QCOMPARE(document.Text(), result);
    QCOMPARE(document.Version(), 2);
    const lsp::TextDocument fresh(result, 2);
    QCOMPARE(document.LineCount(), fresh.LineCount());
    for (qsizetype line = 0; line < fresh.LineCount(); ++line)
        QCOMPARE(document.Line(line), fresh.Line(line));
}

QTEST_GUILESS_MAIN(TestTextDocument)
#include "tst_lsp_text_document.moc"
