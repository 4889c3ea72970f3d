#pragma once

#include "forms/CRuleForm.h"

// Rules that scan for a process and kill it ("pkl:").
class CDialogKillProcess final : public CRuleForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDialogKillProcess)

public:
    CDialogKillProcess();

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;

private:
    void OnAdd();

    ui::CComboBox *m_parentSelector = nullptr;
    ui::CComboBox *m_targetSelector = nullptr;
};
