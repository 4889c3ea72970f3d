#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ui {

// YesNo answers 否 on Enter and Escape; SaveDiscardCancel (保存, 不保存, 取消)
// answers 取消; RestoreDiscard (恢复, 丢弃) answers 恢复, so that neither key
// throws work away.
enum class Buttons { Ok, YesNo, SaveDiscardCancel, RestoreDiscard };
enum class Answer { Ok, Yes, No, Save, Discard, Cancel, Restore };

// The answer that Enter and Escape give.
Answer DefaultAnswer(Buttons buttons);

struct ShownMessage
{
    QWidget *owner = nullptr;
    QString title;
    QString text;
    Buttons buttons = Buttons::Ok;
    QString detail; // under the text, smaller: why, where the text says what
};

// Every message box of the program goes through here: a modal box owned by a
// window, with its title, its text and any detail, and one OK button or a
// question's buttons.
class CMessageBox final
{
public:
    static Answer Show(QWidget *owner, const QString &text, const QString &title,
                       Buttons buttons = Buttons::Ok, const QString &detail = QString());

    // Tests answer the boxes instead of a person: while a hook is set, Show
    // hands it the message and returns its answer without showing anything.
    using Hook = std::function<Answer(const ShownMessage &)>;
    static void SetTestHook(Hook hook);

private:
    static Answer ShowModal(const ShownMessage &message);
};

} // namespace ui
