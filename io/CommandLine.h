#pragma once

#include <QByteArray>
#include <QCommandLineParser>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace rules {

// The command line as every Pennant program reads it: -h/--help prints the
// program's usage text and -v/--version its version, on standard output
// with status 0; a usage error prints "PROGRAM: reason" and a hint on
// standard error, with status 2. Single-dash words are options of their
// own ("-platform", never "-p -l -a …"), and "--" ends the options.
//
// Operands come as the bytes the system passed, by position: a file name
// that is not valid text in the locale's encoding still names its file.
class CommandLine final
{
public:
    enum Status { kSuccess = 0, kUsageError = 2 };

    CommandLine(const QString &program, const QString &usage);

    // An option beyond help and version. The value of an option that takes
    // one is never an operand.
    void AddOption(const QCommandLineOption &option);

    // Reads the whole command line. Returns the status to end with once
    // help, the version or a usage error is printed; nothing to go on.
    std::optional<int> Parse(int argc, const char *const *argv);

    // Honours only help and version and lets everything else pass: for a
    // program that reads its command line before Qt takes its own options
    // (-platform, -style …) out of it.
    std::optional<int> ParseHelpAndVersion(int argc, const char *const *argv);

    bool IsSet(const QString &name) const { return m_parser.isSet(name); }
    QString Value(const QString &name) const { return m_parser.value(name); }
    QStringList Values(const QString &name) const { return m_parser.values(name); }
    const QList<QByteArray> &Operands() const { return m_operands; }

    // Prints why the command line makes no sense; returns kUsageError.
    int UsageError(const QString &why) const;

    // Text for the user, in the locale's encoding.
    static void Print(FILE *stream, const QString &text);

private:
    void Read(int argc, const char *const *argv);
    std::optional<int> HelpOrVersion() const;
    static QString OptionName(const QByteArray &argument);

    QString m_program;
    QString m_usage;
    QCommandLineParser m_parser;
    QSet<QString> m_names;       // every option's names
    QSet<QString> m_valueNames;  // the names of options that take a value
    bool m_parsed = false;       // whether the parser accepted the command line
    QString m_unknownOption;     // the first unknown option, as typed
    QList<QByteArray> m_operands;
};

} // namespace rules
