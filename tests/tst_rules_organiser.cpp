/*
 * Drives rules::Organise, rules::OrganiseBytes and rules::OrganiseMessage through Qt Test, where
 * each _data slot builds named rows of input and expected result and its paired slot fetches one
 * row per run and compares. The expected texts define the organised form. Only complete
 * "#header{statements;}" rules survive, and comments and stray text are dropped. Blocks whose
 * headers match without regard to letter case merge. Headers and statements are sorted
 * case-insensitively with duplicates removed, each statement sits on its own CRLF-ended line, and
 * rules are joined by CRLF with none after the last. Other slots cover inputs with no complete
 * rule, re-organising organised text, scale, and raw bytes.
 */
#include "rules/Organiser.h"

#include <QTest>

using namespace Qt::StringLiterals;
using rules::OrganiseOutcome;

namespace {

// Shared by organise_data and organisingTwiceChangesNothing_data. It holds a line comment, a
// trailing block comment, a value with a blank, and two "#path(*)" blocks that merge with their
// repeated "pcl:action(deny);" kept once.
const QString kExampleBuffer = u"// create rules\r\n"
                               "#path(*)\r\n{\r\npcl:action(deny);\r\n}\r\n"
                               "#global\r\n{\r\nprl:path(C:\\tools\\a b.exe);   /* start */\r\n}\r\n"
                               "#path(*)\r\n{\r\npcl:path(x.exe),action(deny);\r\npcl:action(deny);\r\n}"_s;

// Zero-padding makes text order match numeric order: Padded(7, 4) gives "0007", which sorts before
// "0010", whereas "7" would sort after "10".
QString Padded(int number, int width)
{
    return QString::number(number).rightJustified(width, u'0');
}

} // namespace

// Qt Test runs each X_data slot first, then calls X once per row it added, so each pair must agree
// on column names and types.
class TestOrganiser final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void organise_data();
    void organise();
    void nothingToOrganise_data();
    void nothingToOrganise();
    void organisingTwiceChangesNothing_data();
    void organisingTwiceChangesNothing();
    void largeInput_data();
    void largeInput();
    void bytes_data();
    void bytes();
};

void TestOrganiser::organise_data()
{
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<QString>("organised");

    // "#global" comes before "#path(*)" because 'g' < 'p'. Inside the merged block, "pcl:action"
    // precedes "pcl:path" because 'a' < 'p'.
    QTest::newRow("example buffer")
        << kExampleBuffer
        << u"#global\r\n{\r\nprl:path(C:\\tools\\a b.exe);\r\n}\r\n"
           "#path(*)\r\n{\r\npcl:action(deny);\r\npcl:path(x.exe),action(deny);\r\n}"_s;
    QTest::newRow("rule on one line is split into its statements")
        << u"#path(*){pcl:path(a.exe),action(allow);pcl:action(deny);}"_s
        << u"#path(*)\r\n{\r\npcl:action(deny);\r\npcl:path(a.exe),action(allow);\r\n}"_s;
    QTest::newRow("statement without its semicolon is dropped")
        << u"#global\r\n{\r\nprl:action(deny);\r\nprl:path(x.exe)\r\n}"_s
        << u"#global\r\n{\r\nprl:action(deny);\r\n}"_s;
    // Inside parentheses "//" is part of the value. After the closing parenthesis it starts a
    // comment, so " // web" and the blank before it vanish.
    QTest::newRow("double slash inside parentheses is a value, outside a comment")
        << u"#global\r\n{\r\nnet_http:url(http://a.cn//x),action(deny); // web\r\n}"_s
        << u"#global\r\n{\r\nnet_http:url(http://a.cn//x),action(deny);\r\n}"_s;
    QTest::newRow("rule in a block comment is removed")
        << u"/*\r\n#path(b.exe)\r\n{\r\npcl:action(deny);\r\n}\r\n*/\r\n#global\r\n{\r\nprl:action(deny);\r\n}"_s
        << u"#global\r\n{\r\nprl:action(deny);\r\n}"_s;
    QTest::newRow("rule with // before each line is removed")
        << u"//#path(b.exe)\r\n//{\r\n//pcl:action(deny);\r\n//}\r\n#global\r\n{\r\nprl:action(deny);\r\n}"_s
        << u"#global\r\n{\r\nprl:action(deny);\r\n}"_s;
    // The merged block is placed by the sort, not where either part first appeared, and its
    // statements are re-sorted: file_del before file_new.
    QTest::newRow("equal headers in different places merge")
        << u"#path(a.exe)\r\n{\r\nfile_new:action(deny);\r\n}\r\n#global\r\n{\r\nprl:action(deny);\r\n}\r\n"
           "#path(a.exe)\r\n{\r\nfile_del:action(deny);\r\n}"_s
        << u"#global\r\n{\r\nprl:action(deny);\r\n}\r\n"
           "#path(a.exe)\r\n{\r\nfile_del:action(deny);\r\nfile_new:action(deny);\r\n}"_s;
    // A bare "#" has an empty header, and empty text sorts before any other.
    QTest::newRow("empty header comes first")
        << u"#path(*)\r\n{\r\npcl:action(deny);\r\n}\r\n#\r\n{\r\nprl:action(deny);\r\n}"_s
        << u"#\r\n{\r\nprl:action(deny);\r\n}\r\n#path(*)\r\n{\r\npcl:action(deny);\r\n}"_s;
    QTest::newRow("letter case does not decide the order")
        << u"#global\r\n{\r\nB;\r\na;\r\nC;\r\n}"_s
        << u"#global\r\n{\r\na;\r\nB;\r\nC;\r\n}"_s;
    // Comparison is as if lowercased: 'Z' counts as 'z' (0x7A), which is above '_' (0x5F),
    // although 'Z' itself (0x5A) is below it.
    QTest::newRow("capitals sort as small letters, after underscore")
        << u"#global{Z;_;}"_s
        << u"#global\r\n{\r\n_;\r\nZ;\r\n}"_s;
    // Duplicates are found without regard to letter case, and the spelling written first wins.
    QTest::newRow("duplicate in other letter case keeps the first written")
        << u"#global{PCL:action(deny);pcl:action(deny);PCL:action(deny);}"_s
        << u"#global\r\n{\r\nPCL:action(deny);\r\n}"_s;
    // Statement "a" comes only from "#GLOBAL" and sorts first, so the merged block takes that
    // spelling even though "#Global" was written earlier.
    QTest::newRow("headers differing in letter case merge under that of the first statement")
        << u"#Global{b;}#GLOBAL{a;}#global{b;}"_s
        << u"#GLOBAL\r\n{\r\na;\r\nb;\r\n}"_s;
    QTest::newRow("Chinese characters sort after ASCII")
        << u"#global{prl:path(中.exe);prl:path(z.exe);}"_s
        << u"#global\r\n{\r\nprl:path(z.exe);\r\nprl:path(中.exe);\r\n}"_s;
    QTest::newRow("characters outside code page 936 come back unchanged")
        << u"#path(C:\\图片\\😀€.exe)\r\n{\r\npcl:action(deny);\r\n}"_s
        << u"#path(C:\\图片\\😀€.exe)\r\n{\r\npcl:action(deny);\r\n}"_s;
    // 眪 is B1 7D in GB18030: its second byte is '}'.
    QTest::newRow("second byte of a character is no closing brace")
        << u"#global\r\n{\r\nprl:path(眪.exe);\r\n}"_s
        << u"#global\r\n{\r\nprl:path(眪.exe);\r\n}"_s;
    // 盇 is B1 41 and 盿 is B1 61: their second bytes are 'A' and 'a'.
    QTest::newRow("characters whose second bytes differ in letter case are no duplicates")
        << u"#global{prl:path(盿);prl:path(盇);}"_s
        << u"#global\r\n{\r\nprl:path(盇);\r\nprl:path(盿);\r\n}"_s;
    // 盶 is B1 5C: its second byte is '\'.
    QTest::newRow("second byte backslash does not carry a comment over a line feed")
        << u"#global{a;//盶\nb;}"_s
        << u"#global\r\n{\r\na;\r\nb;\r\n}"_s;
    // The escaped line feed continues the line comment, so "b;" is swallowed. The next bare line
    // feed ends it, so "c;" stays.
    QTest::newRow("backslash before a bare line feed carries a comment on")
        << u"#global{a;//x\\\nb;\nc;}"_s
        << u"#global\r\n{\r\na;\r\nc;\r\n}"_s;
    // A backslash followed by CRLF does not continue the comment, so "b;" survives.
    QTest::newRow("backslash at the end of a buffer line does not")
        << u"#global{a;//x\\\r\nb;\r\n}"_s
        << u"#global\r\n{\r\na;\r\nb;\r\n}"_s;
    // The comment is removed without leaving a blank, so "prl:" and "action(deny)" join.
    QTest::newRow("comment joins the text around it")
        << u"#global{prl:/* note */action(deny);}"_s
        << u"#global\r\n{\r\nprl:action(deny);\r\n}"_s;
    QTest::newRow("slash star slash is a whole comment")
        << u"#global{a;/*/b;}"_s
        << u"#global\r\n{\r\na;\r\nb;\r\n}"_s;
    QTest::newRow("block comment never closed removes the rest")
        << u"#global{a;}/*#path(*){b;}"_s
        << u"#global\r\n{\r\na;\r\n}"_s;
    // The sort puts "x/(y z)" first because '(' (0x28) is below 'y'. A slash followed by anything
    // other than '/' or '*' is kept as text.
    QTest::newRow("slash that starts no comment stays")
        << u"#global{x/y;x/(y z);}"_s
        << u"#global\r\n{\r\nx/(y z);\r\nx/y;\r\n}"_s;
    QTest::newRow("lone slash at the end")
        << u"#global\r\n{\r\nprl:action(deny);\r\n}/"_s
        << u"#global\r\n{\r\nprl:action(deny);\r\n}"_s;
    // The blank outside parentheses is removed and the one inside kept, so "a) b(c d)" becomes
    // "a)b(c d)".
    QTest::newRow("closing parenthesis with none open is an ordinary character")
        << u"#global{a) b(c d);}"_s
        << u"#global\r\n{\r\na)b(c d);\r\n}"_s;
    // The braces of the CLSID sit inside parentheses, so they neither open nor close a block.
    QTest::newRow("CLSID registry key from the registry form")
        << u"#path(*)\r\n{\r\nreg_new:path(HKLM\\SOFTWARE\\Classes\\CLSID\\"
           "{0002DF01-0000-0000-C000-000000000046}\\InprocServer32),action(deny);\r\n}"_s
        << u"#path(*)\r\n{\r\nreg_new:path(HKLM\\SOFTWARE\\Classes\\CLSID\\"
           "{0002DF01-0000-0000-C000-000000000046}\\InprocServer32),action(deny);\r\n}"_s;
    // The semicolon inside parentheses does not end the statement. "C:\a.exe" sorts first because
    // '.' (0x2E) is below ';' (0x3B).
    QTest::newRow("start path holding a semicolon")
        << u"#global\r\n{\r\nprl:path(C:\\a;b.exe);\r\nprl:path(C:\\a.exe);\r\n}"_s
        << u"#global\r\n{\r\nprl:path(C:\\a.exe);\r\nprl:path(C:\\a;b.exe);\r\n}"_s;
    QTest::newRow("closing brace inside parentheses is a value")
        << u"#global{x;a(}b);}"_s
        << u"#global\r\n{\r\na(}b);\r\nx;\r\n}"_s;
    QTest::newRow("hash and opening brace inside a header's parentheses")
        << u"#path(C:\\#1{x}\\a.exe){pcl:action(deny);}"_s
        << u"#path(C:\\#1{x}\\a.exe)\r\n{\r\npcl:action(deny);\r\n}"_s;
    QTest::newRow("comment marks and commas inside parentheses are values")
        << u"#global{prl:path(C:\\a/*b*/c//d.exe,x);}"_s
        << u"#global\r\n{\r\nprl:path(C:\\a/*b*/c//d.exe,x);\r\n}"_s;
    // Parentheses are counted by depth. "(x86)" closes only the inner level, so "//" and ';' after
    // it still belong to the value.
    QTest::newRow("nested parentheses: the value ends at the outer closing one")
        << u"#global{file_new:path(C:\\Program Files (x86)\\a//b;c.txt),action(deny); // x\r\n}"_s
        << u"#global\r\n{\r\nfile_new:path(C:\\Program Files (x86)\\a//b;c.txt),action(deny);\r\n}"_s;
    // The CRLF inside the parentheses is kept verbatim. The one before ';' lies outside and is
    // removed.
    QTest::newRow("line break inside parentheses stays, outside goes")
        << u"#global\r\n{\r\nprl:path(a\r\nb)\r\n;\r\n}"_s
        << u"#global\r\n{\r\nprl:path(a\r\nb);\r\n}"_s;
    // "note", "stray;" and the block of "#h", which has no closing brace, are all dropped.
    QTest::newRow("text outside rules and an unclosed rule are dropped")
        << u"note\r\n#global{a;}stray;\r\n#h{b;"_s
        << u"#global\r\n{\r\na;\r\n}"_s;
    // A new '#' abandons the open block of "#a" together with its statement "x;".
    QTest::newRow("block left open ends at the next header")
        << u"#a\r\n{\r\nx;\r\n#b\r\n{\r\ny;\r\n}"_s
        << u"#b\r\n{\r\ny;\r\n}"_s;
    QTest::newRow("header without its brace ends at the next header")
        << u"#a\r\n#b\r\n{\r\ny;\r\n}"_s
        << u"#b\r\n{\r\ny;\r\n}"_s;
    // The ';' ends the header text before any '{', so everything up to the next '}' is discarded
    // with it.
    QTest::newRow("header cut short by a semicolon has no block up to its closing brace")
        << u"#a x;\r\ny;\r\n}\r\n#b\r\n{\r\nz;\r\n}"_s
        << u"#b\r\n{\r\nz;\r\n}"_s;
    // A _s literal takes its length from the literal itself, so the embedded NUL stays in the
    // QString and must survive organising.
    QTest::newRow("NUL is an ordinary character")
        << u"#global{a\0b;}"_s
        << u"#global\r\n{\r\na\0b;\r\n}"_s;
}

// Each row must succeed, match the expected text exactly, and map to the success message.
void TestOrganiser::organise()
{
    QFETCH(QString, buffer);
    QFETCH(QString, organised);
    const rules::OrganiseResult result = rules::Organise(buffer);
    QCOMPARE(result.outcome, OrganiseOutcome::Organised);
    QCOMPARE(result.text, organised);
    QCOMPARE(rules::OrganiseMessage(result.outcome), u"规则整理完毕!"_s);
}

void TestOrganiser::nothingToOrganise_data()
{
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<OrganiseOutcome>("outcome");
    QTest::addColumn<QString>("message");

    const QString empty = u"规则为空!"_s;
    const QString noRule = u"没有一条完整的规则!"_s;
    // A null QString counts as Empty. Blank space alone is not Empty but NoCompleteRule, so
    // whitespace is not trimmed before that check.
    QTest::newRow("empty buffer") << QString() << OrganiseOutcome::Empty << empty;
    QTest::newRow("blank space only") << u"  \r\n\t"_s << OrganiseOutcome::NoCompleteRule << noRule;
    QTest::newRow("no closing brace")
        << u"#global\r\n{\r\nprl:action(deny);"_s << OrganiseOutcome::NoCompleteRule << noRule;
    QTest::newRow("no opening brace")
        << u"#global prl:action(deny);}"_s << OrganiseOutcome::NoCompleteRule << noRule;
    // A header with braces but no statement does not count as a complete rule.
    QTest::newRow("rule without statements")
        << u"#global\r\n{\r\n}"_s << OrganiseOutcome::NoCompleteRule << noRule;
    QTest::newRow("statements without a header")
        << u"{\r\nprl:action(deny);\r\n}"_s << OrganiseOutcome::NoCompleteRule << noRule;
    QTest::newRow("every rule in a comment")
        << u"/*#global{a;}*/\r\n//#path(*){b;}"_s << OrganiseOutcome::NoCompleteRule << noRule;
    QTest::newRow("block comment never closed")
        << u"/* #global{a;}"_s << OrganiseOutcome::NoCompleteRule << noRule;
    // The '(' after "a" is never closed, so '}', "#h" and "{e;}" all become part of its value and
    // no rule ends.
    QTest::newRow("parenthesis never closed holds the rest as its value")
        << u"#global{a(b c;}\r\n#h {e;}"_s << OrganiseOutcome::NoCompleteRule << noRule;
}

void TestOrganiser::nothingToOrganise()
{
    QFETCH(QString, buffer);
    QFETCH(OrganiseOutcome, outcome);
    QFETCH(QString, message);
    const rules::OrganiseResult result = rules::Organise(buffer);
    QCOMPARE(result.outcome, outcome);
    // Whenever the outcome is not Organised, the text must be empty.
    QVERIFY(result.text.isEmpty());
    QCOMPARE(rules::OrganiseMessage(result.outcome), message);
}

void TestOrganiser::organisingTwiceChangesNothing_data()
{
    QTest::addColumn<QString>("buffer");

    QTest::newRow("example buffer") << kExampleBuffer;
    QTest::newRow("letter case in headers and statements")
        << u"#Global{b;B;}#GLOBAL{a;}#global{PCL:x;pcl:X;}"_s;
    QTest::newRow("values with blanks, slashes and Chinese characters")
        << u"#path(C:\\图片\\a b.exe)\r\n{\r\nnet_http:url(http://a.cn//x y),action(deny);\r\n"
           "file_new:path(\\\\server\\d 1\\*);\r\n}\r\n#path(*){x/y;x/(y z);}"_s;
    QTest::newRow("unbalanced close parenthesis") << u"#global{a) b(c d);}"_s;
    QTest::newRow("values holding braces, semicolons and nested parentheses")
        << u"#path(C:\\{x}(1)\\a b.exe){reg_new:path(K\\{0002DF01-0000}\\S);prl:path(C:\\a;b.exe);}"_s;
}

// Organised text fed back in must come out identical and still count as Organised.
void TestOrganiser::organisingTwiceChangesNothing()
{
    QFETCH(QString, buffer);
    const QString once = rules::Organise(buffer).text;
    const rules::OrganiseResult twice = rules::Organise(once);
    QCOMPARE(twice.outcome, OrganiseOutcome::Organised);
    QCOMPARE(twice.text, once);
}

void TestOrganiser::largeInput_data()
{
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<QString>("organised");

    QString buffer = u"#global\r\n{\r\n"_s;
    QString organised = buffer;
    // Because 7 and 1500 share no factor, i * 7 % 1500 visits every number from 0 to 1499 exactly
    // once in a scrambled order: for example, i = 215 gives 1505 % 1500 = 5. So the sorted output
    // must list all 1500.
    for (int i = 0; i < 1500; ++i) {
        buffer += u"prl:path(%1.exe);\r\n"_s.arg(Padded(i * 7 % 1500, 4));
        organised += u"prl:path(%1.exe);\r\n"_s.arg(Padded(i, 4));
    }
    buffer += u"}"_s;
    organised += u"}"_s;
    QTest::newRow("1500 statements, none lost") << buffer << organised;

    buffer.clear();
    organised.clear();
    // Headers are written in descending order, one rule per header, and must come back ascending.
    for (int i = 199999; i >= 0; --i)
        buffer += u"#path(%1){a;}"_s.arg(Padded(i, 6));
    for (int i = 0; i < 200000; ++i)
        organised += u"#path(%1)\r\n{\r\na;\r\n}\r\n"_s.arg(Padded(i, 6));
    // Removes the CRLF after the last rule, since the organised text ends at the final '}'.
    organised.chop(2);
    QTest::newRow("200000 rules") << buffer << organised;

    // All 201 blocks share one header ignoring case, and all their statements are the same
    // ignoring case. Only the first header and first statement spellings remain.
    buffer = u"#Path(*){Pcl:x;}"_s;
    for (int i = 0; i < 100; ++i)
        buffer += u"#path(*){pcl:X;}#PATH(*){PCL:x;}"_s;
    QTest::newRow("first of many spellings is kept") << buffer << u"#Path(*)\r\n{\r\nPcl:x;\r\n}"_s;

    // 1 << 20 is 1048576 characters in one value.
    const QString longValue(1 << 20, u'a');
    QTest::newRow("megabyte-long line")
        << u"#global{prl:path(%1);}"_s.arg(longValue)
        << u"#global\r\n{\r\nprl:path(%1);\r\n}"_s.arg(longValue);

    // "path(" plus 3000 'h' plus ")" gives 3006 characters, more than 2047 bytes in any encoding,
    // and the header must not be cut.
    const QString longHeader = u"path(%1)"_s.arg(QString(3000, u'h'));
    QTest::newRow("header longer than 2047 bytes is kept whole")
        << u"#%1\r\n{\r\npcl:action(deny);\r\n}"_s.arg(longHeader)
        << u"#%1\r\n{\r\npcl:action(deny);\r\n}"_s.arg(longHeader);
}

void TestOrganiser::largeInput()
{
    QFETCH(QString, buffer);
    QFETCH(QString, organised);
    const rules::OrganiseResult result = rules::Organise(buffer);
    QCOMPARE(result.outcome, OrganiseOutcome::Organised);
    // QVERIFY2 fails with a fixed short message instead of printing both texts, which here reach
    // megabytes.
    QVERIFY2(result.text == organised, "the organised text differs from the expected one");
}

// Files may hold bytes that are no GB18030 at all; each stands for itself
// and comes back as it was.
void TestOrganiser::bytes_data()
{
    // These rows bypass QString and feed raw bytes, so bytes that form no valid character reach
    // the organiser as they are.
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<QByteArray>("organised");

    QTest::newRow("bytes that are no GB18030 stay")
        << "#global{prl:path(\xFF\x80);}"_ba
        << "#global\r\n{\r\nprl:path(\xFF\x80);\r\n}"_ba;
    // The lone lead byte ahead of ';' must not be paired with it, so "a\x81;" stays a statement of
    // its own.
    QTest::newRow("lead byte before a semicolon does not swallow it")
        << "#global{a\x81;b;}"_ba
        << "#global\r\n{\r\na\x81;\r\nb;\r\n}"_ba;
}

void TestOrganiser::bytes()
{
    QFETCH(QByteArray, buffer);
    QFETCH(QByteArray, organised);
    // OrganiseBytes returns bytes, so the expected text is compared byte for byte.
    const rules::OrganisedBytes result = rules::OrganiseBytes(buffer);
    QCOMPARE(result.outcome, OrganiseOutcome::Organised);
    QCOMPARE(result.text, organised);
}

// QTEST_GUILESS_MAIN supplies main with a QCoreApplication. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestOrganiser)
#include "tst_rules_organiser.moc"
