/*
 * Checks rules::RuleIndex. Add reads buffer text into the index, and RepeatedAt gives the line at
 * which a block's statements were already seen, or 0 when they were not. Blocks are matched
 * statement by statement under the same header, without regard to case and blanks. Clear forgets
 * everything that was added.
 */
#include "rules/RuleIndex.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestRuleIndex : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void repeatedAt_data();
    void repeatedAt();
    void addingKeepsTheFirstPlace();
};

const QString kBuffer = u"#path(a.exe)\r\n{\r\npcl:path(b.exe),action(deny);\r\n}\r\n"
                        "// note\r\n#path(c.exe)\r\n{\r\npol:path(d.exe),action(allow);\r\nmod:path(e.dll),action(deny);\r\n}"_s;

void TestRuleIndex::repeatedAt_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<qsizetype>("line");

    QTest::newRow("the same block") << u"#path(a.exe)\r\n{\r\npcl:path(b.exe),action(deny);\r\n}"_s << qsizetype(1);
    QTest::newRow("case and blanks as the organiser compares")
        << u"# PATH(a.exe) {\r\n  PCL: path(b.exe), action(DENY) ;\r\n}"_s << qsizetype(1);
    // A one-statement block that is part of a longer block in the buffer counts as repeated at
    // that block's header line.
    QTest::newRow("part of a longer block") << u"#path(c.exe)\r\n{\r\nmod:path(e.dll),action(deny);\r\n}"_s
                                            << qsizetype(6);
    // Statements in another order still match, and the line given is that of the block holding the
    // first statement.
    QTest::newRow("the first statement names the line")
        << u"#path(c.exe)\r\n{\r\nmod:path(e.dll),action(deny);\r\npol:path(d.exe),action(allow);\r\n}"_s
        << qsizetype(6);
    // One statement missing from the buffer is enough to give 0.
    QTest::newRow("one statement new") << u"#path(c.exe)\r\n{\r\nmod:path(e.dll),action(deny);\r\nmod:path(f),action(deny);\r\n}"_s
                                       << qsizetype(0);
    // A statement must stand under the same header; the same statement under another header counts
    // as new.
    QTest::newRow("the statement under another header")
        << u"#path(x.exe)\r\n{\r\npcl:path(b.exe),action(deny);\r\n}"_s << qsizetype(0);
    QTest::newRow("another verdict") << u"#path(a.exe)\r\n{\r\npcl:path(b.exe),action(allow);\r\n}"_s << qsizetype(0);
    // A block with no statements is not counted as repeated.
    QTest::newRow("a block without statements") << u"#path(a.exe)\r\n{\r\n}"_s << qsizetype(0);
}

void TestRuleIndex::repeatedAt()
{
    QFETCH(QString, block);
    QFETCH(qsizetype, line);
    rules::RuleIndex index;
    index.Add(kBuffer);
    QCOMPARE(index.RepeatedAt(block), line);
}

// Text added later counts its lines from where it stands in the buffer, and
// a statement seen before keeps the line where it was first.
void TestRuleIndex::addingKeepsTheFirstPlace()
{
    rules::RuleIndex index;
    index.Add(kBuffer);
    index.Add(u"#path(z)\r\n{\r\nmod:x,action(deny);\r\n}\r\n#path(a.exe)\r\n{\r\npcl:path(b.exe),action(deny);\r\n}"_s, 11);
    QCOMPARE(index.RepeatedAt(u"#path(z)\r\n{\r\nmod:x,action(deny);\r\n}"_s), qsizetype(11));
    QCOMPARE(index.RepeatedAt(u"#path(a.exe)\r\n{\r\npcl:path(b.exe),action(deny);\r\n}"_s), qsizetype(1));
    // After Clear, nothing is found.
    index.Clear();
    QCOMPARE(index.RepeatedAt(u"#path(a.exe)\r\n{\r\npcl:path(b.exe),action(deny);\r\n}"_s), qsizetype(0));
}

QTEST_GUILESS_MAIN(TestRuleIndex)
#include "tst_rules_rule_index.moc"
