#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// What a program left behind when it ended: its exit status and everything
// it wrote.
struct Finished
{
    int exitCode = -1; // also when it did not start, crashed or ran too long
    QByteArray standardOutput;
    QByteArray standardError;
};

// Runs program as a user runs it, with input on its standard input, and
// waits for it to end. process carries what the test set up beforehand (a
// folder, the environment, limits, redirections); a program still running
// after timeout milliseconds is killed.
Finished RunProgram(QProcess &process, const QString &program, const QStringList &arguments,
                    const QByteArray &input = {}, int timeout = 60'000);
Finished RunProgram(const QString &program, const QStringList &arguments, const QByteArray &input = {});
