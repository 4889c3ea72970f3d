#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ui {

// The modal questions that are not message boxes: the standard file
// dialogs and the line-number box. Each returns an empty text when the
// analyst cancels.
enum class Prompt { OpenPath, SavePath, LineNumber };

QString AskOpenPath(QWidget *owner, const QString &title, const QString &filter);
QString AskSavePath(QWidget *owner, const QString &title, const QString &filter,
                    const QString &suggested);
// A number between 1 and last, or 0.
int AskLineNumber(QWidget *owner, const QString &title, const QString &label, int current,
                  int last);

// Tests answer instead of a person: while a hook is set, every prompt hands
// it its kind and returns its answer (a path, or a number as text).
void SetPromptHook(std::function<QString(Prompt)> hook);

} // namespace ui
