/*
 * Looks up a path's fault and uses up one of its remaining requests.
 */
#include "api/FaultInjector.h"

std::optional<FaultInjector::Fault> FaultInjector::take(const QString &path)
{
    auto it = m_faults.find(path);
    if (it == m_faults.end())
        return std::nullopt;
    const Fault fault = *it;
    // The copy above outlives the erase. A remaining of -1 skips the countdown, so that fault
    // stays.
    if (it->remaining > 0 && --it->remaining == 0)
        m_faults.erase(it);
    return fault;
}
