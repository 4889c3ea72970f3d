#pragma once

#include "forms/CRuleForm.h"

// Rules on file access ("file_new:" and its kin).
class CDialogFile final : public CRuleForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDialogFile)

public:
    CDialogFile();
};
