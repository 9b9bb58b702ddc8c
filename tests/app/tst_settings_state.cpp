/*
 * Checks how the app settings and the store profile load at start-up and change afterwards,
 * against a scripted local server and a temporary data folder. A test scripts the replies for the
 * settings path, builds a context on that server, puts local copies or a token in place, and only
 * then asks the context for its two states, whose loading ends as the event loop turns. Changes
 * then run through the states as tasks. The checks compare what a state shows, what the local
 * store holds and which requests reached the server.
 */
#include "ClosedPort.h"
#include "ContextOptions.h"
#include "FakeStoreServer.h"
#include "TaskRunner.h"

#include "client/FailureText.h"
#include "model/JsonFailures.h"
#include "model/TvSchedule.h"
#include "state/context/AppContext.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;
using Reply = FakeStoreServer::Reply;

namespace
{
// The tests read and write the store under these keys directly, beside the states, so the text has
// to match the keys the states load from; otherwise a seeded copy would go unnoticed.
const QString kProfileKey = QStringLiteral("tg_store_profile");
const QString kSettingsKey = QStringLiteral("tg_app_settings");
const QString kSettingsPath = QStringLiteral("/settings.php");
// The local copies differ from the answer scripted in bootstrapRunsOnce() (TV mode true, name
// SUNUCU), so a check can tell which source a shown value came from.
const QString kLocalSettings = QStringLiteral(R"({"tv_mode_enabled":false})");
const QString kLocalProfile = QStringLiteral(R"({"tabela_adi":"YEREL"})");

} // namespace

// In each test the server is declared before the context and so is destroyed after it: the context
// never outlives the server it talks to.
class TstSettingsState : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    std::unique_ptr<AppContext> makeContext(const QString &baseUrl)
    {
        AppContext::Options options = contextOptions(baseUrl, m_dir->path());
        // Short enough for a silent server to run into the limit well within QTRY_VERIFY's default
        // wait of five seconds, yet longer than the 150 ms delay in bootstrapRunsOnce(), whose
        // answer must still count.
        options.settingsTimeout = 300ms;
        return std::make_unique<AppContext>(std::move(options));
    }

    // Writes to the store past the states, so callers run it before they first ask the context for
    // a state.
    static void seed(AppContext &context)
    {
        context.store().setValue(kSettingsKey, kLocalSettings);
        context.store().setValue(kProfileKey, kLocalProfile);
    }

private slots:
    // The environment belongs to the whole process, so setting it once before the first test
    // covers every context built later.
    void initTestCase() { qputenv("TAVIK_RIVO_TOKEN_STORE", "file"); }
    // Runs before every data row too, so no row finds local copies or a token left in the folder
    // by an earlier one.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    // Both records wait for the same start-up sync, which runs once.
    void bootstrapRunsOnce()
    {
        FakeStoreServer server;
        Reply reply = FakeStoreServer::json(
            200, R"({"success":true,"data":{"app_settings":{"tv_mode_enabled":true},)"
                 R"("store_profile":{"tabela_adi":"SUNUCU"}}})");
        // Holds the answer back long enough for the loading flags and the default profile to be
        // seen first.
        reply.delay = 150ms;
        server.script(kSettingsPath, {reply});
        auto context = makeContext(server.baseUrl());
        seed(*context);

        AppSettingsState *settings = context->appSettings();
        StoreProfileState *profile = context->storeProfile();
        QVERIFY(settings->isLoading());
        QVERIFY(profile->isLoading());
        // While the sync is pending the profile shows the defaults, not the seeded YEREL copy.
        QCOMPARE(profile->profile(), StoreProfile::defaults());

        QTRY_VERIFY(!settings->isLoading() && !profile->isLoading());
        QVERIFY(settings->tvModeEnabled());
        QCOMPARE(profile->profile().signName(), QStringLiteral("SUNUCU"));
        // The answer carries no slogan, so the default one fills the gap.
        QCOMPARE(profile->profile().slogan(), StoreProfile::defaults().slogan());
        QCOMPARE(server.requestsTo(kSettingsPath).size(), 1);
        QVERIFY(context->settingsBootstrap()->isDone());
    }

    // A failed start-up sync is dropped: the local copies (or the defaults) are used.
    void failedSyncUsesLocalCopies_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<bool>("seeded");

        Reply silent;
        silent.silent = true;
        // The reply in this row is never fetched, because the context is pointed at a closed port.
        QTest::newRow("first start without network") << false << Reply() << false;
        QTest::newRow("no answer within the limit, local copies") << true << silent << true;
        QTest::newRow("success false, local copies")
            << true << FakeStoreServer::json(200, R"({"success":false,"message":"X"})") << true;
        // Well-formed JSON with success true, but a list where the profile object belongs: the
        // sign name must still come from the local copy.
        QTest::newRow("store_profile a list, local copies")
            << true
            << FakeStoreServer::json(
                   200, R"({"success":true,"data":{"store_profile":[],"app_settings":{}}})")
            << true;
    }

    void failedSyncUsesLocalCopies()
    {
        QFETCH(bool, reachable);
        QFETCH(Reply, reply);
        QFETCH(bool, seeded);
        FakeStoreServer server;
        server.script(kSettingsPath, {reply});
        auto context = makeContext(reachable ? server.baseUrl() : closedPortBase());
        if (seeded)
            seed(*context);

        AppSettingsState *settings = context->appSettings();
        StoreProfileState *profile = context->storeProfile();
        QTRY_VERIFY(!settings->isLoading() && !profile->isLoading());
        // A failed sync alone is not an error of the state; it ends loading with a usable value.
        QVERIFY(!settings->hasError());
        QVERIFY(!settings->tvModeEnabled());
        QCOMPARE(profile->profile().signName(),
                 seeded ? QStringLiteral("YEREL") : StoreProfile::defaults().signName());
        // The failed sync writes nothing: a seeded copy keeps its exact text, and on a first start
        // the key stays absent, which value_or() turns into an empty string.
        QCOMPARE(context->store().value(kProfileKey).value_or(QString()),
                 seeded ? kLocalProfile : QString());
    }

    // A local copy that is not a JSON object is the provider's failure; a change then has no
    // value to start from and raises that failure again without sending anything.
    void unreadableLocalCopy()
    {
        FakeStoreServer server;
        // The failing answer makes the state fall back to the local copy, which is what this test
        // is about.
        server.script(kSettingsPath, {FakeStoreServer::json(500, "")});
        auto context = makeContext(server.baseUrl());
        // Valid JSON of the wrong type. Only the settings key gets it, so the profile must load
        // without an error.
        context->store().setValue(kSettingsKey, QStringLiteral("[]"));
        // With a token stored, the failure of the change below cannot come from a missing login.
        QVERIFY(!runTask(context->adminApi()->saveToken(QStringLiteral("t"))).error);

        AppSettingsState *settings = context->appSettings();
        QTRY_VERIFY(!settings->isLoading());
        QVERIFY(settings->hasError());
        QVERIFY(!settings->hasValue());
        QCOMPARE(settings->errorMessage(), FailureText::unreadableStored);
        StoreProfileState *profile = context->storeProfile();
        QVERIFY(!profile->hasError());

        // Forgets the start-up request, so the empty list at the end speaks for the change alone.
        server.clearRequests();
        const auto outcome = runTask(settings->setTvMode(true));
        QVERIFY(failedWith<JsonFormatFailure>(outcome.error));
        QVERIFY(settings->hasError());
        QVERIFY(server.requests().isEmpty());
    }

    // Each row: the stored token and the server's answer to the update; the failure message the
    // caller gets ("" for none). The new value shows at once; a refused TV mode goes back, a
    // refused profile stays as typed; the local copy changes only when the server accepted it.
    void changes_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("requests");

        const Reply ok = FakeStoreServer::json(200, R"({"success":true,"data":{}})");
        // Zero requests: the change fails before anything is sent, so the accepting reply is never
        // used.
        QTest::newRow("no token") << QString() << ok
                                  << QStringLiteral("Ayarları kaydetmek için admin girişi gerekli")
                                  << 0;
        QTest::newRow("refused") << QStringLiteral("tok")
                                 << FakeStoreServer::json(
                                        403, R"({"success":false,"message":"Yetkisiz erişim"})")
                                 << QStringLiteral("Yetkisiz erişim") << 1;
        QTest::newRow("accepted") << QStringLiteral("tok") << ok << QString() << 1;
    }

    void changes()
    {
        QFETCH(QString, token);
        QFETCH(Reply, reply);
        QFETCH(QString, failure);
        QFETCH(int, requests);

        FakeStoreServer server;
        // The start-up sync fails, so both states begin from the seeded copies: TV mode off, name
        // YEREL.
        server.script(kSettingsPath, {FakeStoreServer::json(503, "")});
        auto context = makeContext(server.baseUrl());
        seed(*context);
        if (!token.isEmpty())
            QVERIFY(!runTask(context->adminApi()->saveToken(token)).error);
        AppSettingsState *settings = context->appSettings();
        StoreProfileState *profile = context->storeProfile();
        QTRY_VERIFY(!settings->isLoading() && !profile->isLoading());
        server.clearRequests();
        // Replaced only after loading has ended, so the start-up read cannot take the reply meant
        // for the changes.
        server.script(kSettingsPath, {reply});
        KeyValueStore &store = context->store();

        // The change starts with the call itself, and runTask() below only waits for its end. The
        // check in between therefore sees the new value before the event loop has turned.
        auto tvMode = settings->setTvMode(true);
        if (requests > 0)
            QVERIFY(settings->tvModeEnabled()); // before any answer
        const auto tvOutcome = runTask(std::move(tvMode));
        QCOMPARE(tvOutcome.error ? failureText(tvOutcome.error) : QString(), failure);
        QCOMPARE(settings->tvModeEnabled(), failure.isEmpty()); // a refused change goes back
        QCOMPARE(store.value(kSettingsKey).value_or(QString()),
                 failure.isEmpty() ? QStringLiteral(R"({"tv_mode_enabled":true})")
                                   : kLocalSettings);

        // Kept for the comparison after a refusal, when the profile must equal this value again.
        const StoreProfile before = profile->profile();
        StoreProfile::Fields fields = before.fields();
        fields.signName = QStringLiteral("YENİ TABELA");
        const StoreProfile edited(fields);
        auto save = profile->save(edited);
        if (requests > 0)
            QCOMPARE(profile->profile(), edited); // before any answer
        const auto saveOutcome = runTask(std::move(save));
        QCOMPARE(saveOutcome.error ? failureText(saveOutcome.error) : QString(), failure);
        // A refused change goes back, as the TV mode does.
        QCOMPARE(profile->profile(), failure.isEmpty() ? edited : before);
        QCOMPARE(store.value(kProfileKey).value_or(QString()),
                 failure.isEmpty() ? QString::fromStdString(edited.toJson().dump())
                                   : kLocalProfile);

        // One TV mode change and one profile save, each sending `requests` requests: 0 without a
        // token, otherwise 2.
        QCOMPARE(server.requestsTo(kSettingsPath).size(), 2 * requests);
    }

    // A re-read of the server's settings overlaps a save of the profile or of the opening
    // hours. Each row: which record is saved, and whether the re-read's GET is answered while
    // the PUT waits, or was sent before the PUT and is answered after it. Either way the server
    // answered the GET with what it held before the save: the state shows the saved value
    // while the save runs and after it, and the local copy holds the saved value.
    void reReadOverlappingASave_data()
    {
        QTest::addColumn<bool>("hours");
        QTest::addColumn<bool>("getFirst");
        QTest::newRow("profile, GET answered while the PUT waits") << false << false;
        QTest::newRow("profile, GET sent first, answered last") << false << true;
        QTest::newRow("hours, GET answered while the PUT waits") << true << false;
        QTest::newRow("hours, GET sent first, answered last") << true << true;
    }

    void reReadOverlappingASave()
    {
        QFETCH(bool, hours);
        QFETCH(bool, getFirst);
        // One body with both records serves all rows. Its name and its Monday hours differ from
        // the values saved below, so a stale answer that won would show.
        const QByteArray serverSettings =
            R"({"success":true,"data":{"store_profile":{"tabela_adi":"SUNUCU"},)"
            R"("app_settings":{"tv_mode_enabled":false,"tv_schedule":)"
            R"({"mon":{"open":"09:30","close":"20:00"}}}}})";
        const Reply read = FakeStoreServer::json(200, serverSettings);
        Reply heldRead = read;
        // A held reply stays with the server until releaseHeld(), which lets the test decide which
        // request ends first.
        heldRead.held = true;
        const Reply saved = FakeStoreServer::json(200, R"({"success":true,"data":{}})");
        Reply heldSave = saved;
        heldSave.held = true;

        FakeStoreServer server;
        // Start-up read, then the two requests in the order they arrive.
        server.script(kSettingsPath, getFirst ? QList<Reply>{read, heldRead, saved}
                                              : QList<Reply>{read, heldSave, read});
        auto context = makeContext(server.baseUrl());
        QVERIFY(!runTask(context->adminApi()->saveToken(QStringLiteral("tok"))).error);
        AppSettingsState *settings = context->appSettings();
        StoreProfileState *profile = context->storeProfile();
        QTRY_VERIFY(!settings->isLoading() && !profile->isLoading());
        QCOMPARE(profile->profile().signName(), QStringLiteral("SUNUCU"));
        // Created after loading has ended, so it counts only the re-read below.
        QSignalSpy reReads(context->settingsBootstrap(), &SettingsBootstrap::refreshed);

        StoreProfile::Fields fields = profile->profile().fields();
        fields.signName = QStringLiteral("KAYDEDİLEN");
        const StoreProfile editedProfile(fields);
        const TvSchedule editedHours =
            *TvSchedule::fromJson(
                 nlohmann::ordered_json::parse(R"({"tue":{"open":"10:00","close":"18:00"}})"))
                 .schedule;
        // Guards the test itself: with equal schedules, showsSaved() would hold even if nothing
        // had been saved.
        QVERIFY(settings->schedule() != editedHours);
        const auto showsSaved = [&] {
            return hours ? settings->schedule() == editedHours
                         : profile->profile() == editedProfile;
        };
        // Reads through the repository instead of comparing text, so the check is on the stored
        // value and not on its formatting.
        const auto storedSaved = [&] {
            SettingsRepository &repository = context->settingsRepository();
            return hours ? repository.loadAppSettings().schedule() == editedHours
                         : repository.loadStoreProfile() == editedProfile;
        };
        const auto requests = [&server] { return server.requestsTo(kSettingsPath).size(); };

        if (getFirst) {
            settings->reread();
            // The GET must have arrived before the save starts; replies are handed out in order of
            // arrival, and the held one is meant for the GET.
            QTRY_COMPARE(requests(), 2);
        }
        // The save runs beside the test's steps; a failed step still lets it end before the
        // context does.
        auto outcome = std::make_shared<Outcome<void>>();
        // The outcome is shared with the guard below, so it can be read while the save is still
        // running.
        auto saving = detail::captureOutcome(
            hours ? settings->setSchedule(editedHours) : profile->save(editedProfile), outcome);
        // A failed QVERIFY returns from the test at once. Declared after the context and the save,
        // the guard runs before either is destroyed: it releases every held reply, then turns the
        // event loop until the save has ended.
        const auto drain = qScopeGuard([&server, outcome] {
            while (server.releaseHeld()) {
            }
            if (!QTest::qWaitFor([outcome] { return outcome->done; }))
                qWarning("the save did not end");
        });
        QVERIFY(showsSaved());
        if (getFirst) {
            QTRY_VERIFY(outcome->done);
            QVERIFY(!outcome->error);
            QVERIFY(showsSaved());
            // Only now does the GET get its answer, with the old values, after the save has
            // already succeeded.
            QVERIFY(server.releaseHeld());
            QTRY_COMPARE(reReads.size(), 1);
        } else {
            // Start-up read plus PUT make two: the PUT has arrived and taken the held reply, so
            // the GET sent next gets the plain one.
            QTRY_COMPARE(requests(), 2);
            settings->reread();
            QTRY_COMPARE(reReads.size(), 1);
            // The old values have been read by now while the PUT still waits, and they must not
            // replace the edited ones on show.
            QVERIFY(showsSaved());
            QVERIFY(server.releaseHeld());
            QTRY_VERIFY(outcome->done);
            QVERIFY(!outcome->error);
        }
        QVERIFY(showsSaved());
        QVERIFY(storedSaved());
        // Start-up read, re-read and save: the overlap causes no further request.
        QCOMPARE(requests(), 3);
    }
};

QTEST_MAIN(TstSettingsState)
#include "tst_settings_state.moc"
