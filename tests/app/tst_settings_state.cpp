/*
 * Runs the app-settings and store-profile states of an AppContext against a scripted HTTP server,
 * from the start-up sync through the fallback on local copies to changes sent back. A test scripts
 * the server, builds a context on a fresh data directory, puts raw JSON into its key-value store
 * where needed, and only then asks for the states, so that the copies are in place when the sync
 * ends. Start-up sync and updates share one path, so a test that makes changes scripts that path
 * again and clears the recorded requests in between.
 */
#include "ClosedPort.h"
#include "ContextOptions.h"
#include "FakeStoreServer.h"
#include "TaskRunner.h"

#include "client/FailureText.h"
#include "model/JsonFailures.h"
#include "presentation/context/AppContext.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;
using Reply = FakeStoreServer::Reply;

namespace
{
// Both keys must match those the states use; under another key a seeded copy would go unseen and
// the fallback checks would fail.
const QString kProfileKey = QStringLiteral("tg_store_profile");
const QString kSettingsKey = QStringLiteral("tg_app_settings");
const QString kSettingsPath = QStringLiteral("/settings.php");
// The local values differ from those the server sends in bootstrapRunsOnce (false against true,
// YEREL against SUNUCU), so a check can tell which source a state took.
const QString kLocalSettings = QStringLiteral(R"({"tv_mode_enabled":false})");
const QString kLocalProfile = QStringLiteral(R"({"tabela_adi":"YEREL"})");

} // namespace

// Server and context are locals of each test, the server declared first, so the context is
// destroyed while its server still exists.
class TstSettingsState : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    std::unique_ptr<AppContext> makeContext(const QString &baseUrl)
    {
        AppContext::Options options = contextOptions(baseUrl, m_dir->path());
        // Ends the sync soon when the server stays silent, yet leaves room for the answer that
        // bootstrapRunsOnce delays by 150 ms.
        options.settingsTimeout = 300ms;
        return std::make_unique<AppContext>(std::move(options));
    }

    // Writes the text straight to the store, past the states, so it has to run before they are
    // first asked for.
    static void seed(AppContext &context)
    {
        context.store().setValue(kSettingsKey, kLocalSettings);
        context.store().setValue(kProfileKey, kLocalProfile);
    }

private slots:
    void initTestCase() { qputenv("TAVIK_RIVO_TOKEN_STORE", "file"); }
    // Runs before each data row too, so no token or local copy carries over from one row to the
    // next.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    // Both records wait for the same start-up sync, which runs once.
    void bootstrapRunsOnce()
    {
        FakeStoreServer server;
        Reply reply = FakeStoreServer::json(
            200, R"({"success":true,"data":{"app_settings":{"tv_mode_enabled":true},)"
                 R"("store_profile":{"tabela_adi":"SUNUCU"}}})");
        reply.delay = 150ms;
        server.script(kSettingsPath, {reply});
        auto context = makeContext(server.baseUrl());
        seed(*context);

        AppSettingsState *settings = context->appSettings();
        StoreProfileState *profile = context->storeProfile();
        QVERIFY(settings->isLoading());
        QVERIFY(profile->isLoading());
        // While loading, the profile shows the defaults, not the seeded YEREL.
        QCOMPARE(profile->profile(), StoreProfile::defaults());

        QTRY_VERIFY(!settings->isLoading() && !profile->isLoading());
        QVERIFY(settings->tvModeEnabled());
        QCOMPARE(profile->profile().signName(), QStringLiteral("SUNUCU"));
        // The answer holds only tabela_adi; a field it lacks is filled from the defaults.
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

        // The request is taken but never answered, so only the 300 ms limit can end this sync.
        Reply silent;
        silent.silent = true;
        QTest::newRow("first start without network") << false << Reply() << false;
        QTest::newRow("no answer within the limit, local copies") << true << silent << true;
        QTest::newRow("success false, local copies")
            << true << FakeStoreServer::json(200, R"({"success":false,"message":"X"})") << true;
        // The answer is valid JSON and reports success, but one record has the wrong type; that
        // alone makes the sync count as failed, and YEREL stays.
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
        QVERIFY(!settings->hasError());
        QVERIFY(!settings->tvModeEnabled());
        QCOMPARE(profile->profile().signName(),
                 seeded ? QStringLiteral("YEREL") : StoreProfile::defaults().signName());
        // A failed sync writes nothing: the seeded text is unchanged, and without a seed the key
        // stays absent rather than receiving the defaults.
        QCOMPARE(context->store().value(kProfileKey).value_or(QString()),
                 seeded ? kLocalProfile : QString());
    }

    // A local copy that is not a JSON object is the provider's failure; a change then has no
    // value to start from and raises that failure again without sending anything.
    void unreadableLocalCopy()
    {
        FakeStoreServer server;
        // The failed sync makes the state turn to its local copy, which is valid JSON but an
        // array.
        server.script(kSettingsPath, {FakeStoreServer::json(500, "")});
        auto context = makeContext(server.baseUrl());
        context->store().setValue(kSettingsKey, QStringLiteral("[]"));
        // With a token stored, the later change cannot fail for want of a login, so its failure
        // comes from the unreadable copy.
        QVERIFY(!runTask(context->adminApi()->saveToken(QStringLiteral("t"))).error);

        AppSettingsState *settings = context->appSettings();
        QTRY_VERIFY(!settings->isLoading());
        QVERIFY(settings->hasError());
        QVERIFY(!settings->hasValue());
        QCOMPARE(settings->errorMessage(), FailureText::unreadableStored);
        StoreProfileState *profile = context->storeProfile();
        // Each record fails on its own: the profile has no stored copy and falls back without an
        // error.
        QVERIFY(!profile->hasError());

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
        // An empty message also marks the row as accepted, and the checks on state and store
        // branch on it.
        QTest::addColumn<QString>("failure");
        // Requests per change, not per row.
        QTest::addColumn<int>("requests");

        const Reply ok = FakeStoreServer::json(200, R"({"success":true,"data":{}})");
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
        // The start-up sync has to fail here, so that both states begin with the seeded values a
        // refused change must return to.
        server.script(kSettingsPath, {FakeStoreServer::json(503, "")});
        auto context = makeContext(server.baseUrl());
        seed(*context);
        if (!token.isEmpty())
            QVERIFY(!runTask(context->adminApi()->saveToken(token)).error);
        AppSettingsState *settings = context->appSettings();
        StoreProfileState *profile = context->storeProfile();
        QTRY_VERIFY(!settings->isLoading() && !profile->isLoading());
        server.clearRequests();
        server.script(kSettingsPath, {reply});
        KeyValueStore &store = context->store();

        // The call itself already applies the new value; the event loop turns only in runTask.
        // Without a token the change may be over by now, so that row skips the check in between.
        auto tvMode = settings->setTvMode(true);
        if (requests > 0)
            QVERIFY(settings->tvModeEnabled()); // before any answer
        const auto tvOutcome = runTask(std::move(tvMode));
        QCOMPARE(tvOutcome.error ? failureText(tvOutcome.error) : QString(), failure);
        QCOMPARE(settings->tvModeEnabled(), failure.isEmpty()); // a refused change goes back
        QCOMPARE(store.value(kSettingsKey).value_or(QString()),
                 failure.isEmpty() ? QStringLiteral(R"({"tv_mode_enabled":true})")
                                   : kLocalSettings);

        // A copy, taken before the change, to compare with after a refusal.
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
        // An accepted save stores the whole edited record, not just the changed field.
        QCOMPARE(store.value(kProfileKey).value_or(QString()),
                 failure.isEmpty() ? QString::fromStdString(edited.toJson().dump())
                                   : kLocalProfile);

        // Two changes were made, the TV mode and the profile: 2 requests with a token, 0 without.
        QCOMPARE(server.requestsTo(kSettingsPath).size(), 2 * requests);
    }
};

QTEST_MAIN(TstSettingsState)
#include "tst_settings_state.moc"
