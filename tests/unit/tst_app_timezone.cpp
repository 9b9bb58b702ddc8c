/*
 * Checks how API time texts become instants and how instants are shown as Istanbul wall time.
 * Instants are compared as microseconds since the epoch, with expected values built by utc()
 * through Qt's UTC zone, so they do not rest on the code under test. Parsing is tested in a strict
 * form, tryParseApi(), which may return nothing, and in a form that falls back to the current
 * time, parseApi(). The display tests start from raw microseconds and so do not depend on parsing.
 * The process zone is changed in initTestCase(), which Qt Test runs before the other slots.
 */
#include "model/AppTimezone.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

#include <ctime>

namespace
{
// Microseconds since the epoch of a UTC calendar time, computed by Qt as an independent oracle.
qint64 utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int us = 0)
{
    // Qt counts in milliseconds here, so the microseconds are added after scaling; passing them
    // through QTime would lose them.
    const QDateTime dt(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc());
    return dt.toMSecsSinceEpoch() * 1000 + us;
}
} // namespace

class TstAppTimezone : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Istanbul time must not depend on the device zone: run everything far from UTC+3.
        qputenv("TZ", "America/Los_Angeles");
        // Makes the C library read TZ again; without it, a zone loaded earlier could stay in use.
        tzset();
    }

    void tryParseApi_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<qint64>("expectedUsec");

        // A filler for the rows that must not read; tryParseApi() compares the instant only when
        // "reads" is true.
        const qint64 none = 0;
        // QString() is null as well as empty, and the test turns a null text into an absent value,
        // so this row covers nullopt.
        QTest::newRow("empty") << QString() << false << none;
        QTest::newRow("blanks") << QStringLiteral("  \t ") << false << none;
        QTest::newRow("not a date") << QStringLiteral("yarın") << false << none;
        // Only whole numbers count as epoch values; a fraction makes the text unreadable and is
        // not cut off.
        QTest::newRow("decimal number") << QStringLiteral("1736063103.5") << false << none;
        QTest::newRow("month 13") << QStringLiteral("2026-13-01") << false << none;
        QTest::newRow("30 February") << QStringLiteral("2026-02-30") << false << none;
        QTest::newRow("hour 25") << QStringLiteral("2026-01-05T25:00:00") << false << none;
        // Hour 24 is accepted only as the exact end of a day, so any minute, second or fraction
        // after it is refused.
        QTest::newRow("24:00:01") << QStringLiteral("2026-01-05T24:00:01") << false << none;
        QTest::newRow("24:30") << QStringLiteral("2026-01-05T24:30") << false << none;
        QTest::newRow("24:00:00.5") << QStringLiteral("2026-01-05T24:00:00.5") << false << none;
        QTest::newRow("dangling T") << QStringLiteral("2026-01-05T") << false << none;
        QTest::newRow("dangling sign") << QStringLiteral("2026-01-05T12:00:00+") << false << none;
        QTest::newRow("trailing text") << QStringLiteral("2026-01-05T12:00:00Z!") << false << none;
        QTest::newRow("two-digit year") << QStringLiteral("26-01-05") << false << none;
        // Twenty digits do not fit in a qint64, and the result must be a refusal, not a wrapped
        // number.
        QTest::newRow("integer beyond 64 bits")
            << QStringLiteral("99999999999999999999") << false << none;
        // One millisecond above 8640000000000000, the largest value accepted on this path,
        // although it fits easily in 64 bits.
        QTest::newRow("milliseconds beyond the date range")
            << QStringLiteral("8640000000000001") << false << none;

        QTest::newRow("epoch seconds")
            << QStringLiteral("1736063103") << true << utc(2025, 1, 5, 7, 45, 3);
        QTest::newRow("epoch seconds, blanks around")
            << QStringLiteral(" 1736063103\n") << true << utc(2025, 1, 5, 7, 45, 3);
        QTest::newRow("epoch milliseconds")
            << QStringLiteral("1736063103000") << true << utc(2025, 1, 5, 7, 45, 3);
        // Milliseconds are reduced to whole seconds, so the trailing 999 disappears, whereas
        // fractions in ISO texts are kept.
        QTest::newRow("epoch milliseconds cut to the second")
            << QStringLiteral("1736063103999") << true << utc(2025, 1, 5, 7, 45, 3);
        // The size of the number decides its unit. 9999999999 is read as seconds, while the next
        // number, 10000000000, is read as milliseconds and lands in April 1970.
        QTest::newRow("9999999999 is still seconds")
            << QStringLiteral("9999999999") << true << qint64(9999999999) * 1000000;
        QTest::newRow("10000000000 is milliseconds")
            << QStringLiteral("10000000000") << true << qint64(10000000000) * 1000;
        QTest::newRow("negative seconds") << QStringLiteral("-5") << true << qint64(-5000000);
        QTest::newRow("signed seconds") << QStringLiteral("+60") << true << qint64(60000000);

        // A text without an offset is Istanbul time, three hours ahead of UTC, so 12:00 becomes
        // 09:00 UTC.
        QTest::newRow("Istanbul wall time, blank")
            << QStringLiteral("2026-01-05 12:00:00") << true << utc(2026, 1, 5, 9);
        QTest::newRow("Istanbul wall time, T")
            << QStringLiteral("2026-01-05T12:00:00") << true << utc(2026, 1, 5, 9);
        QTest::newRow("Z") << QStringLiteral("2026-01-05T12:00:00Z") << true << utc(2026, 1, 5, 12);
        QTest::newRow("+03:00") << QStringLiteral("2026-01-05T12:00:00+03:00") << true
                                << utc(2026, 1, 5, 9);
        // An offset is subtracted to reach UTC: 12:00 at -02:30 is 14:30 UTC. The half hour also
        // shows that the minutes take the sign of the hours.
        QTest::newRow("-02:30") << QStringLiteral("2026-01-05T12:00:00-02:30") << true
                                << utc(2026, 1, 5, 14, 30);
        // Offsets in the other ISO forms denote the same instant as "+03:00" and "Z".
        QTest::newRow("+0300") << QStringLiteral("2026-01-05T12:00:00+0300") << true
                               << utc(2026, 1, 5, 9);
        QTest::newRow("+03") << QStringLiteral("2026-01-05T12:00:00+03") << true
                             << utc(2026, 1, 5, 9);
        QTest::newRow("lower-case z")
            << QStringLiteral("2026-01-05T12:00:00z") << true << utc(2026, 1, 5, 12);
        QTest::newRow("blank before Z")
            << QStringLiteral("2026-01-05 12:00:00 Z") << true << utc(2026, 1, 5, 12);
        // A date alone means midnight in Istanbul, which is 21:00 UTC on the day before.
        QTest::newRow("Istanbul midnight")
            << QStringLiteral("2026-01-05") << true << utc(2026, 1, 4, 21);
        QTest::newRow("basic form")
            << QStringLiteral("20260105T120000Z") << true << utc(2026, 1, 5, 12);
        QTest::newRow("hours only")
            << QStringLiteral("2026-01-05T12") << true << utc(2026, 1, 5, 9);
        QTest::newRow("hours and minutes")
            << QStringLiteral("2026-01-05T12:30") << true << utc(2026, 1, 5, 9, 30);
        QTest::newRow("microseconds kept") << QStringLiteral("2026-01-05T12:00:00.123456Z") << true
                                           << utc(2026, 1, 5, 12, 0, 0, 123456);
        // Extra digits are cut, not rounded; rounding would carry into the next second.
        QTest::newRow("seventh fraction digit dropped")
            << QStringLiteral("2026-01-05T12:00:00.9999999Z") << true
            << utc(2026, 1, 5, 12, 0, 0, 999999);
        QTest::newRow("comma fraction")
            << QStringLiteral("2026-01-05T12:00:00,5") << true << utc(2026, 1, 5, 9, 0, 0, 500000);
        // One in the morning in Istanbul on 29 February is still 28 February in UTC, so the shift
        // has to cross the leap day backwards.
        QTest::newRow("leap day") << QStringLiteral("2024-02-29T01:00:00") << true
                                  << utc(2024, 2, 28, 22);
        // 24:00:00 ends the day: the next day's midnight, across a month and a year end too.
        QTest::newRow("24:00:00 Z")
            << QStringLiteral("2026-01-05T24:00:00Z") << true << utc(2026, 1, 6, 0);
        QTest::newRow("24:00 Istanbul, year end")
            << QStringLiteral("2025-12-31 24:00") << true << utc(2025, 12, 31, 21);
        // Hour 24 on 29 February is midnight on 1 March in Istanbul, or 21:00 UTC on the 29th. The
        // row also puts an offset directly after a bare hour.
        QTest::newRow("24 +03:00, leap day")
            << QStringLiteral("2024-02-29T24+03:00") << true << utc(2024, 2, 29, 21);
        QTest::newRow("non-breaking spaces around")
            << QStringLiteral("\u00a02026-01-05T12:00:00Z\u00a0") << true << utc(2026, 1, 5, 12);
        // Half a second before the epoch is -500000: the fraction counts forward from 23:59:59,
        // which is -1000000, even when the total is negative.
        QTest::newRow("before 1970")
            << QStringLiteral("1969-12-31T23:59:59.5Z") << true << qint64(-500000);
    }

    void tryParseApi()
    {
        QFETCH(QString, text);
        QFETCH(bool, reads);
        QFETCH(qint64, expectedUsec);

        const std::optional<QString> input =
            text.isNull() ? std::nullopt : std::optional<QString>(text);
        const std::optional<Instant> instant = AppTimezone::tryParseApi(input);
        QCOMPARE(instant.has_value(), reads);
        if (reads) {
            QCOMPARE(instant->usecSinceEpoch, expectedUsec);
            // Whatever offset the text had, the instant comes back marked as not local.
            QVERIFY(!instant->isLocal);
        }
    }

    void parseApiFallsBackToNow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("absent") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
        QTest::newRow("unreadable") << QStringLiteral("dün");
    }

    void parseApiFallsBackToNow()
    {
        QFETCH(QString, text);
        const std::optional<QString> input =
            text.isNull() ? std::nullopt : std::optional<QString>(text);
        // The fallback cannot be compared with a fixed time, so it is bracketed between two clock
        // readings taken just before and just after the call.
        const Instant before = Instant::nowUtc();
        const Instant parsed = AppTimezone::parseApi(input);
        const Instant after = Instant::nowUtc();
        QVERIFY(before <= parsed && parsed <= after);
        QVERIFY(!parsed.isLocal);
    }

    void hasExplicitOffset_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("Z") << QStringLiteral("2026-01-05T12:00:00Z") << true;
        QTest::newRow("+03:00") << QStringLiteral("2026-01-05T12:00:00+03:00") << true;
        QTest::newRow("-05:00, blank form") << QStringLiteral("2026-01-05 12:00:00-05:00") << true;
        QTest::newRow("+0300") << QStringLiteral("2026-01-05T12:00:00+0300") << true;
        QTest::newRow("z") << QStringLiteral("2026-01-05T12:00:00z") << true;
        QTest::newRow("no offset") << QStringLiteral("2026-01-05 12:00:00") << false;
        // The ending "-05" looks like an hour offset, so the check must tell a date's day from an
        // offset that follows a time.
        QTest::newRow("date only, its day is no offset") << QStringLiteral("2026-01-05") << false;
        // Only the form of the text is judged here, not whether it can be parsed, so a true result
        // does not promise that tryParseApi() will succeed.
        QTest::newRow("unreadable text ending in an offset")
            << QStringLiteral("xT12+03:00") << true;
        QTest::newRow("unreadable text") << QStringLiteral("abc") << false;
    }

    void hasExplicitOffset()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(AppTimezone::hasExplicitOffset(text), expected);
    }

    void toIstanbul_data()
    {
        QTest::addColumn<qint64>("usec");
        QTest::addColumn<QList<int>>("fields");
        // 21:30 UTC plus three hours is 00:30 on the next day. The 250999 microseconds give 250
        // milliseconds because the rest is cut off.
        QTest::newRow("evening UTC is next day")
            << utc(2026, 1, 5, 21, 30, 0, 250999) << QList<int>{2026, 1, 6, 0, 30, 0, 250};
        QTest::newRow("into a leap day")
            << utc(2024, 2, 28, 21) << QList<int>{2024, 2, 29, 0, 0, 0, 0};
        QTest::newRow("out of the year")
            << utc(2025, 12, 31, 21) << QList<int>{2026, 1, 1, 0, 0, 0, 0};
        QTest::newRow("just before 1970 in UTC")
            << qint64(-1000) << QList<int>{1970, 1, 1, 2, 59, 59, 999};
        // One microsecond before Istanbul's midnight. Milliseconds must be rounded down, not
        // toward zero: -10800000001 has to become -10800001, since -10800000 would already be 1
        // January 1970. The qint64 start matters as well, because the product does not fit in a
        // 32-bit int.
        QTest::newRow("before 1970 in Istanbul")
            << qint64(-3) * 3600 * 1000000 - 1 << QList<int>{1969, 12, 31, 23, 59, 59, 999};
    }

    void toIstanbul()
    {
        QFETCH(qint64, usec);
        QFETCH(QList<int>, fields);
        const IstanbulWallClock wall = AppTimezone::toIstanbul(Instant::fromUtcMicros(usec));
        // Collected into one list so that a single comparison covers the date and time fields
        // together and in order.
        const QList<int> actual{wall.year,   wall.month,  wall.day,        wall.hour,
                                wall.minute, wall.second, wall.millisecond};
        QCOMPARE(actual, fields);
    }

    void format_data()
    {
        QTest::addColumn<qint64>("usec");
        QTest::addColumn<QString>("clock");
        QTest::addColumn<QString>("dateTime");
        QTest::newRow("after Istanbul midnight")
            << utc(2026, 1, 5, 21, 30) << QStringLiteral("00:30:00")
            << QStringLiteral("06.01.2026 00:30:00");
        // Single digits are padded with a zero, and the 999999 microseconds are dropped, so the
        // second stays 03.
        QTest::newRow("padded fields")
            << utc(2026, 1, 5, 6, 5, 3, 999999) << QStringLiteral("09:05:03")
            << QStringLiteral("05.01.2026 09:05:03");
        QTest::newRow("last second of the day")
            << utc(2026, 12, 31, 20, 59, 59) << QStringLiteral("23:59:59")
            << QStringLiteral("31.12.2026 23:59:59");
    }

    void format()
    {
        QFETCH(qint64, usec);
        QFETCH(QString, clock);
        QFETCH(QString, dateTime);
        const Instant instant = Instant::fromUtcMicros(usec);
        QCOMPARE(AppTimezone::formatClock(instant), clock);
        QCOMPARE(AppTimezone::formatDateTime(instant), dateTime);
        // How the instant is held does not change the point in time shown.
        QCOMPARE(AppTimezone::formatDateTime(Instant{usec, true}), dateTime);
    }
};

QTEST_GUILESS_MAIN(TstAppTimezone)
#include "tst_app_timezone.moc"
