#pragma once

#include <QValidator>

class QLineEdit;

namespace ui {

// Keeps a single-line edit to one line of visible text, as the platform's
// own single-line fields do: of text pasted, dropped or set with line
// breaks only the first line stays, and no control character gets in at
// all. Every value the forms read comes from such an edit.
class CSingleLineValidator final : public QValidator
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CSingleLineValidator)

public:
    static void Attach(QLineEdit *edit);

    State validate(QString &input, int &pos) const override;

private:
    explicit CSingleLineValidator(QObject *parent) : QValidator(parent) {}
};

} // namespace ui
