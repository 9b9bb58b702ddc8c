// The showcase against the store's opening hours, over a real application context, a scripted
// server and an Istanbul clock of the test's own: it rests at the close (night screen, no
// keep-awake, a poll a minute), wakes ten minutes before the opening, shows prices for thirty
// minutes on F12, and follows hours saved from another device while it rests. The display is
// turned off and on with the rest.

#include "ContextOptions.h"
#include "FakeStoreServer.h"
#include "RecordingPlatform.h"
#include "TaskRunner.h"

#include "boards/vitrin/VitrinScreenModel.h"
#include "model/AppTimezone.h"
#include "platform/TvFullscreen.h"
#include "state/context/AppContext.h"

#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;
using State = VitrinHours::State;
using Reply = FakeStoreServer::Reply;

namespace
{
const QString kSettingsPath = QStringLiteral("/settings.php");

// Every day 09:30–20:00; the store's sign reads `sign`.
QByteArray settingsReply(const char *sign, const char *hours, bool tvMode = false)
{
    return QByteArray(R"({"success":true,"data":{"store_profile":{"tabela_adi":")") + sign +
           R"("},"app_settings":{"tv_mode_enabled":)" + (tvMode ? "true" : "false") +
           R"(,"tv_schedule":)" + hours + "}}}";
}

const char *kEveryDay =
    R"({"mon":{"open":"09:30","close":"20:00"},"tue":{"open":"09:30","close":"20:00"},)"
    R"("wed":{"open":"09:30","close":"20:00"},"thu":{"open":"09:30","close":"20:00"},)"
    R"("fri":{"open":"09:30","close":"20:00"},"sat":{"open":"09:30","close":"20:00"},)"
    R"("sun":{"open":"09:30","close":"20:00"}})";

// Istanbul wall-clock time; 2026-01-05 is a Monday.
Instant istanbul(const char *text)
{
    return *AppTimezone::tryParseIso(QString::fromLatin1(text));
}
} // namespace

class TstVitrinHours : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeStoreServer> m_server;
    std::unique_ptr<RecordingPlatform> m_platform;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<ScreenParts> m_screenParts;
    Instant m_now;

    // A context whose server holds `reply` for the settings, the showcase opened at `at`.
    std::unique_ptr<VitrinScreenModel> open(const QByteArray &reply, const char *at,
                                            PlatformServices *platform = nullptr)
    {
        m_now = istanbul(at);
        m_server = std::make_unique<FakeStoreServer>();
        m_server->script(kSettingsPath, {FakeStoreServer::json(200, reply)});
        AppContext::Options options = contextOptions(m_server->baseUrl(), m_dir->path());
        options.newsFeedUrls = QStringList(5, m_server->baseUrl() + QStringLiteral("/no-feed"));
        m_context = std::make_unique<AppContext>(std::move(options));
        AppSettingsState *settings = m_context->appSettings();
        if (!QTest::qWaitFor([settings] { return !settings->isLoading(); }))
            return nullptr;
        m_screenParts = std::make_unique<ScreenParts>(
            ScreenParts::Set{.prices = m_context->prices(),
                             .profile = m_context->storeProfile(),
                             .news = m_context->news(),
                             .router = m_context->router(),
                             .settings = settings,
                             .platform = platform ? platform : m_platform->services.get(),
                             .apiBase = m_context->apiBase()});
        auto model = std::make_unique<VitrinScreenModel>();
        model->hours()->setClock([this] { return m_now; });
        model->setParts(m_screenParts.get());
        model->start();
        return model;
    }

    void at(VitrinScreenModel &model, const char *time)
    {
        m_now = istanbul(time);
        model.hours()->evaluate();
    }

    std::chrono::milliseconds pollInterval() const
    {
        return m_context->priceRepository().currentPollInterval();
    }

private slots:
    void initTestCase() { qputenv("TAVIK_RIVO_TOKEN_STORE", "file"); }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_platform = std::make_unique<RecordingPlatform>();
    }
    void cleanup()
    {
        m_screenParts.reset();
        m_context.reset();
        m_server.reset();
    }

    // The stateAt rule on its own, including the edges of the wake-up and the override.
    void stateAt_data()
    {
        QTest::addColumn<QByteArray>("time");
        QTest::addColumn<QByteArray>("overrideUntil"); // empty: none
        QTest::addColumn<State>("state");
        QTest::newRow("open") << QByteArray("2026-01-05T12:00:00") << QByteArray() << State::Open;
        QTest::newRow("closed at the close")
            << QByteArray("2026-01-05T20:00:00") << QByteArray() << State::Closed;
        QTest::newRow("eleven minutes ahead still rests")
            << QByteArray("2026-01-06T09:19:00") << QByteArray() << State::Closed;
        QTest::newRow("ten minutes ahead wakes")
            << QByteArray("2026-01-06T09:20:00") << QByteArray() << State::Waking;
        QTest::newRow("override running") << QByteArray("2026-01-05T22:29:59")
                                          << QByteArray("2026-01-05T22:30:00") << State::Override;
        QTest::newRow("override over") << QByteArray("2026-01-05T22:30:00")
                                       << QByteArray("2026-01-05T22:30:00") << State::Closed;
        QTest::newRow("open hours outrank the override")
            << QByteArray("2026-01-06T09:30:00") << QByteArray("2026-01-06T09:45:00")
            << State::Open;
    }
    void stateAt()
    {
        QFETCH(QByteArray, time);
        QFETCH(QByteArray, overrideUntil);
        QFETCH(State, state);
        const TvSchedule schedule =
            *TvSchedule::fromJson(nlohmann::ordered_json::parse(kEveryDay)).schedule;
        const std::optional<Instant> until =
            overrideUntil.isEmpty() ? std::nullopt
                                    : std::optional<Instant>(istanbul(overrideUntil.constData()));
        QCOMPARE(VitrinHours::stateAt(schedule, istanbul(time.constData()), until), state);
    }

    // Open until the close; from the close the board rests (night screen, keep-awake given back,
    // a poll a minute) and reads the settings again; ten minutes before the opening it wakes.
    void restsAtTheCloseAndWakesBeforeTheOpening()
    {
        auto model = open(settingsReply("GECE KUYUMCU", kEveryDay), "2026-01-05T19:59:00");
        QVERIFY(model);
        VitrinHours *hours = model->hours();
        RecordingKeepAwake *keepAwake = m_platform->keepAwake;
        QCOMPARE(hours->state(), State::Open);
        QCOMPARE(keepAwake->held, 1);
        QCOMPARE(pollInterval(), 1000ms);
        const qsizetype reads = m_server->requestsTo(kSettingsPath).size();
        // The close's re-read is answered only after the wake-up has asked for one of its own,
        // which must still follow.
        Reply slowRead = FakeStoreServer::json(200, settingsReply("GECE KUYUMCU", kEveryDay));
        slowRead.held = true;
        m_server->script(
            kSettingsPath,
            {slowRead, FakeStoreServer::json(200, settingsReply("GECE KUYUMCU", kEveryDay))});

        at(*model, "2026-01-05T20:00:00");
        QCOMPARE(hours->state(), State::Closed);
        QVERIFY(hours->resting());
        QVERIFY(model->session()->isResting());
        QCOMPARE(keepAwake->held, 0);
        QCOMPARE(pollInterval(), 60000ms);
        QCOMPARE(hours->nextOpeningText(), QStringLiteral("Açılış: Salı 09:30"));
        QCOMPARE(hours->clockText(), QStringLiteral("20:00"));
        QTRY_COMPARE(m_server->requestsTo(kSettingsPath).size(), reads + 1);

        // The night clock moves one step a minute.
        const QPoint before(hours->driftX(), hours->driftY());
        at(*model, "2026-01-05T20:01:00");
        const QPoint after(hours->driftX(), hours->driftY());
        QCOMPARE((after - before).manhattanLength(), 1);

        at(*model, "2026-01-06T09:19:59");
        QCOMPARE(hours->state(), State::Closed);
        at(*model, "2026-01-06T09:20:00");
        QCOMPARE(hours->state(), State::Waking);
        QCOMPARE(keepAwake->held, 1);
        QCOMPARE(pollInterval(), 1000ms);
        at(*model, "2026-01-06T09:30:00");
        QCOMPARE(hours->state(), State::Open);
        QCOMPARE(keepAwake->held, 1);
        QVERIFY(m_server->releaseHeld());
        QTRY_COMPARE(m_server->requestsTo(kSettingsPath).size(), reads + 2);

        // Closing the showcase at night gives the phone boards their second-by-second polls back.
        at(*model, "2026-01-06T23:00:00");
        QCOMPARE(pollInterval(), 60000ms);
        model.reset();
        QCOMPARE(pollInterval(), 1000ms);
        QCOMPARE(keepAwake->held, 0);
    }

    // F12 shows the prices for thirty minutes during closed hours, and does nothing when open.
    void f12ShowsThePricesForHalfAnHour()
    {
        auto model = open(settingsReply("GECE KUYUMCU", kEveryDay), "2026-01-05T22:00:00");
        QVERIFY(model);
        VitrinHours *hours = model->hours();
        QCOMPARE(hours->state(), State::Closed);
        QCOMPARE(m_platform->keepAwake->held, 0);

        QVERIFY(model->handleKeyPress(Qt::Key_F12, false));
        QCOMPARE(hours->state(), State::Override);
        QCOMPARE(m_platform->keepAwake->held, 1);
        QCOMPARE(pollInterval(), 1000ms);
        at(*model, "2026-01-05T22:29:00");
        QCOMPARE(hours->state(), State::Override);
        at(*model, "2026-01-05T22:30:00");
        QCOMPARE(hours->state(), State::Closed);
        QCOMPARE(m_platform->keepAwake->held, 0);

        at(*model, "2026-01-06T12:00:00");
        QVERIFY(!model->handleKeyPress(Qt::Key_F12, false));
        QCOMPARE(hours->state(), State::Open);
    }

    // Hours saved from another device reach the resting board with the next re-read, with the
    // store profile saved meanwhile; TV mode keeps what it started with. A failed re-read
    // changes nothing.
    void hoursSavedWhileClosedWakeTheBoard()
    {
        auto model = open(settingsReply("GECE KUYUMCU", kEveryDay), "2026-01-05T22:00:00");
        QVERIFY(model);
        VitrinHours *hours = model->hours();
        AppSettingsState *settings = m_context->appSettings();
        QCOMPARE(hours->state(), State::Closed);

        m_server->script(kSettingsPath, {FakeStoreServer::json(503, "")});
        settings->reread();
        QTRY_COMPARE(m_server->requestsTo(kSettingsPath).size(), 2);
        QTest::qWait(100);
        QCOMPARE(hours->state(), State::Closed);
        QCOMPARE(model->storeName(), QStringLiteral("GECE KUYUMCU"));
        QVERIFY(!settings->hasError());

        m_server->script(
            kSettingsPath,
            {FakeStoreServer::json(200, settingsReply("YENİ TABELA",
                                                      R"({"mon":{"open":"21:00","close":"23:30"}})",
                                                      true))});
        settings->reread();
        QTRY_COMPARE(hours->state(), State::Open);
        QCOMPARE(m_platform->keepAwake->held, 1);
        QCOMPARE(model->storeName(), QStringLiteral("YENİ TABELA"));
        QVERIFY(!settings->tvModeEnabled());
        // The device's copy has the server's TV mode, for the next start.
        QVERIFY(m_context->settingsRepository().loadAppSettings().tvModeEnabled());
    }

    // Resting turns the display off, waking turns it on, and a showcase closed at night leaves
    // the display on.
    void turnsTheDisplayOffAndOn()
    {
        PlatformServices::Parts parts =
            RecordingPlatform::recordingParts(&m_platform->window, &m_platform->keepAwake);
        auto display = std::make_unique<RecordingDisplayPower>();
        DisplayPower *power = display.get();
        parts.display = std::move(display);
        PlatformServices services(std::move(parts));

        auto model =
            open(settingsReply("GECE KUYUMCU", kEveryDay), "2026-01-05T19:59:00", &services);
        QVERIFY(model);
        QCOMPARE(power->isOn(), std::optional(true));
        at(*model, "2026-01-05T20:00:00");
        QCOMPARE(power->isOn(), std::optional(false));
        at(*model, "2026-01-06T09:20:00");
        QCOMPARE(power->isOn(), std::optional(true));
        at(*model, "2026-01-06T20:00:00");
        QCOMPARE(power->isOn(), std::optional(false));
        model.reset();
        QCOMPARE(power->isOn(), std::optional(true));
    }
};

QTEST_MAIN(TstVitrinHours)
#include "tst_vitrin_hours.moc"
