/*
 * Runs a rule form from its rules::FormDeclaration. The constructor loads the declared template.
 * OnInitDialog checks the declared controls, styles the caption, sets tooltips and applies the
 * declared starting state and click bindings. Add runs the declared checks, then writes the block
 * and emits ruleAdded. Fill replays stored values through real clicks so the bound handlers keep
 * dependent controls in step. The form is also the rules::FormState that the reading and writing
 * functions query through Text, IsChecked and Selection. The declaration is held by reference and
 * must outlive the form.
 */
#include "forms/CRuleForm.h"

#include "formmodel/RuleReference.h"
#include "res/Strings.h"
#include "rules/ValueChecks.h"
#include "ui/CComboBox.h"
#include "ui/CHintText.h"
#include "ui/CaptionStyle.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

using Check = rules::CheckDeclaration::Kind;

} // namespace

CRuleForm::CRuleForm(const rules::FormDeclaration &declaration)
    : ui::CDialog(declaration.templateId)
    , m_declaration(declaration)
{
    setObjectName(declaration.className);
}

CRuleForm *CRuleForm::Make(const rules::FormDeclaration &declaration)
{
    // Created without a parent, so the caller owns the form.
    return new CRuleForm(declaration);
}

// The base form has no modes and Mode() stays at -1, so the requested mode is ignored.
void CRuleForm::SetMode(int)
{
}

bool CRuleForm::PreTranslateMessage(QKeyEvent *event)
{
    // Returns true, consuming the key, only for Return, keypad Enter or Escape, and only when the
    // declaration asks for it. Every other key passes on.
    const int key = event->key();
    const bool enterOrEscape = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
    return m_declaration.swallowEnterAndEscape && enterOrEscape;
}

bool CRuleForm::OnInitDialog()
{
    ui::CDialog::OnInitDialog();
    // Verification comes first so that a missing control is reported before the later steps look
    // it up.
    VerifyControls();
    ApplyCaptionStyle();
    ApplyTooltips();
    ApplyInitialState();
    // Saved before any update mode replaces it, so LeaveUpdateMode can put it back.
    m_addCaption = GetDlgItemText(m_declaration.addId);
    OnClicked(m_declaration.addId, [this] { OnAdd(); });
    return true;
}

void CRuleForm::VerifyControls() const
{
    // In release builds every missing id is logged and the loop goes on. In debug builds the
    // assert stops at the first missing id.
    for (int id : m_declaration.ControlIds()) {
        if (GetDlgItem(id))
            continue;
        qCritical("%s: template %d has no control %d", qPrintable(objectName()),
                  m_declaration.templateId, id);
        Q_ASSERT_X(false, "CRuleForm", "the declaration names a control its template lacks");
    }
}

void CRuleForm::ApplyCaptionStyle()
{
    QWidget *caption = GetDlgItem(m_declaration.captionId);
    // A declaration whose caption id finds no control leaves the caption unstyled.
    if (!caption)
        return;
    caption->setFont(ui::CaptionFont());
    QPalette palette = caption->palette();
    palette.setColor(QPalette::WindowText, ui::CaptionColour());
    caption->setPalette(palette);
}

// Each control says what it writes into the rule, in the rule reference's
// words.
void CRuleForm::ApplyTooltips()
{
    for (QWidget *control : findChildren<QWidget *>()) {
        bool numeric = false;
        // Only children whose object name is a positive integer get a tooltip. For example, "1255"
        // gets one, while "0" or a non-numeric name gets none.
        const int id = control->objectName().toInt(&numeric);
        if (numeric && id > 0)
            control->setToolTip(rules::ControlTip(m_declaration, id));
    }
}

void CRuleForm::ApplyInitialState()
{
    const rules::InitialState &initial = m_declaration.initial;
    InitSelectors();
    // Only parent-scoped forms get the any-process and level hints on the parent row.
    if (m_declaration.scope == rules::ScopeKind::Parent) {
        SetHint(m_declaration.parent.parent.valueId, rules::hint::AnyProcess);
        SetHint(m_declaration.parent.levelId, rules::hint::Level);
    }
    for (const rules::InitialState::Text &hint : initial.hints)
        SetHint(hint.id, hint.text);
    // Real starting values, not hints: emptying them drops what they write.
    for (const rules::InitialState::Text &text : initial.texts)
        SetDlgItemText(text.id, text.text);
    // The trio is optional; forms without shutdown, restart and run skip it.
    if (m_declaration.action.trio)
        InitShutdownRestartRun(*m_declaration.action.trio);
    for (int id : initial.checked)
        CheckDlgButton(id, true);
    for (int id : initial.hidden)
        ShowDlgItem(id, false);
    BindStrongerVerdicts();
}

void CRuleForm::InitSelectors()
{
    for (const rules::SelectorField &field : m_declaration.Selectors()) {
        ui::CComboBox *selector = Combo(field.selectorId);
        selector->AddStrings(rules::SelectorEntries(field.kind));
        // Every selector starts on its first entry.
        selector->SetCurSel(0);
    }
    for (const rules::ConditionDeclaration &condition : m_declaration.conditions) {
        // Only protocol conditions have a list to fill; other condition kinds are skipped.
        if (condition.kind != rules::ConditionDeclaration::Kind::Protocol)
            continue;
        ui::CComboBox *protocols = Combo(condition.value.id);
        protocols->AddStrings(rules::Protocols);
        protocols->SetCurSel(0);
    }
}

void CRuleForm::SetHint(int editId, const QString &hint)
{
    // An id that finds no control, or one that is not a line edit, is silently skipped.
    if (auto *edit = qobject_cast<QLineEdit *>(GetDlgItem(editId)))
        ui::CHintText::Attach(edit, hint);
}

void CRuleForm::InitShutdownRestartRun(const rules::ShutdownRestartRun &ids)
{
    SetHint(ids.shutdownSeconds, rules::hint::ShutdownSeconds);
    SetHint(ids.restartSeconds, rules::hint::RestartSeconds);
    // All three value edits start disabled; the click bindings below enable each one while its box
    // is ticked.
    EnableDlgItem(ids.shutdownSeconds, false);
    EnableDlgItem(ids.restartSeconds, false);
    EnableDlgItem(ids.runPath, false);
    BindShutdownRestart(ids.shutdown, ids.shutdownSeconds, ids.restart, ids.restartSeconds);
    BindRunOption(ids.run, ids.runPath);
}

void CRuleForm::BindShutdownRestart(int shutdownId, int shutdownSecondsId, int restartId,
                                    int restartSecondsId)
{
    // The same handler is bound twice with the roles swapped. With Shutdown ticked, clicking
    // Restart enables Restart's seconds, unticks Shutdown and disables Shutdown's seconds.
    // Unticking Restart then only disables its own seconds.
    const auto bind = [this](int ownId, int ownSecondsId, int otherId, int otherSecondsId) {
        // The ids are captured by value because the handler runs long after this call returns.
        OnClicked(ownId, [=, this] {
            const bool checked = IsDlgButtonChecked(ownId);
            EnableDlgItem(ownSecondsId, checked);
            if (checked) {
                EnableDlgItem(otherSecondsId, false);
                CheckDlgButton(otherId, false);
            }
        });
    };
    bind(shutdownId, shutdownSecondsId, restartId, restartSecondsId);
    bind(restartId, restartSecondsId, shutdownId, shutdownSecondsId);
}

void CRuleForm::BindRunOption(int runId, int pathId)
{
    OnClicked(runId, [=, this] { EnableDlgItem(pathId, IsDlgButtonChecked(runId)); });
}

void CRuleForm::BindStrongerVerdicts()
{
    const QList<rules::VerdictControl> &verdicts = m_declaration.action.verdicts;
    // For each verdict with a stronger box, every verdict radio gets a handler. Take verdict A
    // with box S, plus verdict B: clicking A enables S and clicking B disables S. A second verdict
    // with its own box adds a second handler to every radio.
    for (const rules::VerdictControl &stronger : verdicts) {
        if (!stronger.strongerId)
            continue;
        for (const rules::VerdictControl &verdict : verdicts) {
            const bool enables = verdict.radioId == stronger.radioId;
            OnClicked(verdict.radioId, [=, this] { EnableDlgItem(stronger.strongerId, enables); });
        }
    }
}

void CRuleForm::Fill(const rules::ControlValues &values)
{
    // Buttons go first, then selectors, then texts.
    FillButtons(values);
    FillSelectors(values);
    FillTexts(values);
}

void CRuleForm::ClickTo(int id, bool checked)
{
    auto *button = qobject_cast<QAbstractButton *>(GetDlgItem(id));
    // click() toggles the button, so it is only called when the state must change. An
    // auto-exclusive radio is never clicked off.
    if (!button || button->isChecked() == checked || (!checked && button->autoExclusive()))
        return;
    button->click();
}

// Types first, so that the file form offers the verdicts they allow; a box
// that strengthens a verdict is enabled only under it, so its verdict is
// chosen while the box changes, and the verdict wanted comes after.
void CRuleForm::FillButtons(const rules::ControlValues &values)
{
    for (const rules::Option &option : m_declaration.keyword.options)
        ClickTo(option.id, values.IsChecked(option.id));
    for (const rules::ConditionDeclaration &condition : m_declaration.conditions) {
        for (const rules::Option &option : condition.options)
            ClickTo(option.id, values.IsChecked(option.id));
    }
    for (const rules::VerdictControl &verdict : m_declaration.action.verdicts) {
        // Say the stored values tick S under verdict A while the form shows B. Then A is clicked
        // so S is enabled, S is clicked to its stored state, and the next loop clicks the stored
        // verdict radio.
        if (verdict.strongerId && IsDlgButtonChecked(verdict.strongerId) != values.IsChecked(verdict.strongerId)) {
            ClickTo(verdict.radioId, true);
            ClickTo(verdict.strongerId, values.IsChecked(verdict.strongerId));
        }
    }
    for (const rules::VerdictControl &verdict : m_declaration.action.verdicts)
        ClickTo(verdict.radioId, values.IsChecked(verdict.radioId));
    for (const rules::ExtraControl &extra : m_declaration.action.AllExtras())
        ClickTo(extra.checkId, values.IsChecked(extra.checkId));
}

void CRuleForm::FillSelectors(const rules::ControlValues &values)
{
    for (const rules::SelectorField &field : m_declaration.Selectors()) {
        const int selection = values.Selection(field.selectorId);
        // A negative selection means the selector was typed over; its edit is emptied instead of
        // an entry being chosen.
        if (selection < 0)
            Combo(field.selectorId)->TypeOver(QString());
        else
            Combo(field.selectorId)->SetCurSel(selection);
    }
}

// A protocol named as an entry is picked from the list; any other is typed.
void CRuleForm::FillTexts(const rules::ControlValues &values)
{
    for (auto it = values.texts.cbegin(); it != values.texts.cend(); ++it) {
        // Texts are keyed by control id. An id that names neither a line edit nor a combo box is
        // skipped.
        QWidget *control = GetDlgItem(it.key());
        if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            ui::CHintText::SetValue(edit, it.value());
        } else if (ui::CComboBox *box = Combo(it.key())) {
            // A text equal to an entry selects that entry; any other text is typed into the box's
            // edit.
            const int entry = box->findText(it.value());
            if (entry >= 0)
                box->SetCurSel(entry);
            else
                box->TypeOver(it.value());
        }
    }
}

QStringList CRuleForm::DroppedSelectorLabels() const
{
    QStringList labels;
    for (const rules::SelectorField &field : m_declaration.Selectors()) {
        // A selector counts as dropped when no entry is selected and its value edit holds text.
        if (Selection(field.selectorId) < 0 && !Text(field.valueId).isEmpty())
            labels.append(RowLabel(field.selectorId));
    }
    return labels;
}

QString CRuleForm::RowLabel(int id) const
{
    QString text = LabelBefore(id);
    // Removes every trailing ASCII or full-width colon. For example, "Parent:" gives "Parent", and
    // a label ending in "::" loses both colons.
    while (text.endsWith(u'：') || text.endsWith(u':'))
        text.chop(1);
    return text;
}

// An edit's value leaves its hint text out; a combo box gives the text of
// its edit field.
QString CRuleForm::Text(int id) const
{
    if (auto *edit = qobject_cast<QLineEdit *>(GetDlgItem(id)))
        return ui::CHintText::ValueOf(edit);
    return GetDlgItemText(id);
}

bool CRuleForm::IsChecked(int id) const
{
    return IsDlgButtonChecked(id);
}

int CRuleForm::Selection(int id) const
{
    const ui::CComboBox *selector = Combo(id);
    // Gives -1 both when no entry is chosen and when the id names no combo box.
    return selector ? selector->GetCurSel() : -1;
}

void CRuleForm::PressAdd()
{
    QWidget *add = GetDlgItem(m_declaration.addId);
    // A missing, non-button or disabled Add does nothing.
    if (auto *button = qobject_cast<QAbstractButton *>(add); button && button->isEnabled())
        button->click();
}

void CRuleForm::EnterUpdateMode()
{
    SetDlgItemText(m_declaration.addId, res::UpdateCaption);
    GetDlgItem(m_declaration.addId)->setToolTip(res::tip::Update);
}

void CRuleForm::LeaveUpdateMode()
{
    SetDlgItemText(m_declaration.addId, m_addCaption);
    // The tooltip is rebuilt from the declaration rather than saved, unlike the caption.
    GetDlgItem(m_declaration.addId)->setToolTip(rules::ControlTip(m_declaration, m_declaration.addId));
}

void CRuleForm::OnAdd()
{
    // Checks run in declaration order, and only the first that fails is shown to the user.
    if (const rules::CheckDeclaration *refusal = Refusal()) {
        MessageBox(refusal->message, res::message::Title);
        FocusRefused(refusal->id);
        return;
    }
    // The block is written from the declaration and this form's current values, read through
    // FormState, in the current mode.
    Q_EMIT ruleAdded(rules::WriteBlock(m_declaration, *this, Mode()));
}

const rules::CheckDeclaration *CRuleForm::Refusal() const
{
    for (const rules::CheckDeclaration &check : m_declaration.checks) {
        if (!Passes(check))
            return &check;
    }
    return nullptr;
}

void CRuleForm::FocusRefused(int id)
{
    QWidget *control = GetDlgItem(id);
    // A missing or disabled control is left alone, since it cannot take the focus.
    if (!control || !control->isEnabled())
        return;
    control->setFocus(Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->selectAll();
}

// The checks read the ANSI code page, the bytes Tessel itself will see.
bool CRuleForm::Passes(const rules::CheckDeclaration &check) const
{
    // AnyTicked is about a group of boxes, not one field, so it is answered before a value is
    // read.
    if (check.kind == Check::AnyTicked)
        return rules::AnyTicked(m_declaration, *this, check.id);
    const QString value = rules::ReadField(*this, m_declaration.FieldOf(check.id));
    switch (check.kind) {
    case Check::Required: return !value.isEmpty();
    // Apart from Required, each check passes an empty field, since an empty field sets no limit.
    case Check::TimeRange: return value.isEmpty() || rules::PassesAnsiCheck(value, IsValidTimeRange);
    case Check::PortRange: return value.isEmpty() || rules::PassesAnsiCheck(value, IsValidPortRange);
    case Check::Percentage: return value.isEmpty() || IsValidPercentage(value);
    // AnyTicked was answered above. Listing it keeps the switch naming every kind, and anything
    // that falls through passes.
    case Check::AnyTicked: break;
    }
    return true;
}
