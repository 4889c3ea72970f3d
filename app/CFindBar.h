#pragma once

#include <QTextDocument>
#include <QWidget>

class CRulesEditor;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The find and replace bar under the rules buffer: it stays open while the
// analyst edits, and reports what each command found through Result.
class CFindBar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CFindBar)

public:
    CFindBar(CRulesEditor *editor, QWidget *parent);

    // Opens the bar with the selection (if on one line) as the text to find;
    // withReplace shows the replace row too.
    void Open(bool withReplace);
    void FindNext();
    void FindPrevious();

Q_SIGNALS:
    void Result(const QString &text);
    void Closed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTextDocument::FindFlags Flags() const;
    void Search(QTextDocument::FindFlags flags);
    void ReplaceOne();
    void ReplaceEvery();
    void Close();
    QPushButton *AddButton(const QString &caption, const QString &name);

    CRulesEditor *m_editor;
    QLineEdit *m_findText;
    QLineEdit *m_replaceText;
    QCheckBox *m_matchCase;
    QWidget *m_replaceRow;
    QLabel *m_replaceLabel;
};
