#include "auth/PasswordWorkers.h"

#include <QThread>

#include <algorithm>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <unistd.h>
#endif

PasswordWorkers::PasswordWorkers(int workers, int maxWaiting)
    : m_capacity(std::max(1, workers) + std::max(0, maxWaiting))
{
    m_pool.setMaxThreadCount(std::max(1, workers));
    m_pool.setObjectName(QStringLiteral("rivo-password"));
}

PasswordWorkers::~PasswordWorkers()
{
    m_pool.clear();
    m_pool.waitForDone();
}

int PasswordWorkers::defaultWorkers()
{
    return std::clamp(QThread::idealThreadCount() - 1, 1, 4);
}

void PasswordWorkers::yieldToTheEventLoop()
{
#ifdef Q_OS_LINUX
    // A nice value of 5: where the event loop and a hash want the same processor the event loop
    // mostly wins, so that prices are not answered late during a flood of logins. The server
    // runs as a scheduling group of its own (its session's autogroup, or its service's cgroup),
    // so the value weighs only against the server's other threads: against the other work of the
    // machine the hash keeps the server's fair share. Idle priority (SCHED_IDLE) would not: a
    // hash at idle priority gets no processor while any other process wants one, and on a busy
    // machine a login then takes longer than the program waits for it.
    thread_local bool lowered = false;
    if (!lowered) {
        setpriority(PRIO_PROCESS, id_t(gettid()), 5);
        lowered = true;
    }
#endif
}
