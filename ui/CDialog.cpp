/*
 * Builds a window's controls from a dialog template and lets callers address them by numeric id.
 * Build turns each control template into a widget, places it in dialog units, groups radio buttons
 * and registers it in m_controls, and Create or DoModal then call DoDataExchange and OnInitDialog
 * in that order. Each control and its child widgets pass key presses through RouteKey, which
 * offers them to PreTranslateMessage of the enclosing dialogs. DoModal runs a local event loop
 * that EndDialog quits, and Escape, Enter and closing the window act only while that loop runs.
 */
#include "ui/CDialog.h"

#include "res/DialogTemplate.h"
#include "ui/CComboBox.h"
#include "ui/CSingleLineValidator.h"
#include "ui/DialogUnits.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

QString Caption(const res::ControlTemplate &control)
{
    // Template captions are UTF-16, so they are read without any conversion.
    return QString::fromUtf16(control.caption);
}

QWidget *CreateLabel(const res::ControlTemplate &control)
{
    // Word wrap and top-left alignment let a multi-line static text fill its template rectangle
    // from the top.
    auto *label = new QLabel(Caption(control));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QWidget *CreatePicture(const res::ControlTemplate &control)
{
    auto *label = new QLabel;
    // The picture is looked up by the template's resource number; a missing file gives a null
    // pixmap, and PlaceOf then keeps the template's own size.
    QPixmap picture(u":/pictures/%1.png"_s.arg(control.resource));
    if (control.kind == res::ControlKind::Icon)
        picture = picture.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    label->setPixmap(picture);
    return label;
}

QWidget *CreateEdit(const res::ControlTemplate &control)
{
    // Without Multiline the control is a single-line edit with the validator attached; a multiline
    // edit does not wrap, and Tab moves focus instead of inserting a tab.
    if (!(control.style & res::Multiline)) {
        auto *edit = new QLineEdit;
        CSingleLineValidator::Attach(edit);
        return edit;
    }
    auto *edit = new QPlainTextEdit;
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setTabChangesFocus(true);
    return edit;
}

QWidget *CreateButton(const res::ControlTemplate &control)
{
    auto *button = new QPushButton(Caption(control));
    // Enter goes to the focused control and never presses a button, except
    // the default button of a modal dialog.
    button->setAutoDefault(false);
    button->setDefault(control.kind == res::ControlKind::DefPushButton);
    return button;
}

QWidget *CreateWidget(const res::ControlTemplate &control)
{
    switch (control.kind) {
    case res::ControlKind::Static: return CreateLabel(control);
    case res::ControlKind::Picture:
    case res::ControlKind::Icon: return CreatePicture(control);
    case res::ControlKind::Edit: return CreateEdit(control);
    case res::ControlKind::PushButton:
    case res::ControlKind::DefPushButton: return CreateButton(control);
    case res::ControlKind::CheckBox: return new QCheckBox(Caption(control));
    case res::ControlKind::RadioButton: return new QRadioButton(Caption(control));
    case res::ControlKind::ComboBox: return new CComboBox;
    case res::ControlKind::TreeView: return new QFrame;
    }
    // A kind the switch does not name still gets a plain widget, so CreateControl never receives
    // nullptr.
    return new QWidget;
}

// Static texts and pictures never take focus; other controls take Tab focus only with TabStop, and
// otherwise take focus by click alone.
Qt::FocusPolicy FocusPolicyOf(const res::ControlTemplate &control)
{
    switch (control.kind) {
    case res::ControlKind::Static:
    case res::ControlKind::Picture:
    case res::ControlKind::Icon: return Qt::NoFocus;
    default: return (control.style & res::TabStop) ? Qt::StrongFocus : Qt::ClickFocus;
    }
}

// Pictures take the size of their bitmap; a combo box shows its edit field
// only, the rest of its rectangle is room for the list.
QRect PlaceOf(const res::ControlTemplate &control, QWidget *widget, const DialogUnits &units)
{
    QRect place = units.ToPixels(control.x, control.y, control.width, control.height);
    if (control.kind == res::ControlKind::Picture || control.kind == res::ControlKind::Icon) {
        const QPixmap picture = static_cast<QLabel *>(widget)->pixmap();
        if (!picture.isNull())
            place.setSize(picture.size());
    } else if (control.kind == res::ControlKind::ComboBox) {
        // The height is fixed at 14 dialog units whatever the template gives.
        place.setHeight(units.ToPixelsY(14));
    }
    return place;
}

// Top-level windows get the frame their template asks for: no maximise box
// and no sizing border unless named.
Qt::WindowFlags WindowFlagsOf(const res::DialogTemplate *dialog, Qt::WindowType type)
{
    // With no template, or with Child style, the dialog is an ordinary child widget with no frame
    // of its own.
    if (!dialog || (dialog->style & res::Child))
        return Qt::Widget;
    // CustomizeWindowHint drops the default decorations, so only the hints added below appear.
    Qt::WindowFlags flags = type | Qt::CustomizeWindowHint;
    if (dialog->style & res::Caption)
        flags |= Qt::WindowTitleHint;
    if (dialog->style & res::SystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dialog->style & res::MinimiseBox)
        flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

bool StartsGroup(const res::ControlTemplate &control)
{
    // Static text also starts a group, so a label standing between radio buttons splits them into
    // two groups.
    return (control.style & res::Group) || control.kind == res::ControlKind::Static;
}

} // namespace

CDialog::CDialog(int templateId)
    : m_templateId(templateId)
    , m_template(res::FindTemplate(templateId))
{
    // The template may be null; Build then creates nothing.
    setObjectName(u"dialog%1"_s.arg(templateId));
}

CDialog::~CDialog() = default;

bool CDialog::Create(QWidget *parent)
{
    // The dialog is hidden before it is built, so it stays hidden until the caller shows it; the
    // result is whatever OnInitDialog returns.
    setParent(parent, WindowFlagsOf(m_template, Qt::Window));
    hide();
    Build();
    DoDataExchange();
    return OnInitDialog();
}

int CDialog::DoModal(QWidget *owner)
{
    setParent(owner, WindowFlagsOf(m_template, Qt::Dialog));
    setWindowModality(Qt::ApplicationModal);
    Build();
    DoDataExchange();
    OnInitDialog();
    // m_modalLoop is a QPointer to this stack loop, so once DoModal returns it reads null and
    // keyPressEvent and closeEvent fall back to non-modal behaviour.
    QEventLoop loop;
    m_modalLoop = &loop;
    // The result starts as IDCANCEL, so a loop that ends without EndDialog reports cancel.
    m_modalResult = IDCANCEL;
    show();
    loop.exec(QEventLoop::DialogExec);
    return m_modalResult;
}

// A dialog made by Create is only hidden here, because it has no loop to quit.
void CDialog::EndDialog(int result)
{
    m_modalResult = result;
    hide();
    if (m_modalLoop)
        m_modalLoop->quit();
}

void CDialog::Build()
{
    // Once a control is registered the dialog counts as built, so calling Create or DoModal again
    // does not create the controls twice.
    if (!m_template || !m_controls.isEmpty())
        return;
    // The font has to be set first, because DialogUnits converts by the font's metrics.
    setFont(DialogFont(*m_template));
    const DialogUnits units(font());
    m_clientSize = QSize(units.ToPixelsX(m_template->width), units.ToPixelsY(m_template->height));
    resize(m_clientSize);
    if (m_template->caption && *m_template->caption)
        setWindowTitle(QString::fromUtf16(m_template->caption));
    // Controls are created in template order, and that creation order is the dialog's tab order.
    for (const res::ControlTemplate &control : m_template->controls)
        CreateControl(control, units);
}

QWidget *CDialog::CreateControl(const res::ControlTemplate &control, const DialogUnits &units)
{
    QWidget *widget = CreateWidget(control);
    widget->setParent(this);
    widget->setObjectName(QString::number(control.id));
    widget->setFocusPolicy(FocusPolicyOf(control));
    widget->setGeometry(PlaceOf(control, widget, units));
    widget->setEnabled(!(control.style & res::Disabled));
    widget->setVisible(!(control.style & res::Hidden));
    // The group reset has to come before GroupRadioButton, so that a radio button with Group style
    // opens a new group instead of joining the previous one.
    if (StartsGroup(control))
        m_radioGroup = nullptr;
    if (control.kind == res::ControlKind::RadioButton)
        GroupRadioButton(static_cast<QAbstractButton *>(widget), control.style & res::Group);
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        const int id = control.id;
        // Only ids 1 and 2 close the dialog themselves, each returning its own id from DoModal.
        if (id == IDOK || id == IDCANCEL)
            connect(button, &QPushButton::clicked, this, [this, id] { EndDialog(id); });
    }
    FilterKeysOf(widget);
    // Id -1 is never registered; when two controls share an id, the first one keeps it.
    if (control.id != -1 && !m_controls.contains(control.id))
        m_controls.insert(control.id, widget);
    return widget;
}

// Grouping uses an exclusive QButtonGroup with auto-exclusivity turned off, because every radio
// button has the dialog as parent and auto-exclusivity would make all of them one group.
void CDialog::GroupRadioButton(QAbstractButton *button, bool startsGroup)
{
    if (startsGroup || !m_radioGroup) {
        m_radioGroup = new QButtonGroup(this);
        m_radioGroup->setExclusive(true);
    }
    button->setAutoExclusive(false);
    m_radioGroup->addButton(button);
}

void CDialog::FilterKeysOf(QWidget *control)
{
    control->installEventFilter(this);
    // Only child widgets that exist now, such as a combo box's edit field, get the filter;
    // children added later do not.
    for (QWidget *part : control->findChildren<QWidget *>())
        part->installEventFilter(this);
}

QWidget *CDialog::GetDlgItem(int id) const
{
    return m_controls.value(id);
}

// An unknown id gives nullptr, every cast then fails, and the result is an empty text. Combo boxes
// give their current text, which may be typed text.
QString CDialog::GetDlgItemText(int id) const
{
    QWidget *control = GetDlgItem(id);
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *edit = qobject_cast<QPlainTextEdit *>(control))
        return edit->toPlainText();
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->currentText();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    return QString();
}

QString CDialog::LabelBefore(int id) const
{
    if (!m_template)
        return QString();
    const std::span<const res::ControlTemplate> controls = m_template->controls;
    // The search starts at 1 because the first control has nothing before it. For the controls
    // [static "Name:", edit 1001], LabelBefore(1001) gives "Name:".
    for (std::size_t i = 1; i < controls.size(); ++i) {
        if (controls[i].id == id)
            return controls[i - 1].kind == res::ControlKind::Static ? Caption(controls[i - 1]) : QString();
    }
    return QString();
}

void CDialog::SetDlgItemText(int id, const QString &text)
{
    QWidget *control = GetDlgItem(id);
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setText(text);
    else if (auto *edit = qobject_cast<QPlainTextEdit *>(control))
        edit->setPlainText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(control))
        combo->setEditText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
}

bool CDialog::IsDlgButtonChecked(int id) const
{
    auto *button = qobject_cast<QAbstractButton *>(GetDlgItem(id));
    // A missing id or a control that is not a button reads as unchecked.
    return button && button->isChecked();
}

void CDialog::CheckDlgButton(int id, bool checked)
{
    if (auto *button = qobject_cast<QAbstractButton *>(GetDlgItem(id)))
        button->setChecked(checked);
}

void CDialog::EnableDlgItem(int id, bool enable)
{
    if (QWidget *control = GetDlgItem(id))
        control->setEnabled(enable);
}

void CDialog::ShowDlgItem(int id, bool show)
{
    if (QWidget *control = GetDlgItem(id))
        control->setVisible(show);
}

CComboBox *CDialog::Combo(int id) const
{
    return qobject_cast<CComboBox *>(GetDlgItem(id));
}

Answer CDialog::MessageBox(const QString &text, const QString &title, Buttons buttons, const QString &detail)
{
    return CMessageBox::Show(this, text, title, buttons, detail);
}

bool CDialog::PreTranslateMessage(QKeyEvent *)
{
    return false;
}

bool CDialog::OnInitDialog()
{
    return true;
}

// Ids that are not buttons connect nothing; the connection has this as its context, so it is
// dropped when the dialog is destroyed.
void CDialog::OnClicked(int id, std::function<void()> handler)
{
    if (auto *button = qobject_cast<QAbstractButton *>(GetDlgItem(id)))
        connect(button, &QAbstractButton::clicked, this, [handler = std::move(handler)] { handler(); });
}

void CDialog::ReplaceControl(int id, QWidget *replacement)
{
    QWidget *old = GetDlgItem(id);
    if (!old)
        return;
    replacement->setParent(this);
    replacement->setObjectName(old->objectName());
    replacement->setGeometry(old->geometry());
    replacement->setFocusPolicy(old->focusPolicy());
    // Putting the replacement right after the old control in the tab chain keeps its tab position
    // once the old control is deleted. The enabled and visible states are not copied.
    QWidget::setTabOrder(old, replacement);
    FilterKeysOf(replacement);
    m_controls.insert(id, replacement);
    delete old;
}

bool CDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses reach RouteKey; its true result swallows the key before the control sees
    // it.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType())
        return RouteKey(static_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event));
    return QWidget::eventFilter(watched, event);
}

// Offers a key press to the dialog that holds the control, then to the
// dialogs that hold that one, until one swallows it.
bool CDialog::RouteKey(QWidget *target, QKeyEvent *event)
{
    // The walk stops at the first top-level window. For an edit inside a child dialog placed in
    // another dialog, the child dialog is asked first and then the outer one, but never a dialog
    // in another window.
    for (QWidget *widget = target; widget; widget = widget->parentWidget()) {
        auto *dialog = qobject_cast<CDialog *>(widget);
        if (dialog && dialog->PreTranslateMessage(event))
            return true;
        if (widget->isWindow())
            break;
    }
    return false;
}

// Keys no control took: a modal dialog closes on Escape and presses its
// default button on Enter.
void CDialog::keyPressEvent(QKeyEvent *event)
{
    // A dialog without a running loop ignores the key, so it travels on to its parent widget.
    if (!m_modalLoop) {
        event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Escape)
        EndDialog(IDCANCEL);
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        PressDefaultButton();
    else
        event->ignore();
}

void CDialog::PressDefaultButton()
{
    // The first enabled default button is clicked; when the default button is disabled, Enter does
    // nothing.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        if (button->isDefault() && button->isEnabled()) {
            button->click();
            return;
        }
    }
}

void CDialog::closeEvent(QCloseEvent *event)
{
    // Closing a modal dialog from its frame ends it as IDCANCEL.
    if (m_modalLoop) {
        EndDialog(IDCANCEL);
        event->accept();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace ui
