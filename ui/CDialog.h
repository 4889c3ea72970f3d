#pragma once

#include "ui/CMessageBox.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QEventLoop;
class QKeyEvent;

namespace res {
struct DialogTemplate;
struct ControlTemplate;
}

namespace ui {

class CComboBox;
class DialogUnits;

// A window built from a dialog template: controls addressed by their numeric
// ids (each control's object name is its id), tab order in template order,
// radio buttons grouped as the template groups them, push buttons that are
// never pressed by Enter.
class CDialog : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDialog)

public:
    enum { IDOK = 1, IDCANCEL = 2 };

    explicit CDialog(int templateId);
    ~CDialog() override;

    // Builds the dialog as a hidden child of parent and initialises it.
    bool Create(QWidget *parent);
    // Builds the dialog as a window of its own above owner and runs it
    // modally; returns the value given to EndDialog.
    int DoModal(QWidget *owner);
    void EndDialog(int result);

    int TemplateId() const { return m_templateId; }

    QWidget *GetDlgItem(int id) const;
    QString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const QString &text);
    bool IsDlgButtonChecked(int id) const;
    void CheckDlgButton(int id, bool checked);
    void EnableDlgItem(int id, bool enable);
    void ShowDlgItem(int id, bool show);
    CComboBox *Combo(int id) const;
    // The caption of the static text just before the control in the
    // template: the label that names the control, as a dialog's mnemonic
    // takes the control after its label. Empty when none stands there.
    QString LabelBefore(int id) const;

    ui::Answer MessageBox(const QString &text, const QString &title, ui::Buttons buttons = ui::Buttons::Ok,
                          const QString &detail = QString());

    // Sees every key press in the dialog's controls before they do; true
    // swallows it. Dialogs that hold this one see it next.
    virtual bool PreTranslateMessage(QKeyEvent *event);

protected:
    // Runs once the controls exist.
    virtual bool OnInitDialog();
    // Binds controls to members, before OnInitDialog.
    virtual void DoDataExchange() {}
    // Calls handler on every click of the control id.
    void OnClicked(int id, std::function<void()> handler);
    // Puts replacement where the control id stands, with its id and place.
    void ReplaceControl(int id, QWidget *replacement);

    QSize ClientSize() const { return m_clientSize; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Build();
    QWidget *CreateControl(const res::ControlTemplate &control, const DialogUnits &units);
    void GroupRadioButton(QAbstractButton *button, bool startsGroup);
    void FilterKeysOf(QWidget *control);
    static bool RouteKey(QWidget *target, QKeyEvent *event);
    void PressDefaultButton();

    int m_templateId;
    const res::DialogTemplate *m_template = nullptr;
    QHash<int, QWidget *> m_controls;
    QButtonGroup *m_radioGroup = nullptr;
    QSize m_clientSize;
    QPointer<QEventLoop> m_modalLoop;
    int m_modalResult = IDCANCEL;
};

} // namespace ui
