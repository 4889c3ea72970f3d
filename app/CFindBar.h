#pragma once

#include "app/CBufferSearch.h"

#include <QTimer>
#include <QWidget>

class CRulesEditor;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The find and replace bar under the rules buffer: it stays open while the
// analyst edits, marks every match the buffer shows, says on the bar which
// match the selection is and how many there are, and reports what each
// command found through Result.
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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCheckBox *AddOption(const QString &caption, const QString &name);
    QPushButton *AddButton(const QString &caption, const QString &name);
    void Connect();
    void UsePattern();
    void Search(bool backwards);
    void ShowOutcome(CBufferSearch::Outcome outcome, bool backwards);
    void ShowCount();
    void MarkMatches();
    void ReplaceOne();
    void ReplaceEvery();
    void Close();

    CRulesEditor *m_editor;
    CBufferSearch m_search;
    QString m_patternError;
    QLineEdit *m_findText;
    QLineEdit *m_replaceText;
    QCheckBox *m_matchCase;
    QCheckBox *m_wholeWord;
    QCheckBox *m_regularExpression;
    QWidget *m_replaceRow;
    QLabel *m_replaceLabel;
    QLabel *m_notice;
    QLabel *m_count;
    QTimer m_marking;
};
