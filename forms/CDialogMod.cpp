#include "forms/CDialogMod.h"

CDialogMod::CDialogMod()
    : CRuleForm(134, 1087)
{
    setObjectName(QStringLiteral("CDialogMod"));
}
