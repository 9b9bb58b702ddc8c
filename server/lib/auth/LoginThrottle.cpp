/*
 * Limits logins by a sliding window of failures, kept both per address and in one list for all
 * addresses. Checks still running are counted beside them, per address and in total. Each query or
 * new failure first prunes what has left the window, so the limits compare current counts. A
 * caller pairs beginAttempt with endAttempt and then records the outcome.
 */
#include "auth/LoginThrottle.h"

#include <algorithm>

namespace
{

// A refusal caused only by checks still running lasts about as long as they do.
constexpr qint64 pendingRetryMs = 1000;

} // namespace

void LoginThrottle::prune(qint64 nowMs)
{
    while (!m_failures.empty() && nowMs - m_failures.front().atMs >= m_windowMs) {
        const Failure &oldest = m_failures.front();
        const auto it = m_byAddress.find(oldest.address);
        // A success may have cleared the address's list since; then nothing of it is left.
        if (it != m_byAddress.end()) {
            std::deque<Failure> &own = it->failures;
            // The serial shows whether this is the same failure: after a success cleared the list,
            // its front may be a newer one that must stay.
            if (!own.empty() && own.front().serial == oldest.serial)
                own.pop_front();
            // An entry with running checks is kept even without failures, because endAttempt still
            // has to find its counter.
            if (own.empty() && it->pending == 0)
                m_byAddress.erase(it);
        }
        m_failures.pop_front();
    }
}

qint64 LoginThrottle::addressRetryMs(const QString &address, qint64 nowMs) const
{
    const auto it = m_byAddress.constFind(address);
    if (it == m_byAddress.constEnd())
        return 0;
    const std::deque<Failure> &own = it->failures;
    // With a limit of 5 and 7 failures, index 2 decides: once it expires, 4 remain.
    if (qsizetype(own.size()) >= m_maxFailures) {
        // Free again once enough failures have left the window.
        const Failure &decisive = own.at(own.size() - m_maxFailures);
        return std::max<qint64>(1, decisive.atMs + m_windowMs - nowMs);
    }
    return qsizetype(own.size()) + it->pending >= m_maxFailures ? pendingRetryMs : 0;
}

qint64 LoginThrottle::totalRetryMs(qint64 nowMs) const
{
    if (qsizetype(m_failures.size()) >= m_maxTotal) {
        const Failure &decisive = m_failures.at(m_failures.size() - m_maxTotal);
        return std::max<qint64>(1, decisive.atMs + m_windowMs - nowMs);
    }
    return qsizetype(m_failures.size()) + m_pendingTotal >= m_maxTotal ? pendingRetryMs : 0;
}

bool LoginThrottle::isBlocked(const QString &address, qint64 nowMs)
{
    return retryAfterMs(address, nowMs) > 0;
}

qint64 LoginThrottle::retryAfterMs(const QString &address, qint64 nowMs)
{
    prune(nowMs);
    return std::max(addressRetryMs(address, nowMs), totalRetryMs(nowMs));
}

void LoginThrottle::beginAttempt(const QString &address)
{
    ++m_byAddress[address].pending;
    ++m_pendingTotal;
}

void LoginThrottle::endAttempt(const QString &address)
{
    const auto it = m_byAddress.find(address);
    // An end without a matching begin is ignored, which keeps both counters from going negative.
    if (it == m_byAddress.end() || it->pending == 0)
        return;
    --it->pending;
    --m_pendingTotal;
}

void LoginThrottle::recordFailure(const QString &address, qint64 nowMs)
{
    prune(nowMs);
    const Failure failure{m_nextSerial++, nowMs, address};
    m_byAddress[address].failures.push_back(failure);
    m_failures.push_back(failure);
}

void LoginThrottle::recordSuccess(const QString &address)
{
    const auto it = m_byAddress.find(address);
    if (it == m_byAddress.end())
        return;
    // The address starts afresh; its failures still count for all addresses together.
    it->failures.clear();
    if (it->pending == 0)
        m_byAddress.erase(it);
}
