/*
 * Tests the rules checker and reader against small rule texts. Most rows run CheckRules with the
 * form vocabulary, then turn each diagnostic into a "code line:column" string or a span of the
 * text, and compare that with the row's expected value. Other tests feed ReadRules into a sink
 * that records how statements were cut, ask for diagnostic messages in both languages, resolve
 * offsets to positions directly, and check that very large or odd input still yields in-range
 * diagnostics. Each test slot reads its rows from the matching _data slot.
 */
#include "formmodel/FormVocabulary.h"
#include "rules/RuleChecker.h"
#include "rules/RuleReader.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Each diagnostic as "code line:column", in the order the checker gives them.
QStringList Describe(const QString &text, rules::CodeSet ignored = {})
{
    // The ignored set defaults to empty, so unless a caller passes codes, only pennant-ignore
    // comments in the text can suppress a diagnostic.
    const std::vector<rules::Diagnostic> diagnostics = rules::CheckRules(text, rules::FormVocabulary(), ignored);
    // Offsets are collected in diagnostic order and resolved in one call, so positions[i] belongs
    // to diagnostics[i] below.
    std::vector<qsizetype> offsets;
    for (const rules::Diagnostic &diagnostic : diagnostics)
        offsets.push_back(diagnostic.offset);
    const std::vector<rules::TextPosition> positions = rules::ResolvePositions(text, offsets);
    QStringList described;
    for (std::size_t i = 0; i < diagnostics.size(); ++i) {
        // Columns are 1-based. For example, "#a{pcx:..." has its unknown keyword at offset 3,
        // which gives "unknown-keyword 1:4".
        described.append(u"%1 %2:%3"_s.arg(rules::CodeName(diagnostics[i].code))
                             .arg(positions[i].line)
                             .arg(positions[i].column));
    }
    return described;
}

// Statements and their headers as the reader cut them, blanks and comments left out.
class Collector final : public rules::RuleSink
{
public:
    // Only a view is kept, so the text must outlive the collector. In statements() the fetched
    // text does.
    explicit Collector(QStringView text) : m_text(text) {}
    // Called by ReadRules for each statement with the block it belongs to. The record joins the
    // header pieces, " | ", then the statement pieces.
    void Statement(const rules::RuleStatement &statement, const rules::RuleBlock &block) override
    {
        records.append(rules::JoinPieces(m_text, block.headerPieces) + u" | "_s
                       + rules::JoinPieces(m_text, statement.pieces));
    }
    // Public so the test can compare it directly after reading.
    QStringList records;

private:
    QStringView m_text;
};

} // namespace

// QTest runs each slot once per row added by its _data slot.
class TestRulesChecker final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void diagnostics_data();
    void diagnostics();
    void messages_data();
    void messages();
    void ignoreComments_data();
    void ignoreComments();
    void statements_data();
    void statements();
    void positions();
    void underlineCovers_data();
    void underlineCovers();
    void survivesHostileText_data();
    void survivesHostileText();
};

void TestRulesChecker::diagnostics_data()
{
    // Rows pair a rule text with the expected diagnostics in the form Describe builds, in the
    // order the checker reports them.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    const QString ok = u"#path(*)\r\n{\r\npcl:path(a.exe),action(deny);\r\n}"_s;
    QTest::newRow("form block is clean") << ok << QStringList();
    QTest::newRow("empty text is clean") << QString() << QStringList();
    QTest::newRow("empty scope with level is clean")
        << u"#>.3\r\n{\r\npol:action(allow);\r\n}"_s << QStringList();
    QTest::newRow("comments and blanks anywhere")
        << u"// top\r\n# path(*) /* h */\r\n{ pcl : /*x*/ path(a.exe) , action(deny) ; // end\r\n}"_s << QStringList();
    QTest::newRow("value text holds comment marks, braces and semicolons")
        << u"#path(*)\r\n{\r\nfile_new:path(\\\\srv//a/*b;}{#),action(deny);\r\n}"_s << QStringList();
    QTest::newRow("nested parentheses in a value")
        << u"#path(*)\r\n{\r\nfile_new:path(a(b)c),action(deny);\r\n}"_s << QStringList();

    QTest::newRow("stray text before a header") << u"hello\r\n"_s + ok << QStringList{u"stray-text 1:1"_s};
    QTest::newRow("stray brace after a block") << ok + u"\r\n}"_s << QStringList{u"stray-text 5:1"_s};
    QTest::newRow("missing brace") << u"#path(*)\r\npcl:path(a.exe),action(deny);\r\n}"_s
                                   << QStringList{u"missing-brace 1:1"_s};
    QTest::newRow("missing brace at the end") << u"#path(*)"_s << QStringList{u"missing-brace 1:1"_s};
    QTest::newRow("unclosed block before the next header")
        << u"#a\r\n{\r\npcl:action(deny);\r\n"_s + ok << QStringList{u"unclosed-block 1:1"_s};
    QTest::newRow("unclosed block at the end") << u"#a\r\n{\r\npcl:action(deny);"_s
                                               << QStringList{u"unclosed-block 1:1"_s};
    // The diagnostic points at the unmatched '(' after "path": p4 c5 l6 :7 then path 8 to 11 puts
    // '(' at column 9.
    QTest::newRow("unclosed parenthesis")
        << u"#a\r\n{\r\npcl:path(x,action(deny);\r\n}"_s << QStringList{u"unbalanced-parens 3:9"_s};
    // A surplus ')' is reported at the start of its statement, not at the parenthesis.
    QTest::newRow("closing parenthesis too many")
        << u"#a\r\n{\r\npcl:path(x)),action(deny);\r\n}"_s << QStringList{u"unbalanced-parens 3:1"_s};
    QTest::newRow("missing semicolon") << u"#a\r\n{\r\n  pcl:action(deny)\r\n}"_s
                                       << QStringList{u"missing-semicolon 3:3"_s};
    QTest::newRow("unclosed comment") << ok + u"\r\n/* open"_s << QStringList{u"unclosed-comment 5:1"_s};
    QTest::newRow("unknown keyword") << u"#a{pcx:action(deny);}"_s << QStringList{u"unknown-keyword 1:4"_s};
    QTest::newRow("statement without keyword") << u"#a{action(deny);}"_s
                                               << QStringList{u"unknown-keyword 1:4"_s};
    // Value errors point at the first character of the value. Here dstport's '(' is at column 33,
    // so "70000" starts at column 34.
    QTest::newRow("port above 65535")
        << u"#a{net_con:protocol(TCP),dstport(70000),action(deny);}"_s << QStringList{u"bad-value 1:34"_s};
    QTest::newRow("port range with a blank")
        << u"#a{net_con:protocol(TCP),srcport(80- 90),action(deny);}"_s << QStringList{u"bad-value 1:34"_s};
    // Neither a reversed range nor a lower-case protocol name is flagged.
    QTest::newRow("port range is fine")
        << u"#a{net_con:protocol(tcp),srcport(443-80),action(deny);}"_s << QStringList();
    QTest::newRow("time out of range")
        << u"#global{prl:path(a.exe),time(08:00-25:00);}"_s << QStringList{u"bad-value 1:30"_s};
    QTest::newRow("percent above 100")
        << u"#global{prl:path(a.exe),percent(101);}"_s << QStringList{u"bad-value 1:33"_s};
    // A leading blank and trailing letters are accepted, as atoi would read " 50abc" as 50, which
    // is within the percent limit.
    QTest::newRow("percent read as atoi reads it")
        << u"#global{prl:path(a.exe),percent( 50abc);}"_s << QStringList();
    QTest::newRow("interval and times are never checked")
        << u"#a{pkl:action(deny),interval(x),times(-1);}"_s << QStringList();
    QTest::newRow("unknown protocol") << u"#a{net_con:protocol(icmp),action(deny);}"_s
                                      << QStringList{u"unknown-protocol 1:21"_s};
    // The emoji sits at column 21: "path(" ends at 17, then 'C', ':' and the backslash take 18 to
    // 20.
    QTest::newRow("character outside code page 936")
        << u"#a{file_new:path(C:\\😀.txt),action(deny);}"_s << QStringList{u"not-encodable 1:21"_s};
    QTest::newRow("outside code page 936 in a comment")
        << u"// ☃ here\r\n"_s + ok << QStringList{u"not-encodable 1:4"_s};
    // The right-to-left mark is invisible but still flagged at its own column, 22, right after
    // 'a'.
    QTest::newRow("invisible character in a value, as the save writes it")
        << u"#a{file_new:path(C:\\a\u200F.txt),action(deny);}"_s << QStringList{u"not-encodable 1:22"_s};
    QTest::newRow("Chinese is encodable")
        << u"#path(用户.exe){file_new:path(C:\\文档),action(deny);}"_s << QStringList();
    // Function errors point at the function name. "pol:" ends at column 7, so "url" starts at 8.
    QTest::newRow("function the keyword never takes")
        << u"#a{pol:url(x),action(deny);}"_s << QStringList{u"unknown-function 1:8"_s};
    QTest::newRow("the other mode's function")
        << u"#a{net_dns:url(x),action(deny);}"_s << QStringList{u"unknown-function 1:12"_s};
    QTest::newRow("each mode's own function is known")
        << u"#a{net_http:url(x),action(deny);}\r\n#b{net_dns:dns(x),action(deny);}"_s << QStringList();
    // calc is only known with certain fixed first arguments, so calc(sha1,...) is reported while
    // calc(md5,...) below is not.
    QTest::newRow("fixed first argument is part of the function")
        << u"#a{pcl:calc(sha1,x),action(deny);}"_s << QStringList{u"unknown-function 1:8"_s};
    QTest::newRow("calc md5 and sign cn are known")
        << u"#a{pcl:calc(md5,x),sign(cn,y),action(deny);}"_s << QStringList();
    // Text without a parenthesised function is taken as a custom condition, and no function check
    // applies to it.
    QTest::newRow("custom condition is not a function")
        << u"#a{pcl:anything at all,action(deny);}"_s << QStringList();
    // The whole "deny,kill" verdict is unknown to pol and is reported at its first character,
    // column 15.
    QTest::newRow("verdict the keyword never takes")
        << u"#a{pol:action(deny,kill);}"_s << QStringList{u"unknown-action 1:15"_s};
    // Extra actions are split on "&&". The diagnostic starts at the separator, column 19, not at
    // "bak".
    QTest::newRow("extra action the keyword never takes")
        << u"#a{pol:action(deny&&bak);}"_s << QStringList{u"unknown-action 1:19"_s};
    // The file_pathto target is free text, so the "&&run" inside it is not split off as an action.
    QTest::newRow("redirect target is any text")
        << u"#a{file_read:action(file_pathto,D:\\x&&run,C:\\r.exe);}"_s << QStringList();
    QTest::newRow("a run path may hold &&")
        << u"#a{pcl:action(deny&&run,C:\\a&&b.exe /x&&bak);}"_s << QStringList();
    // After a value such as "5", the next "&&" still starts an action. Both extra actions are
    // reported, at columns 20 and 32, which are their separators.
    QTest::newRow("an unknown action after a value is still one")
        << u"#a{pol:action(allow&&shutdown,5&&bak);}"_s << QStringList{u"unknown-action 1:20"_s, u"unknown-action 1:32"_s};
    QTest::newRow("hiding belongs to creation only")
        << u"#a{file_read:action(file_hide);}"_s << QStringList{u"unknown-action 1:21"_s};
    // An empty or extra-only action list is reported at "action", column 8. A statement with no
    // list at all, two rows below, is reported at its start, column 4.
    QTest::newRow("empty action list") << u"#a{pcl:action();}"_s << QStringList{u"missing-verdict 1:8"_s};
    QTest::newRow("action list starts with an extra action")
        << u"#a{pcl:action(&&bak);}"_s << QStringList{u"missing-verdict 1:8"_s};
    QTest::newRow("no action list") << u"#a{pcl:path(x);}"_s << QStringList{u"missing-verdict 1:4"_s};
    QTest::newRow("start process needs no action list") << u"#global{prl:path(x);}"_s << QStringList();
    QTest::newRow("empty block") << u"#a\r\n{\r\n}"_s << QStringList{u"empty-block 1:1"_s};
    // Headers, keywords and function names compare without regard to case or blanks. Only the
    // later copy is reported: in "#a{ PCL" the P is at column 5.
    QTest::newRow("duplicate across blocks of the same header")
        << u"#A{pcl:action(deny);}\r\n#a{ PCL:Action(deny) ; }"_s << QStringList{u"duplicate 2:5"_s};
    QTest::newRow("same statement under other headers")
        << u"#a{pcl:action(deny);}\r\n#a>.2{pcl:action(deny);}"_s << QStringList();
    // A conflict is reported at the later of the two statements.
    QTest::newRow("conflicting verdicts")
        << u"#a{pcl:path(x),action(deny);\r\npcl:path(x),action(allow);}"_s << QStringList{u"conflict 2:1"_s};
    // deny and "deny,kill" share the deny verdict. Two different redirect targets are not treated
    // as a conflict either.
    QTest::newRow("deny and deny with kill do not conflict")
        << u"#a{pcl:path(x),action(deny);\r\npcl:path(x),action(deny,kill);}"_s << QStringList();
    QTest::newRow("two redirect targets do not conflict")
        << u"#a{file_open:path(x),action(file_pathto,a);file_open:path(x),action(file_pathto,b);}"_s
        << QStringList();
    // catch-all is reported at the blocking statement, not the header.
    QTest::newRow("blocking for every process") << u"#path(*)\r\n{\r\npcl:action(deny);\r\n}"_s
                                                << QStringList{u"catch-all 3:1"_s};
    QTest::newRow("killing under a bare header") << u"#{pcl:action(deny,kill);}"_s
                                                 << QStringList{u"catch-all 1:3"_s};
    QTest::newRow("every process, written with blanks and comments")
        << u"# PATH(*) /* all */\r\n{ pol : action(deny) ; }"_s << QStringList{u"catch-all 2:3"_s};
    QTest::newRow("ending every window's process") << u"#path(*){win:action(killprocess);}"_s
                                                   << QStringList{u"catch-all 1:10"_s};
    // interval(5) does not narrow the statement, so it is still a catch-all at column 10, right
    // after the nine characters of "#path(*){".
    QTest::newRow("a parameter is no condition") << u"#path(*){pkl:action(deny),interval(5);}"_s
                                                 << QStringList{u"catch-all 1:10"_s};
    QTest::newRow("allowing for every process is fine") << u"#path(*){pcl:action(allow);}"_s << QStringList();
    QTest::newRow("a custom condition narrows") << u"#path(*){pcl:anything,action(deny);}"_s << QStringList();
    QTest::newRow("a level suffix narrows") << u"#path(*)>.1{pcl:action(deny);}"_s << QStringList();
    QTest::newRow("a global header is no process selection")
        << u"#global{cb_check:action(remove-kthread);}"_s << QStringList();
    // The broken statement gets only the unbalanced-parens diagnostic at column 12, and nothing
    // else in block a. Checking resumes in block b, where the missing ';' before '}' is reported
    // at the statement start, column 4.
    QTest::newRow("one mistake, one diagnostic, then on")
        << u"#a{pcl:path(x;\r\npol:action(deny);}\r\n#b{pcl:action(deny)}"_s
        << QStringList{u"unbalanced-parens 1:12"_s, u"missing-semicolon 3:4"_s};
    QTest::newRow("diagnostics sorted by position")
        << u"#a\r\n{\r\npcl:action(deny);\r\npcx:action(deny);"_s
        << QStringList{u"unclosed-block 1:1"_s, u"unknown-keyword 4:1"_s};
}

void TestRulesChecker::diagnostics()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    // No ignored codes are passed, so every diagnostic the text yields is compared.
    QCOMPARE(Describe(text), expected);
}

void TestRulesChecker::messages_data()
{
    QTest::addColumn<QString>("text");
    // Each row yields one diagnostic whose message is checked in Chinese and in English.
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QString>("english");
    QTest::newRow("keyword named") << u"#a{pcx:action(deny);}"_s << u"未知的关键字“pcx:”"_s
                                   << u"unknown keyword \"pcx:\""_s;
    QTest::newRow("earlier line named") << u"#a{pcl:action(deny);\r\n\r\npcl:action(deny);}"_s
                                        << u"与第 1 行的语句重复"_s << u"duplicate of the statement on line 1"_s;
    QTest::newRow("function and value named")
        << u"#a{net_con:dstport(99999),action(deny);}"_s << u"dstport 的值“99999”格式不正确"_s
        << u"bad value \"99999\" for dstport"_s;
    // The statement itself is clean, so the only diagnostic is for the comment's character. The
    // English message spells it as U+2603, while the Chinese one quotes the character.
    QTest::newRow("English stays ASCII") << u"#a{pcl:action(deny);}//☃"_s
                                         << u"“☃”无法以代码页 936 保存，会变成“?”"_s
                                         << u"U+2603 cannot be saved in code page 936 (it would become \"?\")"_s;
}

void TestRulesChecker::messages()
{
    QFETCH(QString, text);
    QFETCH(QString, chinese);
    QFETCH(QString, english);
    const std::vector<rules::Diagnostic> diagnostics = rules::CheckRules(text, rules::FormVocabulary());
    // Exactly one diagnostic is expected, so front() is the one whose messages are checked.
    QCOMPARE(diagnostics.size(), std::size_t(1));
    // The text is passed along so the message can quote slices of it, such as "pcx:" or "99999".
    QCOMPARE(rules::DiagnosticMessage(diagnostics.front(), text, rules::Language::Chinese), chinese);
    QCOMPARE(rules::DiagnosticMessage(diagnostics.front(), text, rules::Language::English), english);
}

void TestRulesChecker::ignoreComments_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    const QString twice = u"#a\r\n{\r\npcl:action(deny);\r\n%1pcl:action(deny);%2\r\n}"_s;
    // The marker is "pennant-ignore:" followed by codes separated by commas. A blank after the
    // colon is optional, as the next row shows.
    QTest::newRow("line before a statement")
        << twice.arg(u"// pennant-ignore: duplicate\r\n"_s, QString()) << QStringList();
    QTest::newRow("end of its line") << twice.arg(QString(), u" // pennant-ignore:duplicate"_s)
                                     << QStringList();
    QTest::newRow("several codes") << twice.arg(u"// pennant-ignore: conflict, duplicate\r\n"_s, QString())
                                   << QStringList();
    QTest::newRow("other code only") << twice.arg(u"// pennant-ignore: conflict\r\n"_s, QString())
                                     << QStringList{u"duplicate 5:1"_s};
    QTest::newRow("block comment does not count")
        << twice.arg(u"/* pennant-ignore: duplicate */\r\n"_s, QString()) << QStringList{u"duplicate 5:1"_s};
    QTest::newRow("two lines before is too far")
        << twice.arg(u"// pennant-ignore: duplicate\r\n\r\n"_s, QString()) << QStringList{u"duplicate 6:1"_s};
    // Block diagnostics are anchored at the header, so a marker above the header suppresses them.
    QTest::newRow("line before a header covers its block")
        << u"// pennant-ignore: empty-block\r\n#a\r\n{\r\n}"_s << QStringList();
    QTest::newRow("line before a header covers an unclosed block")
        << u"// pennant-ignore: unclosed-block\r\n#a\r\n{\r\npcl:action(deny);"_s << QStringList();
    QTest::newRow("not-encodable inside a statement")
        << u"// pennant-ignore: not-encodable\r\n#a{\r\n// pennant-ignore: not-encodable\r\n"
           u"file_new:path(☃),action(deny);}"_s
        << QStringList();
}

void TestRulesChecker::ignoreComments()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    // Suppression here comes only from markers in the text, since Describe passes no ignored
    // codes.
    QCOMPARE(Describe(text), expected);
}

void TestRulesChecker::statements_data()
{
    QTest::addColumn<QString>("text");
    // Each record has the form "header | statement", as Collector builds it.
    QTest::addColumn<QStringList>("records");
    // Blanks and comments outside parentheses are dropped. Those inside, as in "( a b )", are
    // kept, and the level suffix ">.2" joins the header text.
    QTest::newRow("blanks and comments outside parentheses go")
        << u"# path( a b ) >.2 /*x*/\r\n{ pcl : path( c ) , action( deny ) ; }"_s
        << QStringList{u"path( a b )>.2 | pcl:path( c ),action( deny );"_s};
    QTest::newRow("statements in text order across blocks")
        << u"#b{pol:action(deny);pcl:action(deny);}#a{mod:action(allow);}"_s
        << QStringList{u"b | pol:action(deny);"_s, u"b | pcl:action(deny);"_s, u"a | mod:action(allow);"_s};
    // A backslash right before the line feed extends the // comment onto the next line. The pcl
    // statement is swallowed and only pol is recorded.
    QTest::newRow("backslash before a line feed carries a comment on")
        << u"#a{// c \\\npcl:action(deny);\npol:action(deny);}"_s << QStringList{u"a | pol:action(deny);"_s};
    // A '/' not followed by '/' or '*' is plain text and stays in the statement.
    QTest::newRow("a slash that opens no comment stays")
        << u"#a{pcl:a/b,action(deny);}"_s << QStringList{u"a | pcl:a/b,action(deny);"_s};
}

void TestRulesChecker::statements()
{
    QFETCH(QString, text);
    QFETCH(QStringList, records);
    // The collector views the fetched text, which lives until the end of this slot.
    Collector collector(text);
    rules::ReadRules(text, rules::FormVocabulary(), collector);
    QCOMPARE(collector.records, records);
}

void TestRulesChecker::positions()
{
    const QString text = u"a\tb😀c\r\nd"_s;
    const std::vector<rules::TextPosition> positions =
        rules::ResolvePositions(text, {text.indexOf(u'c'), 0, text.indexOf(u'd'), text.size()});
    QCOMPARE(positions[0].column, 5); // the tab and the pair count one each
    QCOMPARE(positions[1].line, 1);
    QCOMPARE(positions[2].line, 2);
    QCOMPARE(positions[2].column, 1);
    QCOMPARE(positions[3].column, 2);
}

void TestRulesChecker::survivesHostileText_data()
{
    // Each row names one code that must appear among the diagnostics. How many others appear is
    // not checked.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    // Two million nested parentheses after a statement start, with no closing brace.
    QTest::newRow("deep unclosed parentheses") << u"#a{pcl:"_s + QString(2'000'000, u'(') << u"unbalanced-parens"_s;
    QTest::newRow("deep closing parentheses") << u"#a{pcl:"_s + QString(2'000'000, u')') << u"unbalanced-parens"_s;
    QTest::newRow("NUL bytes") << QString(1000, QChar(0)) << u"stray-text"_s;
    // A million '#' characters, each starting a header that never gets a '{'.
    QTest::newRow("many headers without braces") << u"#"_s.repeated(1'000'000) << u"missing-brace"_s;
    // Unpaired high surrogate units, which are not valid text.
    QTest::newRow("lone surrogates") << QString(100, QChar(0xD800)) << u"stray-text"_s;
}

void TestRulesChecker::survivesHostileText()
{
    QFETCH(QString, text);
    QFETCH(QString, code);
    const std::vector<rules::Diagnostic> diagnostics = rules::CheckRules(text, rules::FormVocabulary());
    // The expected code must be reported at least once.
    QVERIFY(std::any_of(diagnostics.begin(), diagnostics.end(),
                        [&](const rules::Diagnostic &d) { return rules::CodeName(d.code) == code; }));
    // Every span, from offset to offset plus length, must lie inside the text, so slicing it as
    // underlineCovers does stays in bounds.
    for (const rules::Diagnostic &diagnostic : diagnostics)
        QVERIFY(diagnostic.offset >= 0 && diagnostic.offset + diagnostic.length <= text.size());
}

void TestRulesChecker::underlineCovers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("covered");
    // LF-only line ends. covered is the exact text that text.sliced(offset, length) must return.
    const QString block = u"#path(a.exe)\n{\n%1\n}"_s;
    QTest::newRow("missing ; the statement")
        << block.arg(u"pcl:path(x),action(deny)"_s) << u"missing-semicolon"_s << u"pcl:path(x),action(deny)"_s;
    // The span runs from the unmatched '(' to the end of the statement, including its ';'.
    QTest::newRow("an open ( to the statement's end")
        << block.arg(u"pcl:path(x,action(deny);"_s) << u"unbalanced-parens"_s << u"(x,action(deny);"_s;
    // The span runs from the start of the statement through the surplus ')'.
    QTest::newRow("a ) too many from the statement's start")
        << block.arg(u"pcl:path(x)),action(deny);"_s) << u"unbalanced-parens"_s << u"pcl:path(x))"_s;
    // An unclosed parenthesis in a header covers the header up to its line end, not the block
    // after it.
    QTest::newRow("a header's parentheses, the header")
        << u"#path(a\n{\npcl:path(x),action(deny);\n}"_s << u"unbalanced-parens"_s << u"#path(a"_s;
    // The span stops before the line break, so the next header is not part of it.
    QTest::newRow("stray text up to the next header")
        << u"stray words here\n"_s + block.arg(u"pcl:path(x),action(deny);"_s) << u"stray-text"_s
        << u"stray words here"_s;
    QTest::newRow("missing { the header") << u"#path(a.exe)\npcl:path(x),action(deny);"_s << u"missing-brace"_s
                                          << u"#path(a.exe)"_s;
    // The span covers the header, the line break and the '{'.
    QTest::newRow("unclosed block the header and its {")
        << u"#path(a.exe)\n{\npcl:path(x),action(deny);\n"_s << u"unclosed-block"_s << u"#path(a.exe)\n{"_s;
    QTest::newRow("empty block the header") << u"#path(a.exe)\n{\n}"_s << u"empty-block"_s << u"#path(a.exe)"_s;
}

// An underline covers what the problem concerns, never one character the
// eye misses.
void TestRulesChecker::underlineCovers()
{
    QFETCH(QString, text);
    QFETCH(QString, code);
    QFETCH(QString, covered);
    QStringList found;
    // Only diagnostics with the row's code are kept. Comparing with a one-element list requires
    // exactly one such diagnostic with exactly that span.
    for (const rules::Diagnostic &diagnostic : rules::CheckRules(text, rules::FormVocabulary())) {
        if (rules::CodeName(diagnostic.code) == code)
            found.append(text.sliced(diagnostic.offset, diagnostic.length));
    }
    QCOMPARE(found, QStringList{covered});
}

// Runs the tests without a GUI application object. The .moc include below is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestRulesChecker)
#include "tst_rules_checker.moc"
