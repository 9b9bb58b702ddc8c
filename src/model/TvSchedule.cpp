/*
 * Reads weekly opening hours from JSON and answers whether the store is open and when that
 * changes. Instants become whole Istanbul minutes, the weekly hours around them are laid out as
 * merged spans on that scale, and the questions are answered by searching those spans in order. A
 * schedule without hours is JSON null, counts as open at every instant and has no next opening or
 * change. Refused input gives no schedule but a Turkish reason, and the first problem found ends
 * the reading.
 */
#include "model/TvSchedule.h"

#include <algorithm>

namespace
{
using Json = nlohmann::ordered_json;

constexpr qint64 kUsecPerMinute = 60'000'000;
// A fixed UTC+3 for every date, with no daylight saving, so each local day has the same length.
constexpr qint64 kIstanbulOffsetMinutes = 180;

// Rounds down where C++ division rounds toward zero. floorDiv(-1, 60) is 0 minus 1, so -1, which
// keeps times before 1970 in the right minute and day.
qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Istanbul wall-clock minutes since 1970-01-01 00:00 Istanbul.
qint64 localMinuteOf(const Instant &instant)
{
    return floorDiv(instant.usecSinceEpoch, kUsecPerMinute) + kIstanbulOffsetMinutes;
}

// The inverse of localMinuteOf for whole minutes; the result lies exactly on the start of the
// minute.
Instant instantOf(qint64 localMinute)
{
    return Instant::fromUtcMicros((localMinute - kIstanbulOffsetMinutes) * kUsecPerMinute);
}

// 1970-01-01 was a Thursday: weekday 3 when Monday is 0.
int weekdayOfDay(qint64 day)
{
    // The second modulo handles days before 1970: day -4 gives -1, then 6, a Sunday.
    return int(((day + 3) % 7 + 7) % 7);
}

QString quoted(const std::string &text)
{
    return QStringLiteral("\"%1\"").arg(QString::fromStdString(text));
}

// The "open" or "close" minute of a day object, or the reason it cannot be read.
std::optional<int> readTime(const Json &day, const char *key, QString &refusal,
                            const QString &dayKey)
{
    const auto it = day.find(key);
    const QString what = QString::fromLatin1(key) == QLatin1String("open")
                             ? QStringLiteral("açılış saati")
                             : QStringLiteral("kapanış saati");
    // A missing or null time gets its own message, apart from the one for a badly written time.
    if (it == day.end() || it->is_null()) {
        refusal = QStringLiteral("%1 gününün %2 yok").arg(dayKey, what);
        return std::nullopt;
    }
    if (it->is_string()) {
        if (const auto minute =
                TvSchedule::parseTime(QString::fromStdString(it->get<std::string>())))
            return minute;
    }
    // Numbers, objects and unreadable strings all end here. dump() turns any of them into text,
    // and the cut keeps a long value from flooding the message.
    const std::string shown = it->dump();
    refusal = QStringLiteral("%1 gününün %2 SS:DD biçiminde değil: %3")
                  .arg(dayKey, what, QString::fromStdString(shown.substr(0, 40)));
    return std::nullopt;
}
} // namespace

TvSchedule::Reading TvSchedule::fromJson(const Json &json)
{
    // Null is a valid schedule without hours. An empty object takes the other path and gives a
    // week in which no day has hours.
    if (json.is_null())
        return {TvSchedule(), {}};
    if (!json.is_object())
        return {std::nullopt, QStringLiteral("çalışma saatleri bir nesne değil")};
    // Every day starts without hours, so a day left out and a day set to null mean the same.
    Week week{};
    for (const auto &entry : json.items()) {
        // Named references, not a structured binding: the lambda below captures the key.
        const std::string &key = entry.key();
        const auto &value = entry.value();
        const auto known = std::find_if(dayKeys.begin(), dayKeys.end(),
                                        [&key](const char *day) { return key == day; });
        // An unknown key refuses the whole schedule; skipping it would turn a misspelt day into a
        // closed one without notice.
        if (known == dayKeys.end())
            return {std::nullopt,
                    QStringLiteral("bilinmeyen gün: %1").arg(quoted(key.substr(0, 40)))};
        const QString dayKey = quoted(key);
        if (value.is_null())
            continue;
        if (!value.is_object())
            return {std::nullopt,
                    QStringLiteral("%1 günü ne null ne de açılış ve kapanış saati").arg(dayKey)};
        QString refusal;
        const std::optional<int> open = readTime(value, "open", refusal, dayKey);
        if (!open)
            return {std::nullopt, refusal};
        const std::optional<int> close = readTime(value, "close", refusal, dayKey);
        if (!close)
            return {std::nullopt, refusal};
        // Equal times are refused because spansAround would read them as closing a full day later,
        // though they could as well mean no hours.
        if (*open == *close)
            return {std::nullopt, QStringLiteral("%1 gününün açılış ve kapanış saati aynı (%2)")
                                      .arg(dayKey, timeText(*open))};
        // The position in dayKeys becomes the index into the week. It must run from Monday,
        // because spansAround looks days up by weekdayOfDay.
        week[std::size_t(known - dayKeys.begin())] = Hours{*open, *close};
    }
    return {TvSchedule(week), {}};
}

Json TvSchedule::toJson() const
{
    if (!m_hasHours)
        return nullptr;
    Json json = Json::object();
    // All days are written, closed ones as null, so the output does not depend on which keys the
    // input left out.
    for (std::size_t day = 0; day < m_week.size(); ++day) {
        if (!m_week[day]) {
            json[dayKeys[day]] = nullptr;
            continue;
        }
        Json hours = Json::object();
        hours["open"] = timeText(m_week[day]->open).toStdString();
        hours["close"] = timeText(m_week[day]->close).toStdString();
        json[dayKeys[day]] = hours;
    }
    return json;
}

// Expects a minute within one day: 545 gives 9 and 5, padded to "09:05".
QString TvSchedule::timeText(int minuteOfDay)
{
    return QStringLiteral("%1:%2")
        .arg(minuteOfDay / 60, 2, 10, QLatin1Char('0'))
        .arg(minuteOfDay % 60, 2, 10, QLatin1Char('0'));
}

// Takes exactly two digits, a colon and two digits, so "9:05" is refused and toInt cannot fail.
// "18:30" gives 18 * 60 + 30 = 1110. "24:00" is refused too; closing at midnight is written
// "00:00", which spansAround places on the next day.
std::optional<int> TvSchedule::parseTime(const QString &text)
{
    if (text.size() != 5 || text.at(2) != QLatin1Char(':'))
        return std::nullopt;
    for (int i : {0, 1, 3, 4}) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return std::nullopt;
    }
    const int hour = text.left(2).toInt();
    const int minute = text.mid(3).toInt();
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return hour * 60 + minute;
}

QString TvSchedule::dayName(int weekday)
{
    static const std::array<QString, 7> names = {
        QStringLiteral("Pazartesi"), QStringLiteral("Salı"), QStringLiteral("Çarşamba"),
        QStringLiteral("Perşembe"),  QStringLiteral("Cuma"), QStringLiteral("Cumartesi"),
        QStringLiteral("Pazar")};
    // Wraps any number into the week, so 7 is Monday and -1 is Sunday.
    return names.at(std::size_t(((weekday % 7) + 7) % 7));
}

std::vector<TvSchedule::Span> TvSchedule::spansAround(qint64 localMinute) const
{
    std::vector<Span> spans;
    const qint64 today = floorDiv(localMinute, minutesPerDay);
    // Yesterday's hours may run past midnight into today; eight days ahead reach every
    // weekday's next opening and closing.
    for (qint64 day = today - 1; day <= today + 8; ++day) {
        const std::optional<Hours> &hours = m_week[std::size_t(weekdayOfDay(day))];
        if (!hours)
            continue;
        const qint64 start = day * minutesPerDay + hours->open;
        // A closing time that is not after the opening belongs to the next day. Open 18:00 and
        // close 02:00 are minutes 1080 and 120, which gives a span of 480 minutes across midnight.
        const qint64 end =
            (hours->close > hours->open ? day : day + 1) * minutesPerDay + hours->close;
        // Days are visited in order, so only the last span can touch the new one. Hours until
        // 00:00 followed by a day opening at 00:00 become one span, so midnight is not reported as
        // a change. The maximum matters when the earlier span runs past the end of the new one.
        if (!spans.empty() && start <= spans.back().end)
            spans.back().end = std::max(spans.back().end, end);
        else
            spans.push_back({start, end});
    }
    return spans;
}

bool TvSchedule::isOpenAt(const Instant &instant) const
{
    if (!m_hasHours)
        return true;
    const qint64 now = localMinuteOf(instant);
    const std::vector<Span> spans = spansAround(now);
    // The start belongs to the span and the end does not: with closing at 18:00 the store is
    // closed from 18:00:00 on.
    return std::any_of(spans.begin(), spans.end(),
                       [now](const Span &span) { return span.start <= now && now < span.end; });
}

std::optional<Instant> TvSchedule::nextOpening(const Instant &instant) const
{
    if (!m_hasHours)
        return std::nullopt;
    for (const Span &span : spansAround(localMinuteOf(instant))) {
        const Instant start = instantOf(span.start);
        // Strictly later, so at the exact opening moment the following opening is returned. Spans
        // are in ascending order, which makes the first match the earliest.
        if (start > instant)
            return start;
    }
    return std::nullopt;
}

std::optional<Instant> TvSchedule::nextChange(const Instant &instant) const
{
    if (!m_hasHours)
        return std::nullopt;
    for (const Span &span : spansAround(localMinuteOf(instant))) {
        // Merged spans never touch, so start and end of one span after another are already in time
        // order. The first edge after the instant is therefore the next change.
        for (const qint64 edge : {span.start, span.end}) {
            const Instant at = instantOf(edge);
            if (at > instant)
                return at;
        }
    }
    return std::nullopt;
}

QString TvSchedule::nextOpeningText(const Instant &instant) const
{
    const std::optional<Instant> opening = nextOpening(instant);
    // Empty when the schedule has no hours or when no day of the week is open.
    if (!opening)
        return {};
    const qint64 minute = localMinuteOf(*opening);
    const qint64 day = floorDiv(minute, minutesPerDay);
    // Weekday and time both come from the Istanbul minute: the day number gives the name, and the
    // minutes left after whole days give the clock time.
    return QStringLiteral("Açılış: %1 %2")
        .arg(dayName(weekdayOfDay(day)), timeText(int(minute - day * minutesPerDay)));
}
