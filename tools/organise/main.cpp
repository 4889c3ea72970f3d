// pennant-organise: the "整理规则" button for rule files, so that rules kept
// outside the editor can be tidied by scripts in exactly the same way.

#include "io/CommandLine.h"
#include "io/StandardStreams.h"
#include "io/InputFile.h"
#include "io/SafeReplace.h"
#include "rules/AnsiCodec.h"
#include "rules/IncompleteText.h"
#include "rules/Organiser.h"
#include "rules/TextDecoding.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cerrno>
#include <cstdio>
#include <new>

using namespace Qt::StringLiterals;

namespace {

enum ExitStatus { kOrganised = 0, kNotWhollyOrganised = 1, kUsageOrFileError = 2 };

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
                 written whole, and only if it is a regular file; a file
                 holding rule text that is not complete is left as it is
  --drop-incomplete
                 with -i, rewrite FILE even when rule text that is not
                 complete goes
  -h, --help     show this text
  -v, --version  show the version

Output is written in the encoding the input was read in, byte-order mark
included, with "\r\n" line ends and one final line feed. Input may have "\r\n" or "\n" line ends and is read up
to 2 GiB.

Rule text that is not complete (a statement without its ";", a header
without its block, a block left open, text outside blocks) is left out of
the rules, and each piece of it named on standard error as pennant-check
names its findings, lines and columns counted from 1, columns in
characters:
  FILE:LINE:COLUMN: warning: MESSAGE [dropped-text]

Exit status: 0 organised, 1 empty input, no complete rule, or rule text
that is not complete dropped (or, with -i, kept in the file), 2 usage or
file error.
)"_s;

struct Arguments
{
    bool inPlace = false;
    bool dropIncomplete = false;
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

// The organiser compacts the bytes where they stand, so where it dropped
// text is found in the input as read: a regular file is read again then;
// anything else (standard input, a pipe) cannot be, and is kept aside.
class InputAsRead final
{
public:
    InputAsRead(const QByteArray &file, const QByteArray &bytes)
        : m_file(file), m_readAgain(file != "-" && QFileInfo(rules::FileNameText(file)).isFile())
    {
        if (!m_readAgain)
            m_kept = bytes;
    }

    // The text the organiser read, line ends as it read them.
    QString Text() const
    {
        QByteArray bytes = m_kept;
        if (m_readAgain)
            rules::ReadInput(m_file, rules::InputKind::RegularFile, bytes);
        rules::DecodedText decoded = rules::DecodeText(bytes);
        return rules::WithCrLf(decoded.ok ? decoded.text : rules::FromGb18030(bytes));
    }

private:
    QByteArray m_file;
    bool m_readAgain;
    QByteArray m_kept;
};

struct Organised
{
    rules::OrganiseOutcome outcome = rules::OrganiseOutcome::Empty;
    QByteArray bytes; // the new rules in the input's encoding, one line feed after them
    bool droppedText = false;
};

// Code page 936 and GB18030 files are organised as bytes: no copy as text,
// and bytes that are no character stay as they were.
Organised OrganiseGb18030(QByteArray &&input)
{
    input = rules::WithCrLf(input);
    rules::OrganisedBytes organised = rules::OrganiseBytes(std::move(input));
    organised.text.append('\n');
    return {organised.outcome, std::move(organised.text), organised.droppedText};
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
    const rules::OrganiseResult result = rules::Organise(rules::WithCrLf(decoded.text));
    organised.outcome = result.outcome;
    organised.bytes = rules::EncodeText(result.text + u'\n', decoded.encoding);
    organised.droppedText = result.droppedText;
    return true;
}

// As the editor's save writes them: the rules, then one line feed.
bool WriteInPlace(const QByteArray &file, const QByteArray &rules, QString &error)
{
    if (rules::SafeReplace(file, rules, &error))
        return true;
    error = u"cannot write "_s + rules::FileNameText(file) + u": "_s + error;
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

// Each piece as pennant-check writes a finding, at its place in the text.
void ReportDroppedText(const QByteArray &file, const QString &text)
{
    const std::vector<rules::IncompletePiece> pieces = rules::FindIncompleteText(text);
    const std::vector<rules::TextPosition> positions = rules::StartPositions(text, pieces);
    QByteArray lines;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        lines += rules::FindingLine(file, positions[i].line, positions[i].column, u"warning"_s,
                                    rules::DroppedTextMessage(pieces[i].kind), u"dropped-text"_s);
    }
    std::fwrite(lines.constData(), 1, size_t(lines.size()), stderr);
    std::fflush(stderr);
}

// The rules are written even when text was dropped, but a file is not
// rewritten without it unless that was asked for.
int Write(const Arguments &arguments, const Organised &organised)
{
    if (organised.droppedText && arguments.inPlace && !arguments.dropIncomplete) {
        rules::CommandLine::Print(stderr, u"pennant-organise: %1 left as it was; --drop-incomplete rewrites it "
                                          u"without the text above\n"_s.arg(rules::InputName(arguments.file)));
        return kNotWhollyOrganised;
    }
    QString error;
    const bool written = arguments.inPlace ? WriteInPlace(arguments.file, organised.bytes, error)
                                           : WriteStandardOutput(organised.bytes, error);
    if (!written)
        return Fail(error);
    return organised.droppedText ? kNotWhollyOrganised : kOrganised;
}

int Run(const Arguments &arguments)
{
    QByteArray input;
    QString error;
    if (!ReadInput(arguments.file, arguments.inPlace, input, error))
        return Fail(error);
    const InputAsRead asRead(arguments.file, input);
    Organised organised;
    if (!rules::UnicodeEncodingOf(input))
        organised = OrganiseGb18030(std::move(input));
    else if (!OrganiseUnicode(arguments.file, input, organised, error))
        return Fail(error);
    if (organised.outcome != rules::OrganiseOutcome::Organised) {
        rules::CommandLine::Print(stderr, rules::OrganiseMessage(organised.outcome) + u'\n');
        return kNotWhollyOrganised;
    }
    if (organised.droppedText)
        ReportDroppedText(arguments.file, asRead.Text());
    return Write(arguments, organised);
}

} // namespace

int main(int argc, char *argv[])
{
    rules::UseBinaryStandardStreams();
    // A write past the file-size limit fails and is reported like a full
    // disk.
    rules::IgnoreFileSizeSignal();
    rules::CommandLine commandLine(u"pennant-organise"_s, kUsage);
    commandLine.AddOption(QCommandLineOption(u"i"_s));
    commandLine.AddOption(QCommandLineOption(u"drop-incomplete"_s));
    if (const auto status = commandLine.Parse(argc, argv))
        return *status;
    if (const QString why = CheckArguments(commandLine); !why.isEmpty())
        return commandLine.UsageError(why);
    try {
        return Run({commandLine.IsSet(u"i"_s), commandLine.IsSet(u"drop-incomplete"_s),
                    commandLine.Operands().front()});
    } catch (const std::bad_alloc &) {
        return Fail(u"out of memory"_s);
    }
}
