// pennant-organise: the "整理规则" button for rule files, so that rules kept
// outside the editor can be tidied by scripts in exactly the same way.

#include "io/CommandLine.h"
#include "io/InputFile.h"
#include "rules/Organiser.h"
#include "io/SafeReplace.h"
#include "rules/TextDecoding.h"

#include <QFile>
#include <QList>

#include <cerrno>
#include <cstdio>
#include <new>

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

  FILE           the rules, read as the editor reads them: UTF-8 or
                 UTF-16 after a byte-order mark, UTF-8 when valid UTF-8
                 holds non-ASCII text, otherwise code page 936 (GB18030
                 for other characters); "-" reads standard input
  -i             rewrite FILE in place instead of writing to standard
                 output; the file is replaced only once the new rules are
                 written whole, and only if it is a regular file
  -h, --help     show this text
  -v, --version  show the version

Output is written in the encoding the input was read in, byte-order mark
included, with "\r\n" line ends and one final line feed. Input may have "\r\n" or "\n" line ends and is read up
to 2 GiB.

Exit status: 0 organised, 1 empty input or no complete rule, 2 usage or
file error.
)"_s;

struct Arguments
{
    bool inPlace = false;
    QByteArray file; // as the system names it; "-" for standard input
};

int Fail(const QString &text)
{
    rules::CommandLine::Print(stderr, u"pennant-organise: "_s + text + u'\n');
    return kUsageOrFileError;
}

// Why the command line makes no sense, or nothing.
QString CheckArguments(const rules::CommandLine &commandLine)
{
    const QList<QByteArray> &files = commandLine.Operands();
    if (files.isEmpty())
        return u"no file given"_s;
    if (files.size() > 1)
        return u"more than one file given"_s;
    if (commandLine.IsSet(u"i"_s) && files.front() == "-")
        return u"-i needs a file, not standard input"_s;
    return {};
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

bool ReadInput(const QByteArray &file, bool inPlace, QByteArray &bytes, QString &error)
{
    const QString why =
        rules::ReadInput(file, inPlace ? rules::InputKind::RegularFile : rules::InputKind::Any, bytes);
    if (!why.isEmpty()) {
        error = u"cannot read "_s + rules::InputName(file) + u": "_s + why;
        return false;
    }
    return true;
}

struct Organised
{
    rules::OrganiseOutcome outcome = rules::OrganiseOutcome::Empty;
    QByteArray bytes; // the new rules in the input's encoding, one line feed after them
};

// Code page 936 and GB18030 files are organised as bytes: no copy as text,
// and bytes that are no character stay as they were.
Organised OrganiseGb18030(QByteArray &&input)
{
    if (HasBareLineFeed(input))
        input = WithCrLf(input);
    rules::OrganisedBytes organised = rules::OrganiseBytes(std::move(input));
    organised.text.append('\n');
    return {organised.outcome, std::move(organised.text)};
}

// A file the editor reads as Unicode is organised as the editor's text and
// written back in its own encoding, byte-order mark included: GB18030 bytes
// in a UTF-16 file would be a different file.
bool OrganiseUnicode(const QByteArray &file, const QByteArray &input, Organised &organised, QString &error)
{
    rules::DecodedText decoded = rules::DecodeText(input);
    if (!decoded.ok) {
        error = u"cannot read %1: byte %2 cannot be read as %3"_s.arg(rules::InputName(file))
                    .arg(decoded.badOffset)
                    .arg(rules::EncodingName(decoded.encoding));
        return false;
    }
    decoded.text.replace(u"\r\n"_s, u"\n"_s).replace(u'\n', u"\r\n"_s);
    const rules::OrganiseResult result = rules::Organise(decoded.text);
    organised.outcome = result.outcome;
    organised.bytes = rules::EncodeText(result.text + u'\n', decoded.encoding);
    return true;
}

// As the editor's save writes them: the rules, then one line feed.
bool WriteInPlace(const QByteArray &file, const QByteArray &rules, QString &error)
{
    if (rules::SafeReplace(file, rules, &error))
        return true;
    error = u"cannot write "_s + QFile::decodeName(file) + u": "_s + error;
    return false;
}

bool WriteStandardOutput(const QByteArray &rules, QString &error)
{
    errno = 0;
    std::fwrite(rules.constData(), 1, size_t(rules.size()), stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    error = u"cannot write standard output: "_s + qt_error_string(errno);
    return false;
}

int Run(const Arguments &arguments)
{
    QByteArray input;
    QString error;
    if (!ReadInput(arguments.file, arguments.inPlace, input, error))
        return Fail(error);
    Organised organised;
    if (!rules::UnicodeEncodingOf(input))
        organised = OrganiseGb18030(std::move(input));
    else if (!OrganiseUnicode(arguments.file, input, organised, error))
        return Fail(error);
    if (organised.outcome != rules::OrganiseOutcome::Organised) {
        rules::CommandLine::Print(stderr, rules::OrganiseMessage(organised.outcome) + u'\n');
        return kNothingToOrganise;
    }
    const bool written = arguments.inPlace ? WriteInPlace(arguments.file, organised.bytes, error)
                                           : WriteStandardOutput(organised.bytes, error);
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
    // A write past the file-size limit fails and is reported like a full
    // disk.
    rules::IgnoreFileSizeSignal();
    rules::CommandLine commandLine(u"pennant-organise"_s, kUsage);
    commandLine.AddOption(QCommandLineOption(u"i"_s));
    if (const auto status = commandLine.Parse(argc, argv))
        return *status;
    if (const QString why = CheckArguments(commandLine); !why.isEmpty())
        return commandLine.UsageError(why);
    try {
        return Run({commandLine.IsSet(u"i"_s), commandLine.Operands().front()});
    } catch (const std::bad_alloc &) {
        return Fail(u"out of memory"_s);
    }
}
