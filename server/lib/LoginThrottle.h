#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

// Counts failed logins per client address: after `maxFailures` failures within `windowMs`,
// that address is refused until the oldest of them leaves the window. Times are passed in
// (milliseconds since the epoch) so that the rule is testable without waiting.
class LoginThrottle
{
public:
    explicit LoginThrottle(int maxFailures = 5, qint64 windowMs = 15 * 60 * 1000)
        : m_maxFailures(maxFailures), m_windowMs(windowMs)
    {
    }

    bool isBlocked(const QString &address, qint64 nowMs);
    // Milliseconds until `address` may try again; 0 when it is not blocked.
    qint64 retryAfterMs(const QString &address, qint64 nowMs);
    void recordFailure(const QString &address, qint64 nowMs);
    void recordSuccess(const QString &address);

private:
    void prune(const QString &address, qint64 nowMs);

    int m_maxFailures;
    qint64 m_windowMs;
    QHash<QString, QList<qint64>> m_failures;
};
