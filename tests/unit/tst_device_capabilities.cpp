/*
 * Checks which screen sizes qualify for TV mode, given as a logical size, as physical pixels with
 * a pixel ratio, or taken from a window. Physical sizes are divided by the ratio and then judged
 * like logical ones. The window test needs a QGuiApplication, hence QTEST_MAIN at the end.
 */
#include "platform/DeviceCapabilities.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

class TestDeviceCapabilities : public QObject
{
    Q_OBJECT

private slots:
    // Orientation does not matter, so 600x1024 passes like 1024x600. A width of 1920 does not make
    // up for a height of 599.5, which is not rounded up to 600.
    void logicalSize_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<bool>("qualifies");

        QTest::newRow("1024x600 tablet") << QSizeF(1024, 600) << true;
        QTest::newRow("600x1024 portrait") << QSizeF(600, 1024) << true;
        QTest::newRow("960x540") << QSizeF(960, 540) << false;
        QTest::newRow("phone 390x844") << QSizeF(390, 844) << false;
        QTest::newRow("just under") << QSizeF(1920, 599.5) << false;
        QTest::newRow("full HD TV") << QSizeF(1920, 1080) << true;
        QTest::newRow("empty") << QSizeF() << false;
    }

    void logicalSize()
    {
        QFETCH(QSizeF, size);
        QFETCH(bool, qualifies);
        QCOMPARE(DeviceCapabilities::supportsTvMode(size), qualifies);
    }

    void physicalSize_data()
    {
        QTest::addColumn<QSize>("physical");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("qualifies");

        QTest::newRow("2048x1200 at 2 is 1024x600") << QSize(2048, 1200) << 2.0 << true;
        QTest::newRow("1920x1080 at 2 is 960x540") << QSize(1920, 1080) << 2.0 << false;
        QTest::newRow("phone 1170x2532 at 3") << QSize(1170, 2532) << 3.0 << false;
        QTest::newRow("1920x1080 at 1") << QSize(1920, 1080) << 1.0 << true;
        // A ratio of zero must be refused outright: dividing by it would give an infinite size,
        // which would look large enough.
        QTest::newRow("no ratio") << QSize(1920, 1080) << 0.0 << false;
    }

    void physicalSize()
    {
        QFETCH(QSize, physical);
        QFETCH(qreal, ratio);
        QFETCH(bool, qualifies);
        QCOMPARE(DeviceCapabilities::supportsTvModeFromView(physical, ratio), qualifies);
    }

    void atStartupUsesTheFirstWindow()
    {
        // The checks without a window only mean something while none exists, so they have to run
        // before the one below is created.
        QVERIFY(QGuiApplication::topLevelWindows().isEmpty());
        QVERIFY(!DeviceCapabilities::supportsTvModeAtStartup());
        QVERIFY(!DeviceCapabilities::supportsTvModeFromView(nullptr));

        QWindow window;
        window.resize(1024, 600);
        QVERIFY(DeviceCapabilities::supportsTvModeAtStartup());
        window.resize(960, 540);
        // The same call now answers differently, so the result follows the window's current size
        // and is not remembered.
        QVERIFY(!DeviceCapabilities::supportsTvModeAtStartup());
        QVERIFY(!DeviceCapabilities::supportsTvModeFromView(&window));
    }
};

QTEST_MAIN(TestDeviceCapabilities)
#include "tst_device_capabilities.moc"
