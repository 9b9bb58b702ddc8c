#pragma once

#include "model/Instant.h"

#include <QString>
#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <vector>

// The store's opening hours as the showcase obeys them, in Istanbul time: for each weekday
// (Monday first) the open and close minute of the day, or closed all day. A close time before the
// open time runs past midnight into the next day. A schedule without hours (the default) is
// always open.
//
// Wire form, under "tv_schedule" of the app settings:
//   {"mon": {"open": "09:30", "close": "20:00"}, "tue": ..., "sun": null}
// A missing day or null is closed all day; the key itself missing (or null) is always open.
class TvSchedule
{
public:
    struct Hours {
        int open = 0;  // minutes after midnight, 0..1439
        int close = 0; // minutes after midnight, 0..1439, never equal to `open`

        bool operator==(const Hours &) const = default;
    };
    using Week = std::array<std::optional<Hours>, 7>;

    // What reading a wire value gave: a schedule, or the reason it was refused.
    struct Reading;

    static constexpr int daysPerWeek = 7;
    static constexpr int minutesPerDay = 24 * 60;
    // The wire names of the days, Monday first.
    static constexpr std::array<const char *, 7> dayKeys = {"mon", "tue", "wed", "thu",
                                                            "fri", "sat", "sun"};

    // Always open.
    TvSchedule() = default;
    explicit TvSchedule(Week week) : m_week(week), m_hasHours(true) {}

    // Reads the value under "tv_schedule": null is always open; an object of the form above is a
    // schedule; anything else (another type, an unknown key, a day that is neither null nor an
    // object with two "HH:MM" texts, equal open and close times) is refused, with the reason in
    // Turkish.
    static Reading fromJson(const nlohmann::ordered_json &json);
    // null when always open, else the object form with every day written.
    nlohmann::ordered_json toJson() const;

    // "HH:MM" of a minute of the day, and its reader (none for anything else).
    static QString timeText(int minuteOfDay);
    static std::optional<int> parseTime(const QString &text);
    // Turkish day names, Monday (0) to Sunday (6).
    static QString dayName(int weekday);

    bool isAlwaysOpen() const { return !m_hasHours; }
    const Week &week() const { return m_week; }

    bool isOpenAt(const Instant &instant) const;
    // The first opening strictly after `instant` (for a shop open at `instant`, the one after
    // the coming close); none when always open or closed every day.
    std::optional<Instant> nextOpening(const Instant &instant) const;
    // The next instant after `instant` at which the shop opens or closes; none when it never
    // does.
    std::optional<Instant> nextChange(const Instant &instant) const;
    // "Açılış: Pazartesi 09:30" for the next opening after `instant`; empty when there is none.
    QString nextOpeningText(const Instant &instant) const;

    bool operator==(const TvSchedule &) const = default;

private:
    struct Span {
        qint64 start = 0; // Istanbul-local minutes since the epoch
        qint64 end = 0;
    };
    // The open spans that touch the week around `localMinute`, merged where they meet.
    std::vector<Span> spansAround(qint64 localMinute) const;

    Week m_week{};
    bool m_hasHours = false;
};

struct TvSchedule::Reading {
    std::optional<TvSchedule> schedule;
    QString refusal;
};
