#pragma once

#include "forms/CRuleForm.h"

// Rules on file access ("file_new:" and its kin). Beyond its declaration the
// form keeps the verdicts that only a file being created allows in step
// with the ticked operation types.
class CDialogFile final : public CRuleForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDialogFile)

public:
    explicit CDialogFile(const rules::FormDeclaration &declaration);

protected:
    bool OnInitDialog() override;

private:
    void OnOperationTypeClicked(int id);
    bool OnlyCreationChecked() const;
    bool CreationOnlyVerdictSelected() const;

    QList<int> m_creationOnlyVerdicts;
};
