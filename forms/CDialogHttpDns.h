#pragma once

#include "forms/CRuleForm.h"

namespace ui {
class CHintText;
}

// Rules on HTTP requests ("net_http:") and DNS look-ups ("net_dns:"): one
// form in two modes, set by the navigation before the form is shown.
class CDialogHttpDns final : public CRuleForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDialogHttpDns)

public:
    explicit CDialogHttpDns(const rules::FormDeclaration &declaration);

    // Puts the form into the declared mode, its name as the caption.
    void SetMode(int mode) override;
    // Shows text as the caption; a text that starts with a mode's name
    // ("HTTP", "DNS") also switches the value box to that mode and puts the
    // mode's hint in it, whatever it held.
    void SetMode(const QString &text);

protected:
    bool OnInitDialog() override;
    int Mode() const override { return m_mode; }

private:
    QStringList ValueHints() const;

    ui::CHintText *m_valueHints = nullptr;
    int m_mode = -1;
};
