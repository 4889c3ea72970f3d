#include "ui/CComboBox.h"

#include "ui/CSingleLineValidator.h"

#include <QLineEdit>

namespace ui {

CComboBox::CComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    UseEditField(new QLineEdit(this));
    // The list never grows from typed text, and typing never completes to an
    // entry on its own: what the analyst types stays as typed.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    CSingleLineValidator::Attach(lineEdit());
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_typedOver = true; });
    connect(this, &QComboBox::activated, this, [this] {
        if (!m_finishingEdit)
            m_typedOver = false;
    });
}

// When the edit field is left or Return is pressed in it, QComboBox selects
// the entry whose caption equals the typed text and reports it as
// activated, as if it had been picked. Signals reach their slots in the
// order of connection, so the handlers connected before the box's own
// (in setLineEdit) and after them mark that stretch: an activation inside it
// is the box's doing, and the text stays typed.
void CComboBox::UseEditField(QLineEdit *field)
{
    field->setPalette(palette());
    const auto mark = [this, field](bool finishing) {
        connect(field, &QLineEdit::returnPressed, this, [this, finishing] { m_finishingEdit = finishing; });
        connect(field, &QLineEdit::editingFinished, this, [this, finishing] { m_finishingEdit = finishing; });
    };
    mark(true);
    setLineEdit(field);
    mark(false);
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

void CComboBox::TypeOver(const QString &text)
{
    setEditText(text);
    m_typedOver = true;
}

QString CComboBox::SelectedText() const
{
    const int index = GetCurSel();
    return index < 0 ? QString() : itemText(index);
}

} // namespace ui
