#include "forms/CRuleForm.h"

#include "forms/IRuleSink.h"
#include "res/Strings.h"
#include "rules/ValueChecks.h"
#include "ui/CComboBox.h"
#include "ui/CHintText.h"
#include "ui/CaptionStyle.h"

#include <QKeyEvent>
#include <QLineEdit>

CRuleForm::CRuleForm(int templateId, int captionId)
    : ui::CDialog(templateId)
    , m_captionId(captionId)
{
}

bool CRuleForm::PreTranslateMessage(QKeyEvent *event)
{
    const int key = event->key();
    const bool enterOrEscape = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
    return m_swallowEnterAndEscape && enterOrEscape;
}

bool CRuleForm::OnInitDialog()
{
    ui::CDialog::OnInitDialog();
    ApplyCaptionStyle();
    return true;
}

void CRuleForm::ApplyCaptionStyle()
{
    QWidget *caption = GetDlgItem(m_captionId);
    if (!caption)
        return;
    caption->setFont(ui::CaptionFont());
    QPalette palette = caption->palette();
    palette.setColor(QPalette::WindowText, ui::CaptionColour());
    caption->setPalette(palette);
}

void CRuleForm::SetHint(int editId, const QString &hint)
{
    if (auto *edit = qobject_cast<QLineEdit *>(GetDlgItem(editId)))
        ui::CHintText::Attach(edit, hint);
}

QString CRuleForm::ReadValue(int editId) const
{
    auto *edit = qobject_cast<QLineEdit *>(GetDlgItem(editId));
    return edit ? ui::CHintText::ValueOf(edit) : QString();
}

void CRuleForm::InitSelector(ui::CComboBox *selector, rules::SelectorKind kind)
{
    selector->AddStrings(rules::SelectorEntries(kind));
    selector->SetCurSel(0);
}

void CRuleForm::BindShutdownRestart(int shutdownId, int shutdownSecondsId, int restartId,
                                    int restartSecondsId)
{
    const auto bind = [this](int ownId, int ownSecondsId, int otherId, int otherSecondsId) {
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

void CRuleForm::BindForceKill(int denyId, int allowId, int forceKillId)
{
    OnClicked(denyId, [=, this] { EnableDlgItem(forceKillId, true); });
    OnClicked(allowId, [=, this] { EnableDlgItem(forceKillId, false); });
}

void CRuleForm::InitShutdownRestartRun(const ShutdownRestartRunControls &ids)
{
    SetHint(ids.shutdownSeconds, res::hint::ShutdownSeconds);
    SetHint(ids.restartSeconds, res::hint::RestartSeconds);
    EnableDlgItem(ids.shutdownSeconds, false);
    EnableDlgItem(ids.restartSeconds, false);
    EnableDlgItem(ids.runPath, false);
    BindShutdownRestart(ids.shutdown, ids.shutdownSeconds, ids.restart, ids.restartSeconds);
    BindRunOption(ids.run, ids.runPath);
}

QString CRuleForm::ScopeHeader(const ui::CComboBox *selector, rules::SelectorKind kind, int valueId,
                               int levelId) const
{
    const QString scope = rules::HeaderCondition(kind, selector->GetCurSel(), ReadValue(valueId));
    return rules::ScopeHeader(scope, ReadValue(levelId));
}

QString CRuleForm::SelectorCondition(const ui::CComboBox *selector, rules::SelectorKind kind,
                                     int valueId) const
{
    return rules::StatementCondition(kind, selector->GetCurSel(), ReadValue(valueId));
}

rules::ExtraActions CRuleForm::ReadExtras(std::span<const ExtraControl> controls) const
{
    rules::ExtraActions extras;
    for (const ExtraControl &control : controls) {
        if (!IsDlgButtonChecked(control.checkId))
            continue;
        extras.Check(control.action);
        if (control.action == rules::ExtraAction::Shutdown)
            extras.shutdownSeconds = ReadValue(control.valueId);
        else if (control.action == rules::ExtraAction::Restart)
            extras.restartSeconds = ReadValue(control.valueId);
        else if (control.action == rules::ExtraAction::Run)
            extras.runPath = ReadValue(control.valueId);
    }
    return extras;
}

QString CRuleForm::ReadVerdict(std::span<const VerdictControl> controls) const
{
    for (const VerdictControl &control : controls) {
        if (IsDlgButtonChecked(control.radioId))
            return control.verdict;
    }
    return QString();
}

QStringList CRuleForm::ReadChecked(std::span<const OptionControl> controls) const
{
    QStringList texts;
    for (const OptionControl &control : controls) {
        if (IsDlgButtonChecked(control.checkId))
            texts.append(control.text);
    }
    return texts;
}

void CRuleForm::AppendRule(const QString &block)
{
    if (auto *sink = dynamic_cast<IRuleSink *>(parentWidget()))
        sink->AppendRuleText(block);
}

QString CRuleForm::ReadValue(int editId, const QString &unset) const
{
    const QString value = ReadValue(editId);
    return value == unset ? QString() : value;
}

bool CRuleForm::PassesCheck(const QString &text, bool (*check)(const char *))
{
    return rules::PassesAnsiCheck(text, check);
}
