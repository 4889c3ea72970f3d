/*
 * For every diagnostic code, takes its help page and runs the page's examples through the rule
 * checker and the quick fixes. A second test checks that both languages' pages have text in every
 * field and the expected layout. examples_data makes one row per code, named by CodeName, and
 * pageInBothLanguages reuses those rows.
 */
#include "formmodel/FormVocabulary.h"
#include "rules/DiagnosticHelp.h"
#include "rules/QuickFixes.h"
#include "rules/RuleChecker.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Registering the enum lets it serve as a column in the test data.
Q_DECLARE_METATYPE(rules::DiagnosticCode)

// Every code's help page against what the program does: its wrong example
// draws the finding, its right example draws none, and it says it can be
// fixed exactly when the fixes fix the example.
class TestDiagnosticHelp final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void examples_data();
    void examples();
    void pageInBothLanguages_data() { examples_data(); }
    void pageInBothLanguages();
};

void TestDiagnosticHelp::examples_data()
{
    QTest::addColumn<rules::DiagnosticCode>("code");
    // Assumes the codes run from 0 up to Count without gaps, with Count itself no code.
    for (int i = 0; i < int(rules::DiagnosticCode::Count); ++i) {
        const auto code = rules::DiagnosticCode(i);
        QTest::newRow(qPrintable(rules::CodeName(code))) << code;
    }
}

void TestDiagnosticHelp::examples()
{
    QFETCH(rules::DiagnosticCode, code);
    // The examples checked here come from the Chinese page.
    const rules::DiagnosticHelp help = rules::HelpFor(code, rules::Language::Chinese);
    const rules::Vocabulary &vocabulary = rules::FormVocabulary();
    const std::vector<rules::Diagnostic> wrong = rules::CheckRules(help.wrong, vocabulary);
    // The wrong example may draw other findings as well. It only needs one of this code, and that
    // finding is the one handed to FixFor.
    const auto found = std::find_if(wrong.begin(), wrong.end(),
                                    [code](const rules::Diagnostic &d) { return d.code == code; });
    // QVERIFY2 returns from the test when nothing was found, so found is dereferenced only when it
    // points into wrong.
    QVERIFY2(found != wrong.end(), qPrintable(help.wrong));
    QVERIFY2(rules::CheckRules(help.right, vocabulary).empty(), qPrintable(help.right));

    const std::optional<rules::QuickFix> fix = rules::FixFor(help.wrong, *found, vocabulary);
    QCOMPARE(fix.has_value(), rules::FixabilityOf(code) != rules::Fixability::Never);
    if (fix) {
        const QString fixed = rules::Applied(help.wrong, fix->edits);
        // After the fix's edits, no finding of this code may remain; findings of other codes may.
        for (const rules::Diagnostic &left : rules::CheckRules(fixed, vocabulary))
            QVERIFY2(left.code != code, qPrintable(fixed));
    }
}

void TestDiagnosticHelp::pageInBothLanguages()
{
    QFETCH(rules::DiagnosticCode, code);
    for (const rules::Language language : {rules::Language::Chinese, rules::Language::English}) {
        const rules::DiagnosticHelp help = rules::HelpFor(code, language);
        QVERIFY(!help.summary.isEmpty() && !help.meaning.isEmpty() && !help.why.isEmpty());
        const QString page = rules::HelpPage(code, language);
        QVERIFY(page.startsWith(rules::CodeName(code) + u" ("_s));
        // The page must show the first line of the wrong example indented by four spaces.
        QVERIFY(page.contains(u"    "_s + help.wrong.section(u'\n', 0, 0)));
        QVERIFY(page.endsWith(u'\n'));
    }
    const QString english = rules::HelpPage(code, rules::Language::English);
    // Looks for the first character above 0x7E, anything outside printable ASCII.
    const auto nonAscii = std::find_if(english.begin(), english.end(), [](QChar c) { return c.unicode() > 0x7E; });
    // The examples may hold what they are about (a character code page 936 lacks).
    QVERIFY(nonAscii == english.end() || code == rules::DiagnosticCode::NotEncodable
            || code == rules::DiagnosticCode::UnclosedComment);
}

QTEST_GUILESS_MAIN(TestDiagnosticHelp)
#include "tst_rules_diagnostic_help.moc"
