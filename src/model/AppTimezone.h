#pragma once

#include "model/Instant.h"

#include <QDate>
#include <QString>

#include <optional>

// Calendar and clock fields of an instant in Istanbul time.
struct IstanbulWallClock {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    QDate date() const { return QDate(year, month, day); }
};

// Istanbul time for the whole program: reads the server's time stamps and writes Istanbul clock
// and date texts. Istanbul is UTC+3 all year; the device's time zone is never consulted.
class AppTimezone
{
public:
    static constexpr qint64 istanbulOffsetSeconds = 3 * 3600;

    // tryParseApi, or now() when the text gives no instant.
    static Instant parseApi(const std::optional<QString> &text);

    // Reads a server time stamp into a UTC instant, or none when the text is absent, blank or
    // unreadable. Accepted: an epoch integer (up to 9999999999 seconds, above that milliseconds
    // cut to whole seconds), or an ISO 8601 date with optional time and offset. A text without an
    // offset is Istanbul local time.
    static std::optional<Instant> tryParseApi(const std::optional<QString> &text);
    // An ISO 8601 date with optional time and offset only (no epoch numbers), surrounding blanks
    // ignored; a text without an offset is Istanbul local time. None for any other text.
    static std::optional<Instant> tryParseIso(const QString &text);

    // Whether a time text carries its own offset ("Z", "z", "+03:00", "+0300" or "+03").
    static bool hasExplicitOffset(const QString &text);

    static Instant now();

    static IstanbulWallClock toIstanbul(const Instant &instant);

    // "HH:mm:ss" in Istanbul time, for example "09:05:03".
    static QString formatClock(const Instant &instant);

    // "dd.MM.yyyy HH:mm:ss" in Istanbul time, for example "05.01.2026 09:05:03".
    static QString formatDateTime(const Instant &instant);
};
