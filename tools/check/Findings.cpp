/*
 * Formats pennant-check findings as plain or colored text, GitHub workflow commands, JSON or
 * SARIF, and writes them to standard output. `Add` turns a file's diagnostic offsets into line and
 * column positions, skips the codes the configuration turns off, and passes each finding to
 * `Line`, which counts it and appends it to a buffer. The buffer goes out through `Flush` once it
 * grows past 64 KiB and at the end of each file. `Finish` closes the JSON array or builds the
 * whole SARIF log, flushes standard output, and returns the first write error, if any.
 */
#include "Findings.h"

#include "rules/DiagnosticHelp.h"
#include "rules/JsonText.h"
#include "rules/OutputText.h"
#include "io/SafeReplace.h"
#include "io/Version.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <cerrno>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Empty, or why standard output took not every byte: a full disk or a
// closed pipe must not pass for a clean run.
QString Write(const QByteArray &bytes)
{
    // errno is cleared so that a short write reports this call's error rather than an older one.
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()))
        return {};
    return qt_error_string(errno);
}

QString SeverityName(rules::Severity severity)
{
    return severity == rules::Severity::Error ? u"error"_s : u"warning"_s;
}

// GitHub's workflow commands: data escapes "%", CR and LF; a property's
// value ":" and "," as well.
QString GithubData(const QString &text)
{
    QString out = text;
    // "%" is escaped first, so the escapes added afterwards are not escaped again: "50%\n" becomes
    // "50%25%0A".
    out.replace(u'%', u"%25"_s).replace(u'\r', u"%0D"_s).replace(u'\n', u"%0A"_s);
    return out;
}

QString GithubProperty(const QString &text)
{
    // Property values also escape ":" and ",", which separate the properties in the command line
    // built by Line.
    return GithubData(text).replace(u':', u"%3A"_s).replace(u',', u"%2C"_s);
}

QString ArtifactUri(const QByteArray &file)
{
    if (file == "-")
        return u"stdin"_s;
    const QString path = rules::FileNameText(file).replace(u'\\', u'/');
    // Backslashes become slashes, and everything except "/" and ":" is percent-encoded, so "C:\a
    // b.rules" becomes "C:/a%20b.rules".
    return QString::fromLatin1(QUrl::toPercentEncoding(path, "/:"));
}

QJsonObject SarifResult(const QString &uri, const QString &code, const QString &level, const QString &message,
                        rules::TextPosition start, rules::TextPosition end)
{
    const QJsonObject region{{u"startLine"_s, start.line},
                             {u"startColumn"_s, start.column},
                             {u"endLine"_s, end.line},
                             {u"endColumn"_s, end.column}};
    const QJsonObject physical{{u"artifactLocation"_s, QJsonObject{{u"uri"_s, uri}}}, {u"region"_s, region}};
    // ruleIndex is the code's number, which matches its position in the rules array, because
    // SarifLog appends the rules in code order.
    return {{u"ruleId"_s, code},
            {u"ruleIndex"_s, int(*rules::CodeFromName(code))},
            {u"level"_s, level},
            {u"message"_s, QJsonObject{{u"text"_s, message}}},
            {u"locations"_s, QJsonArray{QJsonObject{{u"physicalLocation"_s, physical}}}}};
}

QJsonObject SarifRule(rules::DiagnosticCode code, rules::Language language)
{
    const rules::DiagnosticHelp help = rules::HelpFor(code, language);
    return {{u"id"_s, rules::CodeName(code)},
            {u"shortDescription"_s, QJsonObject{{u"text"_s, help.summary}}},
            {u"fullDescription"_s, QJsonObject{{u"text"_s, help.meaning + u' ' + help.why}}},
            {u"help"_s, QJsonObject{{u"text"_s, rules::HelpPage(code, language)}}},
            {u"defaultConfiguration"_s, QJsonObject{{u"level"_s, SeverityName(rules::SeverityOf(code))}}}};
}

} // namespace

QByteArray SarifLog(const QJsonArray &results, rules::Language language)
{
    QJsonArray ruleList;
    // Every code is listed, including codes the configuration turned off, so each result's
    // ruleIndex points into this array.
    for (int i = 0; i < int(rules::DiagnosticCode::Count); ++i)
        ruleList.append(SarifRule(rules::DiagnosticCode(i), language));
    const QJsonObject driver{{u"name"_s, u"pennant-check"_s},
                             {u"version"_s, QStringLiteral(PENNANT_VERSION)},
                             {u"rules"_s, ruleList}};
    const QJsonObject run{{u"tool"_s, QJsonObject{{u"driver"_s, driver}}},
                          {u"columnKind"_s, u"unicodeCodePoints"_s},
                          {u"results"_s, results}};
    const QJsonObject log{{u"$schema"_s, u"https://json.schemastore.org/sarif-2.1.0.json"_s},
                          {u"version"_s, u"2.1.0"_s},
                          {u"runs"_s, QJsonArray{run}}};
    return QJsonDocument(log).toJson(QJsonDocument::Indented);
}

// The line must hold ": error: " or ": warning: " before its last " [". Otherwise it is returned
// uncolored.
QByteArray Colored(const QByteArray &line, rules::Severity severity)
{
    // FILE:LINE:COLUMN: in bold, the severity in red or magenta, the code dim.
    const qsizetype severityAt = line.indexOf(severity == rules::Severity::Error ? ": error: " : ": warning: ");
    const qsizetype codeAt = line.lastIndexOf(" [");
    if (severityAt < 0 || codeAt < severityAt)
        return line;
    const QByteArray word = severity == rules::Severity::Error ? "error" : "warning";
    const QByteArray color = severity == rules::Severity::Error ? "\x1b[1;31m" : "\x1b[1;35m";
    // Skips ": ", the word and ": ". In "a.rules:3:5: error: msg [dup]\n", the message slice is
    // "msg" and the dim part is "[dup]". chopped(1) removes the line's final newline, which the
    // closing reset puts back.
    const qsizetype messageAt = severityAt + 2 + word.size() + 2;
    return "\x1b[1m" + line.first(severityAt + 1) + "\x1b[0m " + color + word + ":\x1b[0m "
           + line.sliced(messageAt, codeAt - messageAt) + " \x1b[2m" + line.sliced(codeAt + 1).chopped(1)
           + "\x1b[0m\n";
}

void Report::Add(const QByteArray &file, const QString &text, const std::vector<rules::Diagnostic> &diagnostics,
                 const CheckConfig &config)
{
    // Start and end offsets are interleaved so that one ResolvePositions call serves every
    // diagnostic. Diagnostic i reads its start and end at positions 2i and 2i+1.
    std::vector<qsizetype> offsets;
    offsets.reserve(2 * diagnostics.size());
    for (const rules::Diagnostic &diagnostic : diagnostics) {
        offsets.push_back(diagnostic.offset);
        offsets.push_back(diagnostic.offset + diagnostic.length);
    }
    const std::vector<rules::TextPosition> positions = rules::ResolvePositions(text, offsets);
    for (std::size_t i = 0; i < diagnostics.size(); ++i) {
        const std::optional<rules::Severity> severity = config.SeverityOf(diagnostics[i].code);
        // Findings of codes that are off are neither printed nor counted in the totals.
        if (!severity)
            continue;
        const QString message = rules::DiagnosticMessage(diagnostics[i], text, m_options.language);
        Line({file, diagnostics[i], *severity, message}, positions[2 * i], positions[2 * i + 1]);
    }
    // Each file's findings are written once the file is done, even when the buffer is small.
    Flush(true);
}

void Report::Line(const Finding &finding, rules::TextPosition start, rules::TextPosition end)
{
    // Only findings that reach Line are counted, so the totals agree with what was printed.
    ++(finding.severity == rules::Severity::Error ? m_totals.errors : m_totals.warnings);
    const QString severity = SeverityName(finding.severity);
    const QString code = rules::CodeName(finding.diagnostic.code);
    switch (m_options.format) {
    case Format::Text: {
        const QByteArray line =
            rules::FindingLine(finding.file, start.line, start.column, severity, finding.message, code);
        m_out += m_options.color ? Colored(line, finding.severity) : line;
        break;
    }
    case Format::Github:
        m_out += rules::OutputBytes(u"::%1 file=%2,line=%3,col=%4,endLine=%5,endColumn=%6,title=%7::%8\n"_s
                                        .arg(severity, GithubProperty(rules::FileNameText(finding.file)))
                                        .arg(start.line)
                                        .arg(start.column)
                                        .arg(end.line)
                                        .arg(end.column)
                                        .arg(GithubProperty(code), GithubData(finding.message)));
        break;
    case Format::Json:
        // The JSON array is streamed: its opening bracket goes out with the first finding, and
        // later findings are preceded by a comma. Finish closes the array.
        m_out += m_firstJson ? "[\n  {" : ",\n  {";
        m_firstJson = false;
        m_out += "\"file\": " + rules::JsonString(rules::FileNameText(finding.file))
                 + ", \"line\": " + QByteArray::number(start.line) + ", \"column\": "
                 + QByteArray::number(start.column) + ", \"endLine\": " + QByteArray::number(end.line)
                 + ", \"endColumn\": " + QByteArray::number(end.column) + ", \"severity\": "
                 + rules::JsonString(severity) + ", \"code\": " + rules::JsonString(code)
                 + ", \"message\": " + rules::JsonString(finding.message) + "}";
        break;
    case Format::Sarif:
        // SARIF results are only collected here, because the log is a single JSON document that
        // Finish writes at once.
        m_sarifResults.append(SarifResult(ArtifactUri(finding.file), code, severity, finding.message, start, end));
        break;
    }
    Flush(false);
}

void Report::Note(const QByteArray &bytes)
{
    m_out += bytes;
    Flush(false);
}

void Report::Flush(bool always)
{
    // Unforced flushes wait until 64 KiB have built up, to limit the number of writes.
    if (!always && m_out.size() < (1 << 16))
        return;
    // After the first failure, output is dropped but still cleared, and that first error is what
    // Finish returns.
    if (!Failed())
        m_writeError = Write(m_out);
    m_out.clear();
}

QString Report::Finish()
{
    // With no findings, the JSON output is an empty array. Otherwise the array is closed after the
    // last element.
    if (m_options.format == Format::Json)
        m_out += m_firstJson ? "[]\n" : "\n]\n";
    if (m_options.format == Format::Sarif)
        m_out += SarifLog(m_sarifResults, m_options.language);
    Flush(true);
    errno = 0;
    // fflush pushes out what stdio still holds, and ferror catches failures of earlier writes that
    // may have gone unnoticed. Both are checked only if no error has been recorded yet.
    if (!Failed() && (std::fflush(stdout) != 0 || std::ferror(stdout)))
        m_writeError = qt_error_string(errno);
    return m_writeError;
}
