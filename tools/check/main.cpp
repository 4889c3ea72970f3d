// pennant-check: the editor's rule checker for files, in the form compilers
// use, so that editors, scripts and pipelines can read its findings.

#include "io/CommandLine.h"
#include "io/StandardStreams.h"
#include "formmodel/FormVocabulary.h"
#include "io/InputFile.h"
#include "rules/JsonText.h"
#include "rules/RuleChecker.h"
#include "rules/TextDecoding.h"
#include "io/SafeReplace.h"

#include <QFile>
#include <QList>

#include <cerrno>
#include <cstdio>
#include <new>

using namespace Qt::StringLiterals;

namespace {

enum ExitStatus { kClean = 0, kProblems = 1, kUsageOrReadingError = 2 };

const QString kUsage = uR"(Usage: pennant-check [options] FILE…

Checks Tessel rule files as the editor does and prints one line per finding:
  FILE:LINE:COLUMN: error|warning: MESSAGE [CODE]
Lines and columns count from 1, columns in characters.

  FILE             a rule file; "-" reads standard input
  --format FORMAT  text, one line per finding (the default), or json, an
                   array of findings
  --ignore CODES   leave out findings with these codes (comma-separated;
                   may be repeated)
  --werror         exit with 1 on warnings as well
  --english        messages in English (ASCII) instead of Chinese
  -h, --help       show this text
  -v, --version    show the version

Files are read as UTF-8 or UTF-16 when they start with a byte-order mark,
as UTF-8 when they are valid UTF-8 holding non-ASCII text, and as GB18030
(code page 936) otherwise.

Exit status: 0 no error, 1 at least one error (or warning with --werror),
2 a usage problem or a file that cannot be read.
)"_s;

struct Options
{
    QList<QByteArray> files; // as the system names them; "-" for standard input
    rules::CodeSet ignored;
    bool werror = false;
    bool json = false;
    rules::Language language = rules::Language::Chinese;
};

struct Totals
{
    qsizetype errors = 0;
    qsizetype warnings = 0;
    qsizetype files = 0;
    bool unreadable = false;
};

// Empty, or why standard output took not every byte: a full disk or a
// closed pipe must not pass for a clean run.
QString Write(const QByteArray &bytes)
{
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()))
        return {};
    return qt_error_string(errno);
}

void Complain(const QString &text)
{
    rules::CommandLine::Print(stderr, u"pennant-check: "_s + text + u'\n');
}

// One file's findings, written as they are formatted.
class Report final
{
public:
    Report(const Options &options, Totals &totals) : m_options(options), m_totals(totals) {}

    // file as the system names it, which a line gives back byte for byte.
    void Add(const QByteArray &file, const QString &text, const std::vector<rules::Diagnostic> &diagnostics);
    // Empty, or why standard output failed; after a failure nothing more
    // is written.
    QString Finish();
    bool Failed() const { return !m_writeError.isEmpty(); }

private:
    void Line(const QByteArray &file, const QString &text, const rules::Diagnostic &diagnostic,
              rules::TextPosition start, rules::TextPosition end);
    void Flush(bool always);

    const Options &m_options;
    Totals &m_totals;
    QByteArray m_out;
    bool m_firstJson = true;
    QString m_writeError;
};

void Report::Add(const QByteArray &file, const QString &text, const std::vector<rules::Diagnostic> &diagnostics)
{
    std::vector<qsizetype> offsets;
    offsets.reserve(2 * diagnostics.size());
    for (const rules::Diagnostic &diagnostic : diagnostics) {
        offsets.push_back(diagnostic.offset);
        offsets.push_back(diagnostic.offset + diagnostic.length);
    }
    const std::vector<rules::TextPosition> positions = rules::ResolvePositions(text, offsets);
    for (std::size_t i = 0; i < diagnostics.size(); ++i)
        Line(file, text, diagnostics[i], positions[2 * i], positions[2 * i + 1]);
    Flush(true);
}

void Report::Line(const QByteArray &file, const QString &text, const rules::Diagnostic &diagnostic,
                  rules::TextPosition start, rules::TextPosition end)
{
    const bool error = rules::SeverityOf(diagnostic.code) == rules::Severity::Error;
    ++(error ? m_totals.errors : m_totals.warnings);
    const QString severity = error ? u"error"_s : u"warning"_s;
    const QString code = rules::CodeName(diagnostic.code);
    const QString message = rules::DiagnosticMessage(diagnostic, text, m_options.language);
    if (!m_options.json) {
        m_out += rules::FindingLine(file, start.line, start.column, severity, message, code);
    } else {
        m_out += m_firstJson ? "[\n  {" : ",\n  {";
        m_firstJson = false;
        m_out += "\"file\": " + rules::JsonString(rules::FileNameText(file)) + ", \"line\": " + QByteArray::number(start.line)
            + ", \"column\": " + QByteArray::number(start.column) + ", \"endLine\": "
            + QByteArray::number(end.line) + ", \"endColumn\": " + QByteArray::number(end.column)
            + ", \"severity\": " + rules::JsonString(severity) + ", \"code\": " + rules::JsonString(code)
            + ", \"message\": " + rules::JsonString(message) + "}";
    }
    Flush(false);
}

void Report::Flush(bool always)
{
    if (!always && m_out.size() < (1 << 16))
        return;
    if (!Failed())
        m_writeError = Write(m_out);
    m_out.clear();
}

QString Report::Finish()
{
    if (m_options.json)
        m_out += m_firstJson ? "[]\n" : "\n]\n";
    Flush(true);
    errno = 0;
    if (!Failed() && (std::fflush(stdout) != 0 || std::ferror(stdout)))
        m_writeError = qt_error_string(errno);
    return m_writeError;
}

// Bytes that none of the encodings reads are a reading problem: a checker
// that replaced them would check a text that is not the file.
void CheckFile(const QByteArray &name, Report &report, Totals &totals, const Options &options)
{
    QByteArray bytes;
    if (const QString why = rules::ReadInput(name, rules::InputKind::Any, bytes); !why.isEmpty()) {
        Complain(u"cannot read "_s + rules::InputName(name) + u": "_s + why);
        totals.unreadable = true;
        return;
    }
    rules::DecodedText file = rules::DecodeText(bytes);
    bytes = QByteArray();
    if (!file.ok) {
        Complain(u"%1: byte %2 cannot be read as %3"_s.arg(rules::InputName(name)).arg(file.badOffset)
                     .arg(rules::EncodingName(file.encoding)));
        totals.unreadable = true;
        return;
    }
    ++totals.files;
    rules::ReadLineFeedsAsTheEditorDoes(file.text);
    report.Add(name, file.text, rules::CheckRules(file.text, rules::FormVocabulary(), options.ignored));
}

void AddOptions(rules::CommandLine &commandLine)
{
    commandLine.AddOption(QCommandLineOption(u"format"_s, QString(), u"FORMAT"_s, u"text"_s));
    commandLine.AddOption(QCommandLineOption(u"ignore"_s, QString(), u"CODES"_s));
    commandLine.AddOption(QCommandLineOption(u"werror"_s));
    commandLine.AddOption(QCommandLineOption(u"english"_s));
}

// Returns why the options make no sense, or an empty string.
QString ReadOptions(const rules::CommandLine &commandLine, Options &options)
{
    options.files = commandLine.Operands();
    options.werror = commandLine.IsSet(u"werror"_s);
    options.language = commandLine.IsSet(u"english"_s) ? rules::Language::English : rules::Language::Chinese;
    const QString format = commandLine.Value(u"format"_s);
    if (format != u"text"_s && format != u"json"_s)
        return u"unknown format "_s + format + u" (text or json)"_s;
    options.json = format == u"json"_s;
    QString unknown;
    for (const QString &list : commandLine.Values(u"ignore"_s)) {
        const std::optional<rules::CodeSet> codes = rules::ParseCodeList(list, &unknown);
        if (!codes)
            return u"unknown code "_s + unknown;
        options.ignored.Add(*codes);
    }
    if (options.files.isEmpty())
        return u"no file given"_s;
    return {};
}

int Summarise(const Totals &totals, const Options &options)
{
    rules::CommandLine::Print(stderr, u"pennant-check: %1 error(s), %2 warning(s) in %3 file(s)\n"_s
                                          .arg(totals.errors)
                                          .arg(totals.warnings)
                                          .arg(totals.files));
    if (totals.unreadable)
        return kUsageOrReadingError;
    return totals.errors > 0 || (options.werror && totals.warnings > 0) ? kProblems : kClean;
}

int Run(const Options &options)
{
    Totals totals;
    Report report(options, totals);
    for (const QByteArray &file : options.files) {
        if (report.Failed())
            break;
        CheckFile(file, report, totals, options);
    }
    if (const QString why = report.Finish(); !why.isEmpty()) {
        Complain(u"cannot write standard output: "_s + why);
        return kUsageOrReadingError;
    }
    return Summarise(totals, options);
}

} // namespace

int main(int argc, char *argv[])
{
    rules::UseBinaryStandardStreams();
    rules::CommandLine commandLine(u"pennant-check"_s, kUsage);
    AddOptions(commandLine);
    if (const auto status = commandLine.Parse(argc, argv))
        return *status;
    Options options;
    if (const QString why = ReadOptions(commandLine, options); !why.isEmpty())
        return commandLine.UsageError(why);
    try {
        return Run(options);
    } catch (const std::bad_alloc &) {
        Complain(u"out of memory"_s);
        return kUsageOrReadingError;
    }
}
