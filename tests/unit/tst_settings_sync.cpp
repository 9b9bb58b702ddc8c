/*
 * Runs the settings repository and its HTTP client against a scripted local server and checks how
 * each sync or save ends, what the local store holds afterwards and, for the fetch and the saves,
 * what was sent. Each test starts on a fresh ini store, may seed it with known text, builds the
 * client and repositories over the server's address, runs one task at a time to its end and then
 * reads the store directly. The table tests take their rows from the matching _data slot. The rule
 * behind most checks is that the local copy changes only after the server's answer has been
 * accepted in full.
 */
#include "ClosedPort.h"
#include "FakeStoreServer.h"
#include "ServerClient.h"
#include "TaskRunner.h"

#include "client/IniKeyValueStore.h"
#include "client/NetworkFailures.h"
#include "client/PriceRepository.h"
#include "client/SettingsRepository.h"
#include "model/JsonFailures.h"

#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;
using Reply = FakeStoreServer::Reply;

namespace
{
const QString kProfileKey = QStringLiteral("tg_store_profile");
const QString kSettingsKey = QStringLiteral("tg_app_settings");
const QString kSettingsPath = QStringLiteral("/settings.php");
// What the device held before the sync: TV mode on and a profile of its own.
const QString kLocalSettings = QStringLiteral(R"({"tv_mode_enabled":true})");
// One key only, while a profile written by toJson() carries the full set of keys, so a rewrite of
// the seeded record would show up in a plain text comparison.
const QString kLocalProfile = QStringLiteral(R"({"tabela_adi":"YEREL KUYUMCU"})");
const QString kNoToken = QStringLiteral("Ayarları kaydetmek için admin girişi gerekli");

// The failure's kind, or its ApiException message; "" for no failure.
QString outcomeOf(const std::exception_ptr &error)
{
    // The null QString compares equal to the QString() that the rows use for "no failure".
    if (!error)
        return {};
    // An ApiException is reported by its text, because the rows expect the exact message: the
    // server's own, or the fallback wording. The kinds below come down to a fixed word, so the
    // rows don't depend on network or parser wording.
    if (failedWith<ApiException>(error))
        return failureText(error);
    if (failedWith<TimeoutFailure>(error))
        return QStringLiteral("timeout");
    if (failedWith<SocketFailure>(error))
        return QStringLiteral("socket");
    if (failedWith<JsonFormatFailure>(error))
        return QStringLiteral("json format");
    if (failedWith<JsonTypeFailure>(error))
        return QStringLiteral("json type");
    // An unlisted failure comes out as its own text, so the comparison fails with something
    // readable instead of passing for a known kind.
    return failureText(error);
}

// The repositories as the program builds them: both over the one client.
struct Repositories {
    // Must stay the first member: members are built in declaration order, and both repositories
    // are constructed from parts of this client.
    ServerClient client;
    PriceRepository prices;
    SettingsRepository settings;

    // The client and both repositories get the same store, so a test that passes *m_store can read
    // back directly what a repository wrote.
    Repositories(const ServerClient::Options &options, KeyValueStore &store)
        : client(options, store), prices(client.prices, store), settings(client.settings, store)
    {
    }
};

// dump() without an indent gives one line with no added spaces. Both the local copy and the
// request body are compared with this text, so a change in key order or spacing fails the tests.
QString compactProfile(const StoreProfile &profile)
{
    return QString::fromStdString(profile.toJson().dump());
}
} // namespace

// QTest calls init() before each data row as well as before each plain test, so no row sees the
// store contents left by another.
class TstSettingsSync : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared after m_dir, so that when the test object is destroyed the store goes first, while
    // its directory still exists.
    std::unique_ptr<IniKeyValueStore> m_store;

    ServerClient::Options options(const QString &baseUrl)
    {
        ServerClient::Options api;
        api.baseUrl = baseUrl;
        api.appKey = QString(64, QLatin1Char('a'));
        // The row with a silent server has to wait this limit out, so it sets how long that row
        // takes. It must still leave the answered rows enough time on a slow machine.
        api.settingsTimeout = 400ms;
        return api;
    }

    // Writes the raw text straight to the store, not through the repository, so "left as it was"
    // can be checked character for character. Call it before the task under test runs.
    void seedLocalCopies()
    {
        m_store->setValue(kSettingsKey, kLocalSettings);
        m_store->setValue(kProfileKey, kLocalProfile);
    }

private slots:
    // Set once for the whole process, before the first ServerClient is built, so the tests all run
    // under the same value.
    void initTestCase() { qputenv("TAVIK_RIVO_TOKEN_STORE", "file"); }

    void init()
    {
        // The directory comes first because the store's file path is taken from it.
        m_dir = std::make_unique<QTemporaryDir>();
        m_store = std::make_unique<IniKeyValueStore>(m_dir->filePath(QStringLiteral("kv.ini")));
    }

    // Each row: the server's reply to the settings read, the failure the sync ends with ("" for
    // none), and what the two local keys hold afterwards ("local" = left as they were).
    void syncTable_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("profileAfter");
        QTest::addColumn<QString>("settingsAfter");

        const QString defaults = compactProfile(StoreProfile::defaults());
        // A marker, not stored text: syncTable() swaps it for the seeded value. It can't be
        // mistaken for a real expectation, since those are JSON objects.
        const QString local = QStringLiteral("local");
        // The expected profile starts from the defaults and changes just the two fields the first
        // row sends, so that row also proves that the fields left out are filled in.
        StoreProfile::Fields fields = StoreProfile::defaults().fields();
        fields.signName = QStringLiteral("SUNUCU KUYUMCU");
        fields.iban = QStringLiteral("TR330006100519786457841326");
        const QString serverProfile = compactProfile(StoreProfile(fields));

        // The IBAN arrives in small letters with spaces and is stored normalised: "tr33 0006 ..."
        // becomes "TR330006...".
        QTest::newRow("both records")
            << FakeStoreServer::json(
                   200, R"({"success":true,"data":{"store_profile":{"tabela_adi":"SUNUCU KUYUMCU",)"
                        R"("iban":"tr33 0006 1005 1978 6457 8413 26"},)"
                        R"("app_settings":{"tv_mode_enabled":false}}})")
            << QString() << serverProfile << QStringLiteral(R"({"tv_mode_enabled":false})");
        // A missing record is not merged with the local one: the seeded "YEREL KUYUMCU" is
        // replaced by the defaults. TV mode is true both before and after, so here the profile is
        // what shows that the sync wrote.
        QTest::newRow("only app_settings: the profile goes back to the defaults")
            << FakeStoreServer::json(
                   200, R"({"success":true,"data":{"app_settings":{"tv_mode_enabled":true}}})")
            << QString() << defaults << QStringLiteral(R"({"tv_mode_enabled":true})");
        QTest::newRow("empty data: defaults, TV mode off")
            << FakeStoreServer::json(200, R"({"success":true,"data":{}})") << QString() << defaults
            << QStringLiteral(R"({"tv_mode_enabled":false})");
        QTest::newRow("null records count as empty")
            << FakeStoreServer::json(
                   200, R"({"success":true,"data":{"store_profile":null,"app_settings":null}})")
            << QString() << defaults << QStringLiteral(R"({"tv_mode_enabled":false})");
        // The app_settings object is valid here, yet it isn't stored either. With the next row,
        // where the profile is the valid one, this requires both records to be checked before the
        // first write.
        QTest::newRow("store_profile a list: nothing written")
            << FakeStoreServer::json(
                   200, R"({"success":true,"data":{"store_profile":[],"app_settings":{}}})")
            << QStringLiteral("json type") << local << local;
        QTest::newRow("app_settings a text: nothing written")
            << FakeStoreServer::json(
                   200, R"({"success":true,"data":{"store_profile":{},"app_settings":"on"}})")
            << QStringLiteral("json type") << local << local;
        QTest::newRow("success false with a message")
            << FakeStoreServer::json(200, R"({"success":false,"message":"X"})")
            << QStringLiteral("X") << local << local;
        QTest::newRow("success false without a message")
            << FakeStoreServer::json(200, R"({"success":false})")
            << QStringLiteral("Ayarlar alınamadı") << local << local;
        // The message in the body, "iç hata", is not reported; the expected text carries the
        // status instead. Compare saveTable_data(), where a 403 does report the body's message.
        QTest::newRow("status 500, body not read")
            << FakeStoreServer::json(500, R"({"success":false,"message":"iç hata"})")
            << QStringLiteral("Ayarlar alınamadı (500)") << local << local;
        QTest::newRow("body not JSON") << FakeStoreServer::json(200, "<html>bakım</html>")
                                       << QStringLiteral("json format") << local << local;
        QTest::newRow("body a JSON list")
            << FakeStoreServer::json(200, "[]") << QStringLiteral("json type") << local << local;
        // An empty data object is accepted as "all defaults", but a missing one is a type failure
        // and leaves the local copies alone. The empty list in the next row doesn't pass for an
        // empty object either.
        QTest::newRow("data missing") << FakeStoreServer::json(200, R"({"success":true})")
                                      << QStringLiteral("json type") << local << local;
        QTest::newRow("data a list") << FakeStoreServer::json(200, R"({"success":true,"data":[]})")
                                     << QStringLiteral("json type") << local << local;
        // The sync ends this row by its own limit, the 400 ms set in options().
        Reply silent;
        silent.silent = true;
        QTest::newRow("no answer within the time limit")
            << silent << QStringLiteral("timeout") << local << local;
        Reply drop;
        drop.drop = true;
        QTest::newRow("connection dropped") << drop << QStringLiteral("socket") << local << local;
    }

    void syncTable()
    {
        QFETCH(Reply, reply);
        QFETCH(QString, failure);
        QFETCH(QString, profileAfter);
        QFETCH(QString, settingsAfter);

        FakeStoreServer server;
        server.script(kSettingsPath, {reply});
        seedLocalCopies();
        Repositories repositories(options(server.baseUrl()), *m_store);
        SettingsRepository &repository = repositories.settings;

        const auto outcome = runTask(repository.syncFromServer());
        QCOMPARE(outcomeOf(outcome.error), failure);
        // value_or() turns a missing key into empty text, which no row expects, so a lost record
        // fails the comparison instead of reading an empty optional.
        QCOMPARE(m_store->value(kProfileKey).value_or(QString()),
                 profileAfter == QLatin1String("local") ? kLocalProfile : profileAfter);
        QCOMPARE(m_store->value(kSettingsKey).value_or(QString()),
                 settingsAfter == QLatin1String("local") ? kLocalSettings : settingsAfter);
    }

    // The store is left unseeded, so a failed sync must not create the profile key, and the two
    // loads must then answer with defaults instead of failing.
    void syncWithoutServer()
    {
        Repositories repositories(options(closedPortBase()), *m_store);
        SettingsRepository &repository = repositories.settings;

        const auto outcome = runTask(repository.syncFromServer());
        // On a mismatch the message shows which failure came instead.
        QVERIFY2(failedWith<SocketFailure>(outcome.error), qPrintable(failureText(outcome.error)));
        QVERIFY(!m_store->value(kProfileKey));
        QCOMPARE(repository.loadAppSettings(), AppSettings());
        QCOMPARE(repository.loadStoreProfile(), StoreProfile::defaults());
    }

    // The read carries no credentials, even when a token is stored.
    void fetchSendsNothingButTheRequest()
    {
        FakeStoreServer server;
        server.script(
            kSettingsPath,
            {FakeStoreServer::json(
                200, R"({"success":true,"data":{"app_settings":{"tv_mode_enabled":true}}})")});
        ServerClient api(options(server.baseUrl()), *m_store);
        // The token is saved first and the save is checked; otherwise the missing header further
        // down would prove nothing.
        QVERIFY(!runTask(api.admin.saveToken(QStringLiteral("secret"))).error);

        const auto outcome = runTask(api.settings.fetchSettings());
        QVERIFY2(!outcome.error, qPrintable(failureText(outcome.error)));
        QCOMPARE(outcome.value->appSettings, AppSettings(true));
        QCOMPARE(outcome.value->profile, StoreProfile::defaults());
        const auto requests = server.requestsTo(kSettingsPath);
        // Exactly one request: the fetch neither repeats itself nor asks twice for the two
        // records.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, QStringLiteral("GET"));
        QVERIFY(!requests.first().headers.contains("authorization"));
        QVERIFY(!requests.first().headers.contains("x-tavik-app"));
    }

    void saveWithoutTokenSendsNothing_data()
    {
        QTest::addColumn<bool>("storeEmptyToken");
        QTest::newRow("no token") << false;
        QTest::newRow("empty token") << true;
    }

    // An empty stored token must count the same as none. Both saves have to be refused before the
    // network is touched, with the local copies unchanged.
    void saveWithoutTokenSendsNothing()
    {
        QFETCH(bool, storeEmptyToken);
        FakeStoreServer server;
        seedLocalCopies();
        Repositories repositories(options(server.baseUrl()), *m_store);
        SettingsRepository &repository = repositories.settings;
        if (storeEmptyToken)
            QVERIFY(!runTask(repositories.client.admin.saveToken(QString())).error);

        const auto settings = runTask(repository.saveAppSettings(AppSettings(false)));
        const auto profile = runTask(repository.saveStoreProfile(StoreProfile::defaults()));
        QCOMPARE(failureText(settings.error), kNoToken);
        QCOMPARE(failureText(profile.error), kNoToken);
        // Looks at requests to any path, not just the settings one, so a call elsewhere would be
        // noticed too. The server needs no script for that reason.
        QVERIFY(server.requests().isEmpty());
        QCOMPARE(m_store->value(kSettingsKey).value_or(QString()), kLocalSettings);
        QCOMPARE(m_store->value(kProfileKey).value_or(QString()), kLocalProfile);
    }

    // Each row: the server's answer to the update, and the failure the save ends with.
    // The local copy is written exactly when the save succeeds.
    void saveTable_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QString>("failure");

        QTest::newRow("accepted") << FakeStoreServer::json(200, R"({"success":true,"data":{}})")
                                  << QString();
        // The message is taken from the body although the status is 403, so a save reads the body
        // even when the status reports an error.
        QTest::newRow("refused with a message")
            << FakeStoreServer::json(403, R"({"success":false,"message":"Yetkisiz erişim"})")
            << QStringLiteral("Yetkisiz erişim");
        QTest::newRow("refused without a message")
            << FakeStoreServer::json(200, R"({"success":false})")
            << QStringLiteral("Ayarlar kaydedilemedi");
        // Success takes both a true flag and status 200; with one of them missing the save fails
        // with the fallback text.
        QTest::newRow("success true under a status other than 200")
            << FakeStoreServer::json(500, R"({"success":true,"data":{}})")
            << QStringLiteral("Ayarlar kaydedilemedi");
        // The flag and status are fine, but the missing data object still fails the save, so the
        // local copy stays old.
        QTest::newRow("accepted but no data")
            << FakeStoreServer::json(200, R"({"success":true})") << QStringLiteral("json type");
        // Text that can't be parsed wins over the status: a 502 ends as a format failure, not as
        // the fallback message.
        QTest::newRow("reply not JSON")
            << FakeStoreServer::json(502, "Bad Gateway") << QStringLiteral("json format");
    }

    void saveTable()
    {
        QFETCH(Reply, reply);
        QFETCH(QString, failure);
        FakeStoreServer server;
        // The one scripted reply has to answer both saves below, since both are expected to end
        // the same way.
        server.script(kSettingsPath, {reply});
        seedLocalCopies();
        Repositories repositories(options(server.baseUrl()), *m_store);
        SettingsRepository &repository = repositories.settings;
        QVERIFY(!runTask(repositories.client.admin.saveToken(QStringLiteral("tok-1"))).error);

        StoreProfile::Fields fields = StoreProfile::defaults().fields();
        // The empty slogan sets this profile apart from the defaults and shows that a save sends
        // and stores blanks as given, without filling them.
        fields.slogan = QString();
        const StoreProfile profile(fields);
        const auto savedSettings = runTask(repository.saveAppSettings(AppSettings(false)));
        const auto savedProfile = runTask(repository.saveStoreProfile(profile));
        QCOMPARE(outcomeOf(savedSettings.error), failure);
        QCOMPARE(outcomeOf(savedProfile.error), failure);
        const bool accepted = failure.isEmpty();
        QCOMPARE(m_store->value(kSettingsKey).value_or(QString()),
                 accepted ? QStringLiteral(R"({"tv_mode_enabled":false})") : kLocalSettings);
        QCOMPARE(m_store->value(kProfileKey).value_or(QString()),
                 accepted ? compactProfile(profile) : kLocalProfile);

        // Each request carries exactly one record, as JSON, with the token.
        const auto requests = server.requestsTo(kSettingsPath);
        // Holds for the failing rows too: a failed save is not retried, and it does not stop the
        // next one.
        QCOMPARE(requests.size(), 2);
        for (const auto &request : requests) {
            QCOMPARE(request.method, QStringLiteral("PUT"));
            QCOMPARE(request.headers.value("authorization"), QByteArray("Bearer tok-1"));
            QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
        }
        // The order is certain because the first runTask() has finished before the second save
        // starts.
        QCOMPARE(requests.at(0).body, QByteArray(R"({"app_settings":{"tv_mode_enabled":false}})"));
        QCOMPARE(QString::fromUtf8(requests.at(1).body),
                 QStringLiteral(R"({"store_profile":%1})").arg(compactProfile(profile)));
    }
};

QTEST_GUILESS_MAIN(TstSettingsSync)
#include "tst_settings_sync.moc"
