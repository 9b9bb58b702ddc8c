/*
 * Checks how weekly opening hours are read from JSON, written back and applied to a moment in
 * Istanbul time. One table pairs inputs with their stored form or the exact refusal text; the
 * other pairs a schedule and a time with the open state, the next opening and the next change. The
 * last test covers the hours inside AppSettings, where a refused schedule is remembered but not
 * written out again.
 */
#include "model/AppSettings.h"
#include "model/AppTimezone.h"
#include "model/TvSchedule.h"

#include <QTest>

using Json = nlohmann::ordered_json;

namespace
{
// Mon–Fri 09:30–20:00, Saturday 10:00 until 02:00 on Sunday, Sunday closed.
const char *kWeek =
    R"({"mon":{"open":"09:30","close":"20:00"},"tue":{"open":"09:30","close":"20:00"},
    "wed":{"open":"09:30","close":"20:00"},"thu":{"open":"09:30","close":"20:00"},
    "fri":{"open":"09:30","close":"20:00"},"sat":{"open":"10:00","close":"02:00"},"sun":null})";

// For schedules known to be valid: a refusal ends the whole test program through qFatal instead of
// failing one row.
TvSchedule read(const char *text)
{
    const TvSchedule::Reading reading = TvSchedule::fromJson(Json::parse(text));
    if (!reading.schedule)
        qFatal("refused: %s", qPrintable(reading.refusal));
    return *reading.schedule;
}

// An Istanbul wall-clock time; 2026-01-05 is a Monday.
Instant istanbul(const char *text)
{
    // The text must be a well-formed time, because the result is dereferenced directly.
    return *AppTimezone::tryParseIso(QString::fromLatin1(text));
}
} // namespace

class TestTvSchedule : public QObject
{
    Q_OBJECT

private slots:
    void readsAndRefuses_data()
    {
        QTest::addColumn<QByteArray>("value");
        // The stored form of the schedule read, or empty when it is refused.
        QTest::addColumn<QByteArray>("stored");
        // Empty when the value is accepted; otherwise the complete message, compared word for
        // word.
        QTest::addColumn<QString>("refusal");
        const QByteArray closedWeek =
            R"({"mon":null,"tue":null,"wed":null,"thu":null,"fri":null,"sat":null,"sun":null})";

        // Null and an empty object are opposites: null means open at all times, while {} further
        // down means closed on all seven days.
        QTest::newRow("null is always open")
            << QByteArray("null") << QByteArray("null") << QString();
        // The input names Sunday first, but the stored form runs from Monday to Sunday and writes
        // missing days as null.
        QTest::newRow("one day, the rest missing or null")
            << QByteArray(R"({"sun":null,"mon":{"open":"09:30","close":"20:00"}})")
            << QByteArray(R"({"mon":{"open":"09:30","close":"20:00"},"tue":null,"wed":null,)"
                          R"("thu":null,"fri":null,"sat":null,"sun":null})")
            << QString();
        // A close earlier than the open is accepted and belongs to the next day: Friday 18:00 to
        // Saturday 02:00.
        QTest::newRow("past midnight")
            << QByteArray(R"({"fri":{"open":"18:00","close":"02:00"}})")
            << QByteArray(R"({"mon":null,"tue":null,"wed":null,"thu":null,)"
                          R"("fri":{"open":"18:00","close":"02:00"},"sat":null,"sun":null})")
            << QString();
        QTest::newRow("every day missing: closed all week")
            << QByteArray("{}") << closedWeek << QString();
        QTest::newRow("not an object") << QByteArray(R"(["mon"])") << QByteArray()
                                       << QStringLiteral("çalışma saatleri bir nesne değil");
        // Day names are case-sensitive, so Mon is unknown although mon is valid, and its null
        // value doesn't excuse it.
        QTest::newRow("unknown day") << QByteArray(R"({"Mon":null})") << QByteArray()
                                     << QStringLiteral("bilinmeyen gün: \"Mon\"");
        QTest::newRow("day neither null nor hours")
            << QByteArray(R"({"tue":"09:00-18:00"})") << QByteArray()
            << QStringLiteral("\"tue\" günü ne null ne de açılış ve kapanış saati");
        QTest::newRow("hour without its leading zero")
            << QByteArray(R"({"wed":{"open":"9:30","close":"18:00"}})") << QByteArray()
            << QStringLiteral("\"wed\" gününün açılış saati SS:DD biçiminde değil: \"9:30\"");
        // 24:00 isn't accepted as the end of a day.
        QTest::newRow("hour 24") << QByteArray(R"({"wed":{"open":"09:30","close":"24:00"}})")
                                 << QByteArray()
                                 << QStringLiteral(
                                        "\"wed\" gününün kapanış saati SS:DD biçiminde değil: "
                                        "\"24:00\"");
        // The message shows the value as JSON, so the number 930 stands without the quotes that
        // the text values above have.
        QTest::newRow("a number for a time")
            << QByteArray(R"({"thu":{"open":930,"close":"18:00"}})") << QByteArray()
            << QStringLiteral("\"thu\" gününün açılış saati SS:DD biçiminde değil: 930");
        QTest::newRow("close missing") << QByteArray(R"({"fri":{"open":"09:30"}})") << QByteArray()
                                       << QStringLiteral("\"fri\" gününün kapanış saati yok");
        // Equal times are refused rather than taken as zero or twenty-four hours.
        QTest::newRow("open equals close")
            << QByteArray(R"({"sat":{"open":"09:00","close":"09:00"}})") << QByteArray()
            << QStringLiteral("\"sat\" gününün açılış ve kapanış saati aynı (09:00)");
    }

    void readsAndRefuses()
    {
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, stored);
        QFETCH(QString, refusal);
        const TvSchedule::Reading reading = TvSchedule::fromJson(Json::parse(value.toStdString()));
        QCOMPARE(reading.refusal, refusal);
        // A reading has either a schedule or a refusal, never both or neither.
        QCOMPARE(reading.schedule.has_value(), refusal.isEmpty());
        if (reading.schedule) {
            // Compared as text, so the order of the keys counts too.
            QCOMPARE(QByteArray::fromStdString(reading.schedule->toJson().dump()), stored);
            // What was stored reads back as the same schedule.
            QCOMPARE(read(stored.constData()), *reading.schedule);
        }
    }

    void stateAndNextOpening_data()
    {
        QTest::addColumn<QByteArray>("schedule");
        QTest::addColumn<QByteArray>("at");
        QTest::addColumn<bool>("open");
        // The first opening after the given time; while open, that is a later one, not the current
        // one.
        QTest::addColumn<QString>("nextOpening");
        QTest::addColumn<QByteArray>("nextChange"); // empty: none

        const QByteArray week(kWeek);
        // One second before 09:30 is still closed. While closed, the next change and the next
        // opening are the same moment.
        QTest::newRow("a minute before opening")
            << week << QByteArray("2026-01-05T09:29:59") << false
            << QStringLiteral("Açılış: Pazartesi 09:30") << QByteArray("2026-01-05T09:30:00");
        // The opening second counts as open, and the next opening has already moved on to Tuesday.
        QTest::newRow("at opening")
            << week << QByteArray("2026-01-05T09:30:00") << true
            << QStringLiteral("Açılış: Salı 09:30") << QByteArray("2026-01-05T20:00:00");
        // The closing second counts as closed, so hours run from the open time up to but not
        // including the close.
        QTest::newRow("at closing")
            << week << QByteArray("2026-01-05T20:00:00") << false
            << QStringLiteral("Açılış: Salı 09:30") << QByteArray("2026-01-06T09:30:00");
        QTest::newRow("Friday night, Saturday next")
            << week << QByteArray("2026-01-09T23:00:00") << false
            << QStringLiteral("Açılış: Cumartesi 10:00") << QByteArray("2026-01-10T10:00:00");
        // January 11 is a Sunday, which has no hours of its own. It is open at 01:59 because
        // Saturday's hours last until 02:00, so the day before must be looked at too.
        QTest::newRow("Saturday's hours past midnight into Sunday")
            << week << QByteArray("2026-01-11T01:59:00") << true
            << QStringLiteral("Açılış: Pazartesi 09:30") << QByteArray("2026-01-11T02:00:00");
        QTest::newRow("closed Sunday")
            << week << QByteArray("2026-01-11T02:00:00") << false
            << QStringLiteral("Açılış: Pazartesi 09:30") << QByteArray("2026-01-12T09:30:00");
        // The same look back across the week's edge: Monday 02:00 lies in the hours that began on
        // Sunday at 22:00. The next opening is then almost a full week away.
        QTest::newRow("Sunday's past-midnight hours open Monday early")
            << QByteArray(R"({"sun":{"open":"22:00","close":"03:00"}})")
            << QByteArray("2026-01-05T02:00:00") << true << QStringLiteral("Açılış: Pazar 22:00")
            << QByteArray("2026-01-05T03:00:00");
        // At 08:00 on Tuesday one period ends and the next begins, so nothing changes until 12:00.
        // That 08:00 isn't an opening either, which leaves Monday 20:00 of the following week.
        QTest::newRow("hours that meet run on")
            << QByteArray(R"({"mon":{"open":"20:00","close":"08:00"},)"
                          R"("tue":{"open":"08:00","close":"12:00"}})")
            << QByteArray("2026-01-06T07:00:00") << true
            << QStringLiteral("Açılış: Pazartesi 20:00") << QByteArray("2026-01-06T12:00:00");
        // Neither this schedule nor the always open one ever changes state, so both give an empty
        // text and no next change.
        QTest::newRow("closed all week") << QByteArray("{}") << QByteArray("2026-01-05T12:00:00")
                                         << false << QString() << QByteArray();
        QTest::newRow("always open") << QByteArray("null") << QByteArray("2026-01-05T03:00:00")
                                     << true << QString() << QByteArray();
    }

    void stateAndNextOpening()
    {
        QFETCH(QByteArray, schedule);
        QFETCH(QByteArray, at);
        QFETCH(bool, open);
        QFETCH(QString, nextOpening);
        QFETCH(QByteArray, nextChange);
        const TvSchedule hours = read(schedule.constData());
        const Instant now = istanbul(at.constData());
        QCOMPARE(hours.isOpenAt(now), open);
        QCOMPARE(hours.nextOpeningText(now), nextOpening);
        const std::optional<Instant> change = hours.nextChange(now);
        // A mismatch ends the test here, so the comparison below never parses an empty expected
        // time.
        QCOMPARE(change.has_value(), !nextChange.isEmpty());
        if (change)
            QCOMPARE(change->toIso8601(), istanbul(nextChange.constData()).toIso8601());
    }

    void settingsKeepARefusalAndLeaveTheServersValue()
    {
        // Monday has both an impossible hour and no close; the refusal expected below is about the
        // time format.
        const AppSettings refused = AppSettings::fromJson(
            Json::parse(R"({"tv_mode_enabled":true,"tv_schedule":{"mon":{"open":"25:00"}}})"));
        // A bad schedule doesn't spoil the rest of the settings.
        QVERIFY(refused.tvModeEnabled());
        // With the hours refused, the device falls back to being always open, and the reason is
        // kept beside it.
        QVERIFY(refused.schedule().isAlwaysOpen());
        QVERIFY(refused.scheduleRefusal().contains(QStringLiteral("SS:DD")));
        // Saving TV mode from this device sends no hours, so the server keeps its own.
        QCOMPARE(refused.toJson().dump(), std::string(R"({"tv_mode_enabled":true})"));

        // This local hides the helper function of the same name. The std::string is needed because
        // two C strings can't be joined with +.
        const AppSettings read =
            AppSettings::fromJson(Json::parse(std::string(R"({"tv_schedule":)") + kWeek + "}"));
        QVERIFY(read.scheduleRefusal().isEmpty());
        // Changing TV mode keeps the hours, and both survive being written and read back.
        QCOMPARE(AppSettings::fromJson(read.withTvMode(true).toJson()),
                 AppSettings(true, read.schedule()));
        // An always open schedule is left out of the JSON, just like a refused one. The false is
        // the value for a missing tv_mode_enabled; withTvMode above returned a changed copy and
        // left this object as it was.
        QCOMPARE(read.withSchedule(TvSchedule()).toJson().dump(),
                 std::string(R"({"tv_mode_enabled":false})"));
    }
};

// No application object is created, since these tests need no event loop or window.
QTEST_APPLESS_MAIN(TestTvSchedule)
#include "tst_tv_schedule.moc"
