/*
 * Keeps one help page per diagnostic code, in Chinese and English, and hands it out either as
 * DiagnosticHelp fields or as one printable text. kPages is a constant table indexed by the
 * numeric value of the code. Two compile-time checks keep it in step with DiagnosticCode: its
 * length must equal Count, and each entry must sit at its own code's index. HelpFor picks one
 * language column of an entry. HelpPage builds on HelpFor, adds the code's name and severity,
 * indents the two rule examples, and closes with a note drawn from the code's fixability.
 */
#include "rules/DiagnosticHelp.h"

#include "rules/QuickFixes.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace rules {
namespace {

// One entry of kPages. Built at compile time from string literals and read only by HelpFor.
struct Page
{
    // This must equal the entry's index in kPages. PagesInCodeOrder checks it at compile time,
    // since lookups never compare it.
    DiagnosticCode code;
    // Index 0 is read for Language::Chinese and index 1 for any other language. The views refer to
    // string literals, so they stay valid for the whole run.
    QStringView summary[2]; // Chinese, English
    QStringView meaning[2];
    QStringView why[2];
    // The examples are rule text, not prose, so one copy serves both languages. Lines end in a
    // line feed, and the last line usually does too, which Indented relies on to avoid a blank
    // indented line.
    QStringView wrong;
    QStringView right;
};

// In the order of DiagnosticCode; the static_assert below keeps it so.
constexpr Page kPages[] = {
    {DiagnosticCode::StrayText,
     {u"规则块之外有多余的文字", u"Text outside any rule block"},
     {u"文字既不在“#规则头 { … }”块中，也不是注释。",
      u"Text stands neither inside a \"#header { ... }\" block nor in a comment."},
     {u"Tessel 只读取规则块中的语句：块外的语句不会生效，往往是漏写了规则头或多写了“}”。",
      u"Tessel reads statements only inside blocks: a statement outside one never takes effect; usually a header "
      u"is missing or a \"}\" came too early."},
     u"pcl:path(x.exe),action(deny);\n#path(*)\n{\npcl:path(x.exe),action(deny);\n}\n",
     u"#path(*)\n{\npcl:path(x.exe),action(deny);\n}\n"},
    {DiagnosticCode::MissingBrace,
     {u"规则头后缺少“{”", u"Header not followed by \"{\""},
     {u"规则头（以“#”开头的一行）之后没有紧跟“{”。", u"A header (a line starting with \"#\") is not followed by \"{\"."},
     {u"没有“{”，后面的语句不属于任何规则块，Tessel 不会按这个规则头使用它们。",
      u"Without \"{\" the statements after it belong to no block, and Tessel does not apply them under this "
      u"header."},
     u"#path(*)\npcl:path(x.exe),action(deny);\n}\n",
     u"#path(*)\n{\npcl:path(x.exe),action(deny);\n}\n"},
    {DiagnosticCode::UnclosedBlock,
     {u"“{”之后缺少对应的“}”", u"\"{\" never closed by \"}\""},
     {u"规则块以“{”开始，但到文件末尾也没有“}”。", u"A block opens with \"{\" but no \"}\" closes it before the end of the file."},
     {u"Tessel 可能拒绝整个文件，或把后面的规则头当作语句读入这个块。",
      u"Tessel may refuse the whole file, or read the headers after it as statements of this block."},
     u"#path(*)\n{\npcl:path(x.exe),action(deny);\n",
     u"#path(*)\n{\npcl:path(x.exe),action(deny);\n}\n"},
    {DiagnosticCode::UnbalancedParens,
     {u"语句中的括号不配对", u"Unbalanced parentheses in a statement"},
     {u"语句中的“(”和“)”数目不同，无法确定每个条件的值在哪里结束。",
      u"A statement holds more \"(\" than \")\" or the other way round, so where each value ends is unclear."},
     {u"值中的括号会截断或延长条件的值，规则匹配的对象就不是所写的。表单把选择框值中的“,”“(”“)”写成“?”。",
      u"A parenthesis in a value cuts it short or runs it on, so the rule matches something else than written. "
      u"The forms write \",\", \"(\" and \")\" in a selector's value as \"?\"."},
     u"#path(*)\n{\npcl:path(C:\\a(1.exe),action(deny);\n}\n",
     u"#path(*)\n{\npcl:path(C:\\a?1.exe),action(deny);\n}\n"},
    {DiagnosticCode::MissingSemicolon,
     {u"语句缺少结尾的“;”", u"Statement does not end with \";\""},
     {u"语句没有以“;”结束。", u"A statement is not ended by \";\"."},
     {u"Tessel 以“;”分隔语句：缺少它，这条语句会和下一条连在一起，两条都不按所写的生效。",
      u"Tessel separates statements by \";\": without it this statement runs into the next, and neither works as "
      u"written."},
     u"#path(*)\n{\npcl:path(x.exe),action(deny)\n}\n",
     u"#path(*)\n{\npcl:path(x.exe),action(deny);\n}\n"},
    {DiagnosticCode::UnclosedComment,
     {u"注释“/*”缺少结尾的“*/”", u"Comment \"/*\" never closed"},
     {u"“/*”开始的注释到文件末尾也没有“*/”。", u"A comment opened by \"/*\" is not closed by \"*/\" before the end of the file."},
     {u"注释之后的所有规则都成了注释的一部分，不会生效。",
      u"Every rule after the comment becomes part of it and never takes effect."},
     u"/* 阻止创建 x.exe\n#path(*)\n{\npcl:path(x.exe),action(deny);\n}\n",
     u"/* 阻止创建 x.exe */\n#path(*)\n{\npcl:path(x.exe),action(deny);\n}\n"},
    {DiagnosticCode::UnknownKeyword,
     {u"未知的关键字", u"Unknown keyword"},
     {u"语句开头的关键字不是任何表单会写的关键字（表单写的关键字如“pcl:”“rthread:”）。",
      u"The keyword a statement starts with is none that a form writes (forms write keywords such as \"pcl:\" "
      u"and \"rthread:\")."},
     {u"Tessel 不认识的关键字，整条语句都会被忽略。", u"Tessel ignores a statement whose keyword it does not know."},
     u"#path(*)\n{\nrthred:path(a.exe),action(deny);\n}\n",
     u"#path(*)\n{\nrthread:path(a.exe),action(deny);\n}\n"},
    {DiagnosticCode::BadValue,
     {u"值的格式不正确", u"Bad value"},
     {u"条件的值不符合它的格式：端口不在 0–65535 之间、地址或范围写错等，与表单拒绝的值相同。",
      u"A condition's value does not have its form: a port outside 0-65535, a malformed address or range, "
      u"and the like; the same values the forms refuse."},
     {u"格式不正确的值不会匹配任何对象，规则等于没写。", u"A malformed value matches nothing, as if the rule were not there."},
     u"#path(*)\n{\nnet_con:dstport(70000),action(deny);\n}\n",
     u"#path(*)\n{\nnet_con:dstport(445),action(deny);\n}\n"},
    {DiagnosticCode::UnknownProtocol,
     {u"未知的协议", u"Unknown protocol"},
     {u"protocol(…) 的值不是 ALL、TCP 或 UDP。", u"The value of protocol(...) is not ALL, TCP or UDP."},
     {u"Tessel 只区分这三种协议，其他值的规则不会按预期匹配。",
      u"Tessel knows these three protocols only; a rule with another value does not match as meant."},
     u"#path(*)\n{\nnet_con:protocol(icmp),action(deny);\n}\n",
     u"#path(*)\n{\nnet_con:protocol(tcp),action(deny);\n}\n"},
    {DiagnosticCode::NotEncodable,
     {u"无法以代码页 936 保存的字符", u"Character not in code page 936"},
     {u"字符不在代码页 936（GBK）中，保存为 rules.txt 时会变成“?”。",
      u"A character is not in code page 936 (GBK) and becomes \"?\" when saved as rules.txt."},
     {u"“?”是通配符：保存后的规则会匹配所写之外的名字。",
      u"\"?\" is a wildcard: the saved rule matches names other than the one written."},
     u"#path(*)\n{\npcl:path(C:\\\U0001F600.exe),action(deny);\n}\n",
     u"#path(*)\n{\npcl:path(C:\\a.exe),action(deny);\n}\n"},
    {DiagnosticCode::UnknownFunction,
     {u"关键字不使用的条件", u"Condition not used with the keyword"},
     {u"条件（如“path(”）不是这个关键字的表单会写的条件，常见于拼错的条件名。",
      u"A condition (such as \"path(\") is none that this keyword's form writes; often a misspelt one."},
     {u"Tessel 会忽略它不认识的条件，规则因此可能比所写的更宽。",
      u"Tessel ignores a condition it does not know, so the rule may reach wider than written."},
     u"#path(*)\n{\npcl:pth(x.exe),action(deny);\n}\n",
     u"#path(*)\n{\npcl:path(x.exe),action(deny);\n}\n"},
    {DiagnosticCode::UnknownAction,
     {u"关键字不使用的动作", u"Action not used with the keyword"},
     {u"action(…) 中的处理方式或附加动作不是这个关键字的表单会写的，常见于拼错的动作名。",
      u"A verdict or extra action in action(...) is none that this keyword's form writes; often a misspelt one."},
     {u"Tessel 不执行它不认识的动作：本想拦截的事件可能被放过。",
      u"Tessel does not carry out an action it does not know: an event meant to be blocked may pass."},
     u"#path(*)\n{\npcl:action(dney);\n}\n",
     u"#path(*)\n{\npcl:path(x.exe),action(deny);\n}\n"},
    {DiagnosticCode::MissingVerdict,
     {u"语句缺少处理方式", u"Statement has no verdict"},
     {u"需要处理方式的语句没有 action(…)。", u"A statement whose keyword needs a verdict has no action(...)."},
     {u"没有处理方式，Tessel 不知道该拦截还是放行，语句不起作用。",
      u"Without a verdict Tessel does not know whether to block or allow, and the statement does nothing."},
     u"#path(*)\n{\npcl:path(x.exe);\n}\n",
     u"#path(*)\n{\npcl:path(x.exe),action(deny);\n}\n"},
    {DiagnosticCode::EmptyBlock,
     {u"规则块中没有语句", u"Block has no statement"},
     {u"规则块“{ }”中没有任何语句。", u"A block \"{ }\" holds no statement."},
     {u"空的规则块不起作用，往往是语句写到了别的块里。",
      u"An empty block does nothing; often its statements went into another block."},
     u"#path(*)\n{\n}\n",
     u"#path(*)\n{\npcl:path(x.exe),action(deny);\n}\n"},
    {DiagnosticCode::Duplicate,
     {u"重复的语句", u"Duplicate statement"},
     {u"同一规则头下有一条与前面逐字相同的语句。",
      u"A statement repeats, letter for letter, an earlier one under the same header."},
     {u"重复的语句不改变结果，只让规则集更难读、更难改：改了一处，另一处还在。",
      u"A repeated statement changes nothing but makes the rules harder to read and to change: mend one and the "
      u"other stays."},
     u"#path(*)\n{\npcl:path(x.exe),action(deny);\npcl:path(x.exe),action(deny);\n}\n",
     u"#path(*)\n{\npcl:path(x.exe),action(deny);\n}\n"},
    {DiagnosticCode::Conflict,
     {u"处理方式冲突的语句", u"Conflicting verdicts"},
     {u"同一规则头下，条件相同的两条语句给出不同的处理方式。",
      u"Two statements with the same conditions under the same header give different verdicts."},
     {u"只有一条会生效，取决于 Tessel 的读取顺序：结果可能与所想相反。",
      u"Only one takes effect, by the order Tessel reads them: the result may be the opposite of what was meant."},
     u"#path(*)\n{\npcl:path(x.exe),action(deny);\npcl:path(x.exe),action(allow);\n}\n",
     u"#path(*)\n{\npcl:path(x.exe),action(deny);\n}\n"},
    {DiagnosticCode::CatchAll,
     {u"对所有进程生效的拦截或结束", u"Blocking or killing for every process"},
     {u"规则头选中所有进程（“#path(*)”或只有“#”），语句又没有任何条件，处理方式却是拦截或结束进程、线程。",
      u"The header selects every process (\"#path(*)\" or a bare \"#\"), the statement has no condition, and its "
      u"verdict blocks or ends a process or thread."},
     {u"这样的规则会拦截或结束所有进程的此类操作，常常是表单留空或选择框被改写后写出的。请确认这是本意，"
      u"否则加上条件或填写父进程。",
      u"Such a rule blocks or ends this kind of operation for every process; it is often written by a form left "
      u"empty or a selector typed over. Make sure it is meant, or add a condition or a parent process."},
     u"#path(*)\n{\npcl:action(deny);\n}\n",
     u"#path(*)\n{\npcl:path(x.exe),action(deny);\n}\n"},
};
// A code added without a page, or a page without a code, fails the build here instead of reading
// past the table.
static_assert(std::size(kPages) == std::size_t(DiagnosticCode::Count));

// Entry i must carry the code whose value is i, because HelpFor uses the value as an index without
// searching. A page inserted in the wrong place would otherwise show another code's help.
constexpr bool PagesInCodeOrder()
{
    for (std::size_t i = 0; i < std::size(kPages); ++i) {
        if (kPages[i].code != DiagnosticCode(i))
            return false;
    }
    return true;
}
static_assert(PagesInCodeOrder());

// Puts four spaces before every line and ends the result in one line feed. For example, "a\nb\n"
// becomes "    a\n    b\n", and "a" becomes "    a\n".
QString Indented(const QString &text)
{
    QStringList lines = text.split(u'\n');
    // A text ending in a line feed splits into a last, empty element, and dropping it keeps the
    // page free of a trailing indented blank line. split always yields at least one element, so
    // last() is valid. An empty text leaves no lines at all and comes back as a lone line feed.
    if (lines.last().isEmpty())
        lines.removeLast();
    // Blank lines inside the text are indented as well, so they come out as four spaces.
    for (QString &line : lines)
        line.prepend(u"    "_s);
    return lines.join(u'\n') + u'\n';
}

// The sentence follows FixabilityOf for the code, so it changes whenever a code's fixability
// changes, without touching the pages. Only Language::Chinese gives the Chinese wording.
QString FixNote(DiagnosticCode code, Language language)
{
    const bool chinese = language == Language::Chinese;
    switch (FixabilityOf(code)) {
    case Fixability::Always:
        return chinese ? u"可以自动修复（pennant-check --fix，编辑器中的快速修复）。"_s
                       : u"Fixed without asking (pennant-check --fix, the editors' quick fix)."_s;
    case Fixability::Sometimes:
        return chinese ? u"修复方法唯一时可以自动修复（pennant-check --fix，编辑器中的快速修复）。"_s
                       : u"Fixed without asking where exactly one fix fits (pennant-check --fix, the editors' quick "
                         u"fix)."_s;
    // Never breaks out of the switch instead of returning. It shares the closing return with any
    // value the switch does not list, so every path yields a note.
    case Fixability::Never: break;
    }
    return chinese ? u"不能自动修复：需要人来决定。"_s : u"Not fixed automatically: it takes a person to decide."_s;
}

} // namespace

// code must have a value below DiagnosticCode::Count, since it indexes kPages directly. The braced
// list fills DiagnosticHelp in field order: summary, meaning, why, wrong, right. All five are
// QString, so reordering either side would swap the texts without a compile error. toString copies
// each view into its own QString.
DiagnosticHelp HelpFor(DiagnosticCode code, Language language)
{
    const Page &page = kPages[std::size_t(code)];
    const int i = language == Language::Chinese ? 0 : 1;
    return {page.summary[i].toString(), page.meaning[i].toString(), page.why[i].toString(), page.wrong.toString(),
            page.right.toString()};
}

// For an English error code the page reads as follows. First the code's name followed by
// "(error)", then the summary and a blank line. Next "What it means: …" and a blank line, then
// "Why it matters: …" and a blank line. Then "Wrong:" with the indented example and a blank line,
// the same for "Right:", and finally the fix note on a line of its own.
QString HelpPage(DiagnosticCode code, Language language)
{
    const DiagnosticHelp help = HelpFor(code, language);
    const bool chinese = language == Language::Chinese;
    // Only Severity::Error is labelled an error; every other severity is shown as a warning.
    const bool error = SeverityOf(code) == Severity::Error;
    const QString severity = chinese ? (error ? u"错误"_s : u"警告"_s) : (error ? u"error"_s : u"warning"_s);
    // CodeName gives the same name in both languages; only the severity word and the section
    // labels below are translated.
    QString page = CodeName(code) + u" ("_s + severity + u")\n"_s + help.summary + u"\n\n"_s;
    page += (chinese ? u"含义："_s : u"What it means: "_s) + help.meaning + u"\n\n"_s;
    page += (chinese ? u"为什么重要："_s : u"Why it matters: "_s) + help.why + u"\n\n"_s;
    // Indented already ends in a line feed, so the extra one leaves a blank line after each
    // example.
    page += (chinese ? u"错误的写法：\n"_s : u"Wrong:\n"_s) + Indented(help.wrong) + u'\n';
    page += (chinese ? u"正确的写法：\n"_s : u"Right:\n"_s) + Indented(help.right) + u'\n';
    // FixNote returns a sentence without a line break, so this line feed is what ends the page.
    page += FixNote(code, language) + u'\n';
    return page;
}

} // namespace rules
