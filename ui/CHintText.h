#pragma once

#include <QObject>
#include <QStringList>

class QLineEdit;

namespace ui {

// A hint text is a real text of an edit box, drawn like any other text. It
// is cleared when the box gains focus and still shows it, and put back when
// the box loses focus empty. A value equal to a hint counts as empty.
class CHintText final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CHintText)

public:
    // Gives the edit the hint and shows it.
    static CHintText *Attach(QLineEdit *edit, const QString &hint);
    // The hint attached to the edit, or nullptr.
    static CHintText *Of(const QLineEdit *edit);
    // The edit's text, or an empty text where it shows one of its hints.
    static QString ValueOf(const QLineEdit *edit);
    // Puts value into the edit; an empty value shows the hint it restores.
    static void SetValue(QLineEdit *edit, const QString &value);

    // Every text in hints counts as a hint and is cleared on focus; restored
    // is put back on leaving the box empty (nothing, when it is empty).
    void SetHints(const QStringList &hints, const QString &restored);
    bool IsHint(const QString &text) const { return m_hints.contains(text); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit CHintText(QLineEdit *edit);

    QLineEdit *m_edit;
    QStringList m_hints;
    QString m_restored;
};

} // namespace ui
