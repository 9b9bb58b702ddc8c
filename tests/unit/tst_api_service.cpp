/*
 * Drives ApiService against a scripted server and checks what a caller of fetchPrices() gets back.
 * The fetch tests script /prices.php and /prices_live.php, build a service on the server's base
 * URL, run the task to its end with runTask() and then read outcome.value or outcome.error;
 * connectionFailures() uses unreachable addresses instead. When the first endpoint fails, the
 * second is asked, and if that fails too, its failure is the one reported. All tests share one
 * key-value store, which initTestCase() must create before service() is called, while servers and
 * services last for a single run of a test.
 */
#include "FakeStoreServer.h"
#include "TaskRunner.h"

#include "data/models/JsonFailures.h"
#include "data/services/ApiService.h"
#include "data/services/IniKeyValueStore.h"

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;
using Reply = FakeStoreServer::Reply;

namespace
{
// The adjacent raw strings join into one JSON object. It mixes value forms on purpose of coverage:
// "buy" is text with a decimal comma, the other prices are numbers, and is_visible is 1 instead of
// true. It carries no "success" or "data" wrapper of its own.
const QByteArray kSnapshot =
    R"({"prices":[{"id":7,"symbol":"USDTRY","name":"USD / TL","category":"DOVIZ",)"
    R"("buy":"34,1","sell":34.2,"raw_buy":34.0,"raw_sell":34.1,"is_visible":1,)"
    R"("sort_order":1,"margin_type":"fixed","buy_margin":0.1,"sell_margin":0.1}],)"
    R"("updated_at":"2026-01-05T12:00:00+03:00","source":"api2","price_count":1})";

// Shared by the 403 row of the failure table; unlike the texts for other HTTP errors, it includes
// nothing from the body.
const QString k403 =
    QStringLiteral("API erişimi reddedildi (403).\nLütfen en son APK sürümünü yükleyin.");
} // namespace

class TstApiService : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir so that it is destroyed first, while the directory holding its file
    // still exists.
    std::unique_ptr<IniKeyValueStore> m_store;

    // Makes a fresh service for each test on top of the shared store, which must already exist
    // because the pointer is dereferenced here. The key of 64 letters is the value
    // fallbackAndSuccess() later expects in the x-tavik-app header. Tests that wait for a timeout
    // pass a short limit instead of the 15 seconds.
    std::unique_ptr<ApiService> service(const QString &baseUrl,
                                        std::chrono::milliseconds timeout = 15s)
    {
        ApiService::Options options;
        options.baseUrl = baseUrl;
        options.appKey = QString(64, QLatin1Char('a'));
        options.priceTimeout = timeout;
        return std::make_unique<ApiService>(options, *m_store);
    }

private slots:
    void initTestCase()
    {
        // Set before the store is constructed, so the constructor already runs with this value in
        // the environment.
        qputenv("TAVIK_RIVO_TOKEN_STORE", "file");
        m_store = std::make_unique<IniKeyValueStore>(m_dir.filePath(QStringLiteral("kv.ini")));
    }

    void fallbackAndSuccess()
    {
        FakeStoreServer server;
        server.script(QStringLiteral("/prices.php"), {FakeStoreServer::json(403, "denied")});
        server.script(QStringLiteral("/prices_live.php"), {FakeStoreServer::pricesOk(kSnapshot)});
        auto api = service(server.baseUrl());

        auto outcome = runTask(api->fetchPrices());
        // QVERIFY2 leaves the test function when it fails, so outcome.value is not dereferenced
        // below after a failed fetch.
        QVERIFY2(!outcome.error, qPrintable(failureText(outcome.error)));
        QCOMPARE(outcome.value->prices.size(), 1);
        QCOMPARE(outcome.value->prices.first().symbol, QStringLiteral("USDTRY"));
        QCOMPARE(outcome.value->source, QStringLiteral("api2"));

        const auto primary = server.requestsTo(QStringLiteral("/prices.php"));
        const auto live = server.requestsTo(QStringLiteral("/prices_live.php"));
        // One request to each endpoint shows that the 403 led straight to the live endpoint,
        // without a second try at the first.
        QCOMPARE(primary.size(), 1);
        QCOMPARE(live.size(), 1);
        // The fallback request must carry the same method and headers as the first one, so both go
        // through the same checks.
        for (const auto &request : {primary.first(), live.first()}) {
            QCOMPARE(request.method, QStringLiteral("GET"));
            QCOMPARE(request.headers.value("x-tavik-app"), QByteArray(64, 'a'));
            QCOMPARE(request.headers.value("accept"), QByteArray("application/json"));
            QCOMPARE(request.headers.value("user-agent"), QByteArray("TavikRivo/1.0.3 (Qt)"));
        }
    }

    // Each row: what both endpoints answer, and the message that reaches the caller.
    void failureTable_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QString>("expected");

        // The status decides before the body is looked at: "success":true does not rescue a 403.
        QTest::newRow("both 403") << FakeStoreServer::json(403, R"({"success":true})") << k403;
        // The error text quotes at most 120 characters of the body. The rows with 120 and 121
        // characters sit on either side of that limit and expect the same text.
        const QByteArray body120(120, 'x');
        QTest::newRow("500, 120 characters")
            << FakeStoreServer::json(500, body120)
            << QStringLiteral("Fiyatlar alınamadı (HTTP 500).\n") + QString(120, QLatin1Char('x'));
        QTest::newRow("500, 121 characters")
            << FakeStoreServer::json(500, body120 + "y")
            << QStringLiteral("Fiyatlar alınamadı (HTTP 500).\n") + QString(120, QLatin1Char('x'));
        // The line break after the status stays even when there is no body to quote.
        QTest::newRow("500, empty body")
            << FakeStoreServer::json(500, "") << QStringLiteral("Fiyatlar alınamadı (HTTP 500).\n");
        // The character U+0131 takes two bytes in UTF-8, so this body has 242 bytes. A cut at 120
        // bytes would leave only 60 characters, while the row expects 120.
        QTest::newRow("500, 121 characters of UTF-8 text counted as characters")
            << FakeStoreServer::json(500, QString(121, QChar(0x131)).toUtf8())
            << QStringLiteral("Fiyatlar alınamadı (HTTP 500).\n") + QString(120, QChar(0x131));
        // Only the boolean true counts as success; the text "true" is a failure, and with no
        // message present the generic text is used.
        QTest::newRow("success as the text true")
            << FakeStoreServer::json(200, R"({"success":"true","data":{}})")
            << QStringLiteral("Bilinmeyen hata");
        // A message that is not text is still shown, written out as text. A null message counts as
        // absent and gives the generic text, as the last row shows.
        QTest::newRow("success false, message 42")
            << FakeStoreServer::json(200, R"({"success":false,"message":42})")
            << QStringLiteral("42");
        QTest::newRow("success false, message text")
            << FakeStoreServer::json(200, R"({"success":false,"message":"Bakımdayız"})")
            << QStringLiteral("Bakımdayız");
        QTest::newRow("success false, message null")
            << FakeStoreServer::json(200, R"({"success":false,"message":null})")
            << QStringLiteral("Bilinmeyen hata");
    }

    void failureTable()
    {
        QFETCH(Reply, reply);
        QFETCH(QString, expected);
        FakeStoreServer server;
        server.script(QStringLiteral("/prices.php"), {reply});
        server.script(QStringLiteral("/prices_live.php"), {reply});
        auto api = service(server.baseUrl());

        auto outcome = runTask(api->fetchPrices());
        QVERIFY(failedWith<ApiException>(outcome.error));
        QCOMPARE(failureText(outcome.error), expected);
        // Checked here as well, so that a row cannot pass with the first endpoint's failure alone.
        QCOMPARE(server.requestsTo(QStringLiteral("/prices_live.php")).size(), 1);
    }

    void onlySecondFailureReachesCaller()
    {
        FakeStoreServer server;
        // The two statuses differ so that the message reveals its source: the 403 text would mean
        // that the first failure had been reported.
        server.script(QStringLiteral("/prices.php"), {FakeStoreServer::json(403, "")});
        server.script(QStringLiteral("/prices_live.php"), {FakeStoreServer::json(502, "gateway")});
        auto api = service(server.baseUrl());
        auto outcome = runTask(api->fetchPrices());
        QCOMPARE(failureText(outcome.error),
                 QStringLiteral("Fiyatlar alınamadı (HTTP 502).\ngateway"));
    }

    // A body that cannot be parsed gives JsonFormatFailure, while valid JSON of the wrong shape
    // gives JsonTypeFailure. Both reach the caller under their own type and are not turned into
    // ApiException, which is what failureTable() expects for HTTP and "success" failures.
    void formatAndTypeFailuresPassUnchanged_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("formatFailure");
        QTest::newRow("not JSON") << QByteArray("<html>oops</html>") << true;
        QTest::newRow("JSON list") << QByteArray("[1,2]") << false;
        QTest::newRow("data not an object") << QByteArray(R"({"success":true,"data":[]})") << false;
        // Text is refused for sort_order, although the snapshot above has a price given as text
        // and is accepted.
        QTest::newRow("sort_order as text")
            << QByteArray(
                   R"({"success":true,"data":{"prices":[{"symbol":"HAS","sort_order":"3"}]}})")
            << false;
    }

    void formatAndTypeFailuresPassUnchanged()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, formatFailure);
        FakeStoreServer server;
        server.script(QStringLiteral("/prices.php"), {FakeStoreServer::json(200, body)});
        server.script(QStringLiteral("/prices_live.php"), {FakeStoreServer::json(200, body)});
        auto api = service(server.baseUrl());
        auto outcome = runTask(api->fetchPrices());
        // The branches need no braces because QVERIFY2 expands to a single statement.
        if (formatFailure)
            QVERIFY2(failedWith<JsonFormatFailure>(outcome.error),
                     qPrintable(failureText(outcome.error)));
        else
            QVERIFY2(failedWith<JsonTypeFailure>(outcome.error),
                     qPrintable(failureText(outcome.error)));
    }

    void connectionFailures_data()
    {
        QTest::addColumn<QString>("baseUrl");
        QTest::addColumn<QString>("host");
        // Listening on port 0 lets the system pick a free port. The number has to be read before
        // close(), after which nothing listens there and a connection is refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 port = closed.serverPort();
        closed.close();
        QTest::newRow("refused") << QStringLiteral("http://127.0.0.1:%1/api").arg(port)
                                 << QStringLiteral("127.0.0.1");
        // The top-level domain "invalid" is reserved and never resolves, so this row fails at the
        // name lookup.
        QTest::newRow("unresolvable host") << QStringLiteral("http://rivo-no-such-host.invalid/api")
                                           << QStringLiteral("rivo-no-such-host.invalid");
    }

    void connectionFailures()
    {
        QFETCH(QString, baseUrl);
        QFETCH(QString, host);
        auto api = service(baseUrl);
        auto outcome = runTask(api->fetchPrices());
        QVERIFY(failedWith<ApiException>(outcome.error));
        // The message repeats the base URL in full and then its host alone, without scheme, port
        // or path.
        QCOMPARE(failureText(outcome.error),
                 QStringLiteral("Sunucuya bağlanılamadı.\nAPI adresi: %1\n(Doğru alan adı: %2)")
                     .arg(baseUrl, host));
    }

    void droppedConnectionIsAConnectionFailure()
    {
        FakeStoreServer server;
        Reply drop;
        drop.drop = true;
        server.script(QStringLiteral("/prices.php"), {drop});
        server.script(QStringLiteral("/prices_live.php"), {drop});
        auto api = service(server.baseUrl());
        auto outcome = runTask(api->fetchPrices());
        // Only the first line is compared; connectionFailures() covers the address and host that
        // follow it.
        QVERIFY(failureText(outcome.error).startsWith(QStringLiteral("Sunucuya bağlanılamadı.\n")));
    }

    void silentServerTimesOut()
    {
        FakeStoreServer server;
        Reply silent;
        silent.silent = true;
        server.script(QStringLiteral("/prices.php"), {silent});
        // The live endpoint answers, but only after its own limit has passed.
        Reply late = FakeStoreServer::pricesOk(kSnapshot);
        // Five times the 300 ms limit given to the service below, so the reply cannot arrive in
        // time even on a slow machine.
        late.delay = 1500ms;
        server.script(QStringLiteral("/prices_live.php"), {late});
        auto api = service(server.baseUrl(), 300ms);
        auto outcome = runTask(api->fetchPrices());
        QCOMPARE(
            failureText(outcome.error),
            QStringLiteral("Sunucu yanıt vermedi. Lütfen birkaç saniye sonra tekrar deneyin."));
        // The timeout of the first endpoint also leads to the fallback, so the live endpoint must
        // have been asked once.
        QCOMPARE(server.requestsTo(QStringLiteral("/prices_live.php")).size(), 1);
    }

    // A declared charset comes first, then UTF-8 for JSON, then Latin-1 for the rest. The two
    // UTF-8 bytes of the dotless i show the difference: read as Latin-1, the five letters of the
    // sample word become six characters.
    void decodeBody_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("expected");
        const QByteArray utf8 = QStringLiteral("Altın").toUtf8();
        QTest::newRow("json without charset is UTF-8")
            << utf8 << QByteArray("application/json") << QStringLiteral("Altın");
        QTest::newRow("text without charset is Latin-1")
            << utf8 << QByteArray("text/plain") << QString::fromLatin1(utf8);
        QTest::newRow("no content type is Latin-1")
            << utf8 << QByteArray() << QString::fromLatin1(utf8);
        // The byte 0xE9 at the end is not valid UTF-8 but is an accented e in Latin-1, so the row
        // passes only if the declared charset is used.
        QTest::newRow("declared latin1 wins over json")
            << QByteArray("caf\xe9") << QByteArray("application/json; charset=ISO-8859-1")
            << QStringLiteral("café");
        // The charset's quotation marks must be removed before the name is looked up.
        QTest::newRow("declared utf-8 on html")
            << utf8 << QByteArray("text/html; charset=\"utf-8\"") << QStringLiteral("Altın");
    }

    void decodeBody()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, expected);
        QCOMPARE(ApiService::decodeBody(body, contentType), expected);
    }

    void tokenStoreRoundTripAndPermissions()
    {
        auto api = service(QStringLiteral("https://example.test/api"));
        // The outcome holds an optional: the outer value says that the task finished, the inner
        // one whether a token is stored. This expects an empty store, so no test running earlier
        // may leave a token in it.
        QVERIFY(!runTask(api->getToken()).value->has_value());
        QVERIFY(!runTask(api->saveToken(QStringLiteral("secret-token"))).error);
        QCOMPARE(runTask(api->getToken()).value->value_or(QString()),
                 QStringLiteral("secret-token"));

        // The store file holds a bearer secret: owner read/write only.
        const QFile::Permissions permissions = QFile::permissions(m_store->filePath());
        QVERIFY(permissions.testFlag(QFile::ReadOwner));
        QVERIFY(!permissions.testFlag(QFile::ReadGroup));
        QVERIFY(!permissions.testFlag(QFile::ReadOther));

        // A new store over the same file sees it (survives restarts); clearing removes it.
        IniKeyValueStore reopened(m_store->filePath());
        // Reading past ApiService pins the key name too: renaming "admin_token" would lose tokens
        // that are already saved.
        QCOMPARE(reopened.value(QStringLiteral("admin_token")).value_or(QString()),
                 QStringLiteral("secret-token"));
        // Clearing goes through the first store while the second is still open, and the shared
        // store is left empty again.
        QVERIFY(!runTask(api->clearToken()).error);
        QVERIFY(!runTask(api->getToken()).value->has_value());
    }
};

QTEST_GUILESS_MAIN(TstApiService)
#include "tst_api_service.moc"
