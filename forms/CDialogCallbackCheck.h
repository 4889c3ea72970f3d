/*
 * Form that builds callback-check rules from ticked callback types, a driver selector, a remove
 * verdict and scan parameters.
 */
#pragma once

#include "forms/CRuleForm.h"

// Rules that check kernel callbacks ("cb_check:").
class CDialogCallbackCheck final : public CRuleForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDialogCallbackCheck)

public:
    CDialogCallbackCheck();

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;

private:
    void OnAdd();

    ui::CComboBox *m_driverSelector = nullptr;
};
