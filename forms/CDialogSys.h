#pragma once

#include "forms/CRuleForm.h"

// Rules on drivers ("sys:").
class CDialogSys final : public CRuleForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDialogSys)

public:
    CDialogSys();
};
