// pennant-lsp: the rule language for editors that speak the Language Server
// Protocol, over standard input and output.

#include "Server.h"
#include "io/CommandLine.h"
#include "io/StandardStreams.h"

#include <QCoreApplication>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

const QString kUsage = uR"(Usage: pennant-lsp [options]

A Language Server Protocol 3.17 server for Tessel rule files: an editor
starts it and speaks to it over standard input and output. It reports what
pennant-check reports, explains a statement as the forms would write it,
completes keywords, conditions and actions, organises the text as
pennant-organise does and offers fixes for certain mistakes.

  -h, --help       show this text
  -v, --version    show the version

Exit status: 0 when the editor sent "shutdown" before "exit" (or before
closing standard input), 1 otherwise, 2 a usage problem.
)"_s;

// Blocks in the system's read, so that the main thread never waits on the
// editor: what it reads goes to the server through the event loop.
class InputThread final : public QThread
{
    Q_OBJECT

Q_SIGNALS:
    void bytesRead(const QByteArray &bytes);
    void ended();

private:
    void run() override
    {
        char buffer[1 << 16];
        for (;;) {
            const auto count = Read(buffer, sizeof buffer);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            Q_EMIT bytesRead(QByteArray(buffer, qsizetype(count)));
        }
        Q_EMIT ended();
    }

    static long long Read(char *buffer, unsigned size)
    {
#ifdef Q_OS_WIN
        return _read(0, buffer, size);
#else
        return ::read(0, buffer, size);
#endif
    }
};

// The editor going away mid-answer is the end of the session, not a crash.
void Write(const QByteArray &bytes)
{
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size())
        || std::fflush(stdout) != 0)
        std::_Exit(1);
}

} // namespace

int main(int argc, char *argv[])
{
    rules::UseBinaryStandardStreams();
#ifndef Q_OS_WIN
    std::signal(SIGPIPE, SIG_IGN);
#endif
    rules::CommandLine commandLine(u"pennant-lsp"_s, kUsage);
    if (const auto status = commandLine.Parse(argc, argv))
        return *status;
    if (!commandLine.Operands().isEmpty())
        return commandLine.UsageError(u"no operand is taken: the editor speaks on standard input"_s);
    int fakeArgc = 1;
    QCoreApplication application(fakeArgc, argv);
    lsp::Server server(Write);
    InputThread input;
    QObject::connect(&input, &InputThread::bytesRead, &server, [&server](const QByteArray &bytes) {
        server.Receive(bytes);
    });
    QObject::connect(&input, &InputThread::ended, &server, [&server] { server.EndOfInput(); });
    QObject::connect(&server, &lsp::Server::exitRequested, &application, &QCoreApplication::exit,
                     Qt::QueuedConnection);
    input.start();
    const int code = application.exec();
    // The input thread may still wait in read(); nothing is left to tidy.
    std::fflush(stdout);
    std::_Exit(code);
}

#include "main.moc"
