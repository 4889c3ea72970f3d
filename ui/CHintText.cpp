#include "ui/CHintText.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace ui {

CHintText::CHintText(QLineEdit *edit)
    : QObject(edit)
    , m_edit(edit)
{
    edit->installEventFilter(this);
}

CHintText *CHintText::Attach(QLineEdit *edit, const QString &hint)
{
    CHintText *hintText = Of(edit);
    if (!hintText)
        hintText = new CHintText(edit);
    hintText->SetHints({hint}, hint);
    edit->setText(hint);
    return hintText;
}

CHintText *CHintText::Of(const QLineEdit *edit)
{
    return edit ? edit->findChild<CHintText *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QString CHintText::ValueOf(const QLineEdit *edit)
{
    const QString text = edit->text();
    const CHintText *hintText = Of(edit);
    return hintText && hintText->IsHint(text) ? QString() : text;
}

void CHintText::SetValue(QLineEdit *edit, const QString &value)
{
    const CHintText *hintText = Of(edit);
    edit->setText(value.isEmpty() && hintText ? hintText->m_restored : value);
}

void CHintText::SetHints(const QStringList &hints, const QString &restored)
{
    m_hints = hints;
    m_restored = restored;
}

bool CHintText::eventFilter(QObject *watched, QEvent *event)
{
    // An edit destroyed while it has focus loses it from QWidget's
    // destructor, when it no longer is a QLineEdit: the cast sees that.
    if (watched != m_edit || !qobject_cast<QLineEdit *>(watched))
        return false;
    // A context menu takes focus only for a moment: the hint stays as it is.
    const auto focusEvent = [event] { return static_cast<QFocusEvent *>(event); };
    if (event->type() == QEvent::FocusIn && focusEvent()->reason() != Qt::PopupFocusReason) {
        if (IsHint(m_edit->text()))
            m_edit->clear();
    } else if (event->type() == QEvent::FocusOut && focusEvent()->reason() != Qt::PopupFocusReason) {
        if (m_edit->text().isEmpty() && !m_restored.isEmpty())
            m_edit->setText(m_restored);
    }
    return false;
}

} // namespace ui
