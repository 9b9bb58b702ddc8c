// The exchanges of AdminApi against the scripted store server: the login table and the
// exact shape of the five product and margin requests, their refusals and their failures.

#include "ClosedPort.h"
#include "FakeStoreServer.h"
#include "TaskRunner.h"

#include "ServerClient.h"

#include "client/AdminSession.h"
#include "client/FailureText.h"
#include "client/MemoryKeyValueStore.h"
#include "client/NetworkFailures.h"
#include "model/JsonFailures.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;
using Reply = FakeStoreServer::Reply;
using Json = nlohmann::ordered_json;

namespace
{
const QString kLoginPath = QStringLiteral("/admin/login.php");
const QString kProductsPath = QStringLiteral("/admin/products.php");
const QString kMarginsPath = QStringLiteral("/admin/margins.php");

// The two entries differ on purpose-relevant points: one is percent and visible, the other fixed
// and hidden. They are listed against their sort_order (5 before 1), so a client that sorted them
// would fail the order checks in requestShapes().
const QByteArray kTwoProducts =
    R"([{"id":9,"symbol":"GRAM","name":"Gram Altın","category":"ALTIN","raw_buy":1000,)"
    R"("raw_sell":1010,"is_visible":1,"sort_order":5,"margin_type":"percent","buy_margin":2,)"
    R"("sell_margin":3},{"id":3,"symbol":"USDTRY","name":"USD / TL","category":"DOVIZ",)"
    R"("raw_buy":34,"raw_sell":34.1,"is_visible":0,"sort_order":1,"margin_type":"fixed",)"
    R"("buy_margin":0.1,"sell_margin":0.2}])";

// Wraps `data`, which must be JSON text already, in a success envelope; without an argument the
// reply is {"success":true,"data":null}.
Reply ok(const QByteArray &data = "null")
{
    return FakeStoreServer::json(200, R"({"success":true,"data":)" + data + "}");
}

Json bodyOf(const FakeStoreServer::Request &request)
{
    return Json::parse(request.body.toStdString());
}
} // namespace

// The tests share one key-value store, which outlives the clients built on it. They plant
// "admin_token" there directly to play a logged-in admin, and read it back to see what a call
// stored or forgot.
class TstAdminApi : public QObject
{
    Q_OBJECT

    MemoryKeyValueStore m_store;

    // Gives login and admin calls the same time limit. The client works on m_store itself, and it
    // must outlive the task being run, since destroying it ends its requests.
    std::unique_ptr<ServerClient> service(const QString &baseUrl,
                                          std::chrono::milliseconds timeout = 15s)
    {
        ServerClient::Options options;
        options.baseUrl = baseUrl;
        options.appKey = QString(64, QLatin1Char('a'));
        options.loginTimeout = timeout;
        options.adminTimeout = timeout;
        return std::make_unique<ServerClient>(options, m_store);
    }

private slots:
    void initTestCase() { qputenv("TAVIK_RIVO_TOKEN_STORE", "file"); }
    // Runs before each test function and each data row, so a token stored by one row cannot
    // satisfy or upset the next.
    void init() { m_store.remove(QStringLiteral("admin_token")); }

    // A 401 to a call that sent the token ends the session: the token is forgotten, listeners
    // hear it once, and the caller gets SessionEndedFailure with the server's words or, for a
    // reply that is no envelope, the program's. A login that stored a newer token while the
    // refused request was under way keeps its token.
    void unauthorizedEndsTheSession()
    {
        FakeStoreServer server;
        // The 300 ms delay leaves room for the timer below to replace the token at 100 ms, while
        // this request is still waiting for its answer.
        Reply late = FakeStoreServer::json(401, "<html>401</html>");
        late.delay = 300ms;
        // One reply for each of the three fetches below, in order: a refusal with words, one that
        // is no envelope, and the delayed one.
        server.script(
            kProductsPath,
            {FakeStoreServer::json(401, R"({"success":false,"message":"Oturumun süresi doldu."})"),
             FakeStoreServer::json(401, "<html>401</html>"), late});
        auto api = service(server.baseUrl());
        QSignalSpy ended(&api->admin, &AdminApi::sessionEnded);
        const QString key = QStringLiteral("admin_token");
        // A missing token and an empty one both read as an empty string here, which is enough to
        // tell that "tok" is gone.
        const auto storedToken = [&] { return m_store.value(key).value_or(QString()); };

        m_store.setValue(key, QStringLiteral("tok"));
        auto outcome = runTask(api->admin.fetchAdminProducts());
        QVERIFY(failedWith<SessionEndedFailure>(outcome.error));
        QCOMPARE(failureText(outcome.error), QStringLiteral("Oturumun süresi doldu."));
        QCOMPARE(storedToken(), QString());
        // The spy is never cleared, so its count adds up over the steps: 1 here, 2 after the
        // second refusal, and still 2 after the third.
        QCOMPARE(ended.size(), 1);

        m_store.setValue(key, QStringLiteral("tok"));
        outcome = runTask(api->admin.fetchAdminProducts());
        QVERIFY(failedWith<SessionEndedFailure>(outcome.error));
        // The HTML body offers no message to quote, so the fixed text takes its place; the failure
        // type is the same as with a readable refusal.
        QCOMPARE(failureText(outcome.error), AdminSession::endedMessage);
        QCOMPARE(storedToken(), QString());
        QCOMPARE(ended.size(), 2);

        m_store.setValue(key, QStringLiteral("old"));
        // Fires inside runTask(), whose wait keeps the event loop turning. The request has left
        // with "old" by then, so the 401 at 300 ms speaks of a token that is no longer the stored
        // one.
        QTimer::singleShot(100ms, this,
                           [this, key] { m_store.setValue(key, QStringLiteral("new")); });
        outcome = runTask(api->admin.fetchAdminProducts());
        QVERIFY(failedWith<SessionEndedFailure>(outcome.error));
        // The caller still gets the failure, but the newer login survives and no listener is told
        // that the session ended.
        QCOMPARE(storedToken(), QStringLiteral("new"));
        QCOMPARE(ended.size(), 2);
    }

    // Each row: the server's reply to the login, then the token returned and stored or the
    // failure the caller sees ("<format>" / "<type>" for the JSON failures passed unchanged).
    void loginTable_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("failure");

        QTest::newRow("accepted") << ok(R"({"token":"t0k-42","expires_at":null})")
                                  << QStringLiteral("t0k-42") << QString();
        // HTTP 200 is not enough for success: the envelope's own flag decides. A missing message
        // and a null one, in the next row, both lead to the same default text.
        QTest::newRow("200, success false, no message")
            << FakeStoreServer::json(200, R"({"success":false})") << QString()
            << QStringLiteral("Giriş başarısız");
        QTest::newRow("200, success false, message null")
            << FakeStoreServer::json(200, R"({"success":false,"message":null})") << QString()
            << QStringLiteral("Giriş başarısız");
        QTest::newRow("401 with message")
            << FakeStoreServer::json(401, R"({"success":false,"message":"Hatalı şifre"})")
            << QString() << QStringLiteral("Hatalı şifre");
        QTest::newRow("429 from the throttle")
            << FakeStoreServer::json(
                   429, R"({"success":false,"message":"Çok fazla deneme. 60 sn bekleyin."})")
            << QString() << QStringLiteral("Çok fazla deneme. 60 sn bekleyin.");
        // An envelope that reports success but lacks a usable token is a JSON type failure, not a
        // refused login, so no default login text appears.
        QTest::newRow("success without a token")
            << ok(R"({"user":"admin"})") << QString() << QStringLiteral("<type>");
        QTest::newRow("token not a text")
            << ok(R"({"token":42})") << QString() << QStringLiteral("<type>");
        // The unreadable body decides the outcome here, not the 502 status.
        QTest::newRow("HTML page") << FakeStoreServer::json(502, "<html>Bad gateway</html>")
                                   << QString() << QStringLiteral("<format>");
    }

    void loginTable()
    {
        QFETCH(Reply, reply);
        QFETCH(QString, token);
        QFETCH(QString, failure);
        FakeStoreServer server;
        server.script(kLoginPath, {reply});
        auto api = service(server.baseUrl());

        // The spaces around the password and the non-ASCII letter check that it is sent untrimmed
        // and in UTF-8.
        auto outcome = runTask(api->admin.login(QStringLiteral("admin"), QStringLiteral(" p ş ")));

        const auto requests = server.requestsTo(kLoginPath);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, QStringLiteral("POST"));
        QCOMPARE(requests.first().headers.value("content-type"), QByteArray("application/json"));
        // A login carries neither a bearer token nor the app key, although the client was given an
        // app key of 64 letters.
        QVERIFY(!requests.first().headers.contains("authorization"));
        QVERIFY(!requests.first().headers.contains("x-tavik-app"));
        // Compared as bytes, not as parsed JSON, so the key order and the absence of spaces are
        // fixed too.
        QCOMPARE(requests.first().body,
                 QStringLiteral(R"({"username":"admin","password":" p ş "})").toUtf8());

        // Kept as an optional because a failed login must leave no entry at all; an empty stored
        // token would also be wrong.
        const std::optional<QString> stored = m_store.value(QStringLiteral("admin_token"));
        if (failure.isEmpty()) {
            QVERIFY2(!outcome.error, qPrintable(failureText(outcome.error)));
            QCOMPARE(*outcome.value, token);
            QCOMPARE(stored.value_or(QString()), token);
            return;
        }
        QVERIFY(!stored.has_value());
        if (failure == QLatin1String("<format>"))
            QVERIFY2(failedWith<JsonFormatFailure>(outcome.error),
                     qPrintable(failureText(outcome.error)));
        else if (failure == QLatin1String("<type>"))
            QVERIFY2(failedWith<JsonTypeFailure>(outcome.error),
                     qPrintable(failureText(outcome.error)));
        else
            QCOMPARE(failureText(outcome.error), failure);
    }

    // A refused connection names the server's address; a silent server is a time-out.
    void loginTransportFailuresRead()
    {
        const QString refusedBase = closedPortBase();
        // The temporary client lives until the end of this full expression, so it is still there
        // while runTask() waits for the login.
        auto refused =
            runTask(service(refusedBase)->admin.login(QStringLiteral("a"), QStringLiteral("b")));
        // FailureText::of gives the text meant for the user, unlike the test helper failureText().
        // The address is quoted in full and the host is repeated on its own line, here 127.0.0.1.
        QCOMPARE(FailureText::of(refused.error),
                 QStringLiteral("Sunucuya bağlanılamadı.\nAPI adresi: %1\n(Doğru alan adı: "
                                "127.0.0.1)")
                     .arg(refusedBase));

        FakeStoreServer server;
        Reply silent;
        silent.silent = true;
        server.script(kLoginPath, {silent});
        // A limit of 300 ms replaces the usual 15 seconds, so the time-out is reached quickly.
        auto timedOut = runTask(service(server.baseUrl(), 300ms)
                                    ->admin.login(QStringLiteral("a"), QStringLiteral("b")));
        QCOMPARE(FailureText::of(timedOut.error), FailureText::timeout);
        QVERIFY(!m_store.value(QStringLiteral("admin_token")).has_value());
    }

    // Every admin request: method, path and query, body and headers as the server sees them.
    void requestShapes()
    {
        FakeStoreServer server;
        // Each path gets a single scripted reply, which has to serve all its requests: two to the
        // products path and three to the margins path.
        server.script(kProductsPath, {ok(kTwoProducts)});
        server.script(kMarginsPath, {ok(kTwoProducts)});
        auto api = service(server.baseUrl());
        // Stored after the client was built, so the bearer header checked below shows that the
        // token is not fixed at construction.
        m_store.setValue(QStringLiteral("admin_token"), QStringLiteral("tok"));

        auto fetched = runTask(api->admin.fetchAdminProducts());
        QVERIFY2(!fetched.error, qPrintable(failureText(fetched.error)));
        QCOMPARE(fetched.value->size(), 2);
        QCOMPARE(fetched.value->at(0).symbol, QStringLiteral("GRAM")); // the server's order
        QCOMPARE(fetched.value->at(1).symbol, QStringLiteral("USDTRY"));
        QCOMPARE(fetched.value->at(1).marginType, MarginType::fixed);

        // For the three saving calls only the absence of a failure matters here; what they sent is
        // examined further down. The reset is kept because it also returns the product list.
        QVERIFY(!runTask(api->admin.updateProducts(*fetched.value)).error);
        QVERIFY(!runTask(api->admin.updateMargins(9, MarginType::fixed, 2, 2.5)).error);
        QVERIFY(!runTask(api->admin.applyBulkMargins(MarginType::percent,
                                                     BulkMarginScope::currencies, 1.5, 2))
                     .error);
        auto reset = runTask(api->admin.resetToDefaults());
        QVERIFY(!reset.error);
        QCOMPARE(reset.value->size(), 2);

        const auto requests = server.requests();
        // A wrong count ends the test here, which keeps the fixed indices 0 to 4 below within the
        // list.
        QCOMPARE(requests.size(), 5);
        struct Expected {
            const char *method;
            QString path;
            const char *query;
            bool hasBody;
        };
        // In the order of the calls above. Fetching and saving products differ only in method and
        // body; the three margin calls share path and method and are told apart by their query.
        // The reset is a PUT without a body.
        const Expected expected[] = {
            {"GET", kProductsPath, "", false},
            {"PUT", kProductsPath, "", true},
            {"PUT", kMarginsPath, "", true},
            {"PUT", kMarginsPath, "default=1&scope=doviz", true},
            {"PUT", kMarginsPath, "reset=1", false},
        };
        for (int i = 0; i < 5; ++i) {
            const auto &request = requests.at(i);
            QCOMPARE(request.method, QLatin1String(expected[i].method));
            QCOMPARE(request.path, expected[i].path);
            QCOMPARE(request.query, QLatin1String(expected[i].query));
            QCOMPARE(request.headers.value("authorization"), QByteArray("Bearer tok"));
            // A content type is expected exactly when there is a body, so the fetch and the reset
            // must send none.
            QCOMPARE(request.headers.contains("content-type"), expected[i].hasBody);
            if (expected[i].hasBody)
                QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
            else
                QVERIFY(request.body.isEmpty());
        }

        // The saved list: every product with the JSON writer, in the list's order.
        const Json products = bodyOf(requests.at(1));
        // The list travels as the sole member "products" of an object, not as a bare array.
        QCOMPARE(products.size(), size_t(1));
        QCOMPARE(products["products"].size(), size_t(2));
        QVERIFY(products["products"][0] == fetched.value->at(0).toJson());
        QVERIFY(products["products"][1]["id"] == Json(3));
        // Key order and floats with a decimal point.
        QCOMPARE(requests.at(2).body,
                 QByteArray(R"({"product_id":9,"margin_type":"fixed","buy_margin":2.0,)"
                            R"("sell_margin":2.5})"));
        // The scope appears only in the query, while the body holds the margins. The whole number
        // 2 passed above must arrive as 2.0.
        QCOMPARE(requests.at(3).body,
                 QByteArray(R"({"margin_type":"percent","buy_margin":1.5,"sell_margin":2.0})"));
    }

    // Each row: which operation, the server's reply, and what the caller receives.
    void refusalsAndFailures_data()
    {
        // The number selects the call in the switch of refusalsAndFailures(): 0 fetch, 1 save
        // products, 2 one margin, 3 bulk margins, 4 reset.
        QTest::addColumn<int>("operation");
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QString>("failure");

        const Reply refusedWithText =
            FakeStoreServer::json(200, R"({"success":false,"message":"Yetkisiz"})");
        const Reply refusedBare = FakeStoreServer::json(200, R"({"success":false})");
        // Indexed by operation number, so its order has to follow that switch.
        const QString defaults[] = {
            QStringLiteral("Ürünler alınamadı"), QStringLiteral("Kayıt başarısız"),
            QStringLiteral("Marj güncellenemedi"), QStringLiteral("Toplu marj uygulanamadı"),
            QStringLiteral("Sıfırlama başarısız")};
        // Three replies for each of five operations give 15 rows; the four special cases below
        // bring the table to 19.
        for (int op = 0; op < 5; ++op) {
            QTest::addRow("op %d: message", op)
                << op << refusedWithText << QStringLiteral("Yetkisiz");
            QTest::addRow("op %d: no message", op) << op << refusedBare << defaults[op];
            QTest::addRow("op %d: 500 HTML", op)
                << op << FakeStoreServer::json(500, "<html><body>Hata</body></html>")
                << QStringLiteral("<format>");
        }
        QTest::newRow("401 with message")
            << 2 << FakeStoreServer::json(401, R"({"success":false,"message":"Oturum geçersiz"})")
            << QStringLiteral("Oturum geçersiz");
        // The reply is a success whose data is an object where a list is needed, so it fails on
        // its type.
        QTest::newRow("fetch: data not a list")
            << 0 << ok(R"({"prices":[]})") << QStringLiteral("<type>");
        QTest::newRow("reset: element not an object") << 4 << ok("[1]") << QStringLiteral("<type>");
        Reply drop;
        drop.drop = true;
        QTest::newRow("dropped connection passes unchanged")
            << 1 << drop << QStringLiteral("<socket>");
    }

    void refusalsAndFailures()
    {
        QFETCH(int, operation);
        QFETCH(Reply, reply);
        QFETCH(QString, failure);
        FakeStoreServer server;
        // Both paths get the same reply, so a row need not know which one its operation uses.
        server.script(kProductsPath, {reply});
        server.script(kMarginsPath, {reply});
        auto api = service(server.baseUrl());
        m_store.setValue(QStringLiteral("admin_token"), QStringLiteral("tok"));

        std::exception_ptr error;
        switch (operation) {
        case 0:
            error = runTask(api->admin.fetchAdminProducts()).error;
            break;
        case 1:
            // An empty list is enough here, because the reply alone decides the outcome; the
            // request's content is covered by requestShapes().
            error = runTask(api->admin.updateProducts({})).error;
            break;
        case 2:
            error = runTask(api->admin.updateMargins(1, MarginType::percent, 0, 0)).error;
            break;
        case 3:
            error = runTask(api->admin.applyBulkMargins(MarginType::percent,
                                                        BulkMarginScope::goldAndCoins, 0, 0))
                        .error;
            break;
        default:
            error = runTask(api->admin.resetToDefaults()).error;
            break;
        }
        if (failure == QLatin1String("<format>"))
            QVERIFY2(failedWith<JsonFormatFailure>(error), qPrintable(failureText(error)));
        else if (failure == QLatin1String("<type>"))
            QVERIFY2(failedWith<JsonTypeFailure>(error), qPrintable(failureText(error)));
        else if (failure == QLatin1String("<socket>"))
            QVERIFY2(failedWith<SocketFailure>(error), qPrintable(failureText(error)));
        else {
            // The type is checked besides the text. The 401 row passes as well only because a
            // session-ended failure can be caught as an ApiException.
            QVERIFY(failedWith<ApiException>(error));
            QCOMPARE(failureText(error), failure);
        }
    }

    void withoutTokenNothingIsSent()
    {
        FakeStoreServer server;
        // A success is scripted on purpose: if a request did go out, the call would succeed and
        // the test would notice.
        server.script(kMarginsPath, {ok()});
        auto api = service(server.baseUrl());
        // An empty stored token counts as no token, just like the removed one tried next.
        m_store.setValue(QStringLiteral("admin_token"), QString());
        auto outcome = runTask(api->admin.resetToDefaults());
        QCOMPARE(failureText(outcome.error), AdminApi::adminLoginRequiredMessage);
        m_store.remove(QStringLiteral("admin_token"));
        outcome = runTask(api->admin.resetToDefaults());
        QCOMPARE(failureText(outcome.error), AdminApi::adminLoginRequiredMessage);
        QVERIFY(server.requests().isEmpty());
    }

    void silentServerTimesOut()
    {
        FakeStoreServer server;
        Reply silent;
        silent.silent = true;
        server.script(kProductsPath, {silent});
        auto api = service(server.baseUrl(), 300ms);
        // Without a token the call would be refused before sending, and the time-out would never
        // be reached.
        m_store.setValue(QStringLiteral("admin_token"), QStringLiteral("tok"));
        auto outcome = runTask(api->admin.fetchAdminProducts());
        QVERIFY2(failedWith<TimeoutFailure>(outcome.error), qPrintable(failureText(outcome.error)));
    }
};

// A core application without a GUI is enough: the tests need an event loop for network and timers,
// but no display.
QTEST_GUILESS_MAIN(TstAdminApi)
#include "tst_admin_api.moc"
