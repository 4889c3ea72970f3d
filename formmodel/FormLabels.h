/*
 * Holds one constexpr table of control texts, keyed by template id and control id, and three
 * constexpr lookups over it. FindControlText scans the table and returns the first row whose two
 * ids both match. CaptionOf and LabelBefore build on it and turn a missing row into an empty
 * string, the same value a row uses for no caption or no label. The control ids come from
 * FormControls.h, whose namespaces control_texts pulls in so each row can name them briefly.
 */
#pragma once

#include "formmodel/FormControls.h"

// What each rule form shows on its controls: the caption of a form, a check
// box or a radio button, and the label that stands in front of an edit, a
// selector or the first button of a group. The templates in res/ take these
// texts from here, and explanations of rule text name a statement's pieces
// by them, as the form shows them.
namespace rules {

// One row of the table, keyed by the pair of templateId and controlId. Each template has its own
// rows, so the same control name can show different text on different forms: Run has a longer
// caption on destroyProcess than on the others.
struct ControlText
{
    // A lookup matches on this together with controlId. The same control name appears once per
    // template in the table.
    int templateId;
    int controlId;
    // The text drawn on the control itself: the form title for Caption, or the text of a radio or
    // check box. Selectors, edits and Level rows carry none.
    const char16_t *caption; // u"" when the control shows none
    // Only the first button of a group and the stand-alone selectors, edits and Level carry one.
    // Group labels such as the handling one repeat in every template's rows.
    const char16_t *label;   // u"" when no label stands in front of it
};

namespace control_texts {
using namespace control;
// Groups run by template, with destroyProcess last though DestroyProcess is the third form built;
// lookups match ids, so group order has no effect, but a duplicated pair would leave its later row
// unreachable. The group label sits on each group's first button: Deny on most forms, Allow on win
// and destroyProcess. DriverExit rows appear only for the four templates whose declarations hide
// DriverExit at start.
inline constexpr ControlText kAll[] = {
    // rules::control::createProcess
    {createProcess::Template, createProcess::Caption, u"创建进程", u""},
    {createProcess::Template, createProcess::Deny, u"拦截", u"处理方式："},
    {createProcess::Template, createProcess::Allow, u"放行", u""},
    {createProcess::Template, createProcess::Report, u"报告", u""},
    {createProcess::Template, createProcess::SuspendCurrentThread, u"挂起当前线程", u""},
    {createProcess::Template, createProcess::SuspendCurrentProcess, u"挂起当前进程", u""},
    {createProcess::Template, createProcess::KillCurrentThread, u"杀掉当前线程", u""},
    {createProcess::Template, createProcess::KillCurrentProcess, u"杀掉当前进程", u""},
    {createProcess::Template, createProcess::Shutdown, u"关机", u""},
    {createProcess::Template, createProcess::Restart, u"重启", u""},
    {createProcess::Template, createProcess::Run, u"运行进程", u""},
    {createProcess::Template, createProcess::ForceKill, u"强杀", u""},
    {createProcess::Template, createProcess::DriverExit, u"驱动退出", u""},
    {createProcess::Template, createProcess::Backup, u"备份", u""},
    {createProcess::Template, createProcess::KillTargetProcess, u"杀掉目标进程", u""},
    {createProcess::Template, createProcess::KillTargetThread, u"杀掉目标线程", u""},
    {createProcess::Template, createProcess::SuspendTargetProcess, u"挂起目标进程", u""},
    {createProcess::Template, createProcess::SuspendTargetThread, u"挂起目标线程", u""},
    {createProcess::Template, createProcess::ParentSelector, u"", u"父进程："},
    {createProcess::Template, createProcess::Level, u"", u"子进程级数："},
    {createProcess::Template, createProcess::TargetSelector, u"", u"目标进程："},
    // rules::control::openProcess
    {openProcess::Template, openProcess::Caption, u"打开进程", u""},
    {openProcess::Template, openProcess::Deny, u"拦截", u"处理方式："},
    {openProcess::Template, openProcess::Allow, u"放行", u""},
    {openProcess::Template, openProcess::Report, u"报告", u""},
    {openProcess::Template, openProcess::ParentSelector, u"", u"父进程："},
    {openProcess::Template, openProcess::Level, u"", u"子进程级数："},
    {openProcess::Template, openProcess::TargetSelector, u"", u"目标进程："},
    // rules::control::killProcess
    {killProcess::Template, killProcess::Caption, u"查杀进程", u""},
    {killProcess::Template, killProcess::ParentSelector, u"", u"父进程："},
    {killProcess::Template, killProcess::Level, u"", u"子进程级数："},
    {killProcess::Template, killProcess::TargetSelector, u"", u"目标进程："},
    {killProcess::Template, killProcess::Interval, u"", u"检测间隔(秒):"},
    {killProcess::Template, killProcess::Times, u"", u"检测次数:"},
    // rules::control::startProcess
    {startProcess::Template, startProcess::Caption, u"启动进程", u""},
    {startProcess::Template, startProcess::Path, u"", u"目标进程："},
    {startProcess::Template, startProcess::Time, u"", u"启动时间："},
    {startProcess::Template, startProcess::Probability, u"", u"启动概率："},
    // rules::control::mod
    {mod::Template, mod::Caption, u"动态库", u""},
    {mod::Template, mod::Deny, u"拦截", u"处理方式："},
    {mod::Template, mod::Allow, u"放行", u""},
    {mod::Template, mod::Report, u"报告", u""},
    {mod::Template, mod::SuspendCurrentThread, u"挂起当前线程", u""},
    {mod::Template, mod::SuspendCurrentProcess, u"挂起当前进程", u""},
    {mod::Template, mod::KillCurrentThread, u"杀掉当前线程", u""},
    {mod::Template, mod::KillCurrentProcess, u"杀掉当前进程", u""},
    {mod::Template, mod::Shutdown, u"关机", u""},
    {mod::Template, mod::Restart, u"重启", u""},
    {mod::Template, mod::Run, u"运行进程", u""},
    {mod::Template, mod::DriverExit, u"驱动退出", u""},
    {mod::Template, mod::Backup, u"备份", u""},
    {mod::Template, mod::ParentSelector, u"", u"父进程："},
    {mod::Template, mod::Level, u"", u"子进程级数："},
    {mod::Template, mod::ModuleSelector, u"", u"目标模块："},
    // rules::control::sys
    {sys::Template, sys::Caption, u"驱动", u""},
    {sys::Template, sys::Deny, u"拦截", u"处理方式："},
    {sys::Template, sys::Allow, u"放行", u""},
    {sys::Template, sys::Report, u"报告", u""},
    {sys::Template, sys::Shutdown, u"关机", u""},
    {sys::Template, sys::Restart, u"重启", u""},
    {sys::Template, sys::Run, u"运行进程", u""},
    {sys::Template, sys::DriverExit, u"驱动退出", u""},
    {sys::Template, sys::Backup, u"备份", u""},
    {sys::Template, sys::DriverSelector, u"", u"目标驱动："},
    // rules::control::file
    {file::Template, file::Caption, u"文件", u""},
    {file::Template, file::Deny, u"拦截", u"处理方式："},
    {file::Template, file::Allow, u"放行", u""},
    {file::Template, file::Report, u"报告", u""},
    {file::Template, file::SuspendCurrentThread, u"挂起当前线程", u""},
    {file::Template, file::SuspendCurrentProcess, u"挂起当前进程", u""},
    {file::Template, file::KillCurrentThread, u"杀掉当前线程", u""},
    {file::Template, file::KillCurrentProcess, u"杀掉当前进程", u""},
    {file::Template, file::Shutdown, u"关机", u""},
    {file::Template, file::Restart, u"重启", u""},
    {file::Template, file::Run, u"运行进程", u""},
    {file::Template, file::Backup, u"备份", u""},
    {file::Template, file::HideVerdict, u"文件隐藏", u""},
    {file::Template, file::ReadOnlyVerdict, u"文件只读", u""},
    {file::Template, file::DeleteVerdict, u"文件删除", u""},
    {file::Template, file::RedirectVerdict, u"重定向", u""},
    {file::Template, file::CreateType, u"创建", u"操作类型："},
    {file::Template, file::OpenType, u"打开", u""},
    {file::Template, file::ReadType, u"读取", u""},
    {file::Template, file::WriteType, u"写入", u""},
    {file::Template, file::DeleteType, u"删除", u""},
    {file::Template, file::QueryType, u"查询", u""},
    {file::Template, file::ParentSelector, u"", u"父进程："},
    {file::Template, file::Level, u"", u"子进程级数："},
    {file::Template, file::TargetFile, u"", u"目标文件："},
    // rules::control::reg
    {reg::Template, reg::Caption, u"注册表", u""},
    {reg::Template, reg::Deny, u"拦截", u"处理方式："},
    {reg::Template, reg::Allow, u"放行", u""},
    {reg::Template, reg::Report, u"报告", u""},
    {reg::Template, reg::SuspendCurrentThread, u"挂起当前线程", u""},
    {reg::Template, reg::SuspendCurrentProcess, u"挂起当前进程", u""},
    {reg::Template, reg::KillCurrentThread, u"杀掉当前线程", u""},
    {reg::Template, reg::KillCurrentProcess, u"杀掉当前进程", u""},
    {reg::Template, reg::Shutdown, u"关机", u""},
    {reg::Template, reg::Restart, u"重启", u""},
    {reg::Template, reg::Run, u"运行进程", u""},
    {reg::Template, reg::NewType, u"新建", u"操作类型："},
    {reg::Template, reg::OpenType, u"打开", u""},
    {reg::Template, reg::SetType, u"设置", u""},
    {reg::Template, reg::ReadType, u"读取", u""},
    {reg::Template, reg::ParentSelector, u"", u"父进程："},
    {reg::Template, reg::Level, u"", u"子进程级数："},
    {reg::Template, reg::RegistryPath, u"", u"目标注册表："},
    // rules::control::net
    {net::Template, net::Caption, u"数据连接", u""},
    {net::Template, net::Deny, u"拦截", u"处理方式："},
    {net::Template, net::Allow, u"放行", u""},
    {net::Template, net::Report, u"报告", u""},
    {net::Template, net::SuspendCurrentThread, u"挂起当前线程", u""},
    {net::Template, net::SuspendCurrentProcess, u"挂起当前进程", u""},
    {net::Template, net::KillCurrentThread, u"杀掉当前线程", u""},
    {net::Template, net::KillCurrentProcess, u"杀掉当前进程", u""},
    {net::Template, net::Shutdown, u"关机", u""},
    {net::Template, net::Restart, u"重启", u""},
    {net::Template, net::Run, u"运行进程", u""},
    {net::Template, net::Connect, u"创建连接", u"操作类型："},
    {net::Template, net::TransferData, u"传输数据", u""},
    {net::Template, net::ParentSelector, u"", u"父进程："},
    {net::Template, net::Level, u"", u"子进程级数："},
    {net::Template, net::Protocol, u"", u"协议："},
    {net::Template, net::SourceAddress, u"", u"源IP地址："},
    {net::Template, net::SourcePort, u"", u"源端口："},
    {net::Template, net::DestinationAddress, u"", u"目的IP地址："},
    {net::Template, net::DestinationPort, u"", u"目的端口："},
    {net::Template, net::DestinationDomain, u"", u"目标域名："},
    // rules::control::httpDns
    {httpDns::Template, httpDns::Caption, u"HTTP", u""},
    {httpDns::Template, httpDns::Deny, u"拦截", u"处理方式："},
    {httpDns::Template, httpDns::Allow, u"放行", u""},
    {httpDns::Template, httpDns::Report, u"报告", u""},
    {httpDns::Template, httpDns::SuspendCurrentThread, u"挂起当前线程", u""},
    {httpDns::Template, httpDns::SuspendCurrentProcess, u"挂起当前进程", u""},
    {httpDns::Template, httpDns::KillCurrentThread, u"杀掉当前线程", u""},
    {httpDns::Template, httpDns::KillCurrentProcess, u"杀掉当前进程", u""},
    {httpDns::Template, httpDns::Shutdown, u"关机", u""},
    {httpDns::Template, httpDns::Restart, u"重启", u""},
    {httpDns::Template, httpDns::Run, u"运行进程", u""},
    {httpDns::Template, httpDns::ParentSelector, u"", u"父进程："},
    {httpDns::Template, httpDns::Level, u"", u"子进程级数："},
    // rules::control::callbackCheck
    {callbackCheck::Template, callbackCheck::Caption, u"回调检测", u""},
    {callbackCheck::Template, callbackCheck::ProcessType, u"进程", u"回调类型："},
    {callbackCheck::Template, callbackCheck::ThreadType, u"线程", u""},
    {callbackCheck::Template, callbackCheck::ImageType, u"映像", u""},
    {callbackCheck::Template, callbackCheck::RegistryType, u"注册表", u""},
    {callbackCheck::Template, callbackCheck::FileType, u"文件", u""},
    {callbackCheck::Template, callbackCheck::Remove, u"移除", u"处理方式："},
    {callbackCheck::Template, callbackCheck::RemoveAndKillThread, u"移除并杀掉线程", u""},
    {callbackCheck::Template, callbackCheck::DriverSelector, u"", u"驱动特征："},
    {callbackCheck::Template, callbackCheck::Interval, u"", u"检测间隔(秒):"},
    {callbackCheck::Template, callbackCheck::Times, u"", u"检测次数:"},
    // rules::control::remoteThread
    {remoteThread::Template, remoteThread::Caption, u"远程线程", u""},
    {remoteThread::Template, remoteThread::Deny, u"拦截", u"处理方式："},
    {remoteThread::Template, remoteThread::Allow, u"放行", u""},
    {remoteThread::Template, remoteThread::Report, u"报告", u""},
    {remoteThread::Template, remoteThread::SuspendCurrentThread, u"挂起当前线程", u""},
    {remoteThread::Template, remoteThread::SuspendCurrentProcess, u"挂起当前进程", u""},
    {remoteThread::Template, remoteThread::KillCurrentThread, u"杀掉当前线程", u""},
    {remoteThread::Template, remoteThread::KillCurrentProcess, u"杀掉当前进程", u""},
    {remoteThread::Template, remoteThread::Shutdown, u"关机", u""},
    {remoteThread::Template, remoteThread::Restart, u"重启", u""},
    {remoteThread::Template, remoteThread::Run, u"运行进程", u""},
    {remoteThread::Template, remoteThread::ParentSelector, u"", u"父进程："},
    {remoteThread::Template, remoteThread::Level, u"", u"子进程级数："},
    {remoteThread::Template, remoteThread::ProcessPath, u"", u"进程路径："},
    // rules::control::win
    {win::Template, win::Caption, u"窗口", u""},
    {win::Template, win::Allow, u"放行", u"处理方式："},
    {win::Template, win::Close, u"关闭", u""},
    {win::Template, win::Hide, u"隐藏", u""},
    {win::Template, win::Minimise, u"最小化", u""},
    {win::Template, win::KillThread, u"结束线程", u""},
    {win::Template, win::KillProcess, u"结束进程", u""},
    {win::Template, win::SuspendThread, u"挂起线程", u""},
    {win::Template, win::SuspendProcess, u"挂起进程", u""},
    {win::Template, win::ParentSelector, u"", u"父进程："},
    {win::Template, win::WindowClass, u"", u"类名："},
    {win::Template, win::WindowName, u"", u"窗口名："},
    {win::Template, win::Style, u"", u"样式："},
    {win::Template, win::ExStyle, u"", u"附加样式："},
    {win::Template, win::Width, u"", u"宽度："},
    {win::Template, win::Height, u"", u"高度："},
    {win::Template, win::Level, u"", u"子进程级数："},
    // rules::control::destroyProcess
    {destroyProcess::Template, destroyProcess::Caption, u"销毁进程", u""},
    {destroyProcess::Template, destroyProcess::Allow, u"放行", u"处理方式："},
    {destroyProcess::Template, destroyProcess::Shutdown, u"关机", u""},
    {destroyProcess::Template, destroyProcess::Restart, u"重启", u""},
    {destroyProcess::Template, destroyProcess::Run, u"运行指定进程", u""},
    {destroyProcess::Template, destroyProcess::RerunProcess, u"重启进程", u""},
    {destroyProcess::Template, destroyProcess::DriverExit, u"驱动退出", u""},
    {destroyProcess::Template, destroyProcess::Report, u"报告", u""},
    {destroyProcess::Template, destroyProcess::ParentSelector, u"", u"父进程："},
    {destroyProcess::Template, destroyProcess::Level, u"", u"子进程级数："},
    {destroyProcess::Template, destroyProcess::TargetSelector, u"", u"目标进程："},
};
} // namespace control_texts

// Lookups the templates make while they are compiled, hence in the header.
constexpr const ControlText *FindControlText(int templateId, int controlId)
{
    // A linear pass over every row. In a constant expression this runs at compile time, and a pair
    // with no row yields nullptr rather than an error.
    for (const ControlText &text : control_texts::kAll) {
        // Both ids must match. createProcess::Run and destroyProcess::Run have different captions,
        // so matching the control id alone could return another form's text.
        if (text.templateId == templateId && text.controlId == controlId)
            return &text;
    }
    // Reached for any pair absent from the table, such as createProcess::TargetValue, whose label
    // sits on its selector, or httpDns::Value, whose label comes from the HttpDns modes.
    return nullptr;
}

// Returns the caption of the matching row, or an empty string when there is none, so callers
// cannot tell a missing row from a control that shows no caption.
constexpr const char16_t *CaptionOf(int templateId, int controlId)
{
    const ControlText *text = FindControlText(templateId, controlId);
    // Either branch yields a string literal with static storage, so the pointer stays valid after
    // the call.
    return text ? text->caption : u"";
}

// Same lookup as CaptionOf, returning the label instead. For example, LabelBefore(win::Template,
// win::Allow) gives the handling label because Allow opens win's verdict group, while win::Close
// gives an empty string.
constexpr const char16_t *LabelBefore(int templateId, int controlId)
{
    const ControlText *text = FindControlText(templateId, controlId);
    return text ? text->label : u"";
}

} // namespace rules
