#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <deque>

// Counts failed logins: after `maxFailures` failures of one client address within `windowMs`,
// that address is refused until the oldest of them leaves the window; after `maxTotalFailures`
// failures of all addresses together (an attack from many addresses), every login is refused
// the same way. A check still running counts as a failure until it ends, so that parallel
// attempts cannot pass the limit. Times are passed in (milliseconds since the epoch) so that the
// rule is testable without waiting. Failures leave the table in the order they came, each once:
// keeping it costs a constant time per login, however many addresses there are.
class LoginThrottle
{
public:
    explicit LoginThrottle(int maxFailures = 5, qint64 windowMs = 15 * 60 * 1000,
                           int maxTotalFailures = 50)
        : m_maxFailures(maxFailures), m_windowMs(windowMs), m_maxTotal(maxTotalFailures)
    {
    }

    // The address, or all addresses, may not try now.
    bool isBlocked(const QString &address, qint64 nowMs);
    // Milliseconds until `address` may try again; 0 when it is not blocked.
    qint64 retryAfterMs(const QString &address, qint64 nowMs);

    // A password check begins, and ends (before its failure or success is recorded).
    void beginAttempt(const QString &address);
    void endAttempt(const QString &address);
    void recordFailure(const QString &address, qint64 nowMs);
    void recordSuccess(const QString &address);

    // Addresses with failures in the window (for tests of the pruning).
    qsizetype trackedAddresses() const { return m_byAddress.size(); }

private:
    struct Failure {
        quint64 serial;
        qint64 atMs;
        QString address;
    };
    struct Address {
        std::deque<Failure> failures; // serial and time; oldest first
        int pending = 0;
    };

    void prune(qint64 nowMs);
    qint64 addressRetryMs(const QString &address, qint64 nowMs) const;
    qint64 totalRetryMs(qint64 nowMs) const;

    int m_maxFailures;
    qint64 m_windowMs;
    int m_maxTotal;
    quint64 m_nextSerial = 0;
    std::deque<Failure> m_failures; // every failure in the window, oldest first
    int m_pendingTotal = 0;
    QHash<QString, Address> m_byAddress;
};
