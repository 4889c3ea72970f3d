/*
 * Holds two constant tables and two lookups over them. The first table gives one plain-language
 * note per word of the rule language, keyed by kind and code. The second gives sample values keyed
 * by kind, code and a keyword prefix. WordNote searches the notes linearly for a row of the same
 * kind whose code is the same word; a verdict code ending in a comma matches the given code as a
 * case-insensitive prefix instead. SampleValue walks the samples in order, so row order decides
 * which value wins, and a scope with no sample of its own borrows a condition's.
 */
#include "formmodel/WordNotes.h"

#include "rules/RuleVocabulary.h"

#include <algorithm>

namespace rules {
namespace {

// One row of kNotes: the word's kind, its code as the vocabulary writes it, and the sentence shown
// for it.
struct Note
{
    WordKind kind;
    // Matched with SameWord, except a verdict code ending in ',', which is matched as a prefix of
    // the looked-up code.
    QStringView code;
    QStringView note;
};

using K = WordKind;

// A code can appear under several kinds with different sentences, so lookups must match the kind
// as well as the code. "path(" is one such code, as a scope, a condition and a parameter, and so
// is "calc(md5,", as a scope and a condition.
constexpr Note kNotes[] = {
    {K::Scope, u"#path(*)", u"规则对所有进程发起的操作生效"},
    {K::Scope, u"#global", u"规则不按进程限定"},
    {K::Scope, u">.", u"作用域也包括父进程往下的这几代子进程，可用通配符 *"},
    {K::Scope, u"path(", u"父进程的名称或路径，可用通配符 *"},
    {K::Scope, u"calc(md5,", u"父进程文件的 MD5 值"},
    {K::Scope, u"fsize(", u"父进程文件的大小"},
    {K::Scope, u"timestamp(", u"父进程文件的时间戳"},
    {K::Scope, u"cmdline(", u"父进程的命令行"},
    {K::Scope, u"calc(hash,", u"父进程的特征码"},
    {K::Scope, u"sign(cn,", u"父进程数字签名的签名者名称"},
    {K::Scope, u"sign(sn,", u"父进程数字签名的序列号"},

    {K::Keyword, u"pcl:", u"创建进程时：一个进程创建另一个进程"},
    {K::Keyword, u"pol:", u"打开进程时：一个进程打开另一个进程"},
    {K::Keyword, u"pdl:", u"进程退出时"},
    {K::Keyword, u"pkl:", u"按间隔检测正在运行的进程，符合条件的被拦截"},
    {K::Keyword, u"prl:", u"在给定的时间段内按概率启动一个程序，没有处理方式"},
    {K::Keyword, u"mod:", u"加载动态库（模块）时"},
    {K::Keyword, u"sys:", u"加载驱动时"},
    {K::Keyword, u"file_new:", u"创建文件时"},
    {K::Keyword, u"file_open:", u"打开文件时"},
    {K::Keyword, u"file_read:", u"读取文件时"},
    {K::Keyword, u"file_write:", u"写入文件时"},
    {K::Keyword, u"file_del:", u"删除文件时"},
    {K::Keyword, u"file_query:", u"查询文件时"},
    {K::Keyword, u"reg_new:", u"新建注册表项时"},
    {K::Keyword, u"reg_open:", u"打开注册表项时"},
    {K::Keyword, u"reg_write:", u"设置注册表值时"},
    {K::Keyword, u"reg_read:", u"读取注册表时"},
    {K::Keyword, u"net_con:", u"创建网络连接时"},
    {K::Keyword, u"net_data:", u"传输网络数据时"},
    {K::Keyword, u"net_http:", u"访问 HTTP 地址时"},
    {K::Keyword, u"net_dns:", u"解析域名时"},
    {K::Keyword, u"cb_check:", u"按间隔检测驱动注册的回调，符合条件的被移除"},
    {K::Keyword, u"rthread:", u"创建远程线程时：一个进程在另一个进程中创建线程"},
    {K::Keyword, u"win:", u"窗口出现时：按窗口的类名、标题、样式和大小识别"},

    {K::Condition, u"path(", u"名称或路径（进程、模块、驱动、文件或注册表），可用通配符 *"},
    {K::Condition, u"calc(md5,", u"文件的 MD5 值"},
    {K::Condition, u"fsize(", u"文件的大小"},
    {K::Condition, u"timestamp(", u"文件的时间戳"},
    {K::Condition, u"cmdline(", u"进程的命令行"},
    {K::Condition, u"calc(hash,", u"进程的特征码"},
    {K::Condition, u"sign(cn,", u"数字签名的签名者名称"},
    {K::Condition, u"sign(sn,", u"数字签名的序列号"},
    {K::Condition, u"protocol(", u"网络协议：ALL（任意）、TCP 或 UDP，总是写出"},
    {K::Condition, u"srcaddress(", u"源地址或地址范围，如 10.0.0.1-10.0.0.9"},
    {K::Condition, u"srcport(", u"源端口或端口范围，如 1024-65535"},
    {K::Condition, u"dstaddress(", u"目标地址或地址范围"},
    {K::Condition, u"dstdomain(", u"目标域名"},
    {K::Condition, u"dstport(", u"目标端口或端口范围"},
    {K::Condition, u"url(", u"访问的 URL 地址"},
    {K::Condition, u"dns(", u"解析的域名"},
    {K::Condition, u"type(", u"回调类型，多个用 || 连接：process 进程、thread 线程、image 映像、reg 注册表、file 文件"},
    {K::Condition, u"class(", u"窗口类名"},
    {K::Condition, u"winname(", u"窗口标题"},
    {K::Condition, u"style(", u"窗口样式"},
    {K::Condition, u"exstyle(", u"窗口扩展样式"},
    {K::Condition, u"width(", u"窗口宽度"},
    {K::Condition, u"height(", u"窗口高度"},

    {K::Parameter, u"path(", u"要启动的程序路径，可带参数"},
    {K::Parameter, u"time(", u"启动时间段，如 08:00-18:30"},
    {K::Parameter, u"percent(", u"启动概率，0 到 100"},
    {K::Parameter, u"interval(", u"两次检测之间的秒数"},
    {K::Parameter, u"times(", u"检测次数"},

    {K::Verdict, u"deny", u"阻止这次操作"},
    {K::Verdict, u"deny,kill", u"拦截并强杀"},
    {K::Verdict, u"allow", u"允许这次操作"},
    {K::Verdict, u"file_hide", u"隐藏文件"},
    {K::Verdict, u"file_readonly", u"让文件只读"},
    {K::Verdict, u"file_delete", u"删除文件"},
    {K::Verdict, u"file_pathto,", u"重定向到另一个路径，逗号后是目标路径"},
    {K::Verdict, u"remove", u"移除回调"},
    {K::Verdict, u"remove-kthread", u"移除回调并杀掉线程"},
    {K::Verdict, u"close", u"关闭窗口"},
    {K::Verdict, u"hide", u"隐藏窗口"},
    {K::Verdict, u"minisize", u"最小化窗口"},
    {K::Verdict, u"killthread", u"结束窗口所属的线程"},
    {K::Verdict, u"killprocess", u"结束窗口所属的进程"},
    {K::Verdict, u"suspendthread", u"挂起窗口所属的线程"},
    {K::Verdict, u"suspendprocess", u"挂起窗口所属的进程"},

    {K::Extra, u"sfthread", u"同时挂起当前线程（发起这次操作的线程）"},
    {K::Extra, u"sfprocess", u"同时挂起当前进程（发起这次操作的进程）"},
    {K::Extra, u"kfthread", u"同时杀掉当前线程（发起这次操作的线程）"},
    {K::Extra, u"kfprocess", u"同时杀掉当前进程（发起这次操作的进程）"},
    {K::Extra, u"sthread", u"同时挂起目标线程（被操作的进程的线程）"},
    {K::Extra, u"sprocess", u"同时挂起目标进程（被操作的进程）"},
    {K::Extra, u"kthread", u"同时杀掉目标线程（被操作的进程的线程）"},
    {K::Extra, u"kprocess", u"同时杀掉目标进程（被操作的进程）"},
    {K::Extra, u"shutdown", u"同时关机，逗号后可写几秒后关机"},
    {K::Extra, u"restart", u"同时重启，逗号后可写几秒后重启"},
    {K::Extra, u"run", u"同时运行一个程序，逗号后是它的路径"},
    {K::Extra, u"bak", u"同时备份"},
    {K::Extra, u"rerun", u"同时重启进程"},
};

// One example value for a word, optionally tied to a kind of rule by the start of its keyword.
struct Sample
{
    WordKind kind;
    QStringView code;
    QStringView keyword; // a keyword's beginning; empty for any
    // The text that stands in for the word's argument in an example.
    QStringView value;
};

// The first row that fits wins: the ones for a kind of rule stand first.
constexpr Sample kSamples[] = {
    {K::Condition, u"path(", u"file_", u"C:\\Users\\*\\*.docx"},
    {K::Condition, u"path(", u"reg_", u"HKLM\\Software\\Demo"},
    {K::Condition, u"path(", u"rthread:", u"C:\\Windows\\System32\\lsass.exe"},
    {K::Condition, u"path(", u"mod:", u"C:\\Temp\\*.dll"},
    {K::Condition, u"path(", u"sys:", u"C:\\Temp\\*.sys"},
    {K::Scope, u"path(", {}, u"explorer.exe"},
    {K::Parameter, u"path(", {}, u"C:\\tools\\agent.exe -q"},
    {K::Condition, u"path(", {}, u"C:\\Temp\\*.exe"},
    {K::Scope, u">.", {}, u"2"},
    {K::Condition, u"calc(md5,", {}, u"0123456789abcdef0123456789abcdef"},
    {K::Condition, u"fsize(", {}, u"1024"},
    {K::Condition, u"timestamp(", {}, u"5F3A0C1B"},
    {K::Condition, u"cmdline(", {}, u"*-silent*"},
    {K::Condition, u"calc(hash,", {}, u"A1B2C3D4"},
    {K::Condition, u"sign(cn,", {}, u"示例公司"},
    {K::Condition, u"sign(sn,", {}, u"0A1B2C3D"},
    {K::Condition, u"protocol(", {}, u"TCP"},
    {K::Condition, u"srcaddress(", {}, u"10.0.0.1-10.0.0.9"},
    {K::Condition, u"srcport(", {}, u"1024-65535"},
    {K::Condition, u"dstaddress(", {}, u"192.168.1.1"},
    {K::Condition, u"dstdomain(", {}, u"example.com"},
    {K::Condition, u"dstport(", {}, u"445"},
    {K::Condition, u"url(", {}, u"http://example.com/*"},
    {K::Condition, u"dns(", {}, u"*.example.com"},
    {K::Condition, u"class(", {}, u"ConsoleWindowClass"},
    {K::Condition, u"winname(", {}, u"*广告*"},
    {K::Condition, u"style(", {}, u"0x94000000"},
    {K::Condition, u"exstyle(", {}, u"0x00000008"},
    {K::Condition, u"width(", {}, u"300"},
    {K::Condition, u"height(", {}, u"200"},
    {K::Parameter, u"time(", {}, u"08:00-18:30"},
    {K::Parameter, u"percent(", {}, u"25"},
    {K::Parameter, u"interval(", {}, u"10"},
    {K::Parameter, u"times(", {}, u"3"},
    {K::Verdict, u"file_pathto,", {}, u"D:\\quarantine"},
    {K::Extra, u"shutdown", {}, u"30"},
    {K::Extra, u"restart", {}, u"60"},
    {K::Extra, u"run", {}, u"C:\\tools\\alert.exe"},
};

} // namespace

// A verdict that takes a target ("file_pathto,") is known by what comes
// before the target, as it is written.
QString WordNote(WordKind kind, QStringView code)
{
    // First matching row wins. The kind test keeps a scope "path(" from returning the condition's
    // or the parameter's sentence.
    const auto found = std::find_if(std::begin(kNotes), std::end(kNotes), [&](const Note &note) {
        // Only verdict rows whose code ends in a comma take a target; "file_pathto," is such a
        // row. For example, WordNote(Verdict, "file_pathto,D:\quarantine") fits it because the
        // given code starts with "file_pathto,".
        const bool withTarget = kind == WordKind::Verdict && note.code.endsWith(u',');
        return note.kind == kind
               && (withTarget ? code.startsWith(note.code, Qt::CaseInsensitive) : SameWord(note.code, code));
    });
    // No fitting row gives an empty QString; otherwise the note is copied out of the view into a
    // new QString.
    return found == std::end(kNotes) ? QString() : found->note.toString();
}

// A scope's selector value is a condition's value: the header takes the
// same samples.
QString SampleValue(WordKind kind, QStringView code, QStringView keyword)
{
    // A row fits when its code is the same word and the keyword starts with the row's keyword.
    // With no keyword given, the rows tied to "file_", "reg_" and the like are passed over.
    // Example: (Condition, "path(", "reg_open:") skips the "file_" row and returns
    // "HKLM\Software\Demo".
    for (const Sample &sample : kSamples) {
        if (!SameWord(sample.code, code) || !keyword.startsWith(sample.keyword, Qt::CaseInsensitive))
            continue;
        // The kind is tested after the fit, so a fitting row of another kind is skipped rather
        // than ending the search. Example: (Scope, "path(", "file_new:") passes the "file_"
        // condition row and reaches the scope row "explorer.exe".
        if (sample.kind == kind)
            return sample.value.toString();
    }
    // A scope with no sample of its own, such as "calc(md5,", takes the condition's sample. The
    // recursion is one level deep, because the Condition call does not recurse again.
    if (kind == WordKind::Scope)
        return SampleValue(WordKind::Condition, code, keyword);
    return {};
}

} // namespace rules
