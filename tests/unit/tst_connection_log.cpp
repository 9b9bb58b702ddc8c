/*
 * Feeds failed and successful polls to the connection log and checks which lines come out. The log
 * writes only when the state changes: one line when the server is lost, one with the length of the
 * outage when prices return. Each poll is reported with an explicit instant counted from one fixed
 * moment, so a whole day runs without waiting.
 */
#include "client/ConnectionStateLog.h"

#include <QTest>

namespace
{
// 14:02:07 in Istanbul (UTC+3) on 5 January 2026.
const Instant kDown = Instant::fromUtcSeconds(1767610927);

// Seconds are scaled to microseconds in 64 bits; a negative count gives a moment before the
// outage.
Instant after(qint64 seconds)
{
    return Instant::fromUtcMicros(kDown.usecSinceEpoch + seconds * 1000000);
}
} // namespace

class TestConnectionLog : public QObject
{
    Q_OBJECT

    QStringList m_lines;
    // Rebuilt by init() before each test, so no outage carries over. Its callback appends to
    // m_lines through this object.
    std::unique_ptr<ConnectionStateLog> m_log;

private slots:
    void init()
    {
        m_lines.clear();
        m_log =
            std::make_unique<ConnectionStateLog>([this](const QString &line) { m_lines << line; });
    }

    // A duration shows its largest unit and the next one down, leaving out a zero. The rest is
    // cut, not rounded: 59 seconds after 2 h 5 min vanish.
    void readableDuration_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << qint64(0) << "0 s";
        QTest::newRow("seconds") << qint64(45) << "45 s";
        QTest::newRow("minutes and seconds") << qint64(192) << "3 min 12 s";
        QTest::newRow("whole minutes") << qint64(180) << "3 min";
        QTest::newRow("hours leave out seconds") << qint64(2 * 3600 + 5 * 60 + 59) << "2 h 5 min";
        QTest::newRow("whole hour") << qint64(3600) << "1 h";
        QTest::newRow("a day and more") << qint64(86400 + 3 * 3600 + 17) << "1 d 3 h";
        QTest::newRow("negative (clock set back)") << qint64(-5) << "0 s";
    }

    void readableDuration()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(ConnectionStateLog::readableDuration(seconds), text);
    }

    // A day of failed polls, one a second, then prices: two lines in all.
    void aDayDownWritesTwoLines()
    {
        for (qint64 poll = 0; poll < 86400; ++poll)
            m_log->pollFailed(after(poll));
        // 86592 seconds are 1 day, 0 hours, 3 minutes and 12 seconds. The hours are zero and the
        // minutes are too small a unit beside days, so only "1 d" remains.
        m_log->pollSucceeded(after(86400 + 192));
        m_log->pollSucceeded(after(86401 + 192));

        QCOMPARE(m_lines,
                 (QStringList{"server unreachable since 14:02:07", "prices back after 1 d"}));
        QVERIFY(!m_log->unreachable());
    }

    void changesAreLoggedEachTime()
    {
        // A success with no outage before it writes nothing, so a normal start stays silent.
        m_log->pollSucceeded(after(-10));
        QVERIFY(m_lines.isEmpty());
        m_log->pollFailed(kDown);
        m_log->pollSucceeded(after(192));
        m_log->pollFailed(after(600));
        m_log->pollSucceeded(after(645));
        QCOMPARE(m_lines,
                 (QStringList{"server unreachable since 14:02:07", "prices back after 3 min 12 s",
                              "server unreachable since 14:12:07", "prices back after 45 s"}));
    }

    void lateFailureOfAnOlderPollIsIgnored()
    {
        // A poll started at 14:02:07 times out and reports after a later poll got prices.
        m_log->pollSucceeded(after(30));
        // The instant passed in decides, not the order of the calls: 0 seconds lies before the
        // success at 30.
        m_log->pollFailed(kDown);
        QVERIFY(m_lines.isEmpty());
        QVERIFY(!m_log->unreachable());
    }

    void failureBeforeAnySuccessIsLogged()
    {
        m_log->pollFailed(kDown);
        m_log->pollFailed(after(1));
        QCOMPARE(m_lines, QStringList{"server unreachable since 14:02:07"});
        QVERIFY(m_log->unreachable());
    }

    void linesGoToTheLogByDefault()
    {
        ConnectionStateLog log;
        // The expectation must be set before the call that logs, and the test fails if the message
        // never arrives.
        QTest::ignoreMessage(QtInfoMsg, "server unreachable since 14:02:07");
        log.pollFailed(kDown);
        log.pollFailed(after(1));
        QTest::ignoreMessage(QtInfoMsg, "prices back after 2 s");
        log.pollSucceeded(after(2));
    }
};

QTEST_GUILESS_MAIN(TestConnectionLog)
#include "tst_connection_log.moc"
