#pragma once

#include "forms/CRuleForm.h"

// Rules that start a process ("prl:").
class CDialogStartProcess final : public CRuleForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDialogStartProcess)

public:
    CDialogStartProcess();

protected:
    bool OnInitDialog() override;

private:
    void OnAdd();
    // The message that refuses these values, or an empty text.
    static QString Refusal(const QString &path, const QString &time, const QString &percent);
};
