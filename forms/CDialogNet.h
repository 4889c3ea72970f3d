#pragma once

#include "forms/CRuleForm.h"

// Rules on network connections and data ("net_con:", "net_data:").
class CDialogNet final : public CRuleForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDialogNet)

public:
    CDialogNet();
};
