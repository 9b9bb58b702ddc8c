// rivo-server under hostile and broken clients, over real sockets: oversized requests, requests
// that never finish, too many connections, out-of-range numbers, parallel login attempts, and
// the modes of the files it creates.
#include "RawClient.h"
#include "ServerProcess.h"

#include "rivo_config.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

using Json = nlohmann::ordered_json;

namespace
{

// Sent as the X-Tavik-App header by prices() and by the pipelined raw request, the two places
// where a test expects prices back.
const QByteArray appKey = QByteArray(RivoConfig::appKey);
// environment() hands this to the server and the tests log in with it, so both sides must keep
// using the same constant.
const QString adminPassword = QStringLiteral("ilk-sifre-42");

// Builds on the test process's own environment. Both variables are removed first, so that values
// set in the caller's shell cannot reach the server. With false the server starts without an admin
// password, the case in which dataFilesAreOwnerOnly() expects an initial-admin-password file.
QProcessEnvironment environment(bool withPassword = true)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("RIVO_ADMIN_PASSWORD"));
    if (withPassword)
        env.insert(QStringLiteral("RIVO_ADMIN_PASSWORD"), adminPassword);
    env.remove(QStringLiteral("RIVO_APP_KEY"));
    return env;
}

// The server's resident memory in KB.
qint64 residentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Files under /proc report a size of 0, so the text is read whole and then split instead of
    // being looped over until atEnd().
    for (const QByteArray &line : status.readAll().split('\n')) {
        // For "VmRSS:     12345 kB", mid(6) drops the label, trimmed() the padding, and the first
        // word gives 12345.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    // A process that has exited but is not yet reaped has no VmRSS line and ends up here too. The
    // caller's check for a value above 0 catches -1 before the load is sent.
    return -1;
}

QByteArray jsonBytes(const Json &value)
{
    return QByteArray::fromStdString(value.dump());
}

} // namespace

// Most tests share m_server, which initTestCase() starts with short timeouts and logs in to. A
// test that needs other options, a fresh login count or a fresh data directory starts its own
// ServerProcess. The shared server keeps its state from one test to the next, so a test that
// changes stored settings or fails logins there affects those after it.
class ServerHardeningTest : public QObject
{
    Q_OBJECT

private:
    // Declared before m_server and so destroyed after it: the data directory outlives the server
    // that uses it.
    QTemporaryDir m_dir;
    ServerProcess m_server;
    QNetworkAccessManager m_nam;
    // Set by the login in initTestCase(). If that login fails, Qt Test runs none of the test
    // functions, so they can rely on the token.
    QString m_token;

    // Takes the base URL as an argument, so that it can ask a test's own server as well as the
    // shared one.
    HttpResult prices(const QString &base)
    {
        return httpCall(m_nam, "GET", QUrl(base + QStringLiteral("/prices.php")), {},
                        {{"X-Tavik-App", appKey}});
    }

    HttpResult put(const QString &path, const Json &body)
    {
        return httpCall(m_nam, "PUT", QUrl(m_server.base + path), jsonBytes(body),
                        {{"Authorization", "Bearer " + m_token.toLatin1()}});
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The limitMs column of unfinishedAndIdleConnectionsAreClosed_data() repeats these two
        // values, 1000 and 1500; change them together.
        QVERIFY2(m_server.start({QStringLiteral("--data-dir"), m_dir.path(),
                                 QStringLiteral("--request-timeout-ms"), QStringLiteral("1000"),
                                 QStringLiteral("--idle-timeout-ms"), QStringLiteral("1500")},
                                environment()),
                 m_server.standardError());
        const HttpResult r =
            httpCall(m_nam, "POST", QUrl(m_server.base + QStringLiteral("/admin/login.php")),
                     jsonBytes({{"username", "admin"}, {"password", adminPassword.toStdString()}}));
        QCOMPARE(r.status, 200);
        m_token = QString::fromStdString(r.json["data"]["token"].get<std::string>());
    }

    // A declared 1 GB body and a 50 MB field line are refused from their head; what the client
    // goes on sending is dropped, not kept.
    void oversizedRequestsAreRefusedWithoutGrowing_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("status");
        // 1073741824 is 1024 * 1024 * 1024. The head is complete, so the filler sent after it
        // counts as body.
        QTest::newRow("1 GB body") << QByteArray("PUT /api/settings.php HTTP/1.1\r\nHost: x\r\n"
                                                 "Content-Length: 1073741824\r\n\r\n")
                                   << 413;
        // The head stops inside the X-Filler value with no line end, so the same filler lengthens
        // this one field line.
        QTest::newRow("50 MB field line")
            << QByteArray("GET /api/prices.php HTTP/1.1\r\nHost: x\r\nX-Filler: ") << 431;
    }

    void oversizedRequestsAreRefusedWithoutGrowing()
    {
        QFETCH(QByteArray, head);
        QFETCH(int, status);
        // Measured before the client connects, so that the difference includes what the connection
        // itself costs.
        const qint64 before = residentKb(m_server.processId());
        QVERIFY(before > 0);

        RawClient client(m_server.base);
        client.send(head);
        const QByteArray chunk(1024 * 1024, 'a');
        // Up to 50 chunks of 1 MB. The loop ends early if the server closes the connection, and
        // either way the reply must still be readable afterwards.
        for (int i = 0; i < 50 && client.isConnected(); ++i)
            client.send(chunk);
        const QByteArray reply = client.reply();
        QCOMPARE(RawClient::status(reply), status);
        QVERIFY(reply.contains("Connection: close"));
        // The + 4 skips the blank line "\r\n\r\n" that ends the head, leaving only the JSON body.
        const Json body = Json::parse(reply.mid(reply.indexOf("\r\n\r\n") + 4).toStdString());
        QVERIFY(body["success"] == Json(false));
        QVERIFY(!body["message"].get<std::string>().empty());

        const qint64 after = residentKb(m_server.processId());
        // The limit is 16 MB while up to 50 MB was sent, so a server that kept the filler would
        // exceed it, and normal allocator noise does not.
        QVERIFY2(after - before < 16 * 1024,
                 qPrintable(QStringLiteral("%1 KB -> %2 KB").arg(before).arg(after)));
        QCOMPARE(prices(m_server.base).status, 200);
    }

    // A request that does not arrive in time (sent in part, or trickled so slowly that it
    // never ends) is refused with 408 and closed; so is a kept-alive connection left idle.
    void unfinishedAndIdleConnectionsAreClosed_data()
    {
        QTest::addColumn<QByteArray>("firstRequest");
        QTest::addColumn<int>("trickleBytes");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("limitMs");
        // The blank line that would end the head is missing.
        QTest::newRow("half-sent head")
            << QByteArray("GET /api/prices.php HTTP/1.1\r\nHost: x\r\n") << 0 << 408 << 1000;
        // 100 bytes are declared and 4 are sent, so the head is complete but the body is not.
        QTest::newRow("half-sent body")
            << QByteArray("PUT /api/settings.php HTTP/1.1\r\nContent-Length: 100\r\n\r\n{\"a\"")
            << 0 << 408 << 1000;
        // 12 bytes at 100 ms each take about 1200 ms, beyond the limit of 1000. Every gap is far
        // shorter than the limit, so the row passes only if a new byte does not restart the clock.
        QTest::newRow("trickled head")
            << QByteArray("GET /api/prices.php HTTP/1.1\r\n") << 12 << 408 << 1000;
        // The request is complete and answered, so the longer idle timeout of 1500 applies from
        // then on.
        QTest::newRow("idle after a reply")
            << QByteArray("GET /api/news.php HTTP/1.1\r\nHost: x\r\n\r\n") << 0 << 200 << 1500;
        // Status 0 means that no reply is expected: the connection is just closed.
        QTest::newRow("nothing sent") << QByteArray() << 0 << 0 << 1000;
    }

    void unfinishedAndIdleConnectionsAreClosed()
    {
        QFETCH(QByteArray, firstRequest);
        QFETCH(int, trickleBytes);
        QFETCH(int, status);
        QFETCH(int, limitMs);
        RawClient client(m_server.base);
        QVERIFY(client.isConnected());
        // Started before the first byte, so the elapsed time covers the trickling and the wait for
        // the reply as well.
        QElapsedTimer timer;
        timer.start();
        client.send(firstRequest);
        for (int i = 0; i < trickleBytes && client.isConnected(); ++i) {
            client.send("X");
            QTest::qWait(100);
        }
        if (status != 0)
            QCOMPARE(RawClient::status(client.reply(limitMs + 2000)), status);
        // A negative result means the connection was still open when the wait ran out. With
        // limitMs 1000 this waits up to 4000 ms while the check below allows 3500 in total, so a
        // late close is reported with its time.
        const qint64 closed = client.closedWithin(limitMs + 3000);
        QVERIFY2(closed >= 0, "still open");
        // Closed by the limit, with slack for a loaded machine.
        QVERIFY2(timer.elapsed() < limitMs + 2500, qPrintable(QString::number(timer.elapsed())));
    }

    // At the connection cap the connections that wait longest without a request in hand make
    // room, so prices are still answered.
    void pricesAnswerAtTheConnectionCap()
    {
        QTemporaryDir dir;
        ServerProcess server;
        QVERIFY(server.start({QStringLiteral("--data-dir"), dir.path(),
                              QStringLiteral("--max-connections"), QStringLiteral("8")},
                             environment()));
        // Holds every connection open until the test ends; a client destroyed earlier would free
        // its place and the cap would not be tested.
        std::vector<std::unique_ptr<RawClient>> hogs;
        // 12 connections against a cap of 8. The six with an even index send a head that never
        // ends, the other six send nothing, so both kinds of waiting connection are present.
        for (int i = 0; i < 12; ++i) {
            hogs.push_back(std::make_unique<RawClient>(server.base));
            if (i % 2 == 0)
                hogs.back()->send("GET /api/prices.php HTTP/1.1\r\nHost: x\r\n");
        }
        for (int i = 0; i < 3; ++i) {
            const HttpResult r = prices(server.base);
            QCOMPARE(r.status, 200);
            QVERIFY(r.json["success"] == Json(true));
        }
        int open = 0;
        for (const auto &hog : hogs) {
            // The result is ignored: the call only gives a close by the server time to be noticed
            // before isConnected() is asked.
            hog->closedWithin(100);
            open += hog->isConnected() ? 1 : 0;
        }
        QVERIFY2(open <= 8, qPrintable(QString::number(open)));
    }

    void expectContinueAndConnectionModes()
    {
        const QByteArray body = jsonBytes({{"username", "admin"}, {"password", "yanlis"}});
        RawClient client(m_server.base);
        // Only the head goes out, as from a client that waits for permission before it sends the
        // body.
        client.send("POST /api/admin/login.php HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\n"
                    "Content-Length: " +
                    QByteArray::number(body.size()) + "\r\n\r\n");
        // Compared whole, so the interim reply carries no other fields and the final reply has not
        // been sent ahead of the body.
        QCOMPARE(client.reply(3000), QByteArray("HTTP/1.1 100 Continue\r\n\r\n"));
        client.send(body);
        // 401 rather than 400 shows that the body sent after the interim reply was read and its
        // password checked. The connection stays open and is used again below.
        QCOMPARE(RawClient::status(client.reply()), 401);

        // Two requests in one write: two replies, in order, on the kept-alive connection.
        client.send("GET /api/news.php HTTP/1.1\r\nHost: x\r\n\r\n"
                    "GET /api/prices.php HTTP/1.1\r\nHost: x\r\nX-Tavik-App: " +
                    appKey + "\r\n\r\n");
        // Each reply() call takes one reply, so the order of these two lines checks the order of
        // the answers.
        QVERIFY(client.reply().contains("\"items\""));
        QVERIFY(client.reply().contains("\"prices\""));

        // A body too large is refused before the client sends it.
        RawClient large(m_server.base);
        large.send("PUT /api/settings.php HTTP/1.1\r\nExpect: 100-continue\r\n"
                   "Content-Length: 70000\r\n\r\n");
        QCOMPARE(RawClient::status(large.reply()), 413);
        RawClient odd(m_server.base);
        // An expectation other than 100-continue is refused even though the declared body is tiny.
        odd.send("PUT /api/settings.php HTTP/1.1\r\nExpect: later\r\nContent-Length: 2\r\n\r\n");
        QCOMPARE(RawClient::status(odd.reply()), 417);

        // HTTP/1.0: closed after the reply, unless the client asks to keep the connection.
        RawClient old(m_server.base);
        old.send("GET /api/news.php HTTP/1.0\r\n\r\n");
        QCOMPARE(RawClient::status(old.reply()), 200);
        QVERIFY(old.closedWithin(3000) >= 0);
        RawClient kept(m_server.base);
        kept.send("GET /api/news.php HTTP/1.0\r\nConnection: keep-alive\r\n\r\n");
        QVERIFY(kept.reply().contains("Connection: keep-alive"));
        // Without the keep-alive field this second request closes the connection: keeping it is
        // decided for each request, not once per connection.
        kept.send("GET /api/news.php HTTP/1.0\r\n\r\n");
        QCOMPARE(RawClient::status(kept.reply()), 200);
        QVERIFY(kept.closedWithin(3000) >= 0);
    }

    // Integers beyond their range (also beyond 64 bits) and margins that give no finite price
    // are refused with a message, and nothing of the request is stored.
    void outOfRangeValuesAreRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        // Read as a signed 64-bit number, 2^64-1 would wrap to -1. The valid change to product 1
        // comes first, so the row also shows that nothing is stored when a later entry fails.
        QTest::newRow("sort order 2^64-1")
            << "/admin/products.php" << QByteArray(R"({"products": [{"id": 1, "sort_order": 99},
                                           {"id": 2, "sort_order": 18446744073709551615}]})");
        // One more than 2^63-1, the largest signed 64-bit value.
        QTest::newRow("sort order 2^63")
            << "/admin/products.php"
            << QByteArray(R"({"products": [{"id": 1, "sort_order": 9223372036854775808}]})");
        // This is -2^32, whose low 32 bits are all zero: cut down to 32 bits it would pass as a
        // harmless 0.
        QTest::newRow("sort order beyond 32 bits")
            << "/admin/products.php"
            << QByteArray(R"({"products": [{"id": 1, "sort_order": -4294967296}]})");
        QTest::newRow("product id 2^63")
            << "/admin/products.php"
            << QByteArray(R"({"products": [{"id": 9223372036854775808, "is_visible": false}]})");
        QTest::newRow("margin product id 2^63")
            << "/admin/margins.php"
            << QByteArray(R"({"product_id": 9223372036854775808, "margin_type": "fixed",
                              "buy_margin": 1.0, "sell_margin": 1.0})");
        // 1e308 is still a finite double, the largest being about 1.8e308, so parsing accepts it
        // and the refusal has to come from a check on the value.
        QTest::newRow("percent margin 1e308")
            << "/admin/margins.php" << QByteArray(R"({"product_id": 1, "margin_type": "percent",
                              "buy_margin": 1.0, "sell_margin": 1e308})");
        QTest::newRow("group margin 1e308")
            << "/admin/margins.php?default=1&scope=rivo"
            << QByteArray(R"({"margin_type": "percent", "buy_margin": 1e308,
                              "sell_margin": 1.0})");
        QTest::newRow("product list margin 1e308")
            << "/admin/products.php" << QByteArray(R"({"products": [{"id": 1, "sort_order": 99},
                              {"id": 2, "margin_type": "percent", "sell_margin": 1e308}]})");
    }

    void outOfRangeValuesAreRefused()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        // Keeps only the order, visibility and margins of each product, so that other fields of
        // the reply cannot make the comparison fail.
        auto settings = [this] {
            HttpResult r =
                httpCall(m_nam, "GET", QUrl(m_server.base + QStringLiteral("/admin/products.php")),
                         {}, {{"Authorization", "Bearer " + m_token.toLatin1()}});
            Json kept = Json::array();
            for (const Json &p : r.json["data"])
                kept.push_back({p["id"], p["sort_order"], p["is_visible"], p["margin_type"],
                                p["buy_margin"], p["sell_margin"]});
            return kept;
        };
        const Json before = settings();
        // The requests name products 1 and 2, and comparing two empty lists would prove nothing.
        QVERIFY(before.size() > 2);
        const HttpResult r = httpCall(m_nam, "PUT", QUrl(m_server.base + path), body,
                                      {{"Authorization", "Bearer " + m_token.toLatin1()}});
        QCOMPARE(r.status, 400);
        QVERIFY(r.json["success"] == Json(false));
        QVERIFY(r.message().contains(QStringLiteral("Geçersiz alan")) ||
                r.message().contains(QStringLiteral("geçersiz bir fiyat")));
        QVERIFY(settings() == before);
        const HttpResult p = prices(m_server.base);
        // The JSON library writes infinity as null, and a huge finite price would show up as
        // e+308; neither may reach the price list.
        QVERIFY(!p.body.contains("null,") && !p.body.contains("e+308"));
    }

    // Failed logins from many addresses (behind the proxy) share one budget, and attempts sent
    // at once from one address cannot pass its limit while their checks run.
    void failedLoginsAreBudgeted()
    {
        // A server of its own, since these failures would otherwise use up the login budget of the
        // shared one.
        QTemporaryDir dir;
        ServerProcess server;
        QVERIFY(server.start({QStringLiteral("--data-dir"), dir.path(),
                              QStringLiteral("--behind-proxy"),
                              QStringLiteral("--max-failed-logins"), QStringLiteral("8")},
                             environment()));
        const QByteArray wrong = jsonBytes({{"username", "admin"}, {"password", "yanlis"}});
        // Only sends and does not wait for the reply, which lets the attempts overlap. X-Real-IP
        // names the address the attempt counts against.
        auto attempt = [&](RawClient &client, const QByteArray &address, const QByteArray &body) {
            client.send("POST /api/admin/login.php HTTP/1.1\r\nX-Real-IP: " + address +
                        "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" +
                        body);
        };

        std::vector<std::unique_ptr<RawClient>> clients;
        // One connection per attempt, because requests on a single connection are answered one
        // after another.
        for (int i = 0; i < 8; ++i) {
            clients.push_back(std::make_unique<RawClient>(server.base));
            attempt(*clients.back(), "10.0.0.1", wrong);
        }
        QList<int> statuses;
        for (const auto &client : clients)
            statuses.append(RawClient::status(client->reply()));
        // Counted rather than compared in order, since which of the eight attempts get through is
        // a matter of timing. Five reach the password check and three are turned away.
        QCOMPARE(statuses.count(401), 5);
        QCOMPARE(statuses.count(429), 3);

        // Three more failures from other addresses use up the budget of all addresses: the
        // right password from a fresh address is refused now.
        RawClient other(server.base);
        // The 5 checked failures plus these 3 make 8, the value of --max-failed-logins. The three
        // attempts answered 429 must not count, or the budget would already be spent and these
        // would not get 401.
        for (int i = 2; i <= 4; ++i) {
            attempt(other, "10.0.0." + QByteArray::number(i), wrong);
            QCOMPARE(RawClient::status(other.reply()), 401);
        }
        attempt(other, "10.0.0.99",
                jsonBytes({{"username", "admin"}, {"password", adminPassword.toStdString()}}));
        const QByteArray refused = other.reply();
        QCOMPARE(RawClient::status(refused), 429);
        QVERIFY(refused.contains("Retry-After:"));
    }

    // Under the usual umask the data directory and every file in it are for the owner only.
    void dataFilesAreOwnerOnly()
    {
        QTemporaryDir dir;
        // Neither of the two nested directories exists yet, so the server has to create them
        // itself.
        const QString data = dir.filePath(QStringLiteral("yeni/veri"));
        // The umask belongs to the whole process and is inherited by the server. Fixing it at 022
        // keeps a stricter one in the caller's shell from hiding modes that are too open.
        const mode_t previous = ::umask(022);
        ServerProcess server;
        const bool started = server.start({QStringLiteral("--data-dir"), data}, environment(false));
        ::umask(previous);
        // Checked only after the umask is restored, because a failing QVERIFY returns from the
        // function at once.
        QVERIFY(started);
        // A write, so that the journal files exist.
        httpCall(m_nam, "POST", QUrl(server.base + QStringLiteral("/admin/login.php")),
                 jsonBytes({{"username", "admin"}, {"password", "yanlis"}}));

        auto mode = [](const QString &path) {
            // The word struct is needed because the function stat has the same name.
            struct stat info {
            };
            return ::stat(QFile::encodeName(path).constData(), &info) == 0
                       ? int(info.st_mode & 07777)
                       : -1;
        };
        QCOMPARE(mode(data), 0700);
        // Listed while the server is still running, since SQLite normally removes the -wal and
        // -shm files when the last connection closes.
        const QStringList files = QDir(data).entryList(QDir::Files);
        for (const QString &name :
             {QStringLiteral("store.db"), QStringLiteral("store.db-wal"),
              QStringLiteral("store.db-shm"), QStringLiteral("initial-admin-password")})
            QVERIFY2(files.contains(name), qPrintable(name));
        // Goes over the whole listing, so a file the server adds later is held to the same mode
        // without a change here.
        for (const QString &name : files)
            QVERIFY2(mode(QDir(data).filePath(name)) == 0600, qPrintable(name));
    }
};

// Runs with a QCoreApplication, so no display is needed. The .moc include below is required
// because a Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(ServerHardeningTest)
#include "tst_server_hardening.moc"
