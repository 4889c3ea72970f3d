#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The organiser behind "整理规则": it strips comments and blank space, cuts the
// rules into statements under their scope headers, sorts them, drops
// duplicates and writes one block per header. Inside parentheses everything
// is a value and stays as it is, comments, blanks, '#', '{', '}' and ';'
// included; parentheses nest.
namespace rules {

enum class OrganiseOutcome { Empty, NoCompleteRule, Organised };

// The message shown for each outcome, with the title "提示".
namespace message {
inline const QString RulesEmpty = QStringLiteral("规则为空!");
inline const QString NoCompleteRule = QStringLiteral("没有一条完整的规则!");
inline const QString RulesOrganised = QStringLiteral("规则整理完毕!");
} // namespace message

QString OrganiseMessage(OrganiseOutcome outcome);

// droppedText tells whether the organiser left out text other than comments
// and blank space: text outside rules, headers without a block, blocks never
// closed, text after the last ';' of a block. FindIncompleteText says where.
struct OrganiseResult
{
    OrganiseOutcome outcome = OrganiseOutcome::Empty;
    QString text; // the new rules, only when organised
    bool droppedText = false;
};

struct OrganisedBytes
{
    OrganiseOutcome outcome = OrganiseOutcome::Empty;
    QByteArray text; // the new rules in GB18030, only when organised
    bool droppedText = false;
};

// The rules buffer's text, lines ending in "\r\n". The result has no line
// break after its last "}".
OrganiseResult Organise(const QString &buffer);

// The same on GB18030 bytes, as files hold the rules. Bytes that are not
// valid GB18030 are kept as they are; each stands for itself.
OrganisedBytes OrganiseBytes(QByteArrayView buffer);
// The same, taking the bytes over: they are compacted where they stand, so
// the organiser holds no second copy of its input.
OrganisedBytes OrganiseBytes(QByteArray &&buffer);

// A statement as the organiser cuts it, before sorting: its header and its
// text, both without comments and blank space outside parentheses. The rule
// reader is held to the same cut.
struct OrganiserRecord
{
    QByteArray header;
    QByteArray statement;
};
std::vector<OrganiserRecord> OrganiserRecords(QByteArrayView buffer);

} // namespace rules
