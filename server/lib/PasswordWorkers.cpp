#include "PasswordWorkers.h"

#include <QThread>

#include <algorithm>

#ifdef Q_OS_LINUX
#include <pthread.h>
#include <sched.h>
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
    // SCHED_IDLE: a hash runs on a processor only when nothing else there wants to run, so the
    // event loop (prices.php) is never queued behind a password check on a busy machine. Where
    // the policy is refused, a nice value of 19 is the next best thing.
    thread_local bool lowered = false;
    if (!lowered) {
        const sched_param none{};
        if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &none) != 0)
            setpriority(PRIO_PROCESS, id_t(gettid()), 19);
        lowered = true;
    }
#endif
}
