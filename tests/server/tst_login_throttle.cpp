// The login throttle's window, with time passed in.
#include "auth/LoginThrottle.h"

#include <QTest>

class LoginThrottleTest : public QObject
{
    Q_OBJECT

private slots:
    void blocksAfterFiveFailuresUntilTheWindowPasses()
    {
        LoginThrottle throttle(5, 15 * 60 * 1000);
        const QString a = QStringLiteral("10.0.0.1");
        const qint64 t0 = 1'000'000;
        for (int i = 0; i < 4; ++i)
            throttle.recordFailure(a, t0 + i * 1000);
        QVERIFY(!throttle.isBlocked(a, t0 + 5000));
        throttle.recordFailure(a, t0 + 5000);
        QVERIFY(throttle.isBlocked(a, t0 + 5000));
        QVERIFY(!throttle.isBlocked(QStringLiteral("10.0.0.2"), t0 + 5000));
        // Free again when the first failure is 15 minutes old.
        QCOMPARE(throttle.retryAfterMs(a, t0 + 6000), 15 * 60 * 1000 - 6000);
        QVERIFY(throttle.isBlocked(a, t0 + 15 * 60 * 1000 - 1));
        QVERIFY(!throttle.isBlocked(a, t0 + 15 * 60 * 1000));
        // Four failures are still in the window: one more blocks again.
        throttle.recordFailure(a, t0 + 15 * 60 * 1000);
        QVERIFY(throttle.isBlocked(a, t0 + 15 * 60 * 1000));
    }

    void successClearsTheCount()
    {
        LoginThrottle throttle(5, 60000);
        const QString a = QStringLiteral("::1");
        for (int i = 0; i < 4; ++i)
            throttle.recordFailure(a, i);
        throttle.recordSuccess(a);
        throttle.recordFailure(a, 10);
        QVERIFY(!throttle.isBlocked(a, 10));
    }

    // Failures of all addresses together have a budget of their own: an attack from many
    // addresses stops every login until the oldest failures leave the window.
    void failuresOfAllAddressesShareABudget()
    {
        LoginThrottle throttle(5, 60000, 10);
        for (int i = 0; i < 10; ++i) {
            const QString address = QStringLiteral("10.0.%1.1").arg(i);
            QVERIFY(!throttle.isBlocked(address, 1000 + i));
            throttle.recordFailure(address, 1000 + i);
        }
        QVERIFY(throttle.isBlocked(QStringLiteral("192.168.1.1"), 2000));
        QCOMPARE(throttle.retryAfterMs(QStringLiteral("192.168.1.1"), 2000), 60000 - 1000);
        QVERIFY(!throttle.isBlocked(QStringLiteral("192.168.1.1"), 61000));
    }

    // Checks still running count as failures: parallel attempts cannot pass the limit.
    void attemptsInFlightCountUntilTheyEnd()
    {
        LoginThrottle throttle(5, 60000, 50);
        const QString a = QStringLiteral("10.0.0.1");
        for (int i = 0; i < 5; ++i) {
            QVERIFY(!throttle.isBlocked(a, 0));
            throttle.beginAttempt(a);
        }
        QVERIFY(throttle.isBlocked(a, 0));
        QVERIFY(throttle.retryAfterMs(a, 0) > 0);
        for (int i = 0; i < 4; ++i) {
            throttle.endAttempt(a);
            throttle.recordFailure(a, 10);
        }
        QVERIFY(throttle.isBlocked(a, 20)); // four failures and one check under way
        throttle.endAttempt(a);
        throttle.recordSuccess(a);
        QVERIFY(!throttle.isBlocked(a, 20));
    }

    // Failures leave the table as they age, so that it never holds stale addresses.
    void oldFailuresLeaveTheTable()
    {
        LoginThrottle throttle(5, 60000, 1000000);
        for (int i = 0; i < 20000; ++i)
            throttle.recordFailure(QStringLiteral("10.%1.%2.1").arg(i / 256).arg(i % 256), i);
        QCOMPARE(throttle.trackedAddresses(), 20000);
        QVERIFY(!throttle.isBlocked(QStringLiteral("10.0.0.1"), 60000 + 9999));
        QCOMPARE(throttle.trackedAddresses(), 10000);
        throttle.recordFailure(QStringLiteral("10.0.0.1"), 200000);
        QCOMPARE(throttle.trackedAddresses(), 1);
    }
};

QTEST_GUILESS_MAIN(LoginThrottleTest)
#include "tst_login_throttle.moc"
