/*
 * Reads, finds and describes the pennant-check configuration. `FindCheckConfig` walks up from a
 * checked file's folder to the nearest `.pennant-check`. `ReadCheckConfig` first checks every line
 * itself, so a bad entry can be reported with its line number, and only then loads the values
 * through QSettings. The resulting `CheckConfig` maps each diagnostic code to a level, where
 * `Default` defers to the code's built-in severity. It also holds exclusion patterns that are
 * matched against paths relative to the configuration's folder.
 */
#include "CheckConfig.h"

#include "io/SafeReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace {

const QString kFileName = u".pennant-check"_s;

// Names are matched exactly, so callers lowercase the value first. Any other text, including
// "default", is rejected.
std::optional<CheckConfig::Level> LevelFromName(const QString &name)
{
    if (name == u"error"_s)
        return CheckConfig::Level::Error;
    if (name == u"warning"_s)
        return CheckConfig::Level::Warning;
    if (name == u"off"_s)
        return CheckConfig::Level::Off;
    return std::nullopt;
}

// The inverse of LevelFromName for a resolved severity, where nullopt (an off code) prints as
// "off".
QString LevelName(std::optional<rules::Severity> severity)
{
    if (!severity)
        return u"off"_s;
    return *severity == rules::Severity::Error ? u"error"_s : u"warning"_s;
}

// Standard input is placed in the working folder, so "-" gets both a folder to search from and a
// path to print.
QString AbsoluteName(const QByteArray &checkedFile)
{
    if (checkedFile == "-")
        return QDir::currentPath() + u"/-"_s;
    return QFileInfo(rules::FileNameText(checkedFile)).absoluteFilePath();
}

// One line of the file, read as QSettings reads it, for what QSettings
// leaves unsaid: where a bad entry stands.
struct Entry
{
    QString section;
    QString key;
    QString value;
};

// `section` carries the current section from line to line, and `why` is set for a malformed line.
// Blank lines, comment lines and section headers yield no entry.
std::optional<Entry> ParseLine(const QString &line, QString &section, QString &why)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
        return std::nullopt;
    if (trimmed.startsWith(u'[')) {
        if (!trimmed.endsWith(u']'))
            why = u"a section is written [NAME]"_s;
        // The section changes even when `why` was set. For "[Paths]" it becomes "paths"; for a
        // header lacking "]", the last character is dropped instead.
        section = trimmed.mid(1, trimmed.size() - 2).trimmed().toLower();
        if (why.isEmpty() && section != u"codes"_s && section != u"paths"_s)
            why = u"unknown section [%1] (codes or paths)"_s.arg(section);
        return std::nullopt;
    }
    const qsizetype equals = trimmed.indexOf(u'=');
    // A missing "=" gives -1, and a line starting with "=" gives 0; both mean there is no key.
    if (equals <= 0) {
        why = u"expected KEY = VALUE"_s;
        return std::nullopt;
    }
    QString value = trimmed.mid(equals + 1);
    // Only the value takes a trailing ";" comment, so "duplicate = error ; note" reads as "error".
    // A "#" after the start of a line is kept as part of the value.
    if (const qsizetype comment = value.indexOf(u';'); comment >= 0)
        value.truncate(comment);
    return Entry{section, trimmed.first(equals).trimmed(), value.trimmed()};
}

QString CheckEntry(const Entry &entry)
{
    if (entry.section == u"codes"_s) {
        if (!rules::CodeFromName(entry.key))
            return u"unknown code %1"_s.arg(entry.key);
        if (!LevelFromName(entry.value.toLower()))
            return u"%1: unknown severity \"%2\" (error, warning or off)"_s.arg(entry.key, entry.value);
        return {};
    }
    if (entry.section == u"paths"_s) {
        if (entry.key != u"exclude"_s)
            return u"unknown setting %1 in [paths] (exclude)"_s.arg(entry.key);
        return {};
    }
    return u"%1 stands outside [codes] and [paths]"_s.arg(entry.key);
}

// Why the file's text is not a configuration, with its line, or nothing.
QString CheckLines(const QString &file, const QByteArray &bytes)
{
    // Lines are split on LF only. A CR left at the end of a line is removed by trimming in
    // ParseLine.
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    QString section;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString why;
        const std::optional<Entry> entry = ParseLine(lines[i], section, why);
        // A line that is already malformed skips the entry check, so it reports one reason only.
        if (entry && why.isEmpty())
            why = CheckEntry(*entry);
        if (!why.isEmpty())
            return u"%1:%2: %3"_s.arg(file).arg(i + 1).arg(why);
    }
    return {};
}

// A pattern matches the path relative to the configuration's folder, or a
// folder the path lies in.
bool Matches(const QString &pattern, const QString &relative)
{
    // The pattern is tried against the whole path and then against each folder above it. For
    // "vendor/lib/a.rules", the candidates are that path, then "vendor/lib", then "vendor", so the
    // pattern "vendor" excludes the whole folder.
    const QRegularExpression expression(QRegularExpression::wildcardToRegularExpression(pattern));
    QString path = relative;
    while (!path.isEmpty()) {
        if (expression.match(path).hasMatch())
            return true;
        const qsizetype slash = path.lastIndexOf(u'/');
        // When no slash is left, the path is emptied and the loop ends.
        path.truncate(slash < 0 ? 0 : slash);
    }
    return false;
}

} // namespace

std::optional<rules::Severity> CheckConfig::SeverityOf(rules::DiagnosticCode code) const
{
    // `levels` is value-initialised, so every code starts at Default and follows the rules
    // library's own severity until the file says otherwise.
    switch (levels[std::size_t(code)]) {
    case Level::Default: return rules::SeverityOf(code);
    case Level::Error: return rules::Severity::Error;
    case Level::Warning: return rules::Severity::Warning;
    case Level::Off: break;
    }
    return std::nullopt;
}

bool CheckConfig::Excludes(const QByteArray &checkedFile) const
{
    if (file.isEmpty() || checkedFile == "-")
        return false;
    // The relative path is taken from the folder that holds the configuration, not from the
    // working folder.
    const QString relative = QFileInfo(file).absoluteDir().relativeFilePath(AbsoluteName(checkedFile));
    // A file outside that folder is never excluded, whatever the patterns say.
    if (relative.startsWith(u"../"_s))
        return false;
    for (const QString &pattern : excluded) {
        if (Matches(QDir::fromNativeSeparators(pattern), relative))
            return true;
    }
    return false;
}

QString ReadCheckConfig(const QString &file, CheckConfig &config)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return u"%1: cannot read: %2"_s.arg(file, input.errorString());
    // Lines are checked before QSettings reads the file, because QSettings reports no position and
    // accepts unknown keys.
    if (const QString why = CheckLines(file, input.readAll()); !why.isEmpty())
        return why;
    QSettings settings(file, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return u"%1: not an INI file"_s.arg(file);
    // `config` is replaced only after both checks pass, so on any failure it keeps its earlier
    // contents.
    config = CheckConfig();
    config.file = QFileInfo(file).absoluteFilePath();
    settings.beginGroup(u"codes"_s);
    for (const QString &key : settings.childKeys()) {
        // Both dereferences rely on CheckLines having accepted every key and value in [codes].
        const rules::DiagnosticCode code = *rules::CodeFromName(key);
        config.levels[std::size_t(code)] = *LevelFromName(settings.value(key).toString().toLower());
    }
    settings.endGroup();
    for (const QString &pattern : settings.value(u"paths/exclude"_s).toStringList()) {
        if (!pattern.trimmed().isEmpty())
            config.excluded.append(pattern.trimmed());
    }
    return {};
}

QString FindCheckConfig(const QByteArray &checkedFile)
{
    QDir folder = QFileInfo(AbsoluteName(checkedFile)).absoluteDir();
    // The loop stops at the first folder that holds the file, or returns empty when cdUp fails at
    // the root.
    while (true) {
        if (QFileInfo(folder.filePath(kFileName)).isFile())
            return folder.filePath(kFileName);
        if (!folder.cdUp())
            return {};
    }
}

QString DescribeCheckConfig(const CheckConfig &config, const QByteArray &checkedFile)
{
    QString text = u"configuration: %1\n"_s.arg(config.file.isEmpty() ? u"none"_s : QDir::toNativeSeparators(config.file));
    text += u"excluded: %1\n"_s.arg(config.Excludes(checkedFile) ? u"yes"_s : u"no"_s);
    // Every code gets one line, with its level resolved through SeverityOf, so defaults show as
    // error or warning and not as "default".
    for (std::size_t i = 0; i < config.levels.size(); ++i) {
        const auto code = rules::DiagnosticCode(i);
        text += u"%1 = %2\n"_s.arg(rules::CodeName(code), LevelName(config.SeverityOf(code)));
    }
    return text;
}
