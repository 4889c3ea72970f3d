#pragma once

#include <QString>

// Texts that take part in what a form writes: a value equal to a hint text
// or to an edit's starting value counts as nothing typed, and a refusal
// names the value that stopped an Add. Each is defined here once.
namespace rules {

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
// most stand for "any", so a value equal to one is not written.
namespace initial {
inline const QString AnyAddress = QStringLiteral("0.0.0.0-255.255.255.255");
inline const QString AnyPort = QStringLiteral("0-65535");
inline const QString ScanInterval = QStringLiteral("5");
inline const QString ScanTimes = QStringLiteral("0");
inline const QString AnyTime = QStringLiteral("00:00-23:59");
inline const QString FullProbability = QStringLiteral("100");
} // namespace initial

// The messages that refuse an Add.
namespace message {
inline const QString ProcessPathEmpty = QStringLiteral("进程路径不能为空!");
inline const QString BadTimeFormat = QStringLiteral("时间格式不正确!");
inline const QString BadProbability = QStringLiteral("启动概率不正确!");
inline const QString BadSourcePort = QStringLiteral("源端口格式不正确!");
inline const QString BadDestinationPort = QStringLiteral("目标端口格式不正确!");
inline const QString NoCallbackType = QStringLiteral("回调类型未选择!");
} // namespace message

// Why a statement cannot be opened in its form: %1 the form's caption, %2
// the piece of text it cannot hold.
namespace refusal {
inline const QString NoStatement = QStringLiteral("光标处没有规则，无法在表单中编辑");
inline const QString UnknownKeyword = QStringLiteral("没有表单写“%1”规则，无法在表单中编辑");
inline const QString UnknownCondition = QStringLiteral("“%1”表单没有“%2”条件，无法在表单中编辑");
inline const QString CustomCondition = QStringLiteral("“%1”表单不能显示自定义条件“%2”，无法在表单中编辑");
inline const QString UnknownAction = QStringLiteral("“%1”表单没有“%2”动作，无法在表单中编辑");
inline const QString VerdictNotOffered =
    QStringLiteral("“%1”表单只对单独的“%2”规则提供“%3”，无法在表单中编辑");
inline const QString Header = QStringLiteral("“%1”表单写不出作用域“%2”，无法在表单中编辑");
inline const QString Statement = QStringLiteral("“%1”表单写不出“%2”，无法在表单中编辑");
} // namespace refusal

} // namespace rules
