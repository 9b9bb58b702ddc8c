#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

// Password hashing (argon2id: tens of milliseconds and 64 MB each) on worker threads, so that
// the event loop goes on answering meanwhile. At most `workers` run at once and at most
// `maxWaiting` more wait for a worker; beyond that `run` refuses at once, so that a flood of
// logins is answered "busy" instead of piling up behind each other.
class PasswordWorkers
{
public:
    PasswordWorkers(int workers, int maxWaiting);
    // Drops the work not yet started and waits for the work running.
    ~PasswordWorkers();
    PasswordWorkers(const PasswordWorkers &) = delete;
    PasswordWorkers &operator=(const PasswordWorkers &) = delete;

    // One worker less than the machine has cores (so that one is left for the event loop), at
    // least one and at most four.
    static int defaultWorkers();

    // Runs `work` (which must hold its data by value) on a worker: its result, or its failure,
    // arrives in the future. None when too much work is waiting already.
    template <typename Work> std::optional<QFuture<std::invoke_result_t<Work>>> run(Work work)
    {
        using Result = std::invoke_result_t<Work>;
        if (m_inFlight.fetch_add(1) >= m_capacity) {
            m_inFlight.fetch_sub(1);
            return std::nullopt;
        }
        auto promise = std::make_shared<QPromise<Result>>();
        QFuture<Result> future = promise->future();
        promise->start();
        m_pool.start([this, promise, work = std::move(work)]() mutable {
            yieldToTheEventLoop();
            try {
                promise->addResult(work());
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
            m_inFlight.fetch_sub(1);
        });
        return future;
    }

private:
    // Gives the calling worker thread a mildly lower weight than the event loop (once per
    // thread), never idle priority; see the definition.
    static void yieldToTheEventLoop();

    int m_capacity;
    std::atomic<int> m_inFlight{0};
    QThreadPool m_pool; // last: it goes first, while the counter still exists
};
