// pennant-check: the editor's rule checker for files, in the form compilers
// use, so that editors, scripts and pipelines can read its findings.

#include "rules/RuleChecker.h"
#include "rules/TextFileReading.h"
#include "rules/Version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

using namespace Qt::StringLiterals;

namespace {

enum ExitStatus { kClean = 0, kProblems = 1, kUsageOrReadingError = 2 };

const QString kDescription = uR"(Checks Tessel rule files as the editor does and prints one line per finding:
  FILE:LINE:COLUMN: error|warning: MESSAGE [CODE]
Lines and columns count from 1, columns in characters.

Files are read as UTF-8 or UTF-16 when they start with a byte-order mark,
as UTF-8 when they are valid UTF-8 holding non-ASCII text, and as GB18030
(code page 936) otherwise. "-" reads standard input.

Exit status: 0 no error, 1 at least one error (or warning with --werror),
2 a usage problem or a file that cannot be read.)"_s;

struct Options
{
    QStringList files;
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

void Write(FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

void Complain(const QString &text)
{
    Write(stderr, (u"pennant-check: "_s + text + u'\n').toLocal8Bit());
}

bool ReadBytes(const QString &name, QByteArray &bytes)
{
    if (name != u"-"_s && QFileInfo(name).isDir()) {
        Complain(name + u": is a directory"_s);
        return false;
    }
    QFile file(name);
    const bool opened = name == u"-"_s ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (opened)
        bytes = file.readAll();
    if (!opened || file.error() != QFileDevice::NoError) {
        Complain(u"cannot read "_s + name + u": "_s + file.errorString());
        return false;
    }
    return true;
}

// One file's findings, written as they are formatted.
class Report final
{
public:
    Report(const Options &options, Totals &totals) : m_options(options), m_totals(totals) {}

    void Add(const QString &file, const QString &text, const std::vector<rules::Diagnostic> &diagnostics);
    void Finish();

private:
    void Line(const QString &file, const QString &text, const rules::Diagnostic &diagnostic,
              rules::TextPosition start, rules::TextPosition end);
    void Flush(bool always);

    const Options &m_options;
    Totals &m_totals;
    QByteArray m_out;
    bool m_firstJson = true;
};

void Report::Add(const QString &file, const QString &text, const std::vector<rules::Diagnostic> &diagnostics)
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

// JSON is UTF-8 whatever the locale.
QByteArray JsonString(const QString &text)
{
    QString escaped;
    for (QChar c : text) {
        if (c == u'"' || c == u'\\')
            escaped += u'\\';
        if (c.unicode() < 0x20)
            escaped += u"\\u"_s + QString::number(c.unicode(), 16).rightJustified(4, u'0');
        else
            escaped += c;
    }
    return '"' + escaped.toUtf8() + '"';
}

void Report::Line(const QString &file, const QString &text, const rules::Diagnostic &diagnostic,
                  rules::TextPosition start, rules::TextPosition end)
{
    const bool error = rules::SeverityOf(diagnostic.code) == rules::Severity::Error;
    ++(error ? m_totals.errors : m_totals.warnings);
    const QString severity = error ? u"error"_s : u"warning"_s;
    const QString code = rules::CodeName(diagnostic.code);
    const QString message = rules::DiagnosticMessage(diagnostic, text, m_options.language);
    if (!m_options.json) {
        m_out += u"%1:%2:%3: %4: %5 [%6]\n"_s.arg(file).arg(start.line).arg(start.column).arg(severity, message, code)
                     .toLocal8Bit();
    } else {
        m_out += m_firstJson ? "[\n  {" : ",\n  {";
        m_firstJson = false;
        m_out += "\"file\": " + JsonString(file) + ", \"line\": " + QByteArray::number(start.line)
            + ", \"column\": " + QByteArray::number(start.column) + ", \"endLine\": "
            + QByteArray::number(end.line) + ", \"endColumn\": " + QByteArray::number(end.column)
            + ", \"severity\": " + JsonString(severity) + ", \"code\": " + JsonString(code)
            + ", \"message\": " + JsonString(message) + "}";
    }
    Flush(false);
}

void Report::Flush(bool always)
{
    if (!always && m_out.size() < (1 << 16))
        return;
    Write(stdout, m_out);
    m_out.clear();
}

void Report::Finish()
{
    if (m_options.json)
        m_out += m_firstJson ? "[]\n" : "\n]\n";
    Flush(true);
    std::fflush(stdout);
}

// A file's bare line feeds become "\r\n" in the editor, as in
// pennant-organise; only before one does it matter, where a backslash would
// carry a "//" comment on to the next line.
void ReadLineFeedsAsTheEditorDoes(QString &text)
{
    if (text.contains(u"\\\n"_s))
        text.replace(u"\\\n"_s, u"\\\r\n"_s);
}

// Bytes that none of the encodings reads are a reading problem: a checker
// that replaced them would check a text that is not the file.
void CheckFile(const QString &name, Report &report, Totals &totals, const Options &options)
{
    QByteArray bytes;
    if (!ReadBytes(name, bytes)) {
        totals.unreadable = true;
        return;
    }
    rules::DecodedText file = rules::DecodeText(bytes);
    bytes = QByteArray();
    if (!file.ok) {
        Complain(u"%1: byte %2 cannot be read as %3"_s.arg(name).arg(file.badOffset)
                     .arg(rules::EncodingName(file.encoding)));
        totals.unreadable = true;
        return;
    }
    ++totals.files;
    ReadLineFeedsAsTheEditorDoes(file.text);
    report.Add(name, file.text, rules::CheckRules(file.text, options.ignored));
}

bool ParseOptions(QCommandLineParser &parser, Options &options, QString &error)
{
    const QStringList arguments = QCoreApplication::arguments();
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return false;
    }
    options.files = parser.positionalArguments();
    options.werror = parser.isSet(u"werror"_s);
    options.language = parser.isSet(u"english"_s) ? rules::Language::English : rules::Language::Chinese;
    const QString format = parser.value(u"format"_s);
    if (format != u"text"_s && format != u"json"_s)
        error = u"unknown format "_s + format + u" (text or json)"_s;
    options.json = format == u"json"_s;
    QString unknown;
    for (const QString &list : parser.values(u"ignore"_s)) {
        const std::optional<rules::CodeSet> codes = rules::ParseCodeList(list, &unknown);
        if (!codes)
            error = u"unknown code "_s + unknown;
        else
            options.ignored.Add(*codes);
    }
    return error.isEmpty();
}

void AddOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(kDescription);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({
        {u"format"_s, u"Output as text (one line per finding) or json (an array)."_s, u"text|json"_s, u"text"_s},
        {u"ignore"_s, u"Leave out findings with these codes (comma-separated; may be repeated)."_s, u"CODES"_s},
        {u"werror"_s, u"Exit with 1 on warnings as well."_s},
        {u"english"_s, u"Messages in English (ASCII) instead of Chinese."_s},
    });
    parser.addPositionalArgument(u"FILE"_s, u"Rule files to check; \"-\" reads standard input."_s, u"FILE…"_s);
}

int Summarise(const Totals &totals, const Options &options)
{
    Write(stderr, u"pennant-check: %1 error(s), %2 warning(s) in %3 file(s)\n"_s.arg(totals.errors)
                      .arg(totals.warnings)
                      .arg(totals.files)
                      .toLocal8Bit());
    if (totals.unreadable)
        return kUsageOrReadingError;
    return totals.errors > 0 || (options.werror && totals.warnings > 0) ? kProblems : kClean;
}

} // namespace

int main(int argc, char *argv[])
{
#ifdef Q_OS_WIN
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(u"pennant-check"_s);
    QCoreApplication::setApplicationVersion(QStringLiteral(PENNANT_VERSION));
    QCommandLineParser parser;
    AddOptions(parser);
    Options options;
    QString error;
    const bool parsed = ParseOptions(parser, options, error);
    if (parser.isSet(u"help"_s) || parser.isSet(u"version"_s)) {
        Write(stdout, (parser.isSet(u"help"_s) ? parser.helpText()
                                               : u"pennant-check "_s + QCoreApplication::applicationVersion() + u'\n')
                          .toLocal8Bit());
        return kClean;
    }
    if (parsed && options.files.isEmpty())
        error = u"no file given"_s;
    if (!error.isEmpty()) {
        Complain(error + u"\nTry 'pennant-check --help'."_s);
        return kUsageOrReadingError;
    }
    Totals totals;
    Report report(options, totals);
    for (const QString &file : options.files)
        CheckFile(file, report, totals, options);
    report.Finish();
    return Summarise(totals, options);
}
