#include "PasswordWorkers.h"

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
    // Linux keeps a nice value per thread; 10 weighs a tenth of the event loop's 0.
    thread_local bool lowered = false;
    if (!lowered) {
        setpriority(PRIO_PROCESS, id_t(gettid()), 10);
        lowered = true;
    }
#endif
}
