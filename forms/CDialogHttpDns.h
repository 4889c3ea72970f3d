#pragma once

#include "forms/CRuleForm.h"

// Rules on HTTP requests ("net_http:") and DNS look-ups ("net_dns:"): one
// form in two modes, set by the navigation before the form is shown.
class CDialogHttpDns final : public CRuleForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDialogHttpDns)

public:
    CDialogHttpDns();

    void SetMode(const QString &mode);
};
