/*
 * Loads the application's real QML root in an engine and checks it from outside, through its item
 * tree, grabbed frames, the router's stack and the requests a scripted server received. A test
 * scripts its server first, then calls build() to make and register the context, and then load()
 * to bring up the window on top of it. From there it sends keys, clicks or router calls and mostly
 * waits with the QTRY macros, because replies, page transitions and full screen changes finish
 * later. The context and engine are shared members, torn down between tests in a fixed order.
 */
#include "ContextOptions.h"
#include "FakeStoreServer.h"
#include "RecordingPlatform.h"
#include "ScreenView.h"
#include "TaskRunner.h"

#include "boards/vitrin/VitrinScreenModel.h"
#include "controls/theme/AppTheme.h"
#include "platform/AppFonts.h"
#include "platform/TvFullscreen.h"
#include "presentation/AppQmlModules.h"
#include "state/RootShell.h"
#include "state/context/AppContext.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

// The root view against a scripted server: the loading shell while the settings load, then the
// routed application on the home path; the error shell when the local settings are unreadable.
// With RIVO_SCREENSHOT_DIR set, the frames are saved there for review.
class TstAppShell : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared before the engine: members are destroyed in reverse order, so even without
    // cleanup() the QML objects go before the context they use.
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<QQmlApplicationEngine> m_engine;

    // Registers a plain pointer while m_context keeps the ownership, so the instance is usable
    // only until cleanup(). It must run before load(), and the server must already listen, since
    // its address is fixed in the options here.
    void build(const QString &baseUrl, PlatformServices::Parts platform = {})
    {
        AppContext::Options options = contextOptions(baseUrl, m_dir->path());
        options.platform = std::move(platform);
        m_context = std::make_unique<AppContext>(std::move(options));
        AppContext::setInstance(m_context.get());
    }

    // Returns null when the QML yields no root object, when the root is not a window, or when the
    // window is not exposed in time, so callers check it first. The engine owns the window; the
    // pointer dies with m_engine.
    QQuickWindow *load()
    {
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_engine->load(QUrl(QStringLiteral("qrc:/TavikRivo/Main.qml")));
        if (m_engine->rootObjects().isEmpty())
            return nullptr;
        auto *window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
        if (window && !QTest::qWaitForWindowExposed(window))
            return nullptr;
        return window;
    }

    // The visual item named `name`, searched through the item tree (a Loader's item is not a
    // QObject child of the window).
    static QQuickItem *item(QQuickWindow *window, const char *name)
    {
        return findItem(window->contentItem(), QLatin1String(name));
    }

    static QImage grab(QQuickWindow *window, const QString &name)
    {
        return grabScreenView(*window, name);
    }

    // Some pixel of the image's centre region is close to `color`.
    static bool centreHas(const QImage &image, QColor color)
    {
        // For a 390 by 844 image this covers x 155 to 234 and y 382 to 461, since QRect's right
        // and bottom are the last pixels inside.
        const QRect centre(image.width() / 2 - 40, image.height() / 2 - 40, 80, 80);
        for (int y = centre.top(); y <= centre.bottom(); ++y) {
            for (int x = centre.left(); x <= centre.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Each channel may differ by up to 23, which lets blended edge pixels of a thin
                // shape count too.
                if (qAbs(pixel.red() - color.red()) < 24 &&
                    qAbs(pixel.green() - color.green()) < 24 &&
                    qAbs(pixel.blue() - color.blue()) < 24)
                    return true;
            }
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        // Set before any test builds a context, and it holds for the whole process.
        qputenv("TAVIK_RIVO_TOKEN_STORE", "file");
        AppFonts::load();
        AppTheme::installApplicationDefaults();
    }

    // A new directory per test keeps stored values, such as the broken settings errorShell()
    // writes, from reaching the next one.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void cleanup()
    {
        // The engine goes first: its QML objects still refer to the context's router and models
        // while they are being destroyed.
        m_engine.reset();
        m_context.reset();
    }

    void loadingShellThenHome()
    {
        FakeStoreServer server;
        FakeStoreServer::Reply reply = FakeStoreServer::json(200, R"({"success":true,"data":{}})");
        // Holds the reply back long enough for the checks and the 300 ms wait below to run while
        // the loading shell is still up.
        reply.delay = 1500ms;
        server.script(QStringLiteral("/settings.php"), {reply});
        build(server.baseUrl());
        QQuickWindow *window = load();
        QVERIFY(window);
        QCOMPARE(window->size(), QSize(390, 844));

        QQuickItem *loading = item(window, "loadingShell");
        QVERIFY(loading && loading->isVisible());
        QVERIFY(!item(window, "routedApp"));
        QTest::qWait(300); // let the spinner draw an arc
        const QImage loadingFrame = grab(window, QStringLiteral("01-loading-shell.png"));
        QCOMPARE(loadingFrame.pixelColor(5, 5), QColor::fromRgba(AppTheme::pageRgb));
        QVERIFY(centreHas(loadingFrame, QColor::fromRgba(AppTheme::goldRgb)));

        QTRY_VERIFY_WITH_TIMEOUT(item(window, "routedApp"), 5000);
        QVERIFY(!item(window, "loadingShell"));
        Router *router = m_context->router();
        QCOMPARE(router->stack(), QStringList{QStringLiteral("/")});
        QCOMPARE(router->viewSize(), QSizeF(390, 844));
        auto *stack = item(window, "pageStack");
        QVERIFY(stack);
        QTRY_VERIFY(stack->property("currentItem").value<QQuickItem *>());
        QTest::qWait(300);
        grab(window, QStringLiteral("02-home.png"));

        // The page stack follows the router.
        router->push(QStringLiteral("/admin"));
        QTRY_COMPARE(stack->property("depth").toInt(), 2);
        router->pop();
        QTRY_COMPARE(stack->property("depth").toInt(), 1);
    }

    // Esc and Alt+Left go back wherever the page does not use them; a plain page offers a
    // back arrow.
    void backKeysAndPlainPageBackAction()
    {
        FakeStoreServer server;
        server.script(QStringLiteral("/settings.php"),
                      {FakeStoreServer::json(200, R"({"success":true,"data":{}})")});
        build(server.baseUrl());
        QQuickWindow *window = load();
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(item(window, "routedApp"), 5000);
        Router *router = m_context->router();
        auto *stack = item(window, "pageStack");

        router->push(QStringLiteral("/admin"));
        QTRY_COMPARE(stack->property("depth").toInt(), 2);
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_COMPARE(router->stack(), QStringList{QStringLiteral("/")});
        QTRY_COMPARE(stack->property("depth").toInt(), 1);

        router->go(QStringLiteral("/admin"));
        QTRY_COMPARE(router->location(), QStringLiteral("/admin"));
        QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier);
        QTRY_COMPARE(router->location(), QStringLiteral("/"));
        QTest::keyClick(window, Qt::Key_Escape); // nothing below home
        QCOMPARE(router->stack(), QStringList{QStringLiteral("/")});

        router->go(QStringLiteral("/yok"));
        QTRY_VERIFY(item(window, "routePlaceholder"));
        // Searched inside the placeholder, so a back button of another page still in the stack
        // cannot be picked by mistake.
        QQuickItem *back = findItem(item(window, "routePlaceholder"), QStringLiteral("backAction"));
        QVERIFY(back && back->isVisible());
        // The click lands where the button is once the page transition has ended.
        QTRY_VERIFY(!stack->property("busy").toBool());
        QTest::mouseClick(window, Qt::LeftButton, {},
                          back->mapToScene({back->width() / 2, back->height() / 2}).toPoint());
        QTRY_COMPARE(router->location(), QStringLiteral("/"));
    }

    // On the showcase, a held Esc (its first press, then the key's repeats) only leaves full
    // screen: the repeats reach neither the back keys nor the page stack. Alt+Left leaves the
    // showcase the way its close button does: TV mode is switched off and saved, full screen is
    // left, and the home page is shown.
    void vitrinBackKeys()
    {
        FakeStoreServer server;
        server.script(
            QStringLiteral("/settings.php"),
            {FakeStoreServer::json(
                200, R"({"success":true,"data":{"app_settings":{"tv_mode_enabled":true}}})")});
        RecordingWindowControl *recording = nullptr;
        RecordingKeepAwake *keepAwake = nullptr;
        build(server.baseUrl(), RecordingPlatform::recordingParts(&recording, &keepAwake));
        QVERIFY(!runTask(m_context->adminApi()->saveToken(QStringLiteral("tok"))).error);
        TvFullscreen &fullscreen = m_context->platform()->fullscreen();
        // Runs on a failed check's early return too. Dropping the engine closes the page, and the
        // wait then lets a running full screen change end while the context that owns the platform
        // is still alive. The later reset in cleanup() finds nothing left to do.
        const auto restore = qScopeGuard([this, &fullscreen] {
            m_engine.reset();
            QTRY_VERIFY(!fullscreen.isBusy());
        });

        QQuickWindow *window = load();
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(item(window, "routedApp"), 5000);
        AppSettingsState *settings = m_context->appSettings();
        QVERIFY(settings->tvModeEnabled());
        Router *router = m_context->router();
        // The window loads at phone size; the router must have the wide size before the showcase
        // is pushed.
        window->resize(1280, 720);
        QTRY_COMPARE(router->viewSize(), QSizeF(1280, 720));
        router->push(QStringLiteral("/vitrin"));
        QTRY_VERIFY(item(window, "vitrinScreen"));
        auto *vm = item(window, "vitrinScreen")->property("viewModel").value<VitrinScreenModel *>();
        QVERIFY(vm);
        // Waits for the session's flag and for the platform to finish, so that Esc does not arrive
        // in the middle of the change.
        QTRY_VERIFY(vm->session()->fullscreen() && !fullscreen.isBusy());
        const QStringList vitrin{QStringLiteral("/"), QStringLiteral("/vitrin")};

        QTest::keyPress(window, Qt::Key_Escape);
        for (int i = 0; i < 8; ++i) {
            // The last argument marks the event as an auto-repeat, which sets these eight apart
            // from the first press; one release ends them all.
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
            QGuiApplication::sendEvent(window, &repeat);
        }
        QTest::keyRelease(window, Qt::Key_Escape);
        QTRY_VERIFY(!vm->session()->fullscreen() && !fullscreen.isBusy());
        QVERIFY(!recording->fullScreen);
        // Something that must not happen cannot be waited for, so a late pop gets 200 ms to show
        // itself before the stack is compared.
        QTest::qWait(200);
        QCOMPARE(router->stack(), vitrin);
        QVERIFY(settings->tvModeEnabled());

        // Full screen is entered again so that Alt+Left is tried from there, and has to leave both
        // it and the showcase.
        QTest::keyClick(window, Qt::Key_F11);
        QTRY_VERIFY(vm->session()->fullscreen() && !fullscreen.isBusy());
        QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier);
        QTRY_COMPARE(router->stack(), QStringList{QStringLiteral("/")});
        QTRY_VERIFY(!recording->fullScreen);
        QVERIFY(!settings->tvModeEnabled());
        QList<FakeStoreServer::Request> saves;
        // Loading the settings uses the same path with GET, so only the other methods count as
        // saves.
        for (const FakeStoreServer::Request &request :
             server.requestsTo(QStringLiteral("/settings.php")))
            if (request.method != QLatin1String("GET"))
                saves << request;
        QCOMPARE(saves.size(), 1);
        QVERIFY2(saves.first().body.contains(R"("tv_mode_enabled":false)"), saves.first().body);
    }

    void errorShell()
    {
        FakeStoreServer server;
        server.script(QStringLiteral("/settings.php"), {FakeStoreServer::json(500, "")});
        build(server.baseUrl());
        // Cut-off JSON that cannot be parsed. It goes in after build(), which creates the store,
        // and before load(), which starts the window that reports it.
        m_context->store().setValue(QStringLiteral("tg_app_settings"), QStringLiteral("{bozuk"));
        QQuickWindow *window = load();
        QVERIFY(window);

        QTRY_VERIFY(item(window, "errorShell"));
        QQuickItem *text = item(window, "errorText");
        QVERIFY(text);
        QCOMPARE(text->property("text").toString(),
                 QStringLiteral("Bu cihazda kayıtlı ayarlar okunamadı. Uygulamanın verilerini "
                                "silip yeniden açın."));
        QVERIFY(!item(window, "routedApp"));
        // RootShell is looked up as a QObject child of the root, not through the item tree; its
        // router stays null because the routed application was never started.
        auto *root = m_engine->rootObjects().first()->findChild<RootShell *>();
        QVERIFY(root && !root->router());
        QTest::qWait(100);
        const QImage frame = grab(window, QStringLiteral("03-error-shell.png"));
        // The same corner has the page colour in the loading shell, so a different colour here
        // shows that the error shell paints its own background.
        QVERIFY(frame.pixelColor(5, 5) != QColor::fromRgba(AppTheme::pageRgb));
    }
};

QTEST_MAIN(TstAppShell)
#include "tst_app_shell.moc"
