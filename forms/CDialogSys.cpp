#include "forms/CDialogSys.h"

CDialogSys::CDialogSys()
    : CRuleForm(135, 1109)
{
    setObjectName(QStringLiteral("CDialogSys"));
}
