/*
 * Checks ExplainAt, which returns the hover text for a caret position in rule text together with
 * the span of text it describes. For a statement a form can hold, the text opens with the word
 * under the caret and its meaning, then summarises the whole statement. For a statement no form
 * holds, it gives the reason and lists each word. For a header it describes the scope, and outside
 * any block it is empty.
 */
#include "formmodel/RuleExplanation.h"
#include "support/MarkedText.h"

#include <QTest>

using namespace Qt::StringLiterals;

// What a hover says of the rule text at a position, as the forms would say
// it. The position is where "‸" stands in the text.
class TestRuleExplanation final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void explains_data();
    void explains();
};

void TestRuleExplanation::explains_data()
{
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("explanation");
    QTest::addColumn<int>("spanOffset");
    QTest::addColumn<int>("spanLength");

    // With the caret at the statement start, the span is the 4-character keyword "pcl:" at 26,
    // which is the 21-character header plus the 5-character opener.
    QTest::newRow("statement read back into its form")
        << u"#path(notepad.exe)>.2\r\n{\r\n‸pcl:path(calc.exe),action(deny,kill&&sfthread&&shutdown,5);\r\n}"_s
        << u"`pcl:`：创建进程（“创建进程”表单写出）——创建进程时：一个进程创建另一个进程\n"
           u"\n"
           u"**创建进程 → 拦截（强杀）**\n"
           u"- 父进程：进程名 notepad.exe，子进程级数：2\n"
           u"- 目标进程：进程名 calc.exe\n"
           u"- 处理方式：拦截（强杀）\n"
           u"- 同时：挂起当前线程、关机 5"_s << 26 << 4;
    // With the caret before path(, the explanation heads with that word, but the span is the whole
    // 14-character condition "path(calc.exe)" at 30.
    QTest::newRow("word under the position comes first")
        << u"#path(notepad.exe)>.2\r\n{\r\npcl:‸path(calc.exe),action(deny,kill&&sfthread&&shutdown,5);\r\n}"_s
        << u"`path(`：目标进程：进程名（“创建进程”表单写出）——名称或路径（进程、模块、驱动、文件或注册表），可用通配符 *\n"
           u"\n"
           u"**创建进程 → 拦截（强杀）**\n"
           u"- 父进程：进程名 notepad.exe，子进程级数：2\n"
           u"- 目标进程：进程名 calc.exe\n"
           u"- 处理方式：拦截（强杀）\n"
           u"- 同时：挂起当前线程、关机 5"_s << 30 << 14;
    // The span at 17 covers all 13 characters of "calc(md5,abc)", including the fixed md5
    // argument.
    QTest::newRow("selector entry with a fixed argument")
        << u"#path(*)\r\n{\r\nmod:c‸alc(md5,abc),action(allow);\r\n}"_s
        << u"`calc(md5,`：目标模块：MD5（“动态库”表单写出）——文件的 MD5 值\n"
           u"\n"
           u"**动态库 → 放行**\n"
           u"- 父进程：任意进程\n"
           u"- 目标模块：MD5 abc\n"
           u"- 处理方式：放行"_s << 17 << 13;
    // The span is the 9-character keyword "file_new:" at 13, and the operation type appears as its
    // own summary line.
    QTest::newRow("one statement per operation type")
        << u"#path(*)\r\n{\r\nfile‸_new:path(c:\\a.txt),action(file_pathto,d:\\b);\r\n}"_s
        << u"`file_new:`：文件（操作类型：创建）（“文件”表单写出）——创建文件时\n"
           u"\n"
           u"**文件 → 重定向 d:\\b**\n"
           u"- 父进程：任意进程\n"
           u"- 操作类型：创建\n"
           u"- 目标文件：c:\\a.txt\n"
           u"- 处理方式：重定向 d:\\b"_s << 13 << 9;
    // The caret after "&&" still explains the extra action: the span at 47 covers "&&kfprocess",
    // 11 characters, prefix included.
    QTest::newRow("a mode of the form")
        << u"#path(a.exe)\r\n{\r\nnet_dns:dns(a.cn),action(allow&&‸kfprocess);\r\n}"_s
        << u"`&&kfprocess`：杀掉当前进程（“DNS”表单写出）——同时杀掉当前进程（发起这次操作的进程）\n"
           u"\n"
           u"**DNS → 放行**\n"
           u"- 父进程：进程名 a.exe\n"
           u"- 域名:a.cn\n"
           u"- 处理方式：放行\n"
           u"- 同时：杀掉当前进程"_s << 47 << 11;
    // The span is "deny" at 24, just after "pkl:action(", and the times parameter is listed after
    // the verdict.
    QTest::newRow("verdict no button gives")
        << u"#path(*)\r\n{\r\npkl:action(‸deny),times(3);\r\n}"_s
        << u"`deny`：拦截（“查杀进程”表单写出）——阻止这次操作\n\n**查杀进程 → 拦截**\n- 父进程：任意进程\n- 处理方式：拦截\n- 检测次数:3"_s << 24 << 4;
    // When no form holds the statement, the span covers the whole statement, here 24 characters
    // from 13.
    QTest::newRow("statement no form holds")
        << u"#path(*)\r\n{\r\n‸pcl:url(x),action(deny);\r\n}"_s
        << u"**“创建进程”表单没有“url(”条件，无法在表单中编辑**\n"
           u"- `pcl:`：创建进程（“创建进程”表单写出）——创建进程时：一个进程创建另一个进程\n"
           u"- `url(`：表单不写这个词\n"
           u"- `deny`：拦截（“创建进程”表单写出）——阻止这次操作"_s << 13 << 24;
    QTest::newRow("unknown keyword")
        << u"#path(*)\r\n{\r\n‸foo:action(deny);\r\n}"_s
        << u"**没有表单写“foo:”规则，无法在表单中编辑**\n- `foo:`：表单不写这个词\n- `deny`：表单不写这个词"_s << 13 << 17;
    // Header spans start at 0 and cover the whole header line, level included, as the 17
    // characters of "#calc(md5,abc)>.3".
    QTest::newRow("header with a level")
        << u"#calc(‸md5,abc)>.3\r\n{\r\npcl:action(deny);\r\n}"_s
        << u"**作用范围：父进程的MD5为 abc**\n- 子进程级数：3"_s << 0 << 17;
    QTest::newRow("global header")
        << u"#‸global\r\n{\r\nprl:path(a.exe);\r\n}"_s
        << u"**作用范围：全局**\n- 规则不限定进程"_s << 0 << 7;
    QTest::newRow("header for any process")
        << u"#‸path(*)\r\n{\r\npcl:action(deny);\r\n}"_s
        << u"**作用范围：任意进程**\n- 规则对所有进程起作用"_s << 0 << 8;
    QTest::newRow("custom scope")
        << u"#a‸bc\r\n{\r\npcl:action(deny);\r\n}"_s
        << u"**作用范围：父进程的自定义条件 abc**"_s << 0 << 4;
    // The caret between two blocks gets empty text.
    QTest::newRow("between blocks")
        << u"#path(*)\r\n{\r\npcl:action(deny);\r\n}\r‸\n\r\n#path(*)\r\n{\r\n}"_s
        << u""_s << 0 << 0;
}

void TestRuleExplanation::explains()
{
    QFETCH(QString, marked);
    QFETCH(QString, explanation);
    QFETCH(int, spanOffset);
    QFETCH(int, spanLength);
    const MarkedText caret(marked);
    const rules::Explanation found = rules::ExplainAt(caret.text, caret.position);
    QCOMPARE(found.text, explanation);
    // The span is only compared when something is explained.
    if (!explanation.isEmpty())
        QCOMPARE(found.span, (rules::TextSpan{spanOffset, spanLength}));
}

QTEST_GUILESS_MAIN(TestRuleExplanation)
#include "tst_formmodel_rule_explanation.moc"
