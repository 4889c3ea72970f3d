/*
 * Catches the ending signals with a handler that only writes the signal's number into a
 * non-blocking pipe. A socket notifier on the read end runs OnSignal on the window's thread.
 * OnSignal reports the signal, runs the work it was given, then ends the program by that same
 * signal. The pipe is kept at file scope because the handler can reach nothing else.
 */
#include "app/CEndSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe's ends: the handler writes, the window's thread reads.
int s_pipe[2] = {-1, -1};

// Nothing but a write is safe here; the write end does not block, so a
// flood of signals cannot hang the handler.
extern "C" void OnEndSignal(int signal)
{
    // Saved and restored so that the interrupted code sees errno unchanged.
    const int saved = errno;
    const auto number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &number, 1);
    errno = saved;
}

bool IgnoredAtStart(int signal)
{
    struct sigaction current = {};
    // A failed query counts as not ignored, so the signal is caught.
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

void Catch(int signal)
{
    struct sigaction action = {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls that the signal interrupts carry on.
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

void Release(int signal)
{
    struct sigaction current = {};
    // Only a handler that is still this one is reset, so a handler set elsewhere stays.
    if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == OnEndSignal)
        ::signal(signal, SIG_DFL);
}

// Ends the program as the signal itself would have.
[[noreturn]] void EndBy(int signal)
{
    ::signal(signal, SIG_DFL);
    // Unblocked in case it is blocked, so that raise acts at once. _exit runs only if raise did
    // not end the program: 128 plus the number, for example 143 for SIGTERM.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

} // namespace

CEndSignals::CEndSignals(std::function<void()> beforeEnd, QObject *parent)
    : QObject(parent)
    , m_beforeEnd(std::move(beforeEnd))
{
    // Without a pipe nothing is caught and m_notifier stays null, which the destructor checks.
    if (::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &CEndSignals::OnSignal);
    for (int signal : kEndSignals) {
        if (!IgnoredAtStart(signal))
            Catch(signal);
    }
}

CEndSignals::~CEndSignals()
{
    if (!m_notifier)
        return;
    for (int signal : kEndSignals)
        Release(signal);
    // The notifier goes before its descriptor is closed.
    delete m_notifier;
    ::close(s_pipe[0]);
    ::close(s_pipe[1]);
    s_pipe[0] = s_pipe[1] = -1;
}

void CEndSignals::OnSignal()
{
    unsigned char number = 0;
    // The read end does not block, so a wake-up with no byte waiting just returns.
    if (::read(s_pipe[0], &number, 1) != 1)
        return;
    std::fprintf(stderr, "pennant: caught signal %d (%s); keeping unsaved rules for recovery\n", number,
                 ::strsignal(number));
    if (m_beforeEnd)
        m_beforeEnd();
    EndBy(number);
}
