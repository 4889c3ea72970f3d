// pennant-check: the editor's rule checker for files, in the forms
// compilers, CI systems and code review read, with the fixes that are
// certain and a project's own settings.

#include "CheckConfig.h"
#include "Findings.h"
#include "Fixing.h"
#include "UnifiedDiff.h"

#include "formmodel/FormVocabulary.h"
#include "io/CommandLine.h"
#include "io/InputFile.h"
#include "io/SafeReplace.h"
#include "io/StandardStreams.h"
#include "rules/DiagnosticHelp.h"
#include "rules/OutputText.h"
#include "rules/RuleChecker.h"
#include "rules/TextDecoding.h"

#include <QHash>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <new>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// A reading or writing problem outranks findings: Run and Summarise return 2 then, whatever was
// found.
enum ExitStatus { kClean = 0, kProblems = 1, kUsageOrReadingError = 2 };

const QString kUsage = uR"(Usage: pennant-check [options] FILE…
       pennant-check --explain CODE
       pennant-check --print-config FILE

Checks Tessel rule files as the editor does and prints one line per finding:
  FILE:LINE:COLUMN: error|warning: MESSAGE [CODE]
Lines and columns count from 1, columns in characters.

  FILE               a rule file; "-" reads standard input
  --format FORMAT    text, one line per finding (the default); json, an
                     array of findings; sarif, a SARIF 2.1.0 log; github,
                     GitHub Actions workflow commands
  --ignore CODES     leave out findings with these codes (comma-separated;
                     may be repeated)
  --werror           exit with 1 on warnings as well
  --fix              make the fixes that are certain, writing each file back
                     in its own encoding, and report each fix made
  --dry-run          with --fix: print the changes as a unified diff and
                     write nothing
  --config FILE      the settings to use instead of the nearest
                     .pennant-check file
  --print-config FILE  show the settings that apply to FILE
  --explain CODE     what a code means, with examples ("all" for every code)
  --color WHEN       auto (the default: on a terminal, unless NO_COLOR is
                     set), always or never
  --english          messages in English (ASCII) instead of Chinese
  -h, --help         show this text
  -v, --version      show the version

Settings come from a file .pennant-check (INI) in the checked file's folder
or the nearest folder above it:
  [codes]
  duplicate = error      ; error, warning or off
  [paths]
  exclude = vendor, old/*.rules

Files are read as UTF-8 or UTF-16 when they start with a byte-order mark,
as UTF-8 when they are valid UTF-8 holding non-ASCII text, and as GB18030
(code page 936) otherwise.

Exit status: 0 no error, 1 at least one error (or warning with --werror;
with --fix --dry-run: something to fix), 2 a usage problem, a bad
configuration or a file that cannot be read.
)"_s;

// Filled by ReadOptions from the parsed command line, then shared, unchanged, by every file's
// check.
struct Options
{
    QList<QByteArray> files; // as the system names them; "-" for standard input
    // The codes of every --ignore, merged; Ignored adds the codes a file's settings turn off.
    rules::CodeSet ignored;
    bool werror = false;
    bool fix = false;
    bool dryRun = false;
    // Empty unless --config was given, and then used for every file instead of searching for
    // settings.
    QString configFile;
    ReportOptions report;
};

// Complaints go to standard error, so they never mix with the findings written to standard output.
void Complain(const QString &text)
{
    rules::CommandLine::Print(stderr, u"pennant-check: "_s + text + u'\n');
}

// The settings of every file named, read before anything is checked, so
// that a bad one stops the run as a usage error.
class Configs final
{
public:
    QString Load(const Options &options);
    // A file that Load never saw gets value()'s default of 0, the default settings.
    const CheckConfig &For(const QByteArray &file) const { return m_configs[m_fileConfig.value(file)]; }

private:
    QString LoadFile(const QString &name, qsizetype &index);

    // Index 0 always holds the default settings, for files that have no settings file.
    QList<CheckConfig> m_configs{CheckConfig()};
    // Each settings file is read once, however many checked files share it.
    QHash<QString, qsizetype> m_byName;
    QHash<QByteArray, qsizetype> m_fileConfig;
};

QString Configs::LoadFile(const QString &name, qsizetype &index)
{
    // An empty name gives index 0, the default settings, without reading anything.
    index = 0;
    if (name.isEmpty())
        return {};
    if (const auto known = m_byName.constFind(name); known != m_byName.constEnd()) {
        index = *known;
        return {};
    }
    CheckConfig config;
    // A file that cannot be read adds nothing and returns why, and Load then stops the run.
    if (const QString why = ReadCheckConfig(name, config); !why.isEmpty())
        return why;
    // The new settings take the index the list had before the append, so earlier indices stay
    // valid.
    index = m_configs.size();
    m_configs.append(config);
    m_byName.insert(name, index);
    return {};
}

QString Configs::Load(const Options &options)
{
    // Every named file is looked up before any is checked, so one bad settings file stops the run
    // before anything is written.
    for (const QByteArray &file : options.files) {
        qsizetype index = 0;
        const QString name = options.configFile.isEmpty() ? FindCheckConfig(file) : options.configFile;
        if (const QString why = LoadFile(name, index); !why.isEmpty())
            return why;
        m_fileConfig.insert(file, index);
    }
    return {};
}

rules::CodeSet Ignored(const Options &options, const CheckConfig &config)
{
    rules::CodeSet ignored = options.ignored;
    // Every code from 0 to Count - 1 is tried; one whose SeverityOf tests false is off and joins
    // the ignored set.
    for (int i = 0; i < int(rules::DiagnosticCode::Count); ++i) {
        if (!config.SeverityOf(rules::DiagnosticCode(i)))
            ignored.Add(rules::DiagnosticCode(i));
    }
    return ignored;
}

struct ReadFile
{
    QString text;
    rules::TextEncoding encoding = rules::TextEncoding::Gb18030;
};

// Bytes that none of the encodings reads are a reading problem: a checker
// that replaced them would check a text that is not the file.
std::optional<ReadFile> Read(const QByteArray &name, Totals &totals)
{
    QByteArray bytes;
    // Any failure sets totals.unreadable, which makes the exit status 2 but lets the other files
    // be checked.
    if (const QString why = rules::ReadInput(name, rules::InputKind::Any, bytes); !why.isEmpty()) {
        Complain(u"cannot read "_s + rules::InputName(name) + u": "_s + why);
        totals.unreadable = true;
        return std::nullopt;
    }
    rules::DecodedText file = rules::DecodeText(bytes);
    // Only the decoded text is kept while the file is checked.
    bytes = QByteArray();
    if (!file.ok) {
        Complain(u"%1: byte %2 cannot be read as %3"_s.arg(rules::InputName(name)).arg(file.badOffset)
                     .arg(rules::EncodingName(file.encoding)));
        totals.unreadable = true;
        return std::nullopt;
    }
    rules::ReadLineFeedsAsTheEditorDoes(file.text);
    // The encoding is kept so that --fix writes the file back in the encoding it was read in.
    return ReadFile{std::move(file.text), file.encoding};
}

void ReportFixes(const QByteArray &name, const FixedText &fixed, Report &report)
{
    for (const FixMade &fix : fixed.fixes) {
        // A fix's offset refers to the text as it stood in its own round, so its line and column
        // come from textBefore, not from the final text.
        const rules::TextPosition at = rules::ResolvePositions(fix.textBefore, {fix.offset}).front();
        report.Note(rules::FindingLine(name, at.line, at.column, u"note"_s, u"fixed: "_s + fix.title,
                                       rules::CodeName(fix.code)));
    }
}

// Returns the text to check: the fixed one, or, when a write fails, none.
std::optional<QString> Fix(const QByteArray &name, ReadFile &file, const Options &options, const CheckConfig &config,
                           Report &report, Totals &totals)
{
    // Ignored codes are passed on, so --fix leaves alone the codes the user turned off.
    const FixedText fixed = FixAll(file.text, rules::FormVocabulary(), Ignored(options, config));
    // A dry run shows the diff and writes nothing; returning no text means this file gets no
    // findings.
    if (options.dryRun) {
        const QString shown = rules::FileNameText(name);
        report.Note(rules::OutputBytes(UnifiedDiff(file.text, fixed.text, u"a/"_s + shown, u"b/"_s + shown)));
        // Something to fix makes the dry run's exit status 1.
        totals.fixable |= !fixed.fixes.empty();
        return std::nullopt;
    }
    // With nothing to fix, the file is not written and its text is checked as read.
    if (fixed.fixes.empty())
        return file.text;
    QString why;
    // A failed write counts like an unreadable file: exit status 2, and no findings for this file.
    if (!rules::SafeReplace(name, rules::EncodeText(fixed.text, file.encoding), &why)) {
        Complain(u"cannot write "_s + rules::InputName(name) + u": "_s + why);
        totals.unreadable = true;
        return std::nullopt;
    }
    // Fixes are reported only once the write has succeeded.
    ReportFixes(name, fixed, report);
    return fixed.text;
}

void CheckFile(const QByteArray &name, Report &report, Totals &totals, const Options &options,
               const CheckConfig &config)
{
    std::optional<ReadFile> file = Read(name, totals);
    if (!file)
        return;
    // Only files that were read count toward the summary's number of files.
    ++totals.files;
    // With --fix this becomes the fixed text, or nothing after a dry run or a failed write, and
    // then no findings are added.
    std::optional<QString> text = file->text;
    if (options.fix)
        text = Fix(name, *file, options, config, report, totals);
    if (text)
        report.Add(name, *text, rules::CheckRules(*text, rules::FormVocabulary(), Ignored(options, config)), config);
}

void AddOptions(rules::CommandLine &commandLine)
{
    // Format defaults to text and colour to auto.
    commandLine.AddOption(QCommandLineOption(u"format"_s, QString(), u"FORMAT"_s, u"text"_s));
    commandLine.AddOption(QCommandLineOption(u"ignore"_s, QString(), u"CODES"_s));
    commandLine.AddOption(QCommandLineOption(u"werror"_s));
    commandLine.AddOption(QCommandLineOption(u"english"_s));
    commandLine.AddOption(QCommandLineOption(u"fix"_s));
    commandLine.AddOption(QCommandLineOption(u"dry-run"_s));
    commandLine.AddOption(QCommandLineOption(u"config"_s, QString(), u"FILE"_s));
    commandLine.AddOption(QCommandLineOption(u"print-config"_s, QString(), u"FILE"_s));
    commandLine.AddOption(QCommandLineOption(u"explain"_s, QString(), u"CODE"_s));
    commandLine.AddOption(QCommandLineOption(u"color"_s, QString(), u"WHEN"_s, u"auto"_s));
}

bool StandardOutputIsTerminal()
{
#ifdef Q_OS_WIN
    return _isatty(_fileno(stdout));
#else
    return isatty(STDOUT_FILENO);
#endif
}

// Returns why the colour choice makes no sense, or an empty string.
QString ReadColor(const QString &when, bool &color)
{
    // With auto, colour needs a terminal and NO_COLOR either unset or empty.
    if (when == u"always"_s)
        color = true;
    else if (when == u"never"_s)
        color = false;
    else if (when == u"auto"_s)
        color = StandardOutputIsTerminal() && qEnvironmentVariableIsEmpty("NO_COLOR");
    else
        return u"unknown colour choice "_s + when + u" (auto, always or never)"_s;
    return {};
}

std::optional<Format> FormatFromName(const QString &name)
{
    // The names follow Format's order, since index i becomes Format(i): "sarif" at index 2 gives
    // Format::Sarif.
    const QString names[] = {u"text"_s, u"json"_s, u"sarif"_s, u"github"_s};
    for (int i = 0; i < 4; ++i) {
        if (name == names[i])
            return Format(i);
    }
    return std::nullopt;
}

// Returns why the options make no sense, or an empty string.
QString ReadOptions(const rules::CommandLine &commandLine, Options &options)
{
    options.files = commandLine.Operands();
    options.werror = commandLine.IsSet(u"werror"_s);
    options.fix = commandLine.IsSet(u"fix"_s);
    options.dryRun = commandLine.IsSet(u"dry-run"_s);
    options.configFile = commandLine.Value(u"config"_s);
    options.report.language =
        commandLine.IsSet(u"english"_s) ? rules::Language::English : rules::Language::Chinese;
    const std::optional<Format> format = FormatFromName(commandLine.Value(u"format"_s));
    if (!format)
        return u"unknown format "_s + commandLine.Value(u"format"_s) + u" (text, json, sarif or github)"_s;
    options.report.format = *format;
    if (const QString why = ReadColor(commandLine.Value(u"color"_s), options.report.color); !why.isEmpty())
        return why;
    // Only text output is coloured, even with --color always.
    options.report.color &= options.report.format == Format::Text;
    QString unknown;
    // Each --ignore value is a comma-separated list, and the first unknown code ends the run as a
    // usage error.
    for (const QString &list : commandLine.Values(u"ignore"_s)) {
        const std::optional<rules::CodeSet> codes = rules::ParseCodeList(list, &unknown);
        if (!codes)
            return u"unknown code "_s + unknown;
        options.ignored.Add(*codes);
    }
    if (options.dryRun && !options.fix)
        return u"--dry-run goes with --fix"_s;
    // Standard input can be fixed only with --dry-run, since nothing is then written back.
    if (options.fix && !options.dryRun && options.files.contains("-"))
        return u"--fix cannot write back standard input (--fix --dry-run shows the changes)"_s;
    if (options.files.isEmpty())
        return u"no file given"_s;
    return {};
}

int Summarise(const Totals &totals, const Options &options)
{
    // The summary line appears only when there were findings, and counts only what Report added.
    if (totals.errors + totals.warnings > 0) {
        rules::CommandLine::Print(stderr, u"pennant-check: %1 error(s), %2 warning(s) in %3 file(s)\n"_s
                                              .arg(totals.errors)
                                              .arg(totals.warnings)
                                              .arg(totals.files));
    }
    if (totals.unreadable)
        return kUsageOrReadingError;
    // A dry run's status depends only on whether anything could be fixed, since it reports no
    // findings.
    if (options.dryRun)
        return totals.fixable ? kProblems : kClean;
    // For example, 0 errors and 2 warnings give 0, or 1 with --werror.
    return totals.errors > 0 || (options.werror && totals.warnings > 0) ? kProblems : kClean;
}

int Run(const Options &options, const Configs &configs)
{
    Totals totals;
    Report report(options.report, totals);
    for (const QByteArray &file : options.files) {
        // Once standard output has failed, the remaining files are not checked.
        if (report.Failed())
            break;
        const CheckConfig &config = configs.For(file);
        // Excluded files are skipped silently and do not count in the summary.
        if (config.Excludes(file))
            continue;
        CheckFile(file, report, totals, options, config);
    }
    // Finish writes what is still pending; a failure there makes the status 2, whatever was found.
    if (const QString why = report.Finish(); !why.isEmpty()) {
        Complain(u"cannot write standard output: "_s + why);
        return kUsageOrReadingError;
    }
    return Summarise(totals, options);
}

// One code's page, or with "all" every page, a blank line between them.
int Explain(const rules::CommandLine &commandLine)
{
    const QString name = commandLine.Value(u"explain"_s);
    const rules::Language language =
        commandLine.IsSet(u"english"_s) ? rules::Language::English : rules::Language::Chinese;
    QStringList pages;
    for (int i = 0; i < int(rules::DiagnosticCode::Count); ++i) {
        const auto code = rules::DiagnosticCode(i);
        // "all" takes every page, in code order; any other name matches at most one code.
        if (name == u"all"_s || name == rules::CodeName(code))
            pages.append(rules::HelpPage(code, language));
    }
    if (pages.isEmpty())
        return commandLine.UsageError(u"unknown code "_s + name);
    const QByteArray text = rules::OutputBytes(pages.join(u'\n'));
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    // A failed flush makes the status 2.
    return std::fflush(stdout) == 0 ? kClean : kUsageOrReadingError;
}

int PrintConfig(const rules::CommandLine &commandLine)
{
    const QByteArray file = rules::FileNameBytes(commandLine.Value(u"print-config"_s));
    // --config wins over the nearest settings file; with neither, the defaults are shown.
    const QString name = commandLine.IsSet(u"config"_s) ? commandLine.Value(u"config"_s) : FindCheckConfig(file);
    CheckConfig config;
    if (!name.isEmpty()) {
        if (const QString why = ReadCheckConfig(name, config); !why.isEmpty())
            return commandLine.UsageError(u"bad configuration: "_s + why);
    }
    const QByteArray text = rules::OutputBytes(DescribeCheckConfig(config, file));
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return std::fflush(stdout) == 0 ? kClean : kUsageOrReadingError;
}

int Main(const rules::CommandLine &commandLine)
{
    // --explain comes before --print-config, and both come before checking, so no files are needed
    // for either.
    if (commandLine.IsSet(u"explain"_s))
        return Explain(commandLine);
    if (commandLine.IsSet(u"print-config"_s))
        return PrintConfig(commandLine);
    Options options;
    if (const QString why = ReadOptions(commandLine, options); !why.isEmpty())
        return commandLine.UsageError(why);
    Configs configs;
    if (const QString why = configs.Load(options); !why.isEmpty())
        return commandLine.UsageError(u"bad configuration: "_s + why);
    return Run(options, configs);
}

} // namespace

int main(int argc, char *argv[])
{
    rules::UseBinaryStandardStreams();
    rules::CommandLine commandLine(u"pennant-check"_s, kUsage);
    AddOptions(commandLine);
    // When Parse returns a status, the run ends with it.
    if (const auto status = commandLine.Parse(argc, argv))
        return *status;
    // Running out of memory anywhere in the run ends with a message and status 2.
    try {
        return Main(commandLine);
    } catch (const std::bad_alloc &) {
        Complain(u"out of memory"_s);
        return kUsageOrReadingError;
    }
}
