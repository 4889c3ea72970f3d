#include "forms/CDialogRemoteThread.h"

CDialogRemoteThread::CDialogRemoteThread()
    : CRuleForm(150, 1235)
{
    setObjectName(QStringLiteral("CDialogRemoteThread"));
}
