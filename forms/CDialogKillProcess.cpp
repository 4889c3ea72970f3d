#include "forms/CDialogKillProcess.h"

CDialogKillProcess::CDialogKillProcess()
    : CRuleForm(132, 1070)
{
    setObjectName(QStringLiteral("CDialogKillProcess"));
}
