#pragma once

#include "forms/CRuleForm.h"

// Rules on a process loading a library module ("mod:").
class CDialogMod final : public CRuleForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDialogMod)

public:
    CDialogMod();
};
