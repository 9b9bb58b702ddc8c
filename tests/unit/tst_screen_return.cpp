// A TV switched off and on: its screen leaves and comes back (or another screen becomes the
// primary one), and the showcase must be full screen on the primary screen again. Qt is told
// about the screens the way a platform plugin tells it, so the offscreen platform sees them come
// and go.
#include "platform/QWindowControl.h"
#include "platform/TvFullscreen.h"
#include "support/TaskRunner.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <qpa/qplatformscreen.h>
#include <qpa/qwindowsysteminterface.h>

#include <memory>

namespace
{
class TestScreen : public QPlatformScreen
{
public:
    TestScreen(const QRect &geometry, const QString &name) : m_geometry(geometry), m_name(name) {}

    QRect geometry() const override { return m_geometry; }
    int depth() const override { return 32; }
    QImage::Format format() const override { return QImage::Format_ARGB32_Premultiplied; }
    QString name() const override { return m_name; }

private:
    QRect m_geometry;
    QString m_name;
};

const QRect kTvGeometry(1000, 0, 1920, 1080);
const QRect kMonitorGeometry(3000, 0, 1280, 720);

void run(QCoro::Task<> task)
{
    const Outcome<void> outcome = runTask(std::move(task));
    QVERIFY(outcome.done);
    QVERIFY2(!outcome.error, qPrintable(failureText(outcome.error)));
}

bool fullScreenOnPrimary(const QWindow &window)
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    return (window.windowStates() & Qt::WindowFullScreen) && window.screen() == primary &&
           window.geometry() == primary->geometry();
}

QString describe(const QWindow &window)
{
    const QRect g = window.geometry();
    return QStringLiteral("screen %1 (primary %2), geometry %3,%4 %5x%6, full screen %7")
        .arg(window.screen()->name(), QGuiApplication::primaryScreen()->name())
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height())
        .arg(window.windowStates().testFlag(Qt::WindowFullScreen));
}
} // namespace

class TestScreenReturn : public QObject
{
    Q_OBJECT

    // Screens this test added and has not taken away yet.
    QList<TestScreen *> m_screens;

    TestScreen *addScreen(const QRect &geometry, const QString &name, bool primary)
    {
        auto *screen = new TestScreen(geometry, name);
        QWindowSystemInterface::handleScreenAdded(screen, primary);
        m_screens << screen;
        return screen;
    }

    void removeScreen(TestScreen *screen)
    {
        m_screens.removeOne(screen);
        QWindowSystemInterface::handleScreenRemoved(screen);
    }

private slots:
    void cleanup()
    {
        // The platform's own screen is the primary one again, as every case starts.
        const QList<TestScreen *> screens = m_screens;
        for (TestScreen *screen : screens)
            removeScreen(screen);
    }

    void fullScreenComesBack_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("the TV's screen leaves and comes back") << "power cycle";
        QTest::newRow("another screen becomes the primary one") << "primary";
        QTest::newRow("the TV comes back in another mode") << "resolution";
    }

    void fullScreenComesBack()
    {
        QFETCH(QString, change);

        TestScreen *tv = addScreen(kTvGeometry, QStringLiteral("TV"), true);
        QWindow window;
        window.resize(640, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TvFullscreen fullscreen(std::make_unique<QWindowControl>(&window));
        run(fullscreen.enter());
        QVERIFY2(fullScreenOnPrimary(window), qPrintable(describe(window)));
        QCOMPARE(window.screen()->name(), QStringLiteral("TV"));

        QString expectedScreen;
        QRect expectedGeometry;
        if (change == QLatin1String("power cycle")) {
            removeScreen(tv);
            // While the TV is off, the showcase sits on whatever screen is left.
            QTRY_VERIFY2_WITH_TIMEOUT(fullScreenOnPrimary(window), qPrintable(describe(window)),
                                      2000);
            addScreen(kTvGeometry, QStringLiteral("TV"), true);
            expectedScreen = QStringLiteral("TV");
            expectedGeometry = kTvGeometry;
        } else if (change == QLatin1String("primary")) {
            TestScreen *monitor = addScreen(kMonitorGeometry, QStringLiteral("Monitor"), false);
            QWindowSystemInterface::handlePrimaryScreenChanged(monitor);
            expectedScreen = QStringLiteral("Monitor");
            expectedGeometry = kMonitorGeometry;
        } else {
            // The same output, in 4K: the display server removes and adds it in one go.
            removeScreen(tv);
            addScreen(QRect(1000, 0, 3840, 2160), QStringLiteral("TV"), true);
            expectedScreen = QStringLiteral("TV");
            expectedGeometry = QRect(1000, 0, 3840, 2160);
        }
        QCOMPARE(QGuiApplication::primaryScreen()->name(), expectedScreen);

        QTRY_VERIFY2_WITH_TIMEOUT(fullScreenOnPrimary(window) &&
                                      window.geometry() == expectedGeometry,
                                  qPrintable(describe(window)), 2000);
        QVERIFY(window.isVisible());
        QVERIFY(fullscreen.fullScreenWanted());
        QTRY_VERIFY(!fullscreen.isBusy());

        // Leaving full screen afterwards still works and stays on the screen it is on.
        run(fullscreen.exit());
        QVERIFY(!(window.windowStates() & Qt::WindowFullScreen));
        QCOMPARE(window.screen()->name(), expectedScreen);
    }

    void windowedShowcaseIsLeftAlone()
    {
        TestScreen *tv = addScreen(kTvGeometry, QStringLiteral("TV"), true);
        QWindow window;
        window.resize(640, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TvFullscreen fullscreen(std::make_unique<QWindowControl>(&window));
        // Full screen and then left again by the shop: the window stays a window.
        run(fullscreen.enter());
        run(fullscreen.exit());

        removeScreen(tv);
        addScreen(kTvGeometry, QStringLiteral("TV"), true);
        // Longer than the settle time and the re-entry pauses together.
        QTest::qWait(800);
        QVERIFY(!(window.windowStates() & Qt::WindowFullScreen));
        QVERIFY(window.geometry() != QGuiApplication::primaryScreen()->geometry());
        QVERIFY(!fullscreen.isBusy());
    }
};

QTEST_MAIN(TestScreenReturn)
#include "tst_screen_return.moc"
