#include "LoginThrottle.h"

void LoginThrottle::prune(const QString &address, qint64 nowMs)
{
    auto it = m_failures.find(address);
    if (it == m_failures.end())
        return;
    while (!it->isEmpty() && nowMs - it->first() >= m_windowMs)
        it->removeFirst();
    if (it->isEmpty())
        m_failures.erase(it);
}

bool LoginThrottle::isBlocked(const QString &address, qint64 nowMs)
{
    prune(address, nowMs);
    const auto it = m_failures.constFind(address);
    return it != m_failures.constEnd() && it->size() >= m_maxFailures;
}

qint64 LoginThrottle::retryAfterMs(const QString &address, qint64 nowMs)
{
    if (!isBlocked(address, nowMs))
        return 0;
    const QList<qint64> &times = m_failures[address];
    // The address is free again once enough failures have left the window.
    const qint64 decisive = times.at(times.size() - m_maxFailures);
    return decisive + m_windowMs - nowMs;
}

void LoginThrottle::recordFailure(const QString &address, qint64 nowMs)
{
    prune(address, nowMs);
    // Stale addresses are dropped now and then so that the table stays small.
    if (m_failures.size() > 10000) {
        const auto keys = m_failures.keys();
        for (const QString &key : keys)
            prune(key, nowMs);
    }
    m_failures[address].append(nowMs);
}

void LoginThrottle::recordSuccess(const QString &address)
{
    m_failures.remove(address);
}
