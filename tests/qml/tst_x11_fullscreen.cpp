// The showcase's full screen on a real X display, an Xvfb of 1920 x 1080 of the test's own. With
// no window manager the program covers the screen itself, takes the keyboard, and gives the
// window back its place and size when full screen is left; with a window manager running
// (openbox) full screen stays the manager's. The window's place, size and the keyboard focus are
// read back from the X server, not from Qt.

#include "ContextOptions.h"
#include "FakeStoreServer.h"
#include "PriceFixtures.h"
#include "RecordingPlatform.h"
#include "ScreenView.h"
#include "XvfbDisplay.h"

#include "boards/vitrin/VitrinScreenModel.h"
#include "platform/QWindowControl.h"
#include "platform/TvFullscreen.h"
#include "platform/WindowManagerCheck.h"
#include "presentation/AppQmlModules.h"
#include "state/context/AppContext.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#ifdef RIVO_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>
#endif

#include <cstdio>
#include <cstdlib>

namespace
{
const QSize kScreen(1920, 1080);
const QRect kWindow(QPoint(40, 30), QSize(1280, 720));

#ifdef RIVO_HAVE_XCB
xcb_connection_t *connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// The window's place on the root window and its size, as the X server has them.
QRect xGeometry(QWindow *window)
{
    xcb_connection_t *c = connection();
    const auto id = xcb_window_t(window->winId());
    xcb_get_geometry_reply_t *size = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    if (!size)
        return {};
    xcb_translate_coordinates_reply_t *place = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, id, size->root, 0, 0), nullptr);
    const QRect geometry =
        place ? QRect(place->dst_x, place->dst_y, size->width, size->height) : QRect();
    std::free(size);
    std::free(place);
    return geometry;
}

// The window that has the X keyboard focus.
WId xFocus()
{
    xcb_connection_t *c = connection();
    xcb_get_input_focus_reply_t *focus =
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const WId window = focus ? focus->focus : 0;
    std::free(focus);
    return window;
}
#endif
} // namespace

class TstX11Fullscreen : public QObject
{
    Q_OBJECT

    const bool m_display;
    QTemporaryDir m_dir;
    FakeStoreServer m_server;
    std::unique_ptr<AppContext> m_context;
    TvFullscreen *m_fullscreen = nullptr;
    QProcess m_windowManager;

    // The showcase in a 1280 x 720 window at +40+30, shown.
    std::unique_ptr<QQuickView> openVitrin()
    {
        auto view = std::make_unique<QQuickView>();
        view->engine()->addImportPath(QStringLiteral("qrc:/"));
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->setGeometry(kWindow);
        view->setInitialProperties(
            {{QStringLiteral("parts"), QVariant::fromValue(m_context->parts())}});
        view->setSource(QUrl(QStringLiteral("qrc:/TavikRivo/Boards/VitrinScreen.qml")));
        if (view->status() != QQuickView::Ready)
            return nullptr;
        view->show();
        return view;
    }

    void leaveAndToggle(QQuickView *view, bool checkPlace)
    {
#ifdef RIVO_HAVE_XCB
        auto windowed = [&] {
            const QRect now = xGeometry(view);
            return checkPlace ? now == kWindow : now.size() == kWindow.size();
        };
        const QRect full(QPoint(0, 0), kScreen);
        QTRY_VERIFY(!m_fullscreen->isBusy());
        QTest::keyClick(view, Qt::Key_Escape);
        QTRY_VERIFY2(windowed(), qPrintable(QDebug::toString(xGeometry(view))));
        QTRY_VERIFY(!m_fullscreen->isBusy());
        QTest::keyClick(view, Qt::Key_F11);
        QTRY_COMPARE(xGeometry(view), full);
        QTRY_VERIFY(!m_fullscreen->isBusy());
        QTest::keyClick(view, Qt::Key_F11);
        QTRY_VERIFY2(windowed(), qPrintable(QDebug::toString(xGeometry(view))));
#else
        Q_UNUSED(view);
        Q_UNUSED(checkPlace);
#endif
    }

public:
    explicit TstX11Fullscreen(bool display) : m_display(display) {}

private slots:
    void initTestCase()
    {
        if (!m_display)
            QSKIP("Xvfb is not installed");
#ifndef RIVO_HAVE_XCB
        QSKIP("built without xcb: the program has no X11 full-screen path");
#endif
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        qputenv("TAVIK_RIVO_TOKEN_STORE", "file");
        initScreenTests();
        m_server.script(
            QStringLiteral("/prices.php"),
            {FakeStoreServer::pricesOk(PriceFixtures::data(PriceFixtures::catalogue()))});
        m_server.script(QStringLiteral("/news.php"),
                        {FakeStoreServer::json(200, R"({"items":[{"title":"Altın yatay"}]})")});
        // The program's own window control, over the application's window; a keep-awake that
        // only counts.
        AppContext::Options options = livePriceContextOptions(m_server.baseUrl(), m_dir.path());
        options.platform.keepAwake = std::make_unique<RecordingKeepAwake>();
        m_context = std::make_unique<AppContext>(std::move(options));
        m_fullscreen = &m_context->platform()->fullscreen();
        AppContext::setInstance(m_context.get());
    }

    // A closed showcase leaves full screen without waiting; the next one starts after that.
    void init()
    {
        if (m_fullscreen)
            QTRY_VERIFY(!m_fullscreen->isBusy());
    }

    void cleanupTestCase()
    {
        // The last showcase's exit from full screen finishes before its window control goes.
        if (m_fullscreen)
            QTRY_VERIFY(!m_fullscreen->isBusy());
        AppContext::setInstance(nullptr);
        m_context.reset();
        if (m_windowManager.state() != QProcess::NotRunning) {
            m_windowManager.terminate();
            m_windowManager.waitForFinished(5000);
        }
    }

    // A bare X session: after the first frame the showcase covers the whole screen and has the
    // keyboard; Esc puts it back where it was, at its size; F11 goes there and back.
    void withoutWindowManager()
    {
#ifdef RIVO_HAVE_XCB
        auto view = openVitrin();
        QVERIFY(view);
        QVERIFY(!WindowManagerCheck::offersFullScreen(view.get()));
        QTRY_COMPARE(xGeometry(view.get()), QRect(QPoint(0, 0), kScreen));
        QTRY_COMPARE(xFocus(), view->winId());
        QVERIFY(view->flags() & Qt::FramelessWindowHint);
        leaveAndToggle(view.get(), true);
        QTRY_VERIFY(!m_fullscreen->isBusy());
        QVERIFY(!(view->flags() & Qt::FramelessWindowHint));
#endif
    }

    // With openbox running, full screen is the window manager's state, as on a desktop.
    void withWindowManager()
    {
#ifdef RIVO_HAVE_XCB
        m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        QVERIFY2(m_windowManager.waitForStarted(), "openbox is not installed");
        {
            // The window control acts on the application's first window: the probe goes first.
            QWindow probe;
            probe.create();
            QTRY_VERIFY_WITH_TIMEOUT(WindowManagerCheck::offersFullScreen(&probe), 10000);
        }

        auto view = openVitrin();
        QVERIFY(view);
        QTRY_COMPARE(xGeometry(view.get()), QRect(QPoint(0, 0), kScreen));
        QVERIFY(view->windowStates() & Qt::WindowFullScreen);
        // The manager places the framed window itself: only its size comes back.
        leaveAndToggle(view.get(), false);
        QVERIFY(!(view->windowStates() & Qt::WindowFullScreen));
#endif
    }
};

int main(int argc, char *argv[])
{
    // The display must be there before the application object connects to it.
    XvfbDisplay display;
    const bool running = XvfbDisplay::installed();
    if (running) {
        if (!display.start(kScreen)) {
            std::fprintf(stderr, "Xvfb did not start\n");
            return 1;
        }
        qputenv("DISPLAY", display.name().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QGuiApplication app(argc, argv);
    TstX11Fullscreen test(running);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_fullscreen.moc"
