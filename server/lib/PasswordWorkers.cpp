#include "PasswordWorkers.h"

#include <QThread>

#include <algorithm>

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
