/*
 * Declares the remote-thread rule form; its parent-selector pointer stays null until
 * DoDataExchange fetches it.
 */
#pragma once

#include "forms/CRuleForm.h"

// Rules on remote threads ("rthread:").
class CDialogRemoteThread final : public CRuleForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDialogRemoteThread)

public:
    CDialogRemoteThread();

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;

private:
    void OnAdd();

    ui::CComboBox *m_parentSelector = nullptr;
};
