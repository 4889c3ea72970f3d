/*
 * Declares the window rule form; its parent-selector pointer stays null until DoDataExchange
 * fetches it.
 */
#pragma once

#include "forms/CRuleForm.h"

// Rules on windows ("win:").
class CDialogWin final : public CRuleForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDialogWin)

public:
    CDialogWin();

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;

private:
    void OnAdd();
    QStringList WindowConditions() const;

    ui::CComboBox *m_parentSelector = nullptr;
};
