// pennant-organise: the "整理规则" button for rule files, so that rules kept
// outside the editor can be tidied by scripts in exactly the same way.

#include "rules/Organiser.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

using namespace Qt::StringLiterals;

namespace {

enum ExitStatus { kOrganised = 0, kNothingToOrganise = 1, kUsageOrFileError = 2 };

const QString kUsage = uR"(Usage: pennant-organise [-i] FILE

Organises Tessel rules as the "整理规则" button does: strips comments and
blank space outside parentheses, sorts the statements, drops duplicates and
writes one block per scope header.

  FILE   the rules, in code page 936 (GB18030 for other characters);
         "-" reads standard input
  -i     rewrite FILE in place instead of writing to standard output;
         the file is replaced only once the new rules are written whole
  --help show this text

Output is written as the editor saves rules.txt: "\r\n" line ends and one
final line feed. Input may have "\r\n" or "\n" line ends.

Exit status: 0 organised, 1 empty input or no complete rule, 2 usage or
file error.
)"_s;

struct Arguments
{
    bool help = false;
    bool inPlace = false;
    QString file;  // "-" for standard input
    QString error; // why the command line makes no sense
};

void Print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

int Fail(const QString &text)
{
    Print(stderr, u"pennant-organise: "_s + text + u'\n');
    return kUsageOrFileError;
}

void TakeArgument(const QString &argument, bool optionsEnded, Arguments &arguments)
{
    if (!optionsEnded && argument == u"--help"_s)
        arguments.help = true;
    else if (!optionsEnded && argument == u"-i"_s)
        arguments.inPlace = true;
    else if (!optionsEnded && argument.startsWith(u'-') && argument != u"-"_s)
        arguments.error = u"unknown option "_s + argument;
    else if (!arguments.file.isNull())
        arguments.error = u"more than one file given"_s;
    else
        arguments.file = argument;
}

Arguments ParseArguments(const QStringList &list)
{
    Arguments arguments;
    bool optionsEnded = false;
    for (const QString &argument : list) {
        if (!optionsEnded && argument == u"--"_s)
            optionsEnded = true;
        else
            TakeArgument(argument, optionsEnded, arguments);
    }
    if (arguments.help || !arguments.error.isEmpty())
        return arguments;
    if (arguments.file.isNull())
        arguments.error = u"no file given"_s;
    else if (arguments.inPlace && arguments.file == u"-"_s)
        arguments.error = u"-i needs a file, not standard input"_s;
    return arguments;
}

// The editor's buffer always has "\r\n" line ends, and a backslash before a
// bare line feed would carry a "//" comment over it; reading bare line feeds
// as "\r\n" organises a file the way the editor would once it is pasted in.
QByteArray WithCrLf(const QByteArray &bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + bytes.count('\n'));
    char previous = 0;
    for (const char c : bytes) {
        if (c == '\n' && previous != '\r')
            out.append('\r');
        out.append(c);
        previous = c;
    }
    return out;
}

bool HasBareLineFeed(const QByteArray &bytes)
{
    for (qsizetype i = bytes.indexOf('\n'); i >= 0; i = bytes.indexOf('\n', i + 1)) {
        if (i == 0 || bytes[i - 1] != '\r')
            return true;
    }
    return false;
}

QString InputName(const QString &file)
{
    return file == u"-"_s ? u"standard input"_s : file;
}

bool ReadInput(const QString &file, QByteArray &bytes, QString &error)
{
    QFile in(file);
    const bool opened = file == u"-"_s ? in.open(stdin, QIODevice::ReadOnly)
                                       : in.open(QIODevice::ReadOnly);
    if (opened)
        bytes = in.readAll();
    if (!opened || in.error() != QFileDevice::NoError) {
        error = u"cannot read "_s + InputName(file) + u": "_s + in.errorString();
        return false;
    }
    if (HasBareLineFeed(bytes))
        bytes = WithCrLf(bytes);
    return true;
}

// As the editor's save writes them: the rules, then one line feed. Qt 6.4's
// QSaveFile commits even when flushing its buffer failed, which would leave
// a truncated file; unbuffered, every failed write is its own and stops the
// commit.
bool WriteInPlace(const QString &file, const QByteArray &rules, QString &error)
{
    QSaveFile out(file);
    const bool written = out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        && out.write(rules) == rules.size() && out.putChar('\n') && out.commit();
    if (!written)
        error = u"cannot write "_s + file + u": "_s + out.errorString();
    return written;
}

bool WriteStandardOutput(const QByteArray &rules, QString &error)
{
    std::fwrite(rules.constData(), 1, size_t(rules.size()), stdout);
    std::fputc('\n', stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    error = u"cannot write standard output"_s;
    return false;
}

int Run(const Arguments &arguments)
{
    QByteArray input;
    QString error;
    if (!ReadInput(arguments.file, input, error))
        return Fail(error);
    const rules::OrganisedBytes organised = rules::OrganiseBytes(input);
    input.clear();
    if (organised.outcome != rules::OrganiseOutcome::Organised) {
        Print(stderr, rules::OrganiseMessage(organised.outcome) + u'\n');
        return kNothingToOrganise;
    }
    const bool written = arguments.inPlace ? WriteInPlace(arguments.file, organised.text, error)
                                           : WriteStandardOutput(organised.text, error);
    return written ? kOrganised : Fail(error);
}

} // namespace

int main(int argc, char *argv[])
{
#ifdef Q_OS_WIN
    // The rules' "\r\n" and final "\n" go out as they are, not as "\r\r\n".
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    QStringList list;
    for (int i = 1; i < argc; ++i)
        list.append(QString::fromLocal8Bit(argv[i]));
    const Arguments arguments = ParseArguments(list);
    if (!arguments.error.isEmpty())
        return Fail(arguments.error + u"\nTry 'pennant-organise --help'."_s);
    if (arguments.help) {
        Print(stdout, kUsage);
        return kOrganised;
    }
    return Run(arguments);
}
