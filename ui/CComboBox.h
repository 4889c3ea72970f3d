#pragma once

#include <QComboBox>

namespace ui {

// A drop-down combo box with an edit field. Once the analyst types into the
// edit field the box has no current selection, until an entry is picked
// from the list again: leaving the field or pressing Return in it does not
// count as a pick, even when the typed text is an entry's caption.
class CComboBox final : public QComboBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CComboBox)

public:
    explicit CComboBox(QWidget *parent = nullptr);

    int AddString(const QString &text);
    void AddStrings(const QStringList &texts);
    // The selected entry's index, or -1 when there is none.
    int GetCurSel() const;
    void SetCurSel(int index);
    // Leaves text in the edit field as if typed, without a selection.
    void TypeOver(const QString &text);
    // The text of the selected entry, or an empty text when there is none.
    QString SelectedText() const;

private:
    void UseEditField(QLineEdit *field);

    bool m_typedOver = false;
    bool m_finishingEdit = false;
};

} // namespace ui
