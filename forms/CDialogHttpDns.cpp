#include "forms/CDialogHttpDns.h"

namespace {
enum Control { Caption = 1191 };
}

CDialogHttpDns::CDialogHttpDns()
    : CRuleForm(139, Caption)
{
    setObjectName(QStringLiteral("CDialogHttpDns"));
}

void CDialogHttpDns::SetMode(const QString &mode)
{
    SetDlgItemText(Caption, mode);
}
