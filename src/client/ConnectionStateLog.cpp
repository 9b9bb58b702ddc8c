/*
 * Reduces a stream of poll results to one line per change of reachability. The first failure sets
 * m_downSince and the next success clears it, so it serves as both the outage flag and the start
 * of the reported duration. m_lastSuccess filters out failures that arrive late.
 */
#include "client/ConnectionStateLog.h"

#include "model/AppTimezone.h"

#include <QDebug>

#include <algorithm>
#include <array>

ConnectionStateLog::ConnectionStateLog(Sink sink) : m_sink(std::move(sink))
{
    if (!m_sink)
        m_sink = [](const QString &line) { qInfo().noquote() << line; };
}

void ConnectionStateLog::pollFailed(const Instant &startedAt)
{
    // With a success seen at 14:02:06, a failed poll that started at 14:02:05 is ignored.
    if (m_downSince || (m_lastSuccess && startedAt < *m_lastSuccess))
        return;
    m_downSince = startedAt;
    m_sink(QStringLiteral("server unreachable since %1").arg(AppTimezone::formatClock(startedAt)));
}

void ConnectionStateLog::pollSucceeded(const Instant &at)
{
    // Overlapping polls may report out of order, so the time only moves forward.
    if (!m_lastSuccess || *m_lastSuccess < at)
        m_lastSuccess = at;
    if (!m_downSince)
        return;
    // A clock set back meanwhile gives no negative duration.
    const qint64 seconds =
        std::max<qint64>(0, (at.usecSinceEpoch - m_downSince->usecSinceEpoch) / 1000000);
    m_downSince.reset();
    m_sink(QStringLiteral("prices back after %1").arg(readableDuration(seconds)));
}

QString ConnectionStateLog::readableDuration(qint64 seconds)
{
    struct Unit {
        qint64 seconds;
        const char *name;
    };
    static constexpr std::array<Unit, 4> units{{{86400, "d"}, {3600, "h"}, {60, "min"}, {1, "s"}}};
    seconds = std::max<qint64>(0, seconds);
    for (size_t i = 0; i + 1 < units.size(); ++i) {
        if (seconds < units[i].seconds)
            continue;
        const qint64 large = seconds / units[i].seconds;
        // 7500 s gives 2 h and 300 / 60 = 5, "2 h 5 min"; 3605 s gives 5 / 60 = 0, so just "1 h".
        const qint64 small = (seconds % units[i].seconds) / units[i + 1].seconds;
        QString text = QStringLiteral("%1 %2").arg(large).arg(QLatin1String(units[i].name));
        if (small > 0)
            text += QStringLiteral(" %1 %2").arg(small).arg(QLatin1String(units[i + 1].name));
        return text;
    }
    return QStringLiteral("%1 s").arg(seconds);
}
