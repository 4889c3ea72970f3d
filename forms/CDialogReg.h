#pragma once

#include "forms/CRuleForm.h"

// Rules on registry access ("reg_new:" and its kin).
class CDialogReg final : public CRuleForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDialogReg)

public:
    CDialogReg();
};
