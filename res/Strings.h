#pragma once

#include "formmodel/FormTexts.h"
#include "io/Version.h"

#include <QString>

// The texts the program shows: message texts and captions that code sets.
// Each is defined here once; the texts that take part in the rule text are
// in formmodel/FormTexts.h.
namespace res {

namespace hint = rules::hint;

namespace initial = rules::initial;

namespace message {
// The refusals of an Add, with the form texts.
using namespace rules::message;
inline const QString Title = QStringLiteral("提示");
inline const QString Copied = QStringLiteral("已复制到剪切板!");
inline const QString SaveFailed = QStringLiteral("保存失败!");
// Under SaveFailed, why: %1 the full path of the file that could not be
// read or written, %2 the system's reason
inline const QString SaveUnreadable = QStringLiteral("无法读取“%1”：%2");
inline const QString SaveUnwritable = QStringLiteral("无法写入“%1”：%2");
inline const QString BackupUnwritable = QStringLiteral("无法备份到“%1”：%2");
// %1 line, %2 the first character, %3 how many characters
inline const QString LossySave = QStringLiteral("第%1行的“%2”等%3个字符无法按GBK编码保存，将被替换为?号，是否继续?");
inline const QString ConfirmClose = QStringLiteral("规则尚未保存，是否保存?");
// Before 整理规则 leaves out rule text that is not complete: %1 how many
// pieces, %2 the lines the first of them start on, joined by LineSeparator
// and followed by MoreLines when there are more.
inline const QString DropIncompleteText = QStringLiteral("整理规则将丢弃 %1 处不完整的规则文字（第 %2 行）。是否继续?");
inline const QString LineSeparator = QStringLiteral("、");
inline const QString MoreLines = QStringLiteral("…");
// %1 the file's full path
inline const QString OpenMissing = QStringLiteral("无法打开“%1”：文件不存在!");
inline const QString OpenFolder = QStringLiteral("无法打开“%1”：这是一个文件夹!");
inline const QString OpenNotRegular = QStringLiteral("无法打开“%1”：不是普通文件!");
// %1 the file's full path, %2 its size, %3 the most the editor opens
inline const QString OpenTooLarge = QStringLiteral(
    "无法打开“%1”：文件大小为%2，超过了编辑器按本机内存能打开的%3!\n"
    "这样大的规则文件请用 pennant-check 检查、用 pennant-organise 整理。");
// %1 the file's full path, %2 the system's reason
inline const QString OpenUnreadable = QStringLiteral("无法读取“%1”：%2!");
// %1 the file's full path, %2 the offset of the first bad byte from the start
inline const QString OpenBadBytes = QStringLiteral("无法打开“%1”：从文件开头起第%2字节处的内容不是UTF-8、UTF-16或GB18030文本!");
inline const QString OfferRecovery = QStringLiteral("上次退出前有尚未保存的规则，是否恢复?");
// %1 the folder the copies go to
inline const QString RecoveryCopiesFail =
    QStringLiteral("无法在“%1”中写入恢复副本!\n程序意外退出时，未保存的规则将无法恢复，请及时保存。");
} // namespace message

// The menu bar and its commands.
namespace menu {
inline const QString File = QStringLiteral("文件(&F)");
inline const QString New = QStringLiteral("新建(&N)");
inline const QString Open = QStringLiteral("打开(&O)...");
inline const QString Save = QStringLiteral("保存(&S)");
inline const QString SaveAs = QStringLiteral("另存为(&A)...");
inline const QString RecentFiles = QStringLiteral("最近文件(&R)");
inline const QString Exit = QStringLiteral("退出(&X)");
inline const QString Edit = QStringLiteral("编辑(&E)");
inline const QString Undo = QStringLiteral("撤销(&U)");
inline const QString Redo = QStringLiteral("重做(&R)");
inline const QString Cut = QStringLiteral("剪切(&T)");
inline const QString CopySelection = QStringLiteral("复制(&C)");
inline const QString Paste = QStringLiteral("粘贴(&P)");
inline const QString SelectAll = QStringLiteral("全选(&A)");
inline const QString Find = QStringLiteral("查找(&F)...");
inline const QString Replace = QStringLiteral("替换(&H)...");
inline const QString GoToLine = QStringLiteral("转到行(&G)...");
inline const QString ToggleComment = QStringLiteral("切换注释(&M)");
inline const QString FindNext = QStringLiteral("查找下一个(&N)");
inline const QString FindPrevious = QStringLiteral("查找上一个(&V)");
inline const QString AddRule = QStringLiteral("添加规则(&D)");
inline const QString OpenInForm = QStringLiteral("在表单中编辑");
inline const QString Complete = QStringLiteral("补全(&W)");
inline const QString QuickFix = QStringLiteral("快速修复(&Q)");
inline const QString Organise = QStringLiteral("整理规则(&O)");
inline const QString Copy = QStringLiteral("复制全部规则(&Y)");
inline const QString Help = QStringLiteral("帮助(&H)");
inline const QString Reference = QStringLiteral("规则参考(&R)");
inline const QString About = QStringLiteral("关于(&A)...");
inline const QString View = QStringLiteral("视图(&V)");
inline const QString ProblemsList = QStringLiteral("问题列表(&P)");
inline const QString NextProblem = QStringLiteral("下一个问题(&N)");
inline const QString PreviousProblem = QStringLiteral("上一个问题(&R)");
inline const QString ZoomIn = QStringLiteral("放大(&I)");
inline const QString ZoomOut = QStringLiteral("缩小(&O)");
inline const QString ZoomReset = QStringLiteral("恢复默认大小(&D)");
inline const QString WordWrap = QStringLiteral("自动换行(&W)");
inline const QString HideFormArea = QStringLiteral("隐藏表单区(&H)");
inline const QString OpenTitle = QStringLiteral("打开规则文件");
inline const QString SaveAsTitle = QStringLiteral("规则另存为");
inline const QString FileFilter = QStringLiteral("规则文件 (*.txt);;所有文件 (*)");
inline const QString GoToLineTitle = QStringLiteral("转到行");
// %1 the last line's number
inline const QString GoToLineLabel = QStringLiteral("行号(1-%1):");
} // namespace menu

// The find and replace bar.
namespace find {
inline const QString FindLabel = QStringLiteral("查找:");
inline const QString ReplaceLabel = QStringLiteral("替换为:");
inline const QString Previous = QStringLiteral("上一个");
inline const QString Next = QStringLiteral("下一个");
inline const QString MatchCase = QStringLiteral("区分大小写");
inline const QString WholeWord = QStringLiteral("全字匹配");
inline const QString RegularExpression = QStringLiteral("正则表达式");
inline const QString Close = QStringLiteral("关闭");
inline const QString Replace = QStringLiteral("替换");
inline const QString ReplaceAll = QStringLiteral("全部替换");
// %1 the text looked for
inline const QString NotFound = QStringLiteral("找不到“%1”");
// %1 the line
inline const QString FoundAt = QStringLiteral("在第%1行找到");
// %1 how many
inline const QString Replaced = QStringLiteral("已替换%1处");
// On the bar: %1 the match the caret stands on, %2 how many there are
inline const QString MatchOf = QStringLiteral("第 %1 处，共 %2 处");
// %1 how many there are, with the caret on none of them
inline const QString Matches = QStringLiteral("共 %1 处");
// %1 the most the bar counts
inline const QString TooManyMatches = QStringLiteral("超过 %1 处");
// %1 why, as Qt's regular expressions say it
inline const QString BadPattern = QStringLiteral("正则表达式有误：%1");
inline const QString WrappedToStart = QStringLiteral("已从头开始查找");
inline const QString WrappedToEnd = QStringLiteral("已从末尾开始查找");
} // namespace find

// The problems the live check finds in the buffer.
namespace problems {
inline const QString Line = QStringLiteral("行");
inline const QString Severity = QStringLiteral("类型");
inline const QString Code = QStringLiteral("代码");
inline const QString Message = QStringLiteral("说明");
inline const QString Error = QStringLiteral("错误");
inline const QString Warning = QStringLiteral("警告");
// %1 errors, %2 warnings
inline const QString Counts = QStringLiteral("错误 %1，警告 %2");
inline const QString None = QStringLiteral("没有问题");
} // namespace problems

// What the status line says after a command.
namespace status {
// %1 line, %2 column
inline const QString Caret = QStringLiteral("行 %1，列 %2");
// %1 a full path
inline const QString Saved = QStringLiteral("已保存到 %1");
// %1 the backup's full path
inline const QString BackedUp = QStringLiteral("原文件与上次读写时不同，已先备份到 %1");
// %1 a full path, %2 the encoding read
inline const QString Opened = QStringLiteral("已打开 %1（%2）");
// %1 why, as under the box's 保存失败!
inline const QString SaveFailed = QStringLiteral("保存失败：%1");
inline const QString Added = QStringLiteral("已添加一条规则");
inline const QString Copied = QStringLiteral("已复制到剪切板");
inline const QString Recovered = QStringLiteral("已恢复上次未保存的规则");
inline const QString NewBuffer = QStringLiteral("已新建空白规则");
// %1 a full path
inline const QString NewFile = QStringLiteral("新文件 %1，保存时创建");
// %1 the line of the first statement that was open in its form
inline const QString UpdateEnded = QStringLiteral("已结束第%1行规则的更新，添加将追加新规则");
// %1 the folder the copies go to
inline const QString RecoveryCopiesFail = QStringLiteral("无法写入恢复副本（%1），请及时保存");
// Opening a statement in its form: %1 the form's navigation caption, %2 the
// statement's line. Why a statement cannot be opened is in
// formmodel/FormTexts.h.
inline const QString OpenedInForm = QStringLiteral("已在“%1”表单中打开第%2行");
// %1 the line of the first statement written back
inline const QString Updated = QStringLiteral("已更新第%1行的规则");
// Notes after an Add: %1 the selector's label without its colon; %1 the
// header line of the block that already holds the rule.
inline const QString TypedOver = QStringLiteral("“%1”选择框为手工输入，条件未写入");
inline const QString Duplicate = QStringLiteral("与第%1行的规则重复");
inline const QString NoteSeparator = QStringLiteral("；");
// After an Add whose rule blocks or kills with no condition for every process.
inline const QString EveryProcess = QStringLiteral("此规则对所有进程生效");
// Ctrl+Space and Ctrl+. where they find nothing to offer.
inline const QString NoCompletion = QStringLiteral("此处没有可补全的内容");
inline const QString NoQuickFix = QStringLiteral("此处没有可以自动修复的问题");
} // namespace status

inline const QString MainWindowTitle = QStringLiteral("Tessel规则生成器" PENNANT_VERSION);
inline const QString AboutMenuEntry = QStringLiteral("关于 Pennant(&A)...");
// A form's Add while it holds statements opened from the buffer.
inline const QString UpdateCaption = QStringLiteral("更新 ↓");

// The rule reference's window (帮助 → 规则参考).
namespace reference {
inline const QString Title = QStringLiteral("规则参考");
inline const QString SearchHint = QStringLiteral("搜索词、意思、表单或控件，如 calc(md5 或 备份");
inline const QString NotFound = QStringLiteral("没有找到“%1”");
inline const QString Found = QStringLiteral("%1 个词");
} // namespace reference

// What the main window's buttons do, shown over them.
namespace tip {
inline const QString Organise = QStringLiteral(
    "整理规则（Ctrl+Shift+O）：去掉注释和空白，排好语句，去掉重复的语句，合并作用域相同的规则块；Ctrl+Z 可撤销");
inline const QString Copy = QStringLiteral("复制（Ctrl+Shift+C）：把全部规则放到剪贴板");
inline const QString Save = QStringLiteral("保存（Ctrl+S）：写入当前文件；没有当前文件时写入工作目录下的 rules.txt 并打开它");
inline const QString Update = QStringLiteral("用表单写出的规则替换缓冲区中在表单里打开的语句");
} // namespace tip

} // namespace res
