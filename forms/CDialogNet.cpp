#include "forms/CDialogNet.h"

CDialogNet::CDialogNet()
    : CRuleForm(138, 1169)
{
    setObjectName(QStringLiteral("CDialogNet"));
}
