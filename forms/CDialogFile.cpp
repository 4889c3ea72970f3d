#include "forms/CDialogFile.h"

#include "formmodel/FormControls.h"

namespace {

namespace id = rules::control::file;

} // namespace

CDialogFile::CDialogFile(const rules::FormDeclaration &declaration)
    : CRuleForm(declaration)
{
    for (const rules::VerdictControl &verdict : declaration.action.verdicts) {
        if (!verdict.onlyWith.isEmpty())
            m_creationOnlyVerdicts.append(verdict.radioId);
    }
}

bool CDialogFile::OnInitDialog()
{
    CRuleForm::OnInitDialog();
    for (const rules::Option &type : Declaration().keyword.options)
        OnClicked(type.id, [this, id = type.id] { OnOperationTypeClicked(id); });
    return true;
}

// Hiding, making read-only and deleting apply to a file being created only,
// so those verdicts stand only while 创建 is the one operation type ticked.
// Ticking another type moves a verdict among them back to 拦截; unticking
// 创建 keeps it selected though hidden, until another type is ticked.
void CDialogFile::OnOperationTypeClicked(int typeId)
{
    if (typeId != id::CreateType && IsDlgButtonChecked(typeId) && CreationOnlyVerdictSelected())
        CheckDlgButton(id::Deny, true);
    const bool show = OnlyCreationChecked();
    for (int verdict : m_creationOnlyVerdicts)
        ShowDlgItem(verdict, show);
}

bool CDialogFile::OnlyCreationChecked() const
{
    for (const rules::Option &type : Declaration().keyword.options) {
        if (IsDlgButtonChecked(type.id) != (type.id == id::CreateType))
            return false;
    }
    return true;
}

bool CDialogFile::CreationOnlyVerdictSelected() const
{
    for (int verdict : m_creationOnlyVerdicts) {
        if (IsDlgButtonChecked(verdict))
            return true;
    }
    return false;
}
