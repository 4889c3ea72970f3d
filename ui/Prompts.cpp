/*
 * Each prompt first checks a test hook held in a function-local static; when one is set, it gets
 * the prompt's kind and its answer is returned without any dialog.
 */
#include "ui/Prompts.h"

#include <QFileDialog>
#include <QInputDialog>

namespace ui {
namespace {

std::function<QString(Prompt)> &Hook()
{
    static std::function<QString(Prompt)> hook;
    return hook;
}

} // namespace

QString AskOpenPath(QWidget *owner, const QString &title, const QString &filter)
{
    if (Hook())
        return Hook()(Prompt::OpenPath);
    return QFileDialog::getOpenFileName(owner, title, QString(), filter);
}

QString AskSavePath(QWidget *owner, const QString &title, const QString &filter,
                    const QString &suggested)
{
    if (Hook())
        return Hook()(Prompt::SavePath);
    return QFileDialog::getSaveFileName(owner, title, suggested, filter);
}

int AskLineNumber(QWidget *owner, const QString &title, const QString &label, int current, int last)
{
    // Answer text that is not a number becomes 0 through toInt, the same result as a cancel.
    if (Hook())
        return Hook()(Prompt::LineNumber).toInt();
    bool ok = false;
    const int line = QInputDialog::getInt(owner, title, label, current, 1, last, 1, &ok);
    // A cancel gives 0, which the minimum of 1 keeps apart from any chosen line.
    return ok ? line : 0;
}

void SetPromptHook(std::function<QString(Prompt)> hook)
{
    Hook() = std::move(hook);
}

} // namespace ui
