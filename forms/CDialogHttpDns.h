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
    enum class Mode { None, Http, Dns };

    CDialogHttpDns();

    // Shows text as the caption; "HTTP" and "DNS" also switch the value box
    // to that mode and put the mode's hint in it, whatever it held.
    void SetMode(const QString &text);

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;

private:
    void OnAdd();
    QString Statement() const;

    ui::CComboBox *m_parentSelector = nullptr;
    ui::CHintText *m_valueHints = nullptr;
    Mode m_mode = Mode::None;
};
