#pragma once

#include "rules/RuleDiagnostic.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// A project's settings for pennant-check, in a file ".pennant-check" (INI):
//
//   [codes]
//   duplicate = error     ; error, warning or off
//   conflict = off
//   [paths]
//   exclude = vendor, old/*.rules
//
// found in a checked file's folder or the nearest folder above it, or named
// on the command line. Excluded paths are relative to the file's folder; a
// pattern that names a folder excludes everything in it.
struct CheckConfig
{
    enum class Level { Default, Error, Warning, Off };

    QString file; // where it was read from; empty for none
    std::array<Level, std::size_t(rules::DiagnosticCode::Count)> levels{};
    QStringList excluded;

    // The severity a code's findings get, or nullopt when they are off.
    std::optional<rules::Severity> SeverityOf(rules::DiagnosticCode code) const;
    // checkedFile as the system names it; "-" (standard input) never is.
    bool Excludes(const QByteArray &checkedFile) const;
};

// Reads a configuration file. Returns why it is bad, "FILE:LINE: reason",
// or an empty string.
QString ReadCheckConfig(const QString &file, CheckConfig &config);

// The configuration file that applies to a file (named as the system names
// it; "-" for standard input, which the working folder stands for), or an
// empty string.
QString FindCheckConfig(const QByteArray &checkedFile);

// What --print-config shows: the file read, whether path is excluded, and
// every code's severity.
QString DescribeCheckConfig(const CheckConfig &config, const QByteArray &checkedFile);
