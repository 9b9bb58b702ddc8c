/*
 * Runs a ServerClient against scripted HTTP servers living in the test process and compares what
 * the caller receives with what the servers were sent. A price fetch goes to prices.php first and
 * turns to prices_live.php when that fails, so many checks pair the final outcome with the number
 * of live requests. Replies have to be scripted before the request they answer. The clients share
 * one key-value store, so a token saved by one test stays there until it is cleared. Cancellation
 * tests start their calls without waiting for them, then read the outcomes through shared
 * pointers.
 */
#include "ClosedPort.h"
#include "FakeStoreServer.h"
#include "TaskRunner.h"

#include "ServerClient.h"

#include "client/FailureText.h"
#include "client/IniKeyValueStore.h"
#include "client/NetworkFailures.h"
#include "model/AppSettings.h"
#include "model/JsonFailures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;
using Reply = FakeStoreServer::Reply;

namespace
{
// The buy price is text with a decimal comma while the sell price is a number, so a fetch that
// succeeds also shows that this mix does not make the reply unreadable. The converted amounts
// themselves are not compared anywhere here.
const QByteArray kSnapshot =
    R"({"prices":[{"id":7,"symbol":"USDTRY","name":"USD / TL","category":"DOVIZ",)"
    R"("buy":"34,1","sell":34.2,"raw_buy":34.0,"raw_sell":34.1,"is_visible":1,)"
    R"("sort_order":1,"margin_type":"fixed","buy_margin":0.1,"sell_margin":0.1}],)"
    R"("updated_at":"2026-01-05T12:00:00+03:00","source":"api2","price_count":1})";

const QString k403 =
    QStringLiteral("API erişimi reddedildi (403).\nLütfen en son APK sürümünü yükleyin.");

// A reply that never comes.
Reply silence()
{
    Reply reply;
    // With no answer coming, such a request ends only from the client's side: by its time limit,
    // by cancelAll() or by destroying the client.
    reply.silent = true;
    return reply;
}
} // namespace

// Qt Test runs the private slots in the order they are declared, after initTestCase(). A slot
// whose name ends in _data fills a table, and the slot of the same name without the ending then
// runs once for each row.
class TstServerClient : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir and so destroyed before it, while the directory still exists. It is
    // empty until initTestCase() has run, and service() dereferences it without a check.
    std::unique_ptr<IniKeyValueStore> m_store;

    // Builds a fresh client on the shared store. Only the price limit can be set per call, which
    // lets the timeout test work with 300 ms instead of 15 s.
    std::unique_ptr<ServerClient> service(const QString &baseUrl,
                                          std::chrono::milliseconds timeout = 15s)
    {
        ServerClient::Options options;
        options.baseUrl = baseUrl;
        // fallbackAndSuccess() expects exactly these 64 letters in the x-tavik-app header, so the
        // two have to change together.
        options.appKey = QString(64, QLatin1Char('a'));
        options.priceTimeout = timeout;
        return std::make_unique<ServerClient>(options, *m_store);
    }

    // One fetchPrices against a server that answers `primary` to "prices.php" and `live` to
    // "prices_live.php"; the server stays for a look at what it was sent.
    struct PriceRun {
        // Held by pointer, so returning or moving a PriceRun hands the server over without moving
        // the server object, and its request log can still be read after the client is gone.
        std::unique_ptr<FakeStoreServer> server = std::make_unique<FakeStoreServer>();
        Outcome<PricesResponse> outcome;
        qsizetype liveRequests() const
        {
            return server->requestsTo(QStringLiteral("/prices_live.php")).size();
        }
    };
    PriceRun fetchPrices(const Reply &primary, const Reply &live,
                         std::chrono::milliseconds timeout = 15s)
    {
        PriceRun run;
        run.server->script(QStringLiteral("/prices.php"), {primary});
        run.server->script(QStringLiteral("/prices_live.php"), {live});
        // The temporary client lives until the end of this full expression, so runTask() finishes
        // before it is destroyed. Splitting the line so that the client goes earlier would cancel
        // the fetch, as destroyingCancelsRequestsInFlight() shows.
        run.outcome = runTask(service(run.server->baseUrl(), timeout)->prices.fetchPrices());
        return run;
    }

private slots:
    void initTestCase()
    {
        // Set before the store and the first client exist, so that neither can read the
        // environment too early. tokenStoreRoundTripAndPermissions() depends on the token ending
        // up in the ini file.
        qputenv("TAVIK_RIVO_TOKEN_STORE", "file");
        m_store = std::make_unique<IniKeyValueStore>(m_dir.filePath(QStringLiteral("kv.ini")));
    }

    void fallbackAndSuccess()
    {
        // The primary endpoint refuses and only the live one has the snapshot, so any price that
        // arrives must have come through the fallback.
        const PriceRun run =
            fetchPrices(FakeStoreServer::json(403, "denied"), FakeStoreServer::pricesOk(kSnapshot));
        const auto &outcome = run.outcome;
        QVERIFY2(!outcome.error, qPrintable(failureText(outcome.error)));
        QCOMPARE(outcome.value->prices.size(), 1);
        QCOMPARE(outcome.value->prices.first().symbol, QStringLiteral("USDTRY"));
        QCOMPARE(outcome.value->source, QStringLiteral("api2"));

        const auto primary = run.server->requestsTo(QStringLiteral("/prices.php"));
        const auto live = run.server->requestsTo(QStringLiteral("/prices_live.php"));
        QCOMPARE(primary.size(), 1);
        QCOMPARE(live.size(), 1);
        // Both requests are checked, since a fallback sent without the app key or the other
        // headers would still get its scripted answer here and go unnoticed.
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
        // The column names and types must match the QFETCH lines of failureTable(), which look
        // them up at run time.
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QString>("expected");

        QTest::newRow("both 403") << FakeStoreServer::json(403, R"({"success":true})") << k403;
        // 120 characters is the longest body quoted in full. The next row adds a "y" as character
        // 121 and expects it to be cut off, so the two rows together fix the limit from both
        // sides.
        const QByteArray body120(120, 'x');
        QTest::newRow("500, 120 characters")
            << FakeStoreServer::json(500, body120)
            << QStringLiteral("Fiyatlar alınamadı (HTTP 500).\n") + QString(120, QLatin1Char('x'));
        QTest::newRow("500, 121 characters")
            << FakeStoreServer::json(500, body120 + "y")
            << QStringLiteral("Fiyatlar alınamadı (HTTP 500).\n") + QString(120, QLatin1Char('x'));
        QTest::newRow("500, empty body")
            << FakeStoreServer::json(500, "") << QStringLiteral("Fiyatlar alınamadı (HTTP 500).\n");
        // U+0131 takes two bytes in UTF-8, so this body is 121 characters but 242 bytes. A cut
        // after 120 bytes would leave 60 characters instead of the expected 120.
        QTest::newRow("500, 121 characters of UTF-8 text counted as characters")
            << FakeStoreServer::json(500, QString(121, QChar(0x131)).toUtf8())
            << QStringLiteral("Fiyatlar alınamadı (HTTP 500).\n") + QString(120, QChar(0x131));
        // Only a JSON true counts as success; the text "true" does not. As the reply has no
        // message either, the general text for an unknown error is expected.
        QTest::newRow("success as the text true")
            << FakeStoreServer::json(200, R"({"success":"true","data":{}})")
            << QStringLiteral("Bilinmeyen hata");
        // A message that is not text is still shown, here as its digits. The null message further
        // down counts as no message and gives the general text instead.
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
        // Both endpoints give the same reply, so the expected text is the same whichever failure
        // is reported. The count of live requests shows that the fallback was tried, once, even
        // for a 200 whose body reports a failure.
        const PriceRun run = fetchPrices(reply, reply);
        QVERIFY(failedWith<ApiException>(run.outcome.error));
        QCOMPARE(failureText(run.outcome.error), expected);
        QCOMPARE(run.liveRequests(), 1);
    }

    void onlySecondFailureReachesCaller()
    {
        // The two statuses differ so that the text tells them apart: a 403 passed on would read as
        // k403, while the expected text carries 502 and its body.
        const PriceRun run =
            fetchPrices(FakeStoreServer::json(403, ""), FakeStoreServer::json(502, "gateway"));
        QCOMPARE(failureText(run.outcome.error),
                 QStringLiteral("Fiyatlar alınamadı (HTTP 502).\ngateway"));
    }

    // Unreadable, too deep, too long or out-of-range replies: the format or type failure, or the
    // over-size failure, reaches the caller unchanged, never a crash, a raw library error or a
    // reply grown without bound.
    void formatTypeAndSizeFailuresPassUnchanged_data()
    {
        // The enum is local to this function, so the rows carry plain ints and the test compares
        // with 0 and 1, taking the rest as size. Reordering these names would make rows expect the
        // wrong failure type.
        enum Kind { format, type, size };
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<int>("kind");
        const auto ok = [](const QByteArray &body) { return FakeStoreServer::json(200, body); };
        const QByteArray open(60000, '['), close(60000, ']');
        QTest::newRow("not JSON") << ok("<html>oops</html>") << int(format);
        // Valid JSON of the wrong shape is a type failure: the text can be parsed, but its top
        // level is not an object. Format failures are for text that cannot be read at all.
        QTest::newRow("JSON list") << ok("[1,2]") << int(type);
        QTest::newRow("data not an object") << ok(R"({"success":true,"data":[]})") << int(type);
        QTest::newRow("sort_order as text")
            << ok(R"({"success":true,"data":{"prices":[{"symbol":"HAS","sort_order":"3"}]}})")
            << int(type);
        // The brackets are balanced here, so nothing but the depth can make the reply unreadable.
        // The unclosed row further down has the same depth without an end.
        QTest::newRow("source nested 60 000 deep")
            << ok(R"({"success":true,"data":{"prices":[],"source":)" + open + close + "}}")
            << int(format);
        QTest::newRow("message nested 60 000 deep")
            << ok(R"({"success":false,"message":)" + open + close + "}") << int(format);
        QTest::newRow("nested 60 000 deep, unclosed") << ok(open) << int(format);
        // The largest finite double is about 1.8e308, so 1e400 is correct JSON syntax with no
        // finite value. It must end as a format failure rather than reach the caller as an
        // infinite price.
        QTest::newRow("1e400")
            << ok(R"({"success":true,"data":{"prices":[{"symbol":"HAS","sell":1e400}]}})")
            << int(format);
        QTest::newRow("-1e400 in a failure message")
            << ok(R"({"success":false,"message":-1e400})") << int(format);
        // The array is opened and never closed, so waiting for a complete document would never
        // end. The size limit has to stop the download before anything is parsed.
        Reply endless = ok(R"({"success":true,"data":{"prices":[)");
        endless.endless = true;
        QTest::newRow("endless reply") << endless << int(size);
        // The padding alone is as long as the limit, so the 37 bytes of JSON before it take the
        // reply over. Trailing spaces are valid JSON, which leaves the length as the only reason
        // to refuse it.
        const QByteArray padding(HttpClient::maxReplyBytes, ' ');
        QTest::newRow("reply longer than the limit")
            << ok(R"({"success":true,"data":{"prices":[]}})" + padding) << int(size);
    }

    void formatTypeAndSizeFailuresPassUnchanged()
    {
        QFETCH(Reply, reply);
        QFETCH(int, kind);
        const PriceRun run = fetchPrices(reply, reply);
        const std::exception_ptr &error = run.outcome.error;
        // An unreadable 200 from the primary endpoint also leads to the fallback, and the live
        // endpoint is asked once rather than retried.
        QCOMPARE(run.liveRequests(), 1);
        const bool expected = kind == 0   ? failedWith<JsonFormatFailure>(error)
                              : kind == 1 ? failedWith<JsonTypeFailure>(error)
                                          : failedWith<ReplyTooLargeFailure>(error);
        QVERIFY2(expected, qPrintable(failureText(error)));
    }

    // Price requests follow redirects within the server's origin only; settings calls follow
    // none, so a PUT never turns into a GET whose 200 would read as saved, and neither the app
    // key nor the bearer token ever reaches another host.
    void redirects()
    {
        FakeStoreServer server;
        FakeStoreServer elsewhere; // another port: another origin
        const auto redirect = [](int status, const QString &target, const QByteArray &body = {}) {
            Reply reply = FakeStoreServer::json(status, body);
            reply.headers.append({"Location", target.toUtf8()});
            return reply;
        };
        const QString foreign = elsewhere.baseUrl() + QStringLiteral("/prices.php");
        elsewhere.script(QStringLiteral("/prices.php"), {FakeStoreServer::pricesOk(kSnapshot)});
        elsewhere.script(QStringLiteral("/settings.php"),
                         {FakeStoreServer::json(200, R"({"success":true,"data":{}})")});
        server.script(QStringLiteral("/prices.php"), {redirect(302, foreign)});
        server.script(QStringLiteral("/prices_live.php"), {redirect(307, foreign)});
        auto api = service(server.baseUrl());

        auto prices = runTask(api->prices.fetchPrices());
        // The refused 302 counts as a failure of the primary endpoint, so the live one is asked
        // and its 307 is refused too. The text names the second status, and nothing follows the
        // line break because the redirect has no body.
        QCOMPARE(failureText(prices.error), QStringLiteral("Fiyatlar alınamadı (HTTP 307).\n"));

        // Within the origin the price request follows.
        server.script(QStringLiteral("/prices.php"),
                      {redirect(301, server.baseUrl() + QStringLiteral("/prices_v2.php"))});
        server.script(QStringLiteral("/prices_v2.php"), {FakeStoreServer::pricesOk(kSnapshot)});
        prices = runTask(api->prices.fetchPrices());
        QVERIFY2(!prices.error, qPrintable(failureText(prices.error)));
        QCOMPARE(server.requestsTo(QStringLiteral("/prices_v2.php")).size(), 1);

        // This target is on the same origin and would answer with success, so a settings read that
        // followed it would return without an error. The expected 307 shows that it stopped at the
        // redirect.
        server.script(QStringLiteral("/settings.php"),
                      {redirect(307, server.baseUrl() + QStringLiteral("/settings_v2.php"))});
        server.script(QStringLiteral("/settings_v2.php"),
                      {FakeStoreServer::json(200, R"({"success":true,"data":{}})")});
        auto read = runTask(api->settings.fetchSettings());
        QCOMPARE(failureText(read.error), QStringLiteral("Ayarlar alınamadı (307)"));

        // Stored before the settings update so that a bearer token exists while the client faces a
        // redirect to the other server.
        QVERIFY(!runTask(api->admin.saveToken(QStringLiteral("bearer-secret"))).error);
        // Even a redirect whose own body claims success is no save.
        server.script(QStringLiteral("/settings.php"),
                      {redirect(302, elsewhere.baseUrl() + QStringLiteral("/settings.php"),
                                R"({"success":true,"data":{}})")});
        auto save = runTask(api->settings.updateSettings(std::nullopt, AppSettings()));
        // Cleared before the result of the save is compared, because a failing QCOMPARE leaves the
        // function at once and the token would stay in the shared store for later tests.
        QVERIFY(!runTask(api->admin.clearToken()).error);
        QCOMPARE(failureText(save.error), QStringLiteral("Ayarlar kaydedilemedi"));

        // The other server had good answers ready for both paths, so an empty request log means
        // that no redirect was followed there, with or without credentials.
        QVERIFY(elsewhere.requests().isEmpty());
        QVERIFY(server.requestsTo(QStringLiteral("/settings_v2.php")).isEmpty());
    }

    void connectionFailures_data()
    {
        QTest::addColumn<QString>("baseUrl");
        QTest::addColumn<QString>("host");
        // The first row reaches an address where nothing listens. The second fails earlier, at
        // name lookup, because the .invalid domain is reserved and never assigned. Both must give
        // the same failure type and text.
        QTest::newRow("refused") << closedPortBase() << QStringLiteral("127.0.0.1");
        QTest::newRow("unresolvable host") << QStringLiteral("http://rivo-no-such-host.invalid/api")
                                           << QStringLiteral("rivo-no-such-host.invalid");
    }

    void connectionFailures()
    {
        QFETCH(QString, baseUrl);
        QFETCH(QString, host);
        auto api = service(baseUrl);
        auto outcome = runTask(api->prices.fetchPrices());
        QVERIFY(failedWith<SocketFailure>(outcome.error));
        QCOMPARE(FailureText::of(outcome.error),
                 QStringLiteral("Sunucuya bağlanılamadı.\nAPI adresi: %1\n(Doğru alan adı: %2)")
                     .arg(baseUrl, host));
    }

    void droppedConnectionIsAConnectionFailure()
    {
        Reply drop;
        drop.drop = true;
        const PriceRun run = fetchPrices(drop, drop);
        QVERIFY(FailureText::of(run.outcome.error)
                    .startsWith(QStringLiteral("Sunucuya bağlanılamadı.\n")));
    }

    void silentServerTimesOut()
    {
        // The live endpoint answers, but only after its own limit has passed.
        Reply late = FakeStoreServer::pricesOk(kSnapshot);
        // Five times the 300 ms limit used below, so the answer cannot arrive in time, yet a
        // client that waited without a limit would get valid prices and fail the test.
        late.delay = 1500ms;
        QElapsedTimer clock;
        clock.start();
        // The limits run one after the other: 300 ms for the silent primary, then 300 ms for the
        // live endpoint, hence at least 600 ms in all. One limit shared by both requests would end
        // after about 300 ms.
        const PriceRun run = fetchPrices(silence(), late, 300ms);
        const qint64 elapsedMs = clock.elapsed();
        QVERIFY2(failedWith<TimeoutFailure>(run.outcome.error),
                 qPrintable(failureText(run.outcome.error)));
        QCOMPARE(run.liveRequests(), 1);
        // Each endpoint's limit runs its whole time (a coarse timer may end one 5 % early).
        QVERIFY2(elapsedMs >= 600, qPrintable(QString::number(elapsedMs)));
    }

    // Destroying the client ends every request in flight before the destructor returns: each
    // caller gets its failure at once and no coroutine is left waiting; nothing more is sent.
    void destroyingCancelsRequestsInFlight()
    {
        FakeStoreServer server;
        server.script(QStringLiteral("/prices.php"), {silence()});
        server.script(QStringLiteral("/prices_live.php"), {silence()});
        server.script(QStringLiteral("/settings.php"), {silence()});
        auto api = service(server.baseUrl());
        // Each outcome is shared with the coroutine that fills it, so it can still be read once
        // the client is gone.
        auto prices = std::make_shared<Outcome<PricesResponse>>();
        auto settings = std::make_shared<Outcome<ServerSettings>>();
        auto pricesRun = detail::captureOutcome(api->prices.fetchPrices(), prices);
        auto settingsRun = detail::captureOutcome(api->settings.fetchSettings(), settings);
        // Waits until one price request and one settings request have reached the server. Without
        // this the client could be destroyed before anything was in flight, and the test would
        // prove nothing.
        QTRY_COMPARE(server.requests().size(), 2);

        api.reset();
        // No event loop runs between reset() and these checks, so a failure delivered later
        // through a queued event would be too late.
        QVERIFY(prices->done);
        QVERIFY(settings->done);
        QVERIFY2(failedWith<HttpClientFailure>(prices->error),
                 qPrintable(failureText(prices->error)));
        QVERIFY2(failedWith<HttpClientFailure>(settings->error),
                 qPrintable(failureText(settings->error)));
        // Lets the event loop run for a while, so that a fallback request started by the cancelled
        // price fetch would show up as a third one.
        QTest::qWait(100);
        QCOMPARE(server.requests().size(), 2);
    }

    // Ending the price requests (the price repository does so when it goes) leaves the client's
    // other requests running: a settings read under way still gets its answer. The price API
    // falls back to nothing and sends nothing more.
    void cancellingPricesLeavesOtherRequests()
    {
        FakeStoreServer server;
        server.script(QStringLiteral("/prices.php"), {silence()});
        server.script(QStringLiteral("/prices_live.php"), {silence()});
        Reply late = FakeStoreServer::json(200, R"({"success":true,"data":{}})");
        // The delay keeps the settings read open while the price requests are cancelled, yet is
        // short enough for the QTRY_VERIFY below to see the answer.
        late.delay = 300ms;
        server.script(QStringLiteral("/settings.php"), {late});
        auto api = service(server.baseUrl());
        auto prices = std::make_shared<Outcome<PricesResponse>>();
        auto settings = std::make_shared<Outcome<ServerSettings>>();
        auto pricesRun = detail::captureOutcome(api->prices.fetchPrices(), prices);
        auto settingsRun = detail::captureOutcome(api->settings.fetchSettings(), settings);
        QTRY_COMPARE(server.requests().size(), 2);

        api->prices.cancelAll();
        QVERIFY(prices->done);
        QVERIFY2(failedWith<HttpClientFailure>(prices->error),
                 qPrintable(failureText(prices->error)));
        QVERIFY(!settings->done);
        QTRY_VERIFY(settings->done);
        QVERIFY2(!settings->error, qPrintable(failureText(settings->error)));

        // Cancelling is lasting: a fetch started afterwards fails as well, and the total of two
        // requests shows that it never reached the server.
        const auto again = runTask(api->prices.fetchPrices());
        QVERIFY(failedWith<HttpClientFailure>(again.error));
        QVERIFY(server.requestsTo(QStringLiteral("/prices_live.php")).isEmpty());
        QCOMPARE(server.requests().size(), 2);
    }

    void decodeBody_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("expected");
        // The dotless i takes two bytes, so the five characters become six bytes. Read as Latin-1
        // they give six characters, which lets the rows tell the two decodings apart.
        const QByteArray utf8 = QStringLiteral("Altın").toUtf8();
        QTest::newRow("json without charset is UTF-8")
            << utf8 << QByteArray("application/json") << QStringLiteral("Altın");
        QTest::newRow("text without charset is Latin-1")
            << utf8 << QByteArray("text/plain") << QString::fromLatin1(utf8);
        QTest::newRow("no content type is Latin-1")
            << utf8 << QByteArray() << QString::fromLatin1(utf8);
        // The byte E9 is é in Latin-1 but incomplete as UTF-8, so this row passes only if the
        // declared charset overrides the UTF-8 default for JSON.
        QTest::newRow("declared latin1 wins over json")
            << QByteArray("caf\xe9") << QByteArray("application/json; charset=ISO-8859-1")
            << QStringLiteral("café");
        // The quotes around the charset belong to the header syntax and must be removed before the
        // name is looked up.
        QTest::newRow("declared utf-8 on html")
            << utf8 << QByteArray("text/html; charset=\"utf-8\"") << QStringLiteral("Altın");
    }

    void decodeBody()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, expected);
        QCOMPARE(HttpClient::decodeBody(body, contentType), expected);
    }

    void tokenStoreRoundTripAndPermissions()
    {
        auto api = service(QStringLiteral("https://example.test/api"));
        // The outer value is the result of the task, the inner one the optional token. The store
        // is shared, so it is empty here only because redirects() cleared the token it had saved.
        QVERIFY(!runTask(api->admin.getToken()).value->has_value());
        QVERIFY(!runTask(api->admin.saveToken(QStringLiteral("secret-token"))).error);
        QCOMPARE(runTask(api->admin.getToken()).value->value_or(QString()),
                 QStringLiteral("secret-token"));

        // The store file holds a bearer secret: owner read/write only.
        const QFile::Permissions permissions = QFile::permissions(m_store->filePath());
        QVERIFY(permissions.testFlag(QFile::ReadOwner));
        QVERIFY(!permissions.testFlag(QFile::ReadGroup));
        QVERIFY(!permissions.testFlag(QFile::ReadOther));

        // A new store over the same file sees it (survives restarts); clearing removes it.
        IniKeyValueStore reopened(m_store->filePath());
        // Reads the raw key, which ties the test to the stored name: renaming "admin_token" would
        // leave tokens saved earlier unfound.
        QCOMPARE(reopened.value(QStringLiteral("admin_token")).value_or(QString()),
                 QStringLiteral("secret-token"));
        QVERIFY(!runTask(api->admin.clearToken()).error);
        QVERIFY(!runTask(api->admin.getToken()).value->has_value());
    }
};

// Creates a QCoreApplication, which gives the event loop that the network requests and timers need
// without requiring a display.
QTEST_GUILESS_MAIN(TstServerClient)
#include "tst_server_client.moc"
