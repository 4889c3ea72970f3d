#include "forms/CDialogHttpDns.h"

#include "res/Strings.h"
#include "formmodel/FormControls.h"
#include "ui/CHintText.h"

#include <QLineEdit>

namespace {

namespace id = rules::control::httpDns;

} // namespace

CDialogHttpDns::CDialogHttpDns(const rules::FormDeclaration &declaration)
    : CRuleForm(declaration)
{
}

void CDialogHttpDns::SetMode(int mode)
{
    const QList<rules::ModeDeclaration> &modes = Declaration().modes;
    if (mode >= 0 && mode < modes.size())
        SetMode(modes[mode].name);
}

// Only the start of the text names the mode ("HTTPS" is HTTP); the caption
// shows the whole text.
void CDialogHttpDns::SetMode(const QString &text)
{
    const QList<rules::ModeDeclaration> &modes = Declaration().modes;
    m_mode = -1;
    for (int mode = 0; mode < modes.size() && m_mode < 0; ++mode) {
        if (text.startsWith(modes[mode].name))
            m_mode = mode;
    }
    SetDlgItemText(id::Caption, text);
    const QString hint = m_mode >= 0 ? modes[m_mode].hint : QString();
    m_valueHints->SetHints(ValueHints(), hint);
    if (m_mode < 0)
        return;
    SetDlgItemText(id::ValueLabel, modes[m_mode].label);
    SetDlgItemText(id::Value, hint);
}

QStringList CDialogHttpDns::ValueHints() const
{
    QStringList hints;
    for (const rules::ModeDeclaration &mode : Declaration().modes)
        hints.append(mode.hint);
    return hints;
}

bool CDialogHttpDns::OnInitDialog()
{
    CRuleForm::OnInitDialog();
    // The value box stays empty until a mode puts its hint in.
    m_valueHints = ui::CHintText::Attach(qobject_cast<QLineEdit *>(GetDlgItem(id::Value)), QString());
    m_valueHints->SetHints(ValueHints(), QString());
    return true;
}
