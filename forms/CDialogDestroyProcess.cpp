#include "forms/CDialogDestroyProcess.h"

CDialogDestroyProcess::CDialogDestroyProcess()
    : CRuleForm(203, 1049)
{
    setObjectName(QStringLiteral("CDialogDestroyProcess"));
}
