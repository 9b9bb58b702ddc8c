/*
 * Turns time stamp texts into UTC instants and instants into Istanbul clock fields and texts. A
 * text is first tried as an epoch integer and then as ISO 8601, where readIso collects the written
 * fields as if they were UTC and tryParseIso takes the offset away. The way back adds the fixed
 * Istanbul offset and splits the sum into days and time of day. The calendar arithmetic is done
 * here on plain 64-bit integers in microseconds, and no state is kept between calls.
 */
#include "model/AppTimezone.h"

#include <QStringView>

#include <initializer_list>
#include <limits>

namespace
{

constexpr qint64 usecPerSecond = 1000000;
// The product, 86400000000, does not fit in 32 bits; it is computed in 64 bits because
// usecPerSecond is a qint64.
constexpr qint64 usecPerDay = 86400 * usecPerSecond;
// The range of instants the server's clients agree on: +-100 000 000 days around the epoch.
constexpr qint64 maxEpochMillis = 8640000000000000;
// Read as seconds this limit falls in the year 2286, while the next number up, read as
// milliseconds, falls in April 1970.
constexpr qint64 maxEpochSeconds = 9999999999;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
qint64 daysFromCivil(qint64 y, int m, int d)
{
    // The year is counted from March, so January and February belong to the year before and a leap
    // day comes last in its year.
    y -= m <= 2;
    // Integer division rounds towards zero; taking 399 off a negative year first makes it round
    // down, which keeps yoe in 0 to 399.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 moves day 0 to 1970-01-01. For that date y
    // is 1969, era 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil, with the same eras and March-based years. Day 0 becomes 719468,
// era 4 and doe 135080, then yoe 369, doy 306 and mp 10, which gives 1 January 1970.
void civilFromDays(qint64 z, int &year, int &month, int &day)
{
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the year before, so they get their calendar year back
    // here.
    year = int(yoe + era * 400 + (month <= 2));
}

bool isLeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must already be 1 to 12, because it indexes the table directly.
int daysInMonth(int y, int m)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeapYear(y) ? 29 : days[m - 1];
}

// Reads a decimal integer text with an optional sign; false on anything else or on overflow.
bool readEpochInteger(QStringView text, qint64 &value)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // An empty text or a sign alone has no digits and is not a number.
    if (i == text.size())
        return false;
    qint64 result = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        const int digit = c - u'0';
        // Tested before multiplying, so result * 10 + digit cannot pass the qint64 maximum.
        if (result > (std::numeric_limits<qint64>::max() - digit) / 10)
            return false;
        result = result * 10 + digit;
    }
    value = negative ? -result : result;
    return true;
}

// The fields of an ISO 8601 text as written, and its offset when it carries one.
struct IsoFields {
    qint64 wallUsec = 0; // the calendar and clock fields read as if they were UTC
    bool hasZone = false;
    qint64 zoneOffsetSeconds = 0;
};

// A cursor over the text for the small ISO 8601 reader below.
class IsoReader
{
public:
    explicit IsoReader(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_pos == m_text.size(); }
    bool peek(char16_t c) const { return !atEnd() && m_text[m_pos] == c; }
    bool peekDigit() const { return !atEnd() && m_text[m_pos] >= u'0' && m_text[m_pos] <= u'9'; }
    // Moves on only when the character matches, so an optional separator can be tried without a
    // test beforehand.
    bool accept(char16_t c)
    {
        if (!peek(c))
            return false;
        ++m_pos;
        return true;
    }
    // Exactly `count` digits.
    bool digits(int count, int &value)
    {
        if (m_pos + count > m_text.size())
            return false;
        int result = 0;
        for (int k = 0; k < count; ++k) {
            const char16_t c = m_text[m_pos + k].unicode();
            if (c < u'0' || c > u'9')
                return false;
            result = result * 10 + (c - u'0');
        }
        // The position moves only after all the digits were read; a failed call leaves the cursor
        // and the output value unchanged.
        m_pos += count;
        value = result;
        return true;
    }
    // One or more digits read as a fraction of a second, kept to the microsecond.
    bool fractionMicros(int &micros)
    {
        if (!peekDigit())
            return false;
        int result = 0;
        int taken = 0;
        while (peekDigit()) {
            // Digits after the sixth are consumed but dropped, without rounding: ".1234567" gives
            // 123456.
            if (taken < 6) {
                result = result * 10 + (m_text[m_pos].unicode() - u'0');
                ++taken;
            }
            ++m_pos;
        }
        // Short fractions are filled up with zeros, so ".5" gives 500000.
        for (; taken < 6; ++taken)
            result *= 10;
        micros = result;
        return true;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

// date   = YYYY ["-"] MM ["-"] DD
// time   = hh [[":"] mm [[":"] ss [("." | ",") fraction]]]   (24:00:00 is the next midnight)
// zone   = [" "] ("Z" | "z" | ("+" | "-") hh [[":"] mm])
// text   = date [("T" | " ") time [zone]]
std::optional<IsoFields> readIso(QStringView text)
{
    IsoReader r(text);
    int year = 0, month = 0, day = 0;
    if (!r.digits(4, year))
        return std::nullopt;
    // Each separator is optional on its own, so "2026-01-05", "20260105" and "2026-0105" give the
    // same date.
    r.accept(u'-');
    if (!r.digits(2, month))
        return std::nullopt;
    r.accept(u'-');
    if (!r.digits(2, day))
        return std::nullopt;
    // The month is checked before the day, so daysInMonth is only called with a month from 1 to
    // 12.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;

    int hour = 0, minute = 0, second = 0, micros = 0;
    IsoFields fields;
    if (!r.atEnd()) {
        if (!r.accept(u'T') && !r.accept(u' '))
            return std::nullopt;
        if (!r.digits(2, hour))
            return std::nullopt;
        // The colon is remembered because "09" is a complete time but "09:" is not; the seconds
        // and the zone minutes follow the same rule.
        const bool minuteColon = r.accept(u':');
        if (r.peekDigit()) {
            if (!r.digits(2, minute))
                return std::nullopt;
            const bool secondColon = r.accept(u':');
            if (r.peekDigit()) {
                if (!r.digits(2, second))
                    return std::nullopt;
                if (r.accept(u'.') || r.accept(u',')) {
                    if (!r.fractionMicros(micros))
                        return std::nullopt;
                }
            } else if (secondColon) {
                return std::nullopt;
            }
        } else if (minuteColon) {
            return std::nullopt;
        }
        // 24:00:00 is the end of the day, that is the next day's midnight.
        const bool endOfDay = hour == 24 && minute == 0 && second == 0 && micros == 0;
        // Hour 24 passes only with all the smaller fields at zero. No date change is needed for
        // it, as its 86400 seconds carry into the next day in the sum below.
        if ((hour > 23 && !endOfDay) || minute > 59 || second > 59)
            return std::nullopt;

        // The zone is looked for only after a time, so a date alone never has an explicit offset.
        if (!r.atEnd()) {
            r.accept(u' ');
            if (r.accept(u'Z') || r.accept(u'z')) {
                fields.hasZone = true;
            } else if (r.peek(u'+') || r.peek(u'-')) {
                int sign = 1;
                if (r.accept(u'-'))
                    sign = -1;
                else
                    r.accept(u'+');
                int zoneHours = 0, zoneMinutes = 0;
                if (!r.digits(2, zoneHours))
                    return std::nullopt;
                const bool zoneColon = r.accept(u':');
                if (r.peekDigit()) {
                    if (!r.digits(2, zoneMinutes))
                        return std::nullopt;
                } else if (zoneColon) {
                    return std::nullopt;
                }
                if (zoneMinutes > 59)
                    return std::nullopt;
                fields.hasZone = true;
                fields.zoneOffsetSeconds = sign * (zoneHours * 3600 + zoneMinutes * 60);
            }
        }
    }
    // Leftover characters make the whole text unreadable instead of being ignored.
    if (!r.atEnd())
        return std::nullopt;

    const qint64 days = daysFromCivil(year, month, day);
    // Four-digit years keep the day count below three million, so the microseconds stay under
    // about 2.6e17, well within a qint64.
    fields.wallUsec =
        days * usecPerDay + qint64(hour * 3600 + minute * 60 + second) * usecPerSecond + micros;
    return fields;
}

// Text test for an offset of the form "+hh:mm" at the end of the time part, or a final "Z".
bool endsWithColonOffset(QStringView text)
{
    if (text.endsWith(u'Z'))
        return true;
    // The search starts at the "T" when there is one, so the hyphens of the date are not taken for
    // the sign of an offset.
    const qsizetype t = text.indexOf(u'T');
    const QStringView tail = t >= 0 ? text.mid(t) : text;
    if (tail.size() < 6)
        return false;
    const QStringView end = tail.right(6);
    auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    return (end[0] == u'+' || end[0] == u'-') && isDigit(end[1]) && isDigit(end[2]) &&
           end[3] == u':' && isDigit(end[4]) && isDigit(end[5]);
}

// The values with two digits each, joined by `separator`.
QString twoDigitFields(std::initializer_list<int> values, char16_t separator)
{
    QString out;
    out.reserve(qsizetype(values.size()) * 3);
    for (const int value : values) {
        if (!out.isEmpty())
            out += QChar(separator);
        out += QChar(u'0' + value / 10);
        out += QChar(u'0' + value % 10);
    }
    return out;
}

} // namespace

Instant AppTimezone::parseApi(const std::optional<QString> &text)
{
    // A caller cannot tell the fallback from a time that was really read; where that matters,
    // tryParseApi reports it.
    if (auto instant = tryParseApi(text))
        return *instant;
    return now();
}

std::optional<Instant> AppTimezone::tryParseApi(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QStringView trimmed = QStringView(*text).trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;

    qint64 epoch = 0;
    // Integers go first, so a compact date such as "20260105" is read here as epoch seconds,
    // whereas tryParseIso reads it as a date.
    if (readEpochInteger(trimmed, epoch)) {
        qint64 millis = 0;
        // Negative numbers always take this branch and count as seconds. The lower limit is
        // checked before the multiplication, so the product cannot overflow.
        if (epoch <= maxEpochSeconds) {
            if (epoch < -maxEpochMillis / 1000)
                return std::nullopt;
            millis = epoch * 1000;
        } else {
            if (epoch > maxEpochMillis)
                return std::nullopt;
            // Integer division drops the milliseconds: 1767592800123 becomes 1767592800000.
            millis = epoch / 1000 * 1000;
        }
        return Instant::fromUtcMillis(millis);
    }

    return tryParseIso(*text);
}

std::optional<Instant> AppTimezone::tryParseIso(const QString &text)
{
    const std::optional<IsoFields> fields = readIso(QStringView(text).trimmed());
    if (!fields)
        return std::nullopt;
    // The fields were read as if in UTC, so the offset is subtracted: 09:05:03+03:00 is 06:05:03
    // UTC.
    if (fields->hasZone)
        return Instant::fromUtcMicros(fields->wallUsec - fields->zoneOffsetSeconds * usecPerSecond);
    return Instant::fromUtcMicros(fields->wallUsec - istanbulOffsetSeconds * usecPerSecond);
}

bool AppTimezone::hasExplicitOffset(const QString &text)
{
    const QStringView trimmed = QStringView(text).trimmed();
    // A text readIso understands is answered from its fields; the check of the ending serves only
    // texts it cannot read.
    if (const std::optional<IsoFields> fields = readIso(trimmed))
        return fields->hasZone;
    return endsWithColonOffset(trimmed);
}

Instant AppTimezone::now()
{
    return Instant::nowUtc();
}

IstanbulWallClock AppTimezone::toIstanbul(const Instant &instant)
{
    const qint64 usec = instant.usecSinceEpoch + istanbulOffsetSeconds * usecPerSecond;
    qint64 days = usec / usecPerDay;
    qint64 withinDay = usec % usecPerDay;
    // The remainder is negative for times before 1970. One second before the epoch in Istanbul
    // time gives -1000000, which becomes 23:59:59 of day -1, or 1969-12-31.
    if (withinDay < 0) {
        withinDay += usecPerDay;
        --days;
    }
    IstanbulWallClock wall;
    civilFromDays(days, wall.year, wall.month, wall.day);
    const qint64 seconds = withinDay / usecPerSecond;
    wall.hour = int(seconds / 3600);
    // With 32703 seconds the hour is 9, the minute 545 % 60 = 5 and the second 3.
    wall.minute = int(seconds / 60 % 60);
    wall.second = int(seconds % 60);
    wall.millisecond = int(withinDay % usecPerSecond / 1000);
    return wall;
}

QString AppTimezone::formatClock(const Instant &instant)
{
    const IstanbulWallClock wall = toIstanbul(instant);
    return twoDigitFields({wall.hour, wall.minute, wall.second}, u':');
}

QString AppTimezone::formatDateTime(const Instant &instant)
{
    const IstanbulWallClock wall = toIstanbul(instant);
    return twoDigitFields({wall.day, wall.month}, u'.') + u'.' + QString::number(wall.year) + u' ' +
           twoDigitFields({wall.hour, wall.minute, wall.second}, u':');
}
