#pragma once

#include "CheckConfig.h"

#include "rules/RuleChecker.h"
#include "rules/RuleDiagnostic.h"

#include <QByteArray>
#include <QJsonArray>
#include <QString>

#include <vector>

enum class Format { Text, Json, Sarif, Github };

struct ReportOptions
{
    Format format = Format::Text;
    bool color = false;
    rules::Language language = rules::Language::Chinese;
};

struct Totals
{
    qsizetype errors = 0;
    qsizetype warnings = 0;
    qsizetype files = 0;
    bool unreadable = false;
    bool fixable = false; // --fix --dry-run found something to fix
};

// Findings written as they are formatted: one line each (text: as
// compilers write them; github: as workflow commands), or one JSON array,
// or one SARIF log at the end.
class Report final
{
public:
    Report(const ReportOptions &options, Totals &totals) : m_options(options), m_totals(totals) {}

    // file as the system names it, which a text line gives back byte for
    // byte; config decides each code's severity, and drops those turned off.
    void Add(const QByteArray &file, const QString &text, const std::vector<rules::Diagnostic> &diagnostics,
             const CheckConfig &config);
    // A line of its own on standard output, as a fix made is reported.
    void Note(const QByteArray &bytes);
    // Empty, or why standard output failed; after a failure nothing more
    // is written.
    QString Finish();
    bool Failed() const { return !m_writeError.isEmpty(); }

private:
    struct Finding
    {
        const QByteArray &file;
        const rules::Diagnostic &diagnostic;
        rules::Severity severity;
        QString message;
    };
    void Line(const Finding &finding, rules::TextPosition start, rules::TextPosition end);
    void Flush(bool always);

    const ReportOptions &m_options;
    Totals &m_totals;
    QByteArray m_out;
    bool m_firstJson = true;
    QJsonArray m_sarifResults;
    QString m_writeError;
};

// The SARIF log of a run, for tests of its shape: the tool, every rule with
// its help, and results.
QByteArray SarifLog(const QJsonArray &results, rules::Language language);

// A finding's text with colours for a terminal.
QByteArray Colored(const QByteArray &line, rules::Severity severity);
