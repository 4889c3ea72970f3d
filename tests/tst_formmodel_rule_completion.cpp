/*
 * Checks CompleteAt, which takes rule text and a caret position and lists the words that may be
 * typed there. Each completion has a label, a snippet, a detail and the span it replaces. offers
 * compares all labels in order and requires each span to cover exactly the partial word before the
 * caret. describes looks up one label and checks its snippet and detail. MarkedText splits each
 * marked string into the text without the mark and the mark's position.
 */
#include "formmodel/RuleCompletion.h"
#include "support/MarkedText.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Every statement keyword, in the order offers expects them, joined by single spaces as offers
// joins its labels.
const QString kKeywords = u"pcl: pol: pdl: pkl: prl: mod: sys: file_new: file_open: file_read: file_write: file_del: "
                          "file_query: reg_new: reg_open: reg_write: reg_read: net_con: net_data: net_http: "
                          "net_dns: cb_check: rthread: win:"_s;
// The condition functions of the process forms. The two-argument ones keep their fixed first
// argument and comma in the label.
const QString kProcessFunctions = u"path( calc(md5, fsize( timestamp( cmdline( calc(hash, sign(cn, sign(sn,"_s;

} // namespace

// What may be typed where "‸" stands.
class TestRuleCompletion final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void offers_data();
    void offers();
    void describes_data();
    void describes();
};

void TestRuleCompletion::offers_data()
{
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("labels");
    QTest::addColumn<QString>("replaced"); // the word typed so far

    // On an empty line inside a block every keyword is offered and nothing is replaced.
    QTest::newRow("statement start in a block") << u"#path(*)\r\n{\r\n‸\r\n}"_s << kKeywords << QString();
    // The partial word "pc" is what gets replaced, but the list is not narrowed to words that
    // start with it.
    QTest::newRow("keyword being typed") << u"#path(*)\r\n{\r\npc‸\r\n}"_s << kKeywords << u"pc"_s;
    QTest::newRow("after the keyword") << u"#path(*)\r\n{\r\npcl:‸\r\n}"_s << kProcessFunctions + u" action("_s
                                       << QString();
    // Once path( has been used it is no longer offered, and the list still ends with action( after
    // the comma and blank.
    QTest::newRow("a condition is not offered twice")
        << u"#path(*)\r\n{\r\npcl:path(a), act‸\r\n}"_s
        << u"calc(md5, fsize( timestamp( cmdline( calc(hash, sign(cn, sign(sn, action("_s << u"act"_s;
    // pcl has no parameters after its action list, so nothing is offered there, while pkl and prl
    // offer theirs with or without an action list.
    QTest::newRow("no condition after the action list")
        << u"#path(*)\r\n{\r\npcl:action(deny),‸\r\n}"_s << QString() << QString();
    QTest::newRow("parameters after the action list")
        << u"#path(*)\r\n{\r\npkl:action(deny),‸\r\n}"_s << u"interval( times("_s << QString();
    QTest::newRow("parameters without an action list") << u"#global\r\n{\r\nprl:path(a),‸\r\n}"_s
                                                       << u"time( percent("_s << QString();
    QTest::newRow("verdicts the keyword allows") << u"#path(*)\r\n{\r\nfile_new:action(‸\r\n}"_s
                                                 << u"deny allow file_hide file_readonly file_delete file_pathto,"_s
                                                 << QString();
    // file_read offers fewer verdicts than file_new, and the typed "d" does not filter them.
    QTest::newRow("another operation type has fewer verdicts")
        << u"#path(*)\r\n{\r\nfile_read:action(d‸\r\n}"_s << u"deny allow file_pathto,"_s << u"d"_s;
    QTest::newRow("extra actions after the verdict")
        << u"#path(*)\r\n{\r\npdl:action(allow&&‸\r\n}"_s << u"shutdown restart run rerun"_s << QString();
    // Once restart has been used, neither restart nor shutdown is offered again.
    QTest::newRow("shutdown and restart exclude each other")
        << u"#path(*)\r\n{\r\npdl:action(allow&&restart,5&&r‸\r\n}"_s << u"run rerun"_s << u"r"_s;
    // A header offers path(*) and global ahead of the process functions.
    QTest::newRow("scope in a header") << u"#‸\r\n{\r\n}"_s << u"path(*) global "_s + kProcessFunctions << QString();
    // Inside a value, inside a scope's value, after an unknown keyword and outside any block,
    // nothing is offered.
    QTest::newRow("nothing inside a value") << u"#path(*)\r\n{\r\npcl:path(a‸),\r\n}"_s << QString() << QString();
    QTest::newRow("nothing inside a scope's value") << u"#path(a‸\r\n{\r\n}"_s << QString() << QString();
    QTest::newRow("nothing for an unknown keyword") << u"#path(*)\r\n{\r\nxyz:‸\r\n}"_s << QString() << QString();
    QTest::newRow("nothing outside blocks") << u"x‸"_s << QString() << QString();
}

void TestRuleCompletion::offers()
{
    QFETCH(QString, marked);
    QFETCH(QString, labels);
    QFETCH(QString, replaced);
    const MarkedText caret(marked);
    QStringList offered;
    // Every offer must replace the same partial word and end at the caret, so applying any of them
    // leaves the caret just after the inserted text.
    for (const rules::Completion &completion : rules::CompleteAt(caret.text, caret.position)) {
        offered.append(completion.label);
        QCOMPARE(caret.text.sliced(completion.replaces.offset, completion.replaces.length), replaced);
        QCOMPARE(completion.replaces.End(), caret.position);
    }
    // Labels are joined with single spaces, so the order of the offers is compared as well.
    QCOMPARE(offered.join(u' '), labels);
}

void TestRuleCompletion::describes_data()
{
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("snippet");
    QTest::addColumn<QString>("detail");

    // A keyword's detail names its form and, where it has one, the operation type.
    QTest::newRow("keyword by its form") << u"#path(*)\r\n{\r\n‸\r\n}"_s << u"reg_write:"_s << u"reg_write:"_s
                                         << u"注册表（操作类型：设置）"_s;
    // Snippets use ${1:...} placeholders filled with the control's label. Conditions end with
    // "),", so another condition can follow, while action( closes with a bare ${1}.
    QTest::newRow("selector function with its entry")
        << u"#path(*)\r\n{\r\nmod:‸\r\n}"_s << u"calc(md5,"_s << u"calc(md5,${1:MD5}),"_s << u"目标模块：MD5"_s;
    QTest::newRow("value condition by its label")
        << u"#path(*)\r\n{\r\nnet_con:‸\r\n}"_s << u"dstport("_s << u"dstport(${1:目的端口}),"_s << u"目的端口"_s;
    QTest::newRow("action list") << u"#path(*)\r\n{\r\nwin:‸\r\n}"_s << u"action("_s << u"action(${1})"_s
                                 << u"处理方式"_s;
    QTest::newRow("verdict by its button") << u"#path(*)\r\n{\r\nwin:action(‸\r\n}"_s << u"minisize"_s
                                           << u"minisize"_s << u"最小化"_s;
    QTest::newRow("redirect takes its target") << u"#path(*)\r\n{\r\nfile_write:action(‸\r\n}"_s
                                               << u"file_pathto,"_s << u"file_pathto,${1:重定向}"_s << u"重定向"_s;
    QTest::newRow("run takes its path") << u"#path(*)\r\n{\r\npcl:action(deny&&‸\r\n}"_s << u"run"_s
                                        << u"run,${1:运行进程}"_s << u"运行进程"_s;
    QTest::newRow("scope by the parent selector") << u"#‸\r\n{\r\n}"_s << u"sign(cn,"_s
                                                  << u"sign(cn,${1:进程签名名称})"_s << u"父进程：进程签名名称"_s;
}

void TestRuleCompletion::describes()
{
    QFETCH(QString, marked);
    QFETCH(QString, label);
    QFETCH(QString, snippet);
    QFETCH(QString, detail);
    const MarkedText caret(marked);
    const std::vector<rules::Completion> offered = rules::CompleteAt(caret.text, caret.position);
    // Only the first completion with the row's label is checked.
    const auto found = std::find_if(offered.begin(), offered.end(),
                                    [&](const rules::Completion &completion) { return completion.label == label; });
    QVERIFY(found != offered.end());
    QCOMPARE(found->snippet, snippet);
    QCOMPARE(found->detail, detail);
}

QTEST_GUILESS_MAIN(TestRuleCompletion)
#include "tst_formmodel_rule_completion.moc"
