// The showcase's view model over a real application context and a scripted server: keep-awake and
// full screen while it lives, F11/Esc on the live flag, and leaving with TV mode on (saved or
// failing) and off (from the home screen, or as the only page).

#include "ContextOptions.h"
#include "FakeStoreServer.h"
#include "RecordingPlatform.h"
#include "TaskRunner.h"

#include "boards/vitrin/VitrinScreenModel.h"
#include "platform/TvFullscreen.h"
#include "state/context/AppContext.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;
using Reply = FakeStoreServer::Reply;

namespace
{
const QString kSettingsPath = QStringLiteral("/settings.php");
} // namespace

class TstVitrinLeave : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeStoreServer> m_server;
    std::unique_ptr<AppContext> m_context;
    // The showcase's parts: the context's, with the recording platform.
    std::unique_ptr<ScreenParts> m_screenParts;
    std::unique_ptr<RecordingPlatform> m_platform;
    RecordingWindowControl *m_window = nullptr;
    TvFullscreen *m_fullscreen = nullptr;
    RecordingKeepAwake *m_keepAwake = nullptr;

    // A context whose stored settings say TV mode is `tvMode`, its router on `stack`.
    void build(bool tvMode, const QStringList &stack)
    {
        m_server = std::make_unique<FakeStoreServer>();
        m_server->script(kSettingsPath, {FakeStoreServer::json(503, "")});
        AppContext::Options options = contextOptions(m_server->baseUrl(), m_dir->path());
        options.settingsTimeout = 300ms;
        options.newsTimeout = 2s;
        options.newsFeedUrls = QStringList(5, m_server->baseUrl() + QStringLiteral("/no-feed"));
        m_screenParts.reset();
        m_context = std::make_unique<AppContext>(std::move(options));
        m_context->store().setValue(QStringLiteral("tg_app_settings"),
                                    tvMode ? QStringLiteral(R"({"tv_mode_enabled":true})")
                                           : QStringLiteral(R"({"tv_mode_enabled":false})"));
        AppSettingsState *settings = m_context->appSettings();
        QTRY_VERIFY(!settings->isLoading());
        QCOMPARE(settings->tvModeEnabled(), tvMode);
        Router *router = m_context->router();
        router->setViewSize(QSizeF(1920, 1080));
        QVERIFY(!runTask(router->goAsync(stack.first())).error);
        for (const QString &path : stack.mid(1))
            QVERIFY(!runTask(router->pushAsync(path)).error);
        QCOMPARE(router->stack(), stack);
    }

    std::unique_ptr<VitrinScreenModel> open()
    {
        auto model = std::make_unique<VitrinScreenModel>();
        if (!m_screenParts)
            m_screenParts = std::make_unique<ScreenParts>(
                ScreenParts::Set{.prices = m_context->prices(),
                                 .profile = m_context->storeProfile(),
                                 .news = m_context->news(),
                                 .router = m_context->router(),
                                 .settings = m_context->appSettings(),
                                 .platform = m_platform->services.get(),
                                 .apiBase = m_context->apiBase()});
        model->setParts(m_screenParts.get());
        model->start();
        model->session()->afterFirstFrame();
        return model;
    }

private slots:
    void initTestCase() { qputenv("TAVIK_RIVO_TOKEN_STORE", "file"); }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_platform = std::make_unique<RecordingPlatform>();
        m_window = m_platform->window;
        m_fullscreen = &m_platform->fullscreen();
        m_keepAwake = m_platform->keepAwake;
    }
    void cleanup()
    {
        // A closed showcase leaves full screen without waiting; let that finish.
        QTRY_VERIFY(!m_fullscreen->isBusy());
        m_context.reset();
        m_server.reset();
    }

    // Open: the display is held awake and the window goes full screen after the first frame.
    // F11 twice comes back to full screen; Esc while windowed and held keys change nothing.
    // Closing the page lets the display sleep and leaves full screen.
    void keysAndLifetime()
    {
        build(false, {QStringLiteral("/"), QStringLiteral("/vitrin")});
        auto model = open();
        QCOMPARE(m_keepAwake->held, 1);
        QTRY_VERIFY(model->session()->fullscreen());
        QVERIFY(m_window->fullScreen);

        QVERIFY(model->session()->handleKeyPress(Qt::Key_F11, false));
        QTRY_VERIFY(!model->session()->fullscreen() && !m_fullscreen->isBusy());
        QVERIFY(!m_window->fullScreen);
        QCOMPARE(model->session()->fullscreenTooltip(), QStringLiteral("Tam ekran (F11)"));

        const int changes = m_window->fullScreenChanges;
        QVERIFY(
            model->session()->handleKeyPress(Qt::Key_Escape, false)); // consumed, nothing to leave
        QVERIFY(model->session()->handleKeyPress(Qt::Key_F11, true)); // key held down: consumed
        QTest::qWait(200);
        QCOMPARE(m_window->fullScreenChanges, changes);
        QVERIFY(!model->session()->fullscreen());

        QVERIFY(model->session()->handleKeyPress(Qt::Key_F11, false));
        QTRY_VERIFY(model->session()->fullscreen() && !m_fullscreen->isBusy());
        QVERIFY(m_window->fullScreen);
        QCOMPARE(model->session()->fullscreenTooltip(), QStringLiteral("Tam ekrandan çık (Esc)"));

        model.reset();
        QCOMPARE(m_keepAwake->held, 0);
        QTRY_VERIFY(!m_window->fullScreen);
    }

    // The band reads "Haberler yükleniyor..." until the first headlines arrive; the news timer's
    // refresh keeps them on screen until the new list is there.
    void newsBand()
    {
        build(false, {QStringLiteral("/vitrin")});
        FakeStoreServer::Reply later =
            FakeStoreServer::json(200, R"({"items":[{"title":"Dolar yatay","source":null}]})");
        later.delay = 400ms;
        m_server->script(
            QStringLiteral("/news.php"),
            {FakeStoreServer::json(200, R"({"items":[{"title":"Altın yükseldi","source":"AA"},)"
                                        R"({"title":"Gümüş düştü","source":""}]})"),
             later});
        auto model = open();
        VitrinNewsBandModel *band = model->newsBand();
        QCOMPARE(band->text(), QStringLiteral("Haberler yükleniyor..."));
        QTRY_COMPARE(band->text(), QStringLiteral("Altın yükseldi  •  AA     |     Gümüş düştü"));

        QSignalSpy changes(band, &VitrinNewsBandModel::textChanged);
        band->refresh();
        QVERIFY(m_context->news()->isLoading());
        QCOMPARE(band->text(), QStringLiteral("Altın yükseldi  •  AA     |     Gümüş düştü"));
        QTRY_COMPARE(band->text(), QStringLiteral("Dolar yatay"));
        QCOMPARE(changes.size(), 1);
    }

    // Each row: TV mode on entry, the stored admin token, the page stack under the showcase;
    // the stack after leaving, TV mode after leaving, and the notice shown ("" for none).
    void leaving_data()
    {
        QTest::addColumn<bool>("tvMode");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QStringList>("stack");
        QTest::addColumn<QString>("notice");

        const QStringList fromHome{QStringLiteral("/"), QStringLiteral("/vitrin")};
        const QStringList alone{QStringLiteral("/vitrin")};
        QTest::newRow("TV mode on, saved") << true << QStringLiteral("tok") << alone << QString();
        QTest::newRow("TV mode on, save refused")
            << true << QString() << alone
            << QStringLiteral("Ayarları kaydetmek için admin girişi gerekli");
        QTest::newRow("TV mode on, pushed from home")
            << true << QStringLiteral("tok") << fromHome << QString();
        QTest::newRow("TV mode off, from home") << false << QString() << fromHome << QString();
        QTest::newRow("TV mode off, only page") << false << QString() << alone << QString();
    }
    void leaving()
    {
        QFETCH(bool, tvMode);
        QFETCH(QString, token);
        QFETCH(QStringList, stack);
        QFETCH(QString, notice);

        build(tvMode, stack);
        if (!token.isEmpty())
            QVERIFY(!runTask(m_context->adminApi()->saveToken(token)).error);
        m_server->script(kSettingsPath,
                         {FakeStoreServer::json(200, R"({"success":true,"data":{}})")});
        Router *router = m_context->router();
        QSignalSpy notices(router, &Router::notice);

        auto model = open();
        QTRY_VERIFY(model->session()->fullscreen() && !m_fullscreen->isBusy());
        const auto outcome = runTask(model->session()->leave());
        QVERIFY2(!outcome.error, qPrintable(failureText(outcome.error)));

        QCOMPARE(router->stack(), QStringList{QStringLiteral("/")});
        QVERIFY(!m_window->fullScreen);
        QVERIFY(!model->session()->fullscreen());
        // A refused save leaves TV mode as it was, as the server still has it; the board leaves
        // all the same and says why.
        QCOMPARE(m_context->appSettings()->tvModeEnabled(), tvMode && token.isEmpty());
        QCOMPARE(notices.size(), notice.isEmpty() ? 0 : 1);
        if (!notice.isEmpty())
            QCOMPARE(notices.first().first().toString(), notice);
        // The switch reached the server only when a token allowed it.
        QCOMPARE(m_server->requestsTo(kSettingsPath).size() > 1, tvMode && !token.isEmpty());
    }
};

QTEST_MAIN(TstVitrinLeave)
#include "tst_vitrin_leave.moc"
