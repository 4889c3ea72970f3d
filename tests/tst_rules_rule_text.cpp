/*
 * Checks the functions that write rule text from form choices. HeaderCondition and
 * StatementCondition turn a selector kind, a list index and a value into a condition for a #
 * header or for a statement. ExtraActionText writes the checked extra actions. ScopeHeader,
 * Statement, ActionList, Parameter and Block put a whole block together. Each test feeds values
 * straight in and compares the exact text, \r\n line ends included.
 */
#include "rules/RuleText.h"

#include <QTest>

using namespace Qt::StringLiterals;
using rules::SelectorKind;

class TestRuleText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void selectorConditions_data();
    void selectorConditions();
    void extraActionsKeepTheirOrder();
    void extraValues_data();
    void extraValues();
    void blocks_data();
    void blocks();
};

void TestRuleText::selectorConditions_data()
{
    QTest::addColumn<SelectorKind>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("statement");
    // An empty value gives path(*) in a header and nothing in a statement, so the statement
    // carries no condition at all.
    QTest::newRow("empty value: any process in the header, nothing in a statement")
        << SelectorKind::Process << 0 << QString() << u"path(*)"_s << QString();
    // Each comma and parenthesis in a value becomes "?". The statement form is the header form
    // plus a trailing comma, ready for the item that follows.
    QTest::newRow("进程名 sanitises commas and parentheses")
        << SelectorKind::Process << 0 << u"a,b(c)"_s << u"path(a?b?c?)"_s << u"path(a?b?c?),"_s;
    QTest::newRow("process MD5") << SelectorKind::Process << 1 << u"ab"_s << u"calc(md5,ab)"_s << u"calc(md5,ab),"_s;
    QTest::newRow("process 进程特征码") << SelectorKind::Process << 5 << u"h"_s << u"calc(hash,h)"_s << u"calc(hash,h),"_s;
    QTest::newRow("process 进程签名名称") << SelectorKind::Process << 6 << u"n"_s << u"sign(cn,n)"_s << u"sign(cn,n),"_s;
    // Index 8 is the custom entry for processes. The value is written as it stands, only with the
    // "?" replacements, and no function around it.
    QTest::newRow("process custom") << SelectorKind::Process << 8 << u"x(1)"_s << u"x?1?"_s << u"x?1?,"_s;
    // Index -1 (no selection) and any index past the kind's list both give empty text.
    QTest::newRow("no selection writes nothing") << SelectorKind::Process << -1 << u"x"_s << QString() << QString();
    QTest::newRow("past the list writes nothing") << SelectorKind::Process << 9 << u"x"_s << QString() << QString();
    // Each kind has its own list, so one index can mean different conditions: for modules, index 4
    // gives what index 5 gives for processes.
    QTest::newRow("module 模块名 writes path") << SelectorKind::Module << 0 << u"a.dll"_s << u"path(a.dll)"_s << u"path(a.dll),"_s;
    QTest::newRow("module index 4 is 进程特征码") << SelectorKind::Module << 4 << u"h"_s << u"calc(hash,h)"_s << u"calc(hash,h),"_s;
    QTest::newRow("module custom is index 7") << SelectorKind::Module << 7 << u"v"_s << u"v"_s << u"v,"_s;
    QTest::newRow("driver 驱动名 writes path") << SelectorKind::Driver << 0 << u"a.sys"_s << u"path(a.sys)"_s << u"path(a.sys),"_s;
    QTest::newRow("driver index 6 is 进程签名序列号") << SelectorKind::Driver << 6 << u"s"_s << u"sign(sn,s)"_s << u"sign(sn,s),"_s;
    // The driver feature list keeps cmdline, here at index 4.
    QTest::newRow("driver feature keeps 命令行") << SelectorKind::DriverFeature << 4 << u"c"_s << u"cmdline(c)"_s << u"cmdline(c),"_s;
    // The window-parent list has six entries, 0 to 5, with the custom one last, so index 6 is past
    // its end.
    QTest::newRow("window parent custom is index 5") << SelectorKind::WindowParent << 5 << u"w,"_s << u"w?"_s << u"w?,"_s;
    QTest::newRow("window parent has six entries") << SelectorKind::WindowParent << 6 << u"w"_s << QString() << QString();
}

void TestRuleText::selectorConditions()
{
    QFETCH(SelectorKind, kind);
    QFETCH(int, index);
    QFETCH(QString, value);
    QFETCH(QString, header);
    QFETCH(QString, statement);
    QCOMPARE(rules::HeaderCondition(kind, index, value), header);
    QCOMPARE(rules::StatementCondition(kind, index, value), statement);
}

void TestRuleText::extraActionsKeepTheirOrder()
{
    rules::ExtraActions extras;
    // Actions are checked from last to first, yet the text below comes out in one fixed order, so
    // the order of Check calls does not matter. Going from Count - 1 down to 0 checks every
    // action.
    for (int i = int(rules::ExtraAction::Count) - 1; i >= 0; --i)
        extras.Check(rules::ExtraAction(i));
    // Shutdown and restart take their seconds after a comma, and run takes its path the same way,
    // as in "shutdown,5".
    extras.shutdownSeconds = u"5"_s;
    extras.restartSeconds = u"6"_s;
    extras.runPath = u"r.exe"_s;
    // Each action is led by "&&", so the text can follow the verdict directly, as in
    // "deny&&shutdown,5" in the quick fix tests.
    QCOMPARE(rules::ExtraActionText(extras),
             u"&&sfthread&&sfprocess&&kfthread&&kfprocess&&sthread&&sprocess&&kthread&&kprocess"
             u"&&shutdown,5&&restart,6&&run,r.exe&&bak&&rerun"_s);
}

void TestRuleText::extraValues_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    // Shutdown and restart are written bare when no seconds are set, but run without a path is
    // left out entirely.
    QTest::newRow("shutdown without seconds") << int(rules::ExtraAction::Shutdown) << QString() << u"&&shutdown"_s;
    QTest::newRow("restart without seconds") << int(rules::ExtraAction::Restart) << QString() << u"&&restart"_s;
    QTest::newRow("run without a path writes nothing") << int(rules::ExtraAction::Run) << QString() << QString();
}

void TestRuleText::extraValues()
{
    QFETCH(int, action);
    QFETCH(QString, value);
    QFETCH(QString, text);
    rules::ExtraActions extras;
    extras.Check(rules::ExtraAction(action));
    QCOMPARE(rules::ExtraActionText(extras), text);
}

void TestRuleText::blocks_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("block");
    // A block has \r\n line ends: the header, the opening brace, one statement per line, then the
    // closing brace.
    QTest::newRow("one statement")
        << rules::ScopeHeader(u"path(*)"_s)
        << QStringList{rules::Statement(rules::keyword::CreateProcess, {}, {rules::ActionList(u"deny"_s)})}
        << u"#path(*)\r\n{\r\npcl:action(deny);\r\n}"_s;
    // A second ScopeHeader argument of "0" adds nothing to the header, while "*" in the next row
    // adds ">.*".
    QTest::newRow("no statement") << rules::ScopeHeader(u"path(x)"_s, u"0"_s) << QStringList{}
                                  << u"#path(x)\r\n{\r\n}"_s;
    // A parameter with an empty value is dropped, here interval. The rest follow the action list,
    // each after a comma.
    QTest::newRow("parameters after the action list, empty ones left out")
        << rules::ScopeHeader(u"path(*)"_s, u"*"_s)
        << QStringList{rules::Statement(rules::keyword::ScanProcess, {},
                                        {rules::ActionList(u"deny"_s), rules::Parameter(u"interval", QString()),
                                         rules::Parameter(u"times", u"0"_s)})}
        << u"#path(*)>.*\r\n{\r\npkl:action(deny),times(0);\r\n}"_s;
    // Without an action list, the first parameter comes right after the keyword's colon, and
    // GlobalScope gives the "#global" header.
    QTest::newRow("no action list: the first item has no comma")
        << rules::ScopeHeader(rules::GlobalScope)
        << QStringList{rules::Statement(rules::keyword::StartProcess, {},
                                        {rules::Parameter(u"path", u"a b.exe"_s), rules::Parameter(u"percent", u"5"_s)})}
        << u"#global\r\n{\r\nprl:path(a b.exe),percent(5);\r\n}"_s;
}

void TestRuleText::blocks()
{
    QFETCH(QString, header);
    QFETCH(QStringList, statements);
    QFETCH(QString, block);
    QCOMPARE(rules::Block(header, statements), block);
}

QTEST_GUILESS_MAIN(TestRuleText)
#include "tst_rules_rule_text.moc"
