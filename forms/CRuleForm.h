#pragma once

#include "rules/RuleText.h"
#include "ui/CDialog.h"

#include <span>

namespace ui {
class CComboBox;
}

// A check box that adds an extra action; valueId names the edit that holds
// its value (seconds or run path), 0 when it has none.
struct ExtraControl
{
    int checkId;
    rules::ExtraAction action;
    int valueId = 0;
};

// A radio button of the verdict group and the verdict it writes.
struct VerdictControl
{
    int radioId;
    QString verdict;
};

// A check box and the text it contributes while ticked, such as the keyword
// of an operation type.
struct OptionControl
{
    int checkId;
    QString text;
};

// The shut-down/restart pair and the run option: each check box with the
// edit that holds its seconds or its path.
struct ShutdownRestartRunControls
{
    int shutdown;
    int shutdownSeconds;
    int restart;
    int restartSeconds;
    int run;
    int runPath;
};

// What every rule form shares: the caption in the accent colour, hint texts,
// the shut-down/restart pair, the run option, the force-kill option, the
// optional Enter/Escape filter, and the steps that read the controls into
// rule text.
class CRuleForm : public ui::CDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CRuleForm)

public:
    CRuleForm(int templateId, int captionId);

    bool PreTranslateMessage(QKeyEvent *event) override;

protected:
    bool OnInitDialog() override;

    // Gives the edit its hint text and shows it.
    void SetHint(int editId, const QString &hint);
    // The edit's text; a text equal to its hint counts as empty.
    QString ReadValue(int editId) const;
    void InitSelector(ui::CComboBox *selector, rules::SelectorKind kind);

    // 拦截 enables the force-kill check box, 放行 disables it.
    void BindForceKill(int denyId, int allowId, int forceKillId);
    // Enter and Escape pressed in the form do nothing at all.
    void SwallowEnterAndEscape() { m_swallowEnterAndEscape = true; }
    // The pair and the run option as they start on every form that has
    // them: seconds edits showing their hints, all three edits disabled until
    // their check box is ticked.
    void InitShutdownRestartRun(const ShutdownRestartRunControls &ids);

    QString ScopeHeader(const ui::CComboBox *selector, rules::SelectorKind kind, int valueId,
                        int levelId) const;
    QString SelectorCondition(const ui::CComboBox *selector, rules::SelectorKind kind,
                              int valueId) const;
    rules::ExtraActions ReadExtras(std::span<const ExtraControl> controls) const;
    // The verdict of the first selected radio button, or nothing.
    QString ReadVerdict(std::span<const VerdictControl> controls) const;
    // The texts of the ticked check boxes, in the order of the table.
    QStringList ReadChecked(std::span<const OptionControl> controls) const;

    // Hands the block to the window that holds the form.
    void AppendRule(const QString &block);

    // The edit's text; a text equal to its hint or to unset counts as empty.
    QString ReadValue(int editId, const QString &unset) const;
    // Whether check accepts text; the checks read the ANSI code page, the
    // bytes Tessel itself will see.
    static bool PassesCheck(const QString &text, bool (*check)(const char *));

private:
    void ApplyCaptionStyle();
    // Ticking one of the pair unticks the other; each enables its own
    // seconds edit while ticked.
    void BindShutdownRestart(int shutdownId, int shutdownSecondsId, int restartId, int restartSecondsId);
    // The run check box enables its path edit while ticked.
    void BindRunOption(int runId, int pathId);


    int m_captionId;
    bool m_swallowEnterAndEscape = false;
};
