/*
 * Declares the form for network connection and data rules. It holds the protocol and
 * parent-selector combo boxes, and its Add handler builds the rule from a keyword and protocol,
 * network and port conditions; the last two are returned as optionals.
 */
#pragma once

#include "forms/CRuleForm.h"

#include <optional>

// Rules on network connections and data ("net_con:", "net_data:").
class CDialogNet final : public CRuleForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDialogNet)

public:
    CDialogNet();

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;

private:
    void OnAdd();
    QString Keyword() const;
    QString ProtocolCondition() const;
    std::optional<QStringList> NetworkConditions();
    std::optional<QString> PortCondition(int portId, QStringView function, const QString &refusal);

    ui::CComboBox *m_protocol = nullptr;
    ui::CComboBox *m_parentSelector = nullptr;
};
