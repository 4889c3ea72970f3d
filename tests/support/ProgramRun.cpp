/*
 * Starts a program through a QProcess, writes its input, closes its input and waits for it to end,
 * then returns its exit code and output. A failure to start, a timeout or a crash gives a default
 * Finished with exit code -1.
 */
#include "support/ProgramRun.h"

Finished RunProgram(QProcess &process, const QString &program, const QStringList &arguments,
                    const QByteArray &input, int timeout)
{
    process.start(program, arguments);
    if (!process.waitForStarted())
        return {};
    // A test that redirects standard input from a file gives no input.
    if (!input.isEmpty())
        process.write(input);
    // Closing the write channel lets the program see end of input instead of waiting for more.
    process.closeWriteChannel();
    if (!process.waitForFinished(timeout)) {
        // Killing and then waiting reaps the program before the QProcess is destroyed.
        process.kill();
        process.waitForFinished();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

Finished RunProgram(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    return RunProgram(process, program, arguments, input);
}
