#include "ui/CComboBox.h"

#include "ui/CSingleLineValidator.h"

#include <QLineEdit>

namespace ui {

CComboBox::CComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    // The list never grows from typed text, and typing never completes to an
    // entry on its own: what the analyst types stays as typed.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    CSingleLineValidator::Attach(lineEdit());
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_typedOver = true; });
    connect(this, &QComboBox::activated, this, [this] { m_typedOver = false; });
}

int CComboBox::AddString(const QString &text)
{
    addItem(text);
    return count() - 1;
}

void CComboBox::AddStrings(const QStringList &texts)
{
    for (const QString &text : texts)
        AddString(text);
}

int CComboBox::GetCurSel() const
{
    return m_typedOver ? -1 : currentIndex();
}

void CComboBox::SetCurSel(int index)
{
    m_typedOver = false;
    setCurrentIndex(index);
}

QString CComboBox::SelectedText() const
{
    const int index = GetCurSel();
    return index < 0 ? QString() : itemText(index);
}

} // namespace ui
