/*
 * Form that turns a parent scope and a target process into a "pdl:" rule that allows, with
 * optional extras.
 */
#pragma once

#include "forms/CRuleForm.h"

// Rules on the destruction of a process ("pdl:").
class CDialogDestroyProcess final : public CRuleForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDialogDestroyProcess)

public:
    CDialogDestroyProcess();

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;

private:
    void OnAdd();

    ui::CComboBox *m_parentSelector = nullptr;
    ui::CComboBox *m_targetSelector = nullptr;
};
