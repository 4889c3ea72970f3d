#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ui {

enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

struct ShownMessage
{
    QWidget *owner = nullptr;
    QString title;
    QString text;
    Buttons buttons = Buttons::Ok;
};

// Every message box of the program goes through here: a modal box owned by a
// window, with its title and one OK button or the buttons 是 and 否.
class CMessageBox final
{
public:
    static Answer Show(QWidget *owner, const QString &text, const QString &title,
                       Buttons buttons = Buttons::Ok);

    // Tests answer the boxes instead of a person: while a hook is set, Show
    // hands it the message and returns its answer without showing anything.
    using Hook = std::function<Answer(const ShownMessage &)>;
    static void SetTestHook(Hook hook);

private:
    static Answer ShowModal(const ShownMessage &message);
};

} // namespace ui
