// The login throttle's window, with time passed in.
#include "LoginThrottle.h"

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
};

QTEST_GUILESS_MAIN(LoginThrottleTest)
#include "tst_login_throttle.moc"
