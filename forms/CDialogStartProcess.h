#pragma once

#include "forms/CRuleForm.h"

// Rules that start a process ("prl:").
class CDialogStartProcess final : public CRuleForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDialogStartProcess)

public:
    CDialogStartProcess();
};
