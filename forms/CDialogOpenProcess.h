#pragma once

#include "forms/CRuleForm.h"

// Rules on the opening of a process ("pol:").
class CDialogOpenProcess final : public CRuleForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDialogOpenProcess)

public:
    CDialogOpenProcess();

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;

private:
    void OnAdd();

    ui::CComboBox *m_parentSelector = nullptr;
    ui::CComboBox *m_targetSelector = nullptr;
};
