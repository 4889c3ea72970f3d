#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A thread of its own for the recovery copy's file work, so that writing
// the copy of a large buffer does not hold the window up. Requests are
// carried out one at a time in the order they were made; one made while
// another still waits replaces it, since each says what the one file should
// hold from then on and only the last one counts.
//
// A request may hold data it shares with the thread that made it (the
// buffer's lines share their chunks with the lines the window goes on
// editing), so requests carried out are freed on that thread, by its next
// call.
class CRecoveryWriter final
{
public:
    using Request = std::function<void()>;

    CRecoveryWriter();
    // Carries out what is still asked before the thread ends.
    ~CRecoveryWriter();
    Q_DISABLE_COPY_MOVE(CRecoveryWriter)

    void Ask(Request request);
    // Waits until every request made is carried out.
    void Finish();

    // Called on the writer's thread before each request it carries out;
    // tests hold a write there to catch it in flight.
    static void SetTestHook(std::function<void()> hook);

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    Request m_waiting;
    bool m_busy = false;
    bool m_stopping = false;
    std::vector<Request> m_done;
    std::thread m_thread;
};
