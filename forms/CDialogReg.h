#pragma once

#include "forms/CRuleForm.h"

// Rules on registry access ("reg_new:" and its kin): one statement for each
// ticked operation type, all with the same registry path and action list.
class CDialogReg final : public CRuleForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDialogReg)

public:
    CDialogReg();

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;

private:
    void OnAdd();
    void AppendRegStatement(const QString &keyword, QStringList &statements) const;

    ui::CComboBox *m_parentSelector = nullptr;
};
