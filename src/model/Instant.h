#pragma once

#include <QtGlobal>

// A point in time with microsecond resolution. `usecSinceEpoch` always counts from
// 1970-01-01T00:00:00Z; `isLocal` only records how the instant is held and written: instants
// read from the server are UTC (written with a final "Z"), time stamps taken from the device
// clock for recomputed prices are device-local (written as wall-clock time without an offset).
struct Instant {
    qint64 usecSinceEpoch = 0;
    bool isLocal = false;

    static Instant fromUtcMicros(qint64 usec) { return Instant{usec, false}; }
    static Instant fromUtcMillis(qint64 msec) { return Instant{msec * 1000, false}; }
    static Instant fromUtcSeconds(qint64 sec) { return Instant{sec * 1000000, false}; }
    // The device clock, held as UTC.
    static Instant nowUtc();
    // The device clock, held as device-local time.
    static Instant nowLocal();

    qint64 msecSinceEpoch() const;

    // ISO 8601 extended form with milliseconds, and microseconds when they are not zero:
    // "2026-01-05T09:00:00.000Z" for UTC, "2026-01-05T12:00:00.000" (device wall clock) for local.
    QString toIso8601() const;

    // Same point in time, whatever the holding.
    friend bool operator==(const Instant &a, const Instant &b)
    {
        return a.usecSinceEpoch == b.usecSinceEpoch;
    }
    friend auto operator<=>(const Instant &a, const Instant &b)
    {
        return a.usecSinceEpoch <=> b.usecSinceEpoch;
    }
};
