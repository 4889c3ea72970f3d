#pragma once

#include "formmodel/FormDeclaration.h"
#include "formmodel/FormReading.h"
#include "ui/CDialog.h"

// A rule form run by its declaration: it starts as the declaration says,
// keeps the shut-down/restart/run trio and the force-kill option in step,
// and on Add runs the declared checks and writes the declared block, which
// it hands on with ruleAdded. The caption stands in the accent colour; the
// declaration may ask for Enter and Escape to do nothing at all. A form that
// needs nothing beyond its declaration is a plain CRuleForm named after it.
class CRuleForm : public ui::CDialog, private rules::FormState
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CRuleForm)

public:
    explicit CRuleForm(const rules::FormDeclaration &declaration);

    // A form with nothing of its own beyond its declaration.
    static CRuleForm *Make(const rules::FormDeclaration &declaration);

    const rules::FormDeclaration &Declaration() const { return m_declaration; }
    // Puts the controls into values the way an analyst's clicks and typing
    // would, so that the form's own handlers enable, disable, show and hide
    // what goes with each click. The mode, if any, is set before.
    void Fill(const rules::ControlValues &values);
    // The labels (without their colons) of the selectors typed over while
    // their values were filled in: an Add leaves those conditions out.
    QStringList DroppedSelectorLabels() const;
    // Puts the form into one of its declared modes; forms without modes
    // ignore it.
    virtual void SetMode(int mode);
    // Presses Add as a click would, unless Add is disabled.
    void PressAdd();
    // While the form holds statements opened from the buffer, Add reads
    // "更新 ↓"; leaving gives Add its own caption back.
    void EnterUpdateMode();
    void LeaveUpdateMode();

    bool PreTranslateMessage(QKeyEvent *event) override;

Q_SIGNALS:
    // A finished rule block, to be appended to the rules.
    void ruleAdded(const QString &block);

protected:
    bool OnInitDialog() override;

    // The declared mode the form is in, -1 for none.
    virtual int Mode() const { return -1; }

private:
    // rules::FormState, over the controls.
    QString Text(int id) const override;
    bool IsChecked(int id) const override;
    int Selection(int id) const override;

    // A declaration that names a control its template lacks is a
    // programming error: said loudly, and fatal in debug builds.
    void VerifyControls() const;
    void ApplyCaptionStyle();
    void ApplyTooltips();
    void ApplyInitialState();
    void InitSelectors();
    // The pair and the run option as they start on every form that has
    // them: seconds edits showing their hints, all three edits disabled
    // until their check box is ticked.
    void InitShutdownRestartRun(const rules::ShutdownRestartRun &ids);
    // Ticking one of the pair unticks the other; each enables its own
    // seconds edit while ticked.
    void BindShutdownRestart(int shutdownId, int shutdownSecondsId, int restartId, int restartSecondsId);
    // The run check box enables its path edit while ticked.
    void BindRunOption(int runId, int pathId);
    // The verdict that a check box strengthens enables the box; the other
    // verdicts disable it, and its tick stays as it is.
    void BindStrongerVerdicts();
    void SetHint(int editId, const QString &hint);

    // Clicks the button unless it already stands as wanted; a radio button
    // is only ever clicked on, as another one's click takes it off.
    void ClickTo(int id, bool checked);
    void FillButtons(const rules::ControlValues &values);
    void FillSelectors(const rules::ControlValues &values);
    void FillTexts(const rules::ControlValues &values);
    // The label that names the control in the template, without its colon.
    QString RowLabel(int id) const;

    void OnAdd();
    // The first declared check that refuses the values, or none.
    const rules::CheckDeclaration *Refusal() const;
    // After a refusal the user mends the value: the control the check is
    // about takes the focus, an edit with its text selected.
    void FocusRefused(int id);
    bool Passes(const rules::CheckDeclaration &check) const;

    const rules::FormDeclaration &m_declaration;
    QString m_addCaption; // as the template gives it
};
