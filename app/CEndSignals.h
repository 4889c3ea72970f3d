#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// The signals that end the program from outside: SIGTERM (a logout, kill),
// SIGHUP (a closed terminal) and SIGINT (Ctrl+C). Each is caught so that
// work can be kept first: the handler only writes the signal's number to a
// pipe; the window's thread reads it, runs the work, and ends the program
// by the same signal, so that whoever waits for it sees the status that
// signal gives. A signal ignored when the program started stays ignored
// (nohup). One at a time; the default handling comes back when it goes.
class CEndSignals final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CEndSignals)

public:
    explicit CEndSignals(std::function<void()> beforeEnd, QObject *parent = nullptr);
    ~CEndSignals() override;

private:
    void OnSignal();

    std::function<void()> m_beforeEnd;
    QSocketNotifier *m_notifier = nullptr;
};
