/*
 * Reads the system clock into a microsecond count and writes such a count as ISO 8601 text; the
 * local flag changes only how it is written.
 */
#include "model/Instant.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <chrono>

Instant Instant::nowUtc()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return Instant{std::chrono::duration_cast<std::chrono::microseconds>(now).count(), false};
}

Instant Instant::nowLocal()
{
    Instant instant = nowUtc();
    instant.isLocal = true;
    return instant;
}

qint64 Instant::msecSinceEpoch() const
{
    // Floor division so that instants before 1970 keep their millisecond.
    return usecSinceEpoch >= 0 ? usecSinceEpoch / 1000 : -((-usecSinceEpoch + 999) / 1000);
}

QString Instant::toIso8601() const
{
    const qint64 msec = msecSinceEpoch();
    // The floored milliseconds keep this remainder within 0 to 999 before 1970 too: -1 µs gives
    // msec -1 and remainder 999.
    const int microsWithinMilli = int(usecSinceEpoch - msec * 1000);
    const QDateTime dt = isLocal ? QDateTime::fromMSecsSinceEpoch(msec, Qt::LocalTime)
                                 : QDateTime::fromMSecsSinceEpoch(msec, QTimeZone::utc());
    QString text = dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // Padded to three digits because it directly extends the milliseconds: 7 after ".123" gives
    // ".123007".
    if (microsWithinMilli != 0)
        text += QStringLiteral("%1").arg(microsWithinMilli, 3, 10, QLatin1Char('0'));
    if (!isLocal)
        text += QLatin1Char('Z');
    return text;
}
