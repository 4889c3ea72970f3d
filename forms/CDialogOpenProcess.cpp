#include "forms/CDialogOpenProcess.h"

CDialogOpenProcess::CDialogOpenProcess()
    : CRuleForm(131, 1068)
{
    setObjectName(QStringLiteral("CDialogOpenProcess"));
}
