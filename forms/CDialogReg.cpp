#include "forms/CDialogReg.h"

CDialogReg::CDialogReg()
    : CRuleForm(137, 1144)
{
    setObjectName(QStringLiteral("CDialogReg"));
}
