/*
 * Checks the quick fixes offered for findings in rule text. Found runs rules::CheckRules with the
 * form vocabulary and keeps the findings of one code, and rules::FixFor is asked for a fix to the
 * last of them. The fix's edits are applied with rules::Applied, and the result must equal the
 * row's text. The fixed text is then checked again: that finding must be gone, and no finding of
 * the same code may have a fix. Other rows hold findings for which FixFor must offer nothing, and
 * the last rows pin rules::EditDistance at a limit of 2.
 */
#include "formmodel/FormVocabulary.h"
#include "rules/QuickFixes.h"
#include "rules/RuleChecker.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Keeps the findings of one code in the order CheckRules gives them. An empty result means the
// text has no such finding, and both fixes and leavesUncertain fail on it.
std::vector<rules::Diagnostic> Found(const QString &text, rules::DiagnosticCode code)
{
    std::vector<rules::Diagnostic> found;
    for (const rules::Diagnostic &diagnostic : rules::CheckRules(text, rules::FormVocabulary())) {
        if (diagnostic.code == code)
            found.push_back(diagnostic);
    }
    return found;
}

} // namespace

// A fix for a finding, applied as an editor applies it.
class TestQuickFixes final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fixes_data();
    void fixes();
    void leavesUncertain_data();
    void leavesUncertain();
    void editDistance_data();
    void editDistance();
};

void TestQuickFixes::fixes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("fixed");

    // The semicolon goes straight after the closing parenthesis, before the blank and the //
    // remark, not at the end of the line.
    QTest::newRow("missing semicolon after the last piece")
        << u"#path(*)\r\n{\r\npcl:action(deny) // why\r\n}"_s << u"missing-semicolon"_s
        << u"#path(*)\r\n{\r\npcl:action(deny); // why\r\n}"_s;
    // The test fixes the last finding, so the later of two equal statements is the one removed,
    // along with its line end, and no empty line is left.
    QTest::newRow("exact duplicate goes with its line")
        << u"#path(*)\r\n{\r\npcl:action(deny);\r\npol:action(deny);\r\npcl:action(deny);\r\n}"_s << u"duplicate"_s
        << u"#path(*)\r\n{\r\npcl:action(deny);\r\npol:action(deny);\r\n}"_s;
    // When the copy shares a line with the first statement, only the copy goes. The blank before
    // it stays, so the line ends in "; ".
    QTest::newRow("duplicate sharing its line goes alone")
        << u"#path(*)\n{\npcl:action(deny); pcl:action(deny);\n}"_s << u"duplicate"_s
        << u"#path(*)\n{\npcl:action(deny); \n}"_s;
    // The closing brace is put after the last statement of the open block, before the next #
    // header, not at the end of the text.
    QTest::newRow("unclosed block closed after its last statement")
        << u"#path(*)\n{\npcl:action(deny);\n#global\n{\nprl:path(a);\n}"_s << u"unclosed-block"_s
        << u"#path(*)\n{\npcl:action(deny);\n}\n#global\n{\nprl:path(a);\n}"_s;
    // With nothing after the brace, the fix adds a line end of the text's own \r\n kind and then
    // the brace.
    QTest::newRow("unclosed empty block") << u"#path(*)\r\n{"_s << u"unclosed-block"_s << u"#path(*)\r\n{\r\n}"_s;
    // The misspelt word is replaced by one known word; "rthred" lacks one letter of "rthread".
    QTest::newRow("misspelt keyword") << u"#path(*)\r\n{\r\nrthred:path(a),action(deny);\r\n}"_s
                                      << u"unknown-keyword"_s
                                      << u"#path(*)\r\n{\r\nrthread:path(a),action(deny);\r\n}"_s;
    QTest::newRow("misspelt function")
        << u"#path(*)\r\n{\r\nnet_con:dstprt(80),action(deny);\r\n}"_s << u"unknown-function"_s
        << u"#path(*)\r\n{\r\nnet_con:dstport(80),action(deny);\r\n}"_s;
    // "dney" to "deny" is a swap, which EditDistance counts as 2.
    QTest::newRow("misspelt verdict") << u"#path(*)\r\n{\r\npcl:action(dney);\r\n}"_s << u"unknown-action"_s
                                      << u"#path(*)\r\n{\r\npcl:action(deny);\r\n}"_s;
    // Only the action word is replaced; the ",5" after it stays as written.
    QTest::newRow("misspelt extra action keeps its value")
        << u"#path(*)\r\n{\r\npcl:action(deny&&shutdwn,5);\r\n}"_s << u"unknown-action"_s
        << u"#path(*)\r\n{\r\npcl:action(deny&&shutdown,5);\r\n}"_s;
    QTest::newRow("misspelt redirect keeps its target")
        << u"#path(*)\r\n{\r\nfile_new:path(a),action(file_pathtoo,d:\\b);\r\n}"_s << u"unknown-action"_s
        << u"#path(*)\r\n{\r\nfile_new:path(a),action(file_pathto,d:\\b);\r\n}"_s;
    // A "(" inside a selector value becomes "?", the sign the rule text tests show for commas and
    // parentheses in values, and the parentheses then balance.
    QTest::newRow("selector value with a parenthesis")
        << u"#path(*)\r\n{\r\npcl:path(a(1.exe),action(deny);\r\n}"_s << u"unbalanced-parens"_s
        << u"#path(*)\r\n{\r\npcl:path(a?1.exe),action(deny);\r\n}"_s;
    // The inner comma and the stray ")" both become "?", while the comma after md5 stays as a
    // separator of calc's arguments.
    QTest::newRow("selector value with a comma and a parenthesis")
        << u"#path(*)\r\n{\r\nmod:calc(md5,a,b)c),action(deny);\r\n}"_s << u"unbalanced-parens"_s
        << u"#path(*)\r\n{\r\nmod:calc(md5,a?b?c),action(deny);\r\n}"_s;
}

// The fix makes the text the row says; the finding is gone after it, and
// no fix of its kind is left to make there.
void TestQuickFixes::fixes()
{
    QFETCH(QString, text);
    QFETCH(QString, code);
    QFETCH(QString, fixed);
    // CodeFromName is dereferenced at once, so every row must give a known code name.
    const rules::DiagnosticCode wanted = *rules::CodeFromName(code);
    const std::vector<rules::Diagnostic> before = Found(text, wanted);
    QVERIFY(!before.empty());
    // The last finding is the one fixed, which for duplicates is the later copy.
    const std::optional<rules::QuickFix> fix = rules::FixFor(text, before.back(), rules::FormVocabulary());
    QVERIFY(fix);
    const QString after = rules::Applied(text, fix->edits);
    QCOMPARE(after, fixed);
    const std::vector<rules::Diagnostic> left = Found(after, wanted);
    // Exactly one finding of this code must go away; the others stay.
    QCOMPARE(left.size(), before.size() - 1);
    // No finding left may have a fix, so applying a fix must not leave another fixable finding of
    // the same code.
    for (const rules::Diagnostic &diagnostic : left)
        QVERIFY(!rules::FixFor(after, diagnostic, rules::FormVocabulary()));
}

void TestQuickFixes::leavesUncertain_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");

    // These count as duplicates but are not exact copies, and FixFor must offer no fix for them.
    QTest::newRow("duplicate that differs in case")
        << u"#path(*)\r\n{\r\npcl:action(deny);\r\nPCL:action(deny);\r\n}"_s << u"duplicate"_s;
    QTest::newRow("duplicate that differs in blanks")
        << u"#path(*)\r\n{\r\npcl:action(deny);\r\npcl: action(deny);\r\n}"_s << u"duplicate"_s;
    // A misspelt keyword gets no fix when it is near more than one known keyword, and none when it
    // is near none.
    QTest::newRow("keyword near two others") << u"#path(*)\r\n{\r\npcll:action(deny);\r\n}"_s
                                             << u"unknown-keyword"_s;
    QTest::newRow("keyword far from all") << u"#path(*)\r\n{\r\nzzzzzz:action(deny);\r\n}"_s << u"unknown-keyword"_s;
    // The verdict "deny" is already right, and the unknown part is an extra action that file_new
    // does not take, so there is no word to replace.
    QTest::newRow("verdict already right before an extra action the keyword lacks")
        << u"#path(*)\r\n{\r\nfile_new:path(*.vbs),action(deny,kill&&suspendprocess);\r\n}"_s << u"unknown-action"_s;
    // "url" is a known function, only not for pcl, so no nearby spelling is put in its place.
    QTest::newRow("function another keyword takes")
        << u"#path(*)\r\n{\r\npcl:url(a),action(deny);\r\n}"_s << u"unknown-function"_s;
    // When the stray parenthesis cannot be placed inside a selector value, nothing is changed.
    QTest::newRow("parenthesis outside a selector value")
        << u"#path(*)\r\n{\r\nfile_new:path(a(1),action(deny);\r\n}"_s << u"unbalanced-parens"_s;
}

void TestQuickFixes::leavesUncertain()
{
    QFETCH(QString, text);
    QFETCH(QString, code);
    const std::vector<rules::Diagnostic> found = Found(text, *rules::CodeFromName(code));
    QVERIFY(!found.empty());
    // Every finding of the code is tried, not just the last.
    for (const rules::Diagnostic &diagnostic : found)
        QVERIFY(!rules::FixFor(text, diagnostic, rules::FormVocabulary()));
}

void TestQuickFixes::editDistance_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("distance");
    // Case is ignored, so "Deny" and "deny" are 0 apart.
    QTest::newRow("same without regard to case") << u"Deny"_s << u"deny"_s << 0;
    QTest::newRow("one letter left out") << u"dny"_s << u"deny"_s << 1;
    // A swap of two neighbouring letters counts as two edits, not one.
    QTest::newRow("two letters swapped") << u"dney"_s << u"deny"_s << 2;
    // With a limit of 2, a larger distance comes back as 3 (limit + 1) rather than the full 6.
    QTest::newRow("past the limit stops at limit + 1") << u"abcdef"_s << u"uvwxyz"_s << 3;
    // The lengths differ by 5, more than the limit, and the result is 3 here too.
    QTest::newRow("lengths too far apart") << u"a"_s << u"abcdef"_s << 3;
}

void TestQuickFixes::editDistance()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, distance);
    // Every row uses a limit of 2.
    QCOMPARE(rules::EditDistance(a, b, 2), distance);
}

QTEST_GUILESS_MAIN(TestQuickFixes)
#include "tst_rules_quick_fixes.moc"
