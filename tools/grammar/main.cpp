// pennant-grammar: the window's colouring for editors that colour with
// TextMate grammars, and the window's colouring of a file to hold theirs
// against.

#include "TextMateGrammar.h"
#include "WindowColouring.h"

#include "formmodel/FormVocabulary.h"
#include "io/CommandLine.h"
#include "io/StandardStreams.h"
#include "io/TextFileReading.h"

#include <QJsonDocument>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// These are the only two statuses this file returns itself. Other statuses come from commandLine's
// Parse and UsageError.
enum ExitStatus { kWritten = 0, kFileError = 1 };

const QString kUsage = uR"(Usage: pennant-grammar [--output FILE]
       pennant-grammar --colours FILE

Writes the TextMate grammar of Tessel's rule language (JSON) that colours
rules as the editor's window does, with the words the forms declare.

  --output FILE   write the grammar to FILE instead of standard output
  --colours FILE  write the window's colouring of FILE instead: its text as
                  the editor reads it, line by line, each line with its
                  spans as [column, length, category], as UTF-8 JSON;
                  columns count UTF-16 code units from 0
  -h, --help      show this text
  -v, --version   show the version

Exit status: 0 written, 1 a file that cannot be read or written, 2 a usage
problem.
)"_s;

// Every failure reported here is a file that cannot be read or written. Each message goes to
// standard error, prefixed with the tool's name, and the run ends with status 1.
int Fail(const QString &text)
{
    rules::CommandLine::Print(stderr, u"pennant-grammar: "_s + text + u'\n');
    return kFileError;
}

// The JSON is written indented. An empty output name is what WriteColouring passes, and what Value
// gives when --output is not set; kUsage says such output goes to standard output.
int Write(const QJsonObject &json, const QString &output)
{
    if (!rules::WriteOutput(QJsonDocument(json).toJson(QJsonDocument::Indented), output))
        return Fail(u"cannot write "_s + rules::OutputName(output));
    return kWritten;
}

// The path is in the local 8-bit encoding, as main converts it. A read problem of any kind ends
// the run with status 1 before any colouring is done.
int WriteColouring(const QByteArray &path)
{
    const rules::TextFile file = rules::ReadTextFile(path);
    if (file.problem != rules::ReadProblem::None)
        return Fail(u"cannot read "_s + rules::InputName(path));
    return Write(grammar::WindowColouring(file.text, rules::FormVocabulary()), {});
}

} // namespace

int main(int argc, char *argv[])
{
    rules::UseBinaryStandardStreams();
    rules::CommandLine commandLine(u"pennant-grammar"_s, kUsage);
    commandLine.AddOption(QCommandLineOption(u"output"_s, QString(), u"FILE"_s));
    commandLine.AddOption(QCommandLineOption(u"colours"_s, QString(), u"FILE"_s));
    // A status from Parse means the run ends with it. No status means the run goes on to the
    // options.
    if (const auto status = commandLine.Parse(argc, argv))
        return *status;
    if (!commandLine.Operands().isEmpty())
        return commandLine.UsageError(u"unexpected operand"_s);
    // --colours and --output exclude each other, because Write is given an empty output name for
    // the colouring.
    if (commandLine.IsSet(u"colours"_s)) {
        if (commandLine.IsSet(u"output"_s))
            return commandLine.UsageError(u"--colours writes to standard output, not --output"_s);
        return WriteColouring(commandLine.Value(u"colours"_s).toLocal8Bit());
    }
    // Without --colours, the grammar is written to --output's file, or to the empty name's
    // destination when that option is not set.
    return Write(grammar::TextMateGrammar(rules::FormVocabulary()), commandLine.Value(u"output"_s));
}
