#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QTextBrowser;

// The rule reference (帮助 → 规则参考, F1): every word the forms write, what
// it means, which form and control write it and an example, with a search
// field that keeps the entries that mention what is typed. It stays open
// beside the main window while the analyst works.
class CReferenceDlg final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CReferenceDlg)

public:
    explicit CReferenceDlg(QWidget *owner);

    // Shows the window in front, its search field ready for typing.
    void Present();

private:
    void Filter(const QString &text);

    QLineEdit *m_search;
    QLabel *m_found;
    QTextBrowser *m_text;
};
