#include "FakeStoreServer.h"
#include "PriceFixtures.h"
#include "ServerClient.h"
#include "TaskRunner.h"

#include "client/IniKeyValueStore.h"
#include "client/PriceRepository.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace std::chrono_literals;
using Reply = FakeStoreServer::Reply;
using PriceFixtures::Product;

namespace
{
QByteArray oneProduct(double rawSell, const PriceFixtures::Meta &meta = {})
{
    return PriceFixtures::data(
        {Product{QStringLiteral("GRAM"), QStringLiteral("ALTIN"), rawSell - 10, rawSell}}, meta);
}

Reply failing()
{
    return FakeStoreServer::json(500, "down");
}

// Starts the repository polling and collects the snapshots it publishes.
struct Recorder {
    QList<PricesResponse> snapshots;
    QList<qint64> receivedAtMs;
    QElapsedTimer clock;
    QMetaObject::Connection connection;

    explicit Recorder(PriceRepository &repository)
    {
        clock.start();
        connection = QObject::connect(&repository, &PriceRepository::snapshotPublished,
                                      [this](const PricesResponse &r) {
                                          snapshots.append(r);
                                          receivedAtMs.append(clock.elapsed());
                                      });
        repository.startPolling();
    }
    ~Recorder() { QObject::disconnect(connection); }
    Recorder(const Recorder &) = delete;
    Recorder &operator=(const Recorder &) = delete;
};
// Info lines written while a test runs.
QStringList g_infoLines;
void captureInfo(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtInfoMsg)
        g_infoLines << message;
}
} // namespace

class TstPriceRepository : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<IniKeyValueStore> m_store;
    // The clients of the repositories a test builds; they outlive the repositories (cleanup()).
    std::vector<std::unique_ptr<ServerClient>> m_clients;

    std::unique_ptr<PriceRepository> repository(const FakeStoreServer &server,
                                                PriceRepository::Timing timing,
                                                std::chrono::milliseconds priceTimeout = 5s)
    {
        ServerClient::Options options;
        options.baseUrl = server.baseUrl();
        options.appKey = QString(64, QLatin1Char('0'));
        options.priceTimeout = priceTimeout;
        m_clients.push_back(std::make_unique<ServerClient>(options, *m_store));
        return std::make_unique<PriceRepository>(m_clients.back()->prices, *m_store, timing);
    }
    std::unique_ptr<PriceRepository> repository(const FakeStoreServer &server,
                                                std::chrono::milliseconds interval = 1000ms)
    {
        PriceRepository::Timing timing;
        timing.pollInterval = interval;
        return repository(server, timing);
    }

private slots:
    void initTestCase()
    {
        m_store = std::make_unique<IniKeyValueStore>(m_dir.filePath(QStringLiteral("kv.ini")));
    }
    void cleanup() { m_clients.clear(); }

    // Starting polls at once and then once per interval; starting again while polling starts
    // over with an immediate poll.
    void startPollsAtOnceAndAgainWhenRestarted()
    {
        FakeStoreServer server;
        server.script(QStringLiteral("/prices.php"), {FakeStoreServer::pricesOk(oneProduct(3000))});
        // A long interval: any request seen now comes from an immediate poll.
        auto repo = repository(server, 60s);
        QVERIFY(!repo->isPolling());

        Recorder recorder(*repo);
        QVERIFY(repo->isPolling());
        QTRY_COMPARE(recorder.snapshots.size(), 1);
        QCOMPARE(server.requestsTo(QStringLiteral("/prices.php")).size(), 1);

        repo->startPolling();
        QTRY_COMPARE(recorder.snapshots.size(), 2);
        QTest::qWait(300);
        QCOMPARE(server.requests().size(), 2);
    }

    void stopEndsPollingAndStartBeginsAgain()
    {
        FakeStoreServer server;
        server.script(QStringLiteral("/prices.php"), {FakeStoreServer::pricesOk(oneProduct(3000))});
        auto repo = repository(server, 100ms);
        Recorder recorder(*repo);
        QTRY_VERIFY(server.requests().size() >= 3);

        repo->stopPolling();
        QVERIFY(!repo->isPolling());
        // A request already in flight may still land; then the count stays still.
        auto settled = server.requests().size();
        for (int quietRounds = 0, rounds = 0; quietRounds < 2 && rounds < 20; ++rounds) {
            QTest::qWait(400);
            const auto now = server.requests().size();
            quietRounds = now == settled ? quietRounds + 1 : 0;
            settled = now;
        }
        QTest::qWait(400);
        QCOMPARE(server.requests().size(), settled);

        // Starting again polls at once.
        repo->startPolling();
        QTRY_VERIFY(server.requests().size() > settled);
    }

    void failedAttemptIsRetriedAfter300ms()
    {
        FakeStoreServer server;
        server.script(QStringLiteral("/prices.php"),
                      {failing(), FakeStoreServer::pricesOk(oneProduct(3000))});
        server.script(QStringLiteral("/prices_live.php"), {failing()});
        auto repo = repository(server, 60s);
        Recorder recorder(*repo);
        QTRY_COMPARE(recorder.snapshots.size(), 1);
        QVERIFY(!recorder.snapshots.first().isStale);

        const auto primary = server.requestsTo(QStringLiteral("/prices.php"));
        const auto live = server.requestsTo(QStringLiteral("/prices_live.php"));
        QCOMPARE(primary.size(), 2);
        QCOMPARE(live.size(), 1);
        // The second attempt waits 300 ms after the first attempt's fallback failed.
        QVERIFY2(primary[1].receivedAtMs - live[0].receivedAtMs >= 290,
                 qPrintable(QString::number(primary[1].receivedAtMs - live[0].receivedAtMs)));
    }

    void twoFailuresRepublishLastGoodAsStale()
    {
        FakeStoreServer server;
        PriceFixtures::Meta meta;
        meta.source = QStringLiteral("api2");
        meta.sourceLabel = QStringLiteral("Kapalıçarşı");
        meta.refreshAgeSeconds = 4;
        server.script(QStringLiteral("/prices.php"),
                      {FakeStoreServer::pricesOk(oneProduct(3000, meta)), failing()});
        server.script(QStringLiteral("/prices_live.php"), {failing()});
        PriceRepository::Timing timing;
        timing.pollInterval = 500ms;
        timing.connectionLostAfter = 0ms;
        auto repo = repository(server, timing);
        Recorder recorder(*repo);
        QTRY_VERIFY(recorder.snapshots.size() >= 2);

        const PricesResponse &good = recorder.snapshots[0];
        const PricesResponse &stale = recorder.snapshots[1];
        QVERIFY(!good.isStale);
        QVERIFY(!good.repeatsLastGood);
        QVERIFY(stale.isStale);
        QVERIFY(stale.repeatsLastGood);
        QCOMPARE(stale.prices, good.prices);
        QCOMPARE(stale.updatedAt, good.updatedAt);
        QCOMPARE(stale.source, QStringLiteral("api2"));
        QCOMPARE(stale.sourceLabel, good.sourceLabel);
        QCOMPARE(stale.priceCount, good.priceCount);
        QCOMPARE(stale.refreshAgeSeconds, std::optional<qint64>(4));
    }

    // A shop's Wi-Fi drops out for a moment: the board keeps its last good prices without a
    // word until no good snapshot has arrived for five seconds, then says the connection is lost;
    // the first good snapshot takes the line away again. The clock is the test's own, so the
    // seconds below pass at once.
    void connectionLostOnlyAfterFiveSecondsWithoutPrices_data()
    {
        QTest::addColumn<int>("failingMs");
        QTest::addColumn<bool>("lost");
        QTest::newRow("one failed poll") << 300 << false;
        QTest::newRow("4 s of failures") << 4000 << false;
        QTest::newRow("6 s of failures") << 6000 << true;
    }
    void connectionLostOnlyAfterFiveSecondsWithoutPrices()
    {
        QFETCH(int, failingMs);
        QFETCH(bool, lost);
        auto now = std::make_shared<std::chrono::steady_clock::time_point>();
        PriceRepository::Timing timing;
        timing.pollInterval = 100ms;
        timing.retryDelay = 10ms;
        timing.now = [now] { return *now; };
        FakeStoreServer server;
        server.script(QStringLiteral("/prices.php"), {FakeStoreServer::pricesOk(oneProduct(3000))});
        server.script(QStringLiteral("/prices_live.php"), {failing()});
        auto repo = repository(server, timing);
        QSignalSpy failedPolls(repo.get(), &PriceRepository::pollFailed);
        Recorder recorder(*repo);
        QTRY_VERIFY(!recorder.snapshots.isEmpty());

        // The network goes; the clock moves on while the polls fail.
        server.script(QStringLiteral("/prices.php"), {failing()});
        *now += std::chrono::milliseconds(failingMs);
        const auto failedBefore = failedPolls.size();
        QTRY_VERIFY(failedPolls.size() >= failedBefore + 3);
        const auto repeated =
            std::count_if(recorder.snapshots.cbegin(), recorder.snapshots.cend(),
                          [](const PricesResponse &s) { return s.repeatsLastGood; });
        QCOMPARE(repeated > 0, lost);
        if (lost) {
            QVERIFY(recorder.snapshots.last().isStale);
            QCOMPARE(recorder.snapshots.last().prices, recorder.snapshots.first().prices);
        }
        for (const PricesResponse &snapshot : recorder.snapshots)
            QCOMPARE(snapshot.isStale, snapshot.repeatsLastGood);

        // The network comes back: the next snapshot is fresh and the line goes.
        server.script(QStringLiteral("/prices.php"), {FakeStoreServer::pricesOk(oneProduct(3100))});
        QTRY_COMPARE(recorder.snapshots.last().prices.first().rawSell, 3100.0);
        QVERIFY(!recorder.snapshots.last().repeatsLastGood);
        QVERIFY(!recorder.snapshots.last().isStale);
    }

    // A server that is away writes one line when it goes and one when prices come back, however
    // many polls fail in between.
    void unreachableServerIsLoggedOncePerChange()
    {
        FakeStoreServer server;
        server.script(QStringLiteral("/prices.php"), {FakeStoreServer::pricesOk(oneProduct(3000))});
        server.script(QStringLiteral("/prices_live.php"), {failing()});
        PriceRepository::Timing timing;
        timing.pollInterval = 20ms;
        timing.retryDelay = 1ms;
        auto repo = repository(server, timing);
        QSignalSpy failedPolls(repo.get(), &PriceRepository::pollFailed);
        g_infoLines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureInfo);
        Recorder recorder(*repo);
        QTRY_VERIFY(!recorder.snapshots.isEmpty());

        server.script(QStringLiteral("/prices.php"), {failing()});
        QTRY_VERIFY(failedPolls.size() >= 20);
        const QStringList whileDown = g_infoLines;
        server.script(QStringLiteral("/prices.php"), {FakeStoreServer::pricesOk(oneProduct(3100))});
        QTRY_COMPARE(recorder.snapshots.last().prices.first().rawSell, 3100.0);
        QTest::qWait(100);
        qInstallMessageHandler(previous);

        QCOMPARE(whileDown.size(), 1);
        QVERIFY2(
            QRegularExpression(QStringLiteral("^server unreachable since \\d\\d:\\d\\d:\\d\\d$"))
                .match(whileDown.first())
                .hasMatch(),
            qPrintable(whileDown.first()));
        QCOMPARE(g_infoLines.size(), 2);
        QVERIFY2(QRegularExpression(QStringLiteral("^prices back after \\d+ s$"))
                     .match(g_infoLines.last())
                     .hasMatch(),
                 qPrintable(g_infoLines.last()));
    }

    void failuresBeforeFirstSuccessPublishNothing()
    {
        FakeStoreServer server;
        server.script(QStringLiteral("/prices.php"), {failing()});
        server.script(QStringLiteral("/prices_live.php"), {failing()});
        auto repo = repository(server, 200ms);
        QSignalSpy failedPolls(repo.get(), &PriceRepository::pollFailed);
        Recorder recorder(*repo);
        // Several polls, each with both attempts, run and fail; each failed poll says so.
        QTRY_VERIFY(server.requestsTo(QStringLiteral("/prices_live.php")).size() >= 4);
        QTRY_VERIFY(failedPolls.size() >= 2);
        QCOMPARE(recorder.snapshots.size(), 0);
    }

    void trendAcrossPolls()
    {
        FakeStoreServer server;
        // ALTIN threshold 2: +3 is a move, +0.5 keeps it.
        server.script(QStringLiteral("/prices.php"),
                      {FakeStoreServer::pricesOk(oneProduct(3000)),
                       FakeStoreServer::pricesOk(oneProduct(3003)),
                       FakeStoreServer::pricesOk(oneProduct(3003.5))});
        auto repo = repository(server, 150ms);
        Recorder recorder(*repo);
        QTRY_VERIFY(recorder.snapshots.size() >= 3);
        const RivoPrice &first = recorder.snapshots[0].prices.first();
        const RivoPrice &second = recorder.snapshots[1].prices.first();
        const RivoPrice &third = recorder.snapshots[2].prices.first();
        QCOMPARE(first.direction, PriceDirection::flat);
        QCOMPARE(first.priceChange, 0.0);
        QCOMPARE(second.direction, PriceDirection::up);
        QCOMPARE(second.priceChange, 3.0);
        QCOMPARE(third.direction, PriceDirection::up);
        QCOMPARE(third.priceChange, 3.0);
        QCOMPARE(third.sell, 3003.5); // customer price recomputed from raw (0 % margin)
    }

    void customerPricesComeFromRawAndMargin()
    {
        FakeStoreServer server;
        Product gram{QStringLiteral("GRAM"), QStringLiteral("ALTIN"), 3000, 3100, 1.5, 2};
        QByteArray body = PriceFixtures::data({gram});
        // The server's own buy/sell are ignored.
        body.replace("\"buy\":3000.0", "\"buy\":1.0");
        server.script(QStringLiteral("/prices.php"), {FakeStoreServer::pricesOk(body)});
        auto repo = repository(server, 60s);
        auto outcome = runTask(repo->fetchPrices());
        QVERIFY2(!outcome.error, qPrintable(failureText(outcome.error)));
        QCOMPARE(outcome.value->prices.first().buy, 3045.0);
        QCOMPARE(outcome.value->prices.first().sell, 3162.0);
    }

    void disposeSilencesForGood()
    {
        FakeStoreServer server;
        Reply slow = FakeStoreServer::pricesOk(oneProduct(3000));
        slow.delay = 300ms;
        server.script(QStringLiteral("/prices.php"), {slow});
        auto repo = repository(server, 100ms);
        Recorder recorder(*repo);
        QTRY_VERIFY(!server.requests().isEmpty()); // a poll is in flight
        repo->dispose();
        QVERIFY(!repo->isPolling());
        const auto requests = server.requests().size();
        QTest::qWait(600);
        QCOMPARE(recorder.snapshots.size(), 0);
        QCOMPARE(server.requests().size(), requests);

        repo->startPolling();
        QVERIFY(!repo->isPolling());
        QTest::qWait(300);
        QCOMPARE(server.requests().size(), requests);
    }

    // Destroying the repository ends every poll at once: the ones waiting for the server (their
    // requests are cancelled) and the ones waiting to retry. A poll left waiting would keep its
    // coroutine frames for good, which the sanitizer build (scripts/test.sh) reports as a leak.
    void destroyingEndsPollsInFlight()
    {
        FakeStoreServer server;
        Reply silent;
        silent.silent = true;
        server.script(QStringLiteral("/prices.php"), {failing()});
        server.script(QStringLiteral("/prices_live.php"), {failing(), silent});
        PriceRepository::Timing timing;
        timing.pollInterval = 100ms;
        timing.retryDelay = 1h;
        auto repo = repository(server, timing);
        Recorder recorder(*repo);
        // The first poll waits to retry, the later ones wait for the silent server.
        QTRY_VERIFY(server.requestsTo(QStringLiteral("/prices_live.php")).size() >= 3);
        repo.reset();
        const auto sent = server.requests().size();
        QTest::qWait(300);
        QCOMPARE(server.requests().size(), sent);
        QCOMPARE(recorder.snapshots.size(), 0);
    }

    // A server that takes 2 s over every request while the board polls every 250 ms (the
    // program's 8 s against its 1 s poll, a quarter of the time): each request on a connection
    // of its own keeps the board fresh. (Queued behind the six connections one HTTP client keeps
    // per host, the requests would wait longer and longer until their time limits ran out and
    // the board went stale for good.)
    void slowServerKeepsBoardFresh()
    {
        FakeStoreServer server;
        QList<Reply> replies;
        for (int i = 0; i < 60; ++i) {
            Reply reply = FakeStoreServer::pricesOk(oneProduct(3000 + i));
            reply.delay = 2s;
            replies.append(reply);
        }
        server.script(QStringLiteral("/prices.php"), replies);
        server.script(QStringLiteral("/settings.php"),
                      {FakeStoreServer::json(200, R"({"success":true,"data":{}})")});
        PriceRepository::Timing timing;
        timing.pollInterval = 250ms;
        auto repo = repository(server, timing, 4s);
        Recorder recorder(*repo);

        QTest::qWait(4000);
        // A settings read in the middle of it neither waits behind the polls nor times out.
        auto settings = runTask(m_clients.back()->settings.fetchSettings());
        QVERIFY2(!settings.error, qPrintable(failureText(settings.error)));
        QTest::qWait(8000 - int(recorder.clock.elapsed()));

        QVERIFY2(recorder.snapshots.size() >= 15,
                 qPrintable(QString::number(recorder.snapshots.size())));
        QVERIFY(recorder.receivedAtMs.last() >= 6000);
        double previous = 0;
        for (const PricesResponse &snapshot : recorder.snapshots) {
            QVERIFY(!snapshot.isStale);
            QVERIFY(snapshot.prices.first().rawSell > previous);
            previous = snapshot.prices.first().rawSell;
        }
        // No primary request failed, and more requests were open at once than one client's
        // connections per host.
        QVERIFY(server.requestsTo(QStringLiteral("/prices_live.php")).isEmpty());
        QVERIFY2(server.mostDelayedAtOnce() > 6,
                 qPrintable(QString::number(server.mostDelayedAtOnce())));
    }

    // A slow poll's answer that arrives after a later poll's answer is dropped: the screen
    // never goes back to the older price, and the trend is not computed from it.
    void lateAnswerOfAnOlderPollIsDropped()
    {
        FakeStoreServer server;
        Reply older = FakeStoreServer::pricesOk(oneProduct(2900));
        older.delay = 1500ms; // far behind the next poll's answer, even on a loaded machine
        server.script(QStringLiteral("/prices.php"),
                      {older, FakeStoreServer::pricesOk(oneProduct(3000))});
        auto repo = repository(server, 200ms);
        Recorder recorder(*repo);
        QTRY_VERIFY(recorder.snapshots.size() >= 4);
        // The older answer reaches the client; two further polls later it has been handled.
        QTRY_COMPARE_WITH_TIMEOUT(server.delayedDelivered(), 1, 20000);
        const auto answered = server.requests().size();
        QTRY_VERIFY_WITH_TIMEOUT(server.requests().size() >= answered + 2, 20000);
        for (const PricesResponse &snapshot : recorder.snapshots) {
            QCOMPARE(snapshot.prices.first().sell, 3000.0);
            QCOMPARE(snapshot.prices.first().direction, PriceDirection::flat);
        }
    }
};

QTEST_GUILESS_MAIN(TstPriceRepository)
#include "tst_price_repository.moc"
