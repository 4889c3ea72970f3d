/*
 * Runs requests one at a time on a thread of its own, keeping only the latest that waits. Ask
 * replaces a request not yet started, Run takes it under the mutex and carries it out unlocked,
 * and Finish blocks until nothing waits or runs.
 */
#include "app/CRecoveryWriter.h"

#include <utility>

namespace {

std::mutex s_hookMutex;
std::function<void()> s_testHook;

// The hook is copied under its mutex and called unlocked, so SetTestHook never waits for a running
// hook.
void RunTestHook()
{
    std::function<void()> hook;
    {
        const std::lock_guard lock(s_hookMutex);
        hook = s_testHook;
    }
    if (hook)
        hook();
}

} // namespace

CRecoveryWriter::CRecoveryWriter()
    : m_thread([this] { Run(); })
{
}

CRecoveryWriter::~CRecoveryWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void CRecoveryWriter::SetTestHook(std::function<void()> hook)
{
    const std::lock_guard lock(s_hookMutex);
    s_testHook = std::move(hook);
}

// What is replaced or done is freed here, once the lock is let go.
void CRecoveryWriter::Ask(Request request)
{
    std::vector<Request> done;
    Request replaced;
    {
        const std::lock_guard lock(m_mutex);
        done = std::exchange(m_done, {});
        // A request not yet started is dropped for the new one.
        replaced = std::exchange(m_waiting, std::move(request));
    }
    m_changed.notify_all();
}

void CRecoveryWriter::Finish()
{
    std::vector<Request> done;
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_waiting && !m_busy; });
        done = std::exchange(m_done, {});
    }
}

void CRecoveryWriter::Run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_waiting || m_stopping; });
        // On stopping, a request still waiting is carried out first.
        if (!m_waiting)
            return;
        Request request = std::exchange(m_waiting, {});
        m_busy = true;
        lock.unlock();
        RunTestHook();
        request();
        lock.lock();
        // Kept so that it is destroyed on the asking thread, when Ask or Finish takes m_done.
        m_done.push_back(std::move(request));
        m_busy = false;
        m_changed.notify_all();
    }
}
