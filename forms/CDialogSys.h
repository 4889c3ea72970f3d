#pragma once

#include "forms/CRuleForm.h"

// Rules on drivers ("sys:"). The form has no parent-process row: its rules
// always apply to any process.
class CDialogSys final : public CRuleForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDialogSys)

public:
    CDialogSys();

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;

private:
    void OnAdd();

    ui::CComboBox *m_driverSelector = nullptr;
};
