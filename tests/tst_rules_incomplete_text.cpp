/*
 * Tests FindIncompleteText on rows whose expected pieces are marked in the text itself with « and
 * ». Unmark strips the markers and records each piece's offset and length. Describe turns both the
 * expected and the found pieces into lines naming the kind, the offset and the covered text, so a
 * failing comparison shows the difference in readable form. Each row also checks Organise's
 * droppedText flag against whether any piece is expected.
 */
#include "rules/IncompleteText.h"
#include "rules/Organiser.h"

#include <QTest>

using namespace Qt::StringLiterals;
using rules::IncompleteKind;

Q_DECLARE_METATYPE(QList<IncompleteKind>)

namespace {

// The text with «» around each piece: the markers go, and each pair names
// where a piece starts and ends.
struct Marked
{
    QString text;
    // Offset and length of each piece, in UTF-16 code units of the unmarked text.
    QList<std::pair<qsizetype, qsizetype>> spans;
};

Marked Unmark(const QString &marked)
{
    Marked out;
    for (const QChar c : marked) {
        if (c == u'«')
            out.spans.append({out.text.size(), 0});
        else if (c == u'»')
            out.spans.last().second = out.text.size() - out.spans.last().first;
        else
            out.text += c;
    }
    return out;
}

QString Describe(IncompleteKind kind, const QString &text, qsizetype offset, qsizetype length)
{
    // Indexed by the kind's integer value, so the names must stand in the enum's order.
    static const char *const kKinds[] = {"outside blocks", "header without block", "open block",
                                         "unfinished statement", "unclosed parenthesis"};
    // For the row with a block left open at the end, this gives "open block at 8: #b{y;".
    return u"%1 at %2: %3"_s.arg(QLatin1StringView(kKinds[int(kind)])).arg(offset).arg(text.mid(offset, length));
}

} // namespace

class TestIncompleteText final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pieces_data();
    void pieces();
};

void TestIncompleteText::pieces_data()
{
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QList<IncompleteKind>>("kinds");

    using enum IncompleteKind;
    // A block comment may run across lines and hold what looks like a header and a block, and
    // still it is no piece.
    QTest::newRow("comments and blank space are no piece")
        << u"// note\r\n#a\r\n{\r\nx; /* why */\r\n}\r\n\t/*\r\n#b{y;}*/\r\n"_s << QList<IncompleteKind>();
    QTest::newRow("a block with no statement is no piece")
        << u"#a{x;}\r\n#b\r\n{\r\n// later\r\n}"_s << QList<IncompleteKind>();
    QTest::newRow("text outside blocks, each run up to the next header")
        << u"«note»\r\n#a{x;}«stray;»\r\n#b{y;}\r\n«the end»\r\n"_s
        << QList{OutsideBlocks, OutsideBlocks, OutsideBlocks};
    QTest::newRow("statement without its semicolon")
        << u"#a\r\n{\r\nx;\r\n«y /* z */»\r\n}"_s << QList{UnfinishedStatement};
    QTest::newRow("opening brace after the last statement")
        << u"#a{x;«{»}"_s << QList{UnfinishedStatement};
    QTest::newRow("opening brace before a statement stays with it")
        << u"#a{{x;}"_s << QList<IncompleteKind>();
    QTest::newRow("header without its brace, with its statements up to the closing brace")
        << u"«#a x;\r\ny;\r\n}»\r\n#b{z;}"_s << QList{HeaderWithoutBlock};
    QTest::newRow("header without its brace, cut short by the next header")
        << u"«#a»\r\n#b{z;}"_s << QList{HeaderWithoutBlock};
    QTest::newRow("block left open, up to the next header")
        << u"«#a{x;\r\ny;»\r\n#b{z;}"_s << QList{OpenBlock};
    QTest::newRow("block left open at the end")
        << u"#a{x;}\r\n«#b{y;»\r\n"_s << QList{OpenBlock};
    // One row, two pieces: the open block runs up to z, and from the open parenthesis the piece
    // takes everything to the end, including the later header.
    QTest::newRow("parenthesis never closed in a statement takes the rest of the text")
        << u"#a{x;}\r\n«#b{y;\r\nz» «(w;}\r\n#c{d;}»"_s << QList{OpenBlock, UnclosedParenthesis};
    QTest::newRow("parenthesis never closed in a header")
        << u"«#path»«(a.exe{pcl:x;}»"_s << QList{HeaderWithoutBlock, UnclosedParenthesis};
    QTest::newRow("parenthesis never closed outside blocks")
        << u"#a{x;}\r\n«note» «(see below\r\n#b{y;}»"_s << QList{OutsideBlocks, UnclosedParenthesis};
    QTest::newRow("parenthesis closed further on holds what stands between")
        << u"#a{x(y;}\r\nz);}"_s << QList<IncompleteKind>();
    QTest::newRow("closing parenthesis with none open is text")
        << u"#a{x) y;}"_s << QList<IncompleteKind>();
    QTest::newRow("lone slash at the end")
        << u"#a{x;}«/»"_s << QList{OutsideBlocks};
    // 😀 is two UTF-16 units, so 中 stands at offset 13, not 12.
    QTest::newRow("offsets count UTF-16 code units")
        << u"#path(😀){x;}«中»"_s << QList{OutsideBlocks};
}

// The organiser says it dropped text exactly where pieces are found: the
// window and pennant-organise look for them only then.
void TestIncompleteText::pieces()
{
    QFETCH(QString, marked);
    QFETCH(QList<IncompleteKind>, kinds);
    const Marked expected = Unmark(marked);
    // Each expected kind needs its own marked span.
    QCOMPARE(expected.spans.size(), kinds.size());
    QStringList wanted;
    for (qsizetype i = 0; i < kinds.size(); ++i)
        wanted.append(Describe(kinds[i], expected.text, expected.spans[i].first, expected.spans[i].second));
    QStringList found;
    for (const rules::IncompletePiece &piece : rules::FindIncompleteText(expected.text))
        found.append(Describe(piece.kind, expected.text, piece.offset, piece.length));
    QCOMPARE(found, wanted);
    QCOMPARE(rules::Organise(expected.text).droppedText, !kinds.isEmpty());
}

QTEST_GUILESS_MAIN(TestIncompleteText)
#include "tst_rules_incomplete_text.moc"
