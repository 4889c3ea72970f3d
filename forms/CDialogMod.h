#pragma once

#include "forms/CRuleForm.h"

// Rules on a process loading a library module ("mod:").
class CDialogMod final : public CRuleForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDialogMod)

public:
    CDialogMod();

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;

private:
    void OnAdd();

    ui::CComboBox *m_parentSelector = nullptr;
    ui::CComboBox *m_moduleSelector = nullptr;
};
