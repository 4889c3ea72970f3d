/*
 * Form that turns a parent scope, a target process and a deny, deny-and-kill or allow choice with
 * extras into a "pcl:" rule.
 */
#pragma once

#include "forms/CRuleForm.h"

// Rules on the creation of a process ("pcl:").
class CDialogCreateProcess final : public CRuleForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDialogCreateProcess)

public:
    CDialogCreateProcess();

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;

private:
    void OnAdd();
    QString Verdict() const;

    ui::CComboBox *m_parentSelector = nullptr;
    ui::CComboBox *m_targetSelector = nullptr;
};
