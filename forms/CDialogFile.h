#pragma once

#include "forms/CRuleForm.h"

// Rules on file access ("file_new:" and its kin): one statement for each
// ticked operation type, all with the same target and action list.
class CDialogFile final : public CRuleForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDialogFile)

public:
    CDialogFile();

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;

private:
    void OnAdd();
    void AppendFileStatement(const QString &keyword, QStringList &statements) const;
    QString Verdict() const;
    void OnOperationTypeClicked(int id);
    bool OnlyCreationChecked() const;
    bool CreationOnlyVerdictSelected() const;

    ui::CComboBox *m_parentSelector = nullptr;
};
