// pennant-reference: the rule reference the editor shows under 帮助 →
// 规则参考, as Markdown, for docs/rules-reference.md.

#include "formmodel/RuleReference.h"
#include "io/CommandLine.h"
#include "io/StandardStreams.h"

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Exit status 2 for a usage problem is returned through CommandLine, not this enum.
enum ExitStatus { kWritten = 0, kFileError = 1 };

const QString kUsage = uR"(Usage: pennant-reference [--output FILE]

Writes the reference of Tessel's rule language as Markdown (UTF-8): every
scope header, rule kind, condition, verdict, extra action and parameter the
forms write, what it means, which form and control write it, and an example.

  --output FILE   write the reference to FILE instead of standard output
  -h, --help      show this text
  -v, --version   show the version

Exit status: 0 written, 1 a file that cannot be written, 2 a usage problem.
)"_s;

// The name on the error line comes from OutputName, so the message matches whichever output was
// given.
int Write(const QString &output)
{
    if (rules::WriteOutput(rules::ReferenceMarkdown().toUtf8(), output))
        return kWritten;
    rules::CommandLine::Print(stderr, u"pennant-reference: cannot write "_s + rules::OutputName(output) + u'\n');
    return kFileError;
}

} // namespace

int main(int argc, char *argv[])
{
    rules::UseBinaryStandardStreams();
    rules::CommandLine commandLine(u"pennant-reference"_s, kUsage);
    // The option takes a value, shown as FILE in the help text.
    commandLine.AddOption(QCommandLineOption(u"output"_s, QString(), u"FILE"_s));
    // A status here ends the program at once, as for help, version or a bad option.
    if (const auto status = commandLine.Parse(argc, argv))
        return *status;
    // Any operand is a usage error; the output file is named only by --output.
    if (!commandLine.Operands().isEmpty())
        return commandLine.UsageError(u"unexpected operand"_s);
    return Write(commandLine.Value(u"output"_s));
}
