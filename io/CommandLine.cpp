#include "io/CommandLine.h"
#include "io/SystemArguments.h"

#include "io/Version.h"
#include "rules/OutputText.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace rules {

CommandLine::CommandLine(const QString &program, const QString &usage)
    : m_program(program)
    , m_usage(usage)
{
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    AddOption(QCommandLineOption(QStringList{u"h"_s, u"help"_s}));
    AddOption(QCommandLineOption(QStringList{u"v"_s, u"version"_s}));
}

void CommandLine::AddOption(const QCommandLineOption &option)
{
    m_parser.addOption(option);
    for (const QString &name : option.names()) {
        m_names.insert(name);
        if (!option.valueName().isEmpty())
            m_valueNames.insert(name);
    }
}

std::optional<int> CommandLine::Parse(int argc, const char *const *argv)
{
    Read(argc, argv);
    if (!m_unknownOption.isEmpty())
        return UsageError(u"unknown option "_s + m_unknownOption);
    if (!m_parsed)
        return UsageError(m_parser.errorText());
    return HelpOrVersion();
}

std::optional<int> CommandLine::ParseHelpAndVersion(int argc, const char *const *argv)
{
    Read(argc, argv);
    return HelpOrVersion();
}

int CommandLine::UsageError(const QString &why) const
{
    Print(stderr, m_program + u": "_s + why + u"\nTry '"_s + m_program + u" --help'.\n"_s);
    return kUsageError;
}

void CommandLine::Print(FILE *stream, const QString &text)
{
    const QByteArray bytes = OutputBytes(text);
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// The parser sees the arguments decoded; the operands are kept as the
// bytes they came as, found by walking the arguments the way the parser
// does.
// The parser sees the arguments as text; the operands are kept as the
// bytes that name files, found by walking the arguments the way the parser
// does.
void CommandLine::Read(int argc, const char *const *argv)
{
    const SystemArguments system = ReadSystemArguments(argc, argv);
    const QStringList &arguments = system.text;
    m_parsed = m_parser.parse(arguments);
    m_unknownOption.clear();
    m_operands.clear();
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QByteArray &argument = system.bytes[i];
        if (optionsEnded || argument == "-" || !argument.startsWith('-')) {
            m_operands.append(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else {
            const QString name = OptionName(argument);
            if (!m_names.contains(name) && m_unknownOption.isEmpty())
                m_unknownOption = arguments[i];
            if (m_valueNames.contains(name) && !argument.contains('='))
                ++i;
        }
    }
}

std::optional<int> CommandLine::HelpOrVersion() const
{
    if (m_parser.isSet(u"help"_s)) {
        Print(stdout, m_usage);
        return kSuccess;
    }
    if (m_parser.isSet(u"version"_s)) {
        Print(stdout, m_program + u" " PENNANT_VERSION "\n"_s);
        return kSuccess;
    }
    return std::nullopt;
}

// "--name=value", "-name" and "--name" all name the option "name".
QString CommandLine::OptionName(const QByteArray &argument)
{
    QByteArray name = argument.mid(argument.startsWith("--") ? 2 : 1);
    const qsizetype equals = name.indexOf('=');
    if (equals >= 0)
        name.truncate(equals);
    return QString::fromLocal8Bit(name);
}

} // namespace rules
