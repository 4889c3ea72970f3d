#include "forms/CDialogFile.h"

CDialogFile::CDialogFile()
    : CRuleForm(136, 1125)
{
    setObjectName(QStringLiteral("CDialogFile"));
}
