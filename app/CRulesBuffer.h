#pragma once

#include "rules/AnsiCodec.h"

#include <QString>

class QPlainTextEdit;

// The rules buffer: a multi-line edit whose text is the rule text, with a
// carriage return and a line feed between lines whatever the widget keeps
// inside.
class CRulesBuffer final
{
public:
    void Attach(QPlainTextEdit *edit) { m_edit = edit; }
    QPlainTextEdit *Edit() const { return m_edit; }

    QString Text() const;
    // Text() in the ANSI code page, encoded straight from the widget's text.
    rules::AnsiText AnsiText() const;
    bool IsEmpty() const;
    // Appends block at the end, on a new line unless the buffer is empty, as
    // one step that Ctrl+Z undoes, and brings the end into view.
    void Append(const QString &block);
    // Replaces the whole text as one step that Ctrl+Z undoes.
    void Replace(const QString &text);

    // Puts a file's text in place of the buffer's and counts it as saved.
    // The undo history starts again: undoing past an Open would bring back
    // another file's text under this file's name.
    void Load(const QString &text);

    // Whether the text changed since it was last saved or copied.
    bool IsModified() const;
    void MarkSaved();

private:
    QPlainTextEdit *m_edit = nullptr;
};
