#include "forms/CDialogWin.h"

CDialogWin::CDialogWin()
    : CRuleForm(155, 1254)
{
    setObjectName(QStringLiteral("CDialogWin"));
}
