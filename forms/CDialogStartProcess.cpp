#include "forms/CDialogStartProcess.h"

CDialogStartProcess::CDialogStartProcess()
    : CRuleForm(133, 1079)
{
    setObjectName(QStringLiteral("CDialogStartProcess"));
}
