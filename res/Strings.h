#pragma once

#include "rules/Version.h"

#include <QString>

// The texts the program shows: hint texts, message texts and captions that
// code sets. Each is defined here once.
namespace res {

namespace hint {
inline const QString AnyProcess = QStringLiteral("留空则代表任意进程");
inline const QString Level = QStringLiteral("支持通配符*");
inline const QString ShutdownSeconds = QStringLiteral("几秒关机");
inline const QString RestartSeconds = QStringLiteral("几秒重启");
inline const QString AnyModule = QStringLiteral("留空则代表任意模块");
inline const QString AnyDriver = QStringLiteral("留空则代表任意驱动");
inline const QString AnyFile = QStringLiteral("留空则代表任意文件");
inline const QString AnyRegistryPath = QStringLiteral("留空则代表任意注册表路径");
inline const QString AnyUrl = QStringLiteral("留空则代表任意URL地址");
inline const QString AnyDomain = QStringLiteral("留空则代表任意域名");
inline const QString AnyPath = QStringLiteral("留空则代表任意路径");
inline const QString ProcessPathWithArguments = QStringLiteral("进程路径可带参数");
inline const QString Any = QStringLiteral("留空则代表任意");
} // namespace hint

// Initial texts of edits that start with a real value rather than a hint:
// they stand for "any", so a value equal to one is not written.
namespace initial {
inline const QString AnyAddress = QStringLiteral("0.0.0.0-255.255.255.255");
inline const QString AnyPort = QStringLiteral("0-65535");
inline const QString ScanInterval = QStringLiteral("5");
inline const QString ScanTimes = QStringLiteral("0");
inline const QString AnyTime = QStringLiteral("00:00-23:59");
inline const QString FullProbability = QStringLiteral("100");
} // namespace initial

namespace message {
inline const QString Title = QStringLiteral("提示");
inline const QString Copied = QStringLiteral("已复制到剪切板!");
inline const QString SaveFailed = QStringLiteral("保存失败!");
// %1 line, %2 the first character, %3 how many characters
inline const QString LossySave = QStringLiteral("第%1行的“%2”等%3个字符无法按GBK编码保存，将被替换为?号，是否继续?");
inline const QString ConfirmClose = QStringLiteral("规则尚未保存，确定退出吗?");
inline const QString ProcessPathEmpty = QStringLiteral("进程路径不能为空!");
inline const QString BadTimeFormat = QStringLiteral("时间格式不正确!");
inline const QString BadProbability = QStringLiteral("启动概率不正确!");
inline const QString BadSourcePort = QStringLiteral("源端口格式不正确!");
inline const QString BadDestinationPort = QStringLiteral("目标端口格式不正确!");
inline const QString NoCallbackType = QStringLiteral("回调类型未选择!");
} // namespace message

// Real values that edits start with (not hint texts): Add writes them like
// anything typed, except where a form leaves out a parameter that still
// holds its starting value.
inline const QString MainWindowTitle = QStringLiteral("Tessel规则生成器" PENNANT_VERSION);
inline const QString AboutMenuEntry = QStringLiteral("关于 Pennant(&A)...");
// The HTTP and DNS form's value label, by mode.
inline const QString UrlLabel = QStringLiteral("URL地址:");
inline const QString DomainLabel = QStringLiteral("域名:");

} // namespace res
