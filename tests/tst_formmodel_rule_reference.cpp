/*
 * Checks the generated rules reference against the forms and the checker. Every word the form
 * vocabulary can write must have a reference entry, and so must five scopes listed by hand. Each
 * such entry needs a note, at least one writer and an example that shows the word the way a rule
 * writes it. Each example must pass CheckRules with no diagnostic. A search must find an entry by
 * its word, its meaning, its writer or its example, and pass over other entries, while the
 * checked-in Markdown must equal ReferenceMarkdown() exactly.
 */
#include "formmodel/FormVocabulary.h"
#include "formmodel/RuleReference.h"
#include "rules/RuleChecker.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using rules::WordKind;

// Returns the first entry of the same kind whose code equals the given one ignoring case, so
// "CALC(MD5," would find "calc(md5,"; nullptr when no entry matches.
const rules::ReferenceEntry *Entry(WordKind kind, const QString &code)
{
    for (const rules::ReferenceEntry &entry : rules::RuleReference()) {
        if (entry.kind == kind && entry.code.compare(code, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

// How the word stands in a rule block that uses it.
QString AsWritten(WordKind kind, const QString &code)
{
    switch (kind) {
    // A scope gets a leading '#' unless it already has one or is exactly ">.", so "#global" stays
    // as it is while "calc(md5," is looked for as "#calc(md5,".
    case WordKind::Scope: return code.startsWith(u'#') || code == u">." ? code : u'#' + code;
    // The leading newline makes a keyword count only where it starts a line of the example.
    case WordKind::Keyword: return u'\n' + code;
    // A verdict must open the action list, so "deny" is looked for as "action(deny".
    case WordKind::Verdict: return u"action("_s + code;
    // An extra must appear chained after "&&".
    case WordKind::Extra: return u"&&"_s + code;
    case WordKind::Condition:
    case WordKind::Parameter: return code;
    }
    // Reached only for a kind value outside the listed enumerators.
    return code;
}

void AddRow(WordKind kind, const QString &code)
{
    // Names each row by the kind's section title and the code, and stores the kind as an int that
    // everyWordIsExplained turns back into a WordKind.
    QTest::addRow("%s %s", qPrintable(rules::SectionTitle(kind)), qPrintable(code)) << int(kind) << code;
}

} // namespace

class TestRuleReference : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkedInFileIsCurrent();
    void everyWordIsExplained_data();
    void everyWordIsExplained();
    void examplesAreCleanRules();
    void searchFindsWhatAnEntrySays_data();
    void searchFindsWhatAnEntrySays();
};

// docs/rules-reference.md is written by pennant-reference; a change to the
// forms or to what their words mean must come with the file written anew.
void TestRuleReference::checkedInFileIsCurrent()
{
    QFile file(QStringLiteral(PENNANT_REFERENCE_FILE));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QString checkedIn = QString::fromUtf8(file.readAll());
    QVERIFY2(checkedIn == rules::ReferenceMarkdown(),
             "docs/rules-reference.md is stale: write it anew with "
             "build/tools/reference/pennant-reference --output docs/rules-reference.md");
}

// Every word the forms write, read off their vocabulary rather than the
// reference's own collection.
void TestRuleReference::everyWordIsExplained_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("code");
    for (const rules::KeywordVocabulary &words : rules::FormVocabulary().Keywords()) {
        AddRow(WordKind::Keyword, words.keyword);
        for (const QString &condition : words.conditions)
            AddRow(WordKind::Condition, condition);
        for (const QString &parameter : words.parameters)
            AddRow(WordKind::Parameter, parameter);
        for (const QString &verdict : words.verdicts)
            AddRow(WordKind::Verdict, verdict);
        for (const QString &extra : words.extras)
            AddRow(WordKind::Extra, extra);
    }
    // Scopes come from no vocabulary list, so they are named here; "#path(*)", "#global" and ">."
    // are looked for as they stand, and "calc(md5," and "sign(sn," with a '#' put before them.
    for (const QString &scope : {u"#path(*)"_s, u"#global"_s, u">."_s, u"calc(md5,"_s, u"sign(sn,"_s})
        AddRow(WordKind::Scope, scope);
}

void TestRuleReference::everyWordIsExplained()
{
    QFETCH(int, kind);
    QFETCH(QString, code);
    const rules::ReferenceEntry *entry = Entry(WordKind(kind), code);
    QVERIFY(entry);
    QVERIFY(!entry->note.isEmpty());
    QVERIFY(!entry->writers.isEmpty());
    // The example must hold the word as written, ignoring case; on failure the whole example is
    // printed.
    QVERIFY2(entry->example.contains(AsWritten(WordKind(kind), code), Qt::CaseInsensitive),
             qPrintable(entry->example));
}

// An example teaches only if it is what the checker takes without a word.
void TestRuleReference::examplesAreCleanRules()
{
    for (const rules::ReferenceEntry &entry : rules::RuleReference()) {
        // Examples are checked with the same vocabulary the forms use; the first entry with any
        // diagnostic ends the test, naming the entry, its first diagnostic's code and the example.
        const auto diagnostics = rules::CheckRules(entry.example, rules::FormVocabulary());
        if (!diagnostics.empty())
            QFAIL(qPrintable(entry.shown + u": "_s + rules::CodeName(diagnostics.front().code) + u'\n' + entry.example));
    }
}

void TestRuleReference::searchFindsWhatAnEntrySays_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // an entry it finds
    QTest::addColumn<QString>("missed"); // one it does not
    // Each row gives a search text, an entry the search must find and one it must not; upper-case
    // text still finds "calc(md5,…)".
    QTest::newRow("a word, in any case") << u"CALC(MD5"_s << u"calc(md5,…)"_s << u"fsize(…)"_s;
    QTest::newRow("what it means") << u"时间戳"_s << u"timestamp(…)"_s << u"pcl:"_s;
    QTest::newRow("the control that writes it") << u"备份"_s << u"&&bak"_s << u"&&rerun"_s;
    QTest::newRow("its example") << u"quarantine"_s << u"action(file_pathto,…)"_s << u"action(deny)"_s;
}

void TestRuleReference::searchFindsWhatAnEntrySays()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QString, missed);
    QStringList found;
    for (const rules::ReferenceEntry &entry : rules::RuleReference()) {
        // The shown names of every matching entry are collected, so a failure lists all of them.
        if (rules::EntryMentions(entry, text))
            found.append(entry.shown);
    }
    QVERIFY2(found.contains(shown), qPrintable(found.join(u' ')));
    QVERIFY2(!found.contains(missed), qPrintable(found.join(u' ')));
}

QTEST_GUILESS_MAIN(TestRuleReference)
#include "tst_formmodel_rule_reference.moc"
