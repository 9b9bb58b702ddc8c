// Board status on the server: which boards are online on an injected clock (also across a
// restart), the bounds on boards and reports, the alert webhook's deliveries and retries against
// a listener of the test's own, and the endpoints of the real server.
#include "FakeStoreServer.h"
#include "ServerProcess.h"
#include "alerts/AlertWebhook.h"
#include "boards/BoardWatch.h"
#include "storage/BoardStore.h"
#include "storage/Database.h"

#include "rivo_config.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Json = nlohmann::ordered_json;

namespace
{
// Milliseconds since the epoch: 2027-01-15 08:00 UTC, which is 11:00 at +03:00. The webhook tests
// spell that time out in the bodies they expect, so a new value here needs new texts there.
constexpr qint64 kStart = 1'800'000'000'000;
// Silence in milliseconds after which a board counts as offline. The limit itself is already
// offline: 89,999 ms is still online, 90,000 ms is not.
constexpr qint64 kOffline = 90'000;

// Builds the same status for the same number each time, so a test can name a board again by its
// number. The number is padded to twelve digits at the end of the id: 7 gives "...-000000000007".
// An empty name becomes "Ekran 7".
BoardStatus board(int n, const QString &name = QString())
{
    BoardStatus status;
    status.boardId = QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
    status.name = name.isEmpty() ? QStringLiteral("Ekran %1").arg(n) : name;
    status.version = QStringLiteral("1.0");
    status.route = QStringLiteral("/");
    status.screen = QStringLiteral("390x844");
    return status;
}

// The transitions a watch emitted, as "event name".
struct Transitions {
    QStringList seen;
    // The connection holds a pointer to this object and has no context object to end it, so the
    // recorder must stay where it is for as long as the watch can emit.
    explicit Transitions(BoardWatch &watch)
    {
        QObject::connect(&watch, &BoardWatch::transition,
                         [this](const QString &event, const BoardEntry &entry) {
                             seen.append(event + QLatin1Char(' ') + entry.status.name);
                         });
    }
    // Empties the list while returning it, so each comparison sees just the events since the one
    // before.
    QStringList take() { return std::exchange(seen, {}); }
};

// Parses without exceptions: a body that is no JSON gives a discarded value, which equals no
// expected object, so the comparison fails instead of the test aborting.
Json hookBody(const FakeStoreServer::Request &request)
{
    return Json::parse(request.body.toStdString(), nullptr, false);
}
} // namespace

// QTest runs each private slot as a test, with init() before every one and before every row of a
// data-driven one. The tests share the members below, and init() puts them back to a fresh state.
class TstBoardWatch : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared before the store that is built on it, so that on destruction the store goes first.
    std::unique_ptr<Database> m_db;
    std::unique_ptr<BoardStore> m_store;
    // The injected clock. Watches and webhooks read it through a lambda at each use, so adding to
    // it moves their time without waiting.
    qint64 m_now = kStart;

    // Each call makes a new watch over the same store. A second call within a test therefore
    // stands for a server restart: what was held in memory is gone and what was stored remains.
    std::unique_ptr<BoardWatch> watch()
    {
        return std::make_unique<BoardWatch>(*m_store, kOffline, [this] { return m_now; });
    }

private slots:
    void init()
    {
        // The old database is closed before its file is removed, so the new one starts from an
        // empty file. On the first run there is neither, and both steps do nothing.
        m_db.reset();
        QFile::remove(m_dir.filePath(QStringLiteral("store.db")));
        m_db = std::make_unique<Database>(m_dir.filePath(QStringLiteral("store.db")));
        m_store = std::make_unique<BoardStore>(*m_db);
        m_now = kStart;
    }

    void goesOfflineAfterTheSilenceAndBackWithItsNextStatus()
    {
        auto w = watch();
        Transitions events(*w);
        QCOMPARE(w->report(board(1, QStringLiteral("Vitrin"))), BoardWatch::Report::stored);
        m_now += kOffline - 1;
        w->check();
        QVERIFY(w->entries().at(0).online);
        m_now += 1;
        w->check();
        // The second check at the same time must add nothing: a transition is told once, not on
        // every check that finds the board silent.
        w->check();
        QCOMPARE(events.take(), QStringList{QStringLiteral("board_offline Vitrin")});
        QVERIFY(!w->entries().at(0).online);
        // Going offline leaves the last-seen time at the board's last report, not at the moment
        // the silence was noticed.
        QCOMPARE(w->entries().at(0).lastSeenMs, kStart);

        m_now += 3'600'000;
        // The return is announced by the report itself; no check() runs between it and the
        // comparison.
        QCOMPARE(w->report(board(1, QStringLiteral("Vitrin"))), BoardWatch::Report::stored);
        QCOMPARE(events.take(), QStringList{QStringLiteral("board_online Vitrin")});
        const BoardEntry back = w->entries().at(0);
        QVERIFY(back.online);
        QCOMPARE(back.lastSeenMs, m_now);
        // A new board is online at once, without an alert.
        QCOMPARE(w->report(board(2)), BoardWatch::Report::stored);
        QVERIFY(events.take().isEmpty());
    }

    void aRestartKeepsWhatWasOfflineAndGivesTheOthersTheOfflineTime()
    {
        {
            auto before = watch();
            before->report(board(1, QStringLiteral("Kapanmış")));
            before->report(board(2, QStringLiteral("Açık")));
            m_now += kOffline;
            // Board 2 reports at kStart + 90,000, so the check that follows finds it fresh, while
            // board 1 has been silent for exactly the limit.
            before->report(board(2, QStringLiteral("Açık")));
            before->check(); // "Kapanmış" is offline before the restart
        }
        // The server was down for ten minutes.
        m_now += 600'000;
        auto after = watch();
        Transitions events(*after);
        // Board 2 was last heard 600,000 ms ago, far beyond the limit, yet stays online: the
        // server could not hear anyone while it was down, so silence counts from the new start.
        // Board 1 raises no second alert either.
        after->check();
        QVERIFY(events.take().isEmpty());
        const auto listed = after->entries();
        QCOMPARE(listed.size(), size_t(2));
        QCOMPARE(listed.at(0).status.name, QStringLiteral("Açık"));
        QVERIFY(listed.at(0).online);
        QVERIFY(!listed.at(1).online);

        // Counted from the restart, 89,999 ms is still within the limit and one more reaches it.
        m_now += kOffline - 1;
        after->check();
        QVERIFY(events.take().isEmpty());
        m_now += 1;
        after->check();
        QCOMPARE(events.take(), QStringList{QStringLiteral("board_offline Açık")});
        // The online event shows that the offline state came back from the store; a board merely
        // unknown to the new watch would have come online without an event.
        after->report(board(1, QStringLiteral("Kapanmış")));
        QCOMPARE(events.take(), QStringList{QStringLiteral("board_online Kapanmış")});
    }

    void boundsOnReportsAndBoards()
    {
        auto w = watch();
        QCOMPARE(w->report(board(0)), BoardWatch::Report::stored);
        m_now += BoardWatch::minReportIntervalMs - 1;
        QCOMPARE(w->report(board(0)), BoardWatch::Report::tooSoon);
        // Exactly the minimum interval after the first report is enough. The refused one in
        // between did not restart the wait, or this would be too soon as well.
        m_now += 1;
        QCOMPARE(w->report(board(0)), BoardWatch::Report::stored);

        for (int n = 1; n < BoardWatch::maxBoards; ++n) {
            // The small step gives each board a last-seen time of its own, so which one has been
            // silent longest is unambiguous.
            m_now += 10;
            QCOMPARE(w->report(board(n)), BoardWatch::Report::stored);
        }
        QCOMPARE(int(w->entries().size()), BoardWatch::maxBoards);
        // Board 0 reports again: board 1 is now the longest silent and makes room.
        m_now += BoardWatch::minReportIntervalMs;
        // The full interval added above keeps this report from being refused. Were it refused,
        // board 0 would still be the oldest and be the one dropped, and has(0) below would fail.
        w->report(board(0));
        w->report(board(BoardWatch::maxBoards));
        const auto listed = w->entries();
        QCOMPARE(int(listed.size()), BoardWatch::maxBoards);
        const auto has = [&listed](int n) {
            return std::any_of(listed.begin(), listed.end(), [n](const BoardEntry &e) {
                return e.status.boardId == board(n).boardId;
            });
        };
        QVERIFY(has(0));
        QVERIFY(!has(1));
        QVERIFY(has(BoardWatch::maxBoards));
        // The board that made room must leave the database too, not just the list in memory.
        QCOMPARE(int(m_store->all().size()), BoardWatch::maxBoards);

        QVERIFY(w->forget(board(0).boardId.toUpper()));
        // Forgetting the same board again returns false, as there is nothing left to remove.
        QVERIFY(!w->forget(board(0).boardId));
        QCOMPARE(int(m_store->all().size()), BoardWatch::maxBoards - 1);
    }

    void aTransitionReachesTheWebhookAfterRetries()
    {
        FakeStoreServer listener;
        // Two failures and then a success, so the delivery needs exactly three attempts.
        listener.script(QStringLiteral("/hook"),
                        {FakeStoreServer::json(500, "{}"), FakeStoreServer::json(503, "{}"),
                         FakeStoreServer::json(204, {})});
        AlertWebhook::Timing timing;
        // Retry delays run in real milliseconds, unlike the age of an event, which follows m_now.
        // A short first delay keeps the test quick.
        timing.firstRetryMs = 20;
        AlertWebhook hook(
            QUrl(QStringLiteral("http://127.0.0.1:%1/hook").arg(listener.port())),
            [this] { return m_now; }, timing);
        QSignalSpy delivered(&hook, &AlertWebhook::delivered);
        auto w = watch();
        connect(w.get(), &BoardWatch::transition, &hook,
                [&hook](const QString &event, const BoardEntry &entry) {
                    hook.send(AlertWebhook::boardEvent(event, entry, QStringLiteral("Kuyumcu")));
                });
        w->report(board(7, QStringLiteral("Vitrin")));
        m_now += kOffline;
        w->check();
        // Waiting runs the event loop that the hook's requests need. m_now stands still meanwhile,
        // so the event does not age towards being dropped.
        QVERIFY(delivered.wait(10000));
        QCOMPARE(delivered.at(0).at(0).toString(), QStringLiteral("board_offline"));
        QCOMPARE(delivered.at(0).at(1).toInt(), 3);
        const auto requests = listener.requestsTo(QStringLiteral("/hook"));
        QCOMPARE(requests.size(), 3);
        // last_seen is the report's time, 11:00:00, although the alert goes out 90 s later on the
        // test's clock. An ordered_json object also compares the order of its keys, so this fixes
        // their order in the body.
        const Json expected = {{"event", "board_offline"},
                               {"board_id", board(7).boardId.toStdString()},
                               {"name", "Vitrin"},
                               {"last_seen", "2027-01-15T11:00:00+03:00"},
                               {"store", "Kuyumcu"}};
        // Every attempt, the failed ones included, must carry the same body.
        for (const auto &request : requests) {
            QCOMPARE(request.method, QStringLiteral("POST"));
            QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
            QVERIFY2(hookBody(request) == expected, request.body.constData());
        }
        QCOMPARE(hook.pending(), 0);
    }

    void aDeliveryIsRetriedUntilTenMinutesThenDropped_data()
    {
        QTest::addColumn<FakeStoreServer::Reply>("answer");
        // Why the last attempt failed, as the drop names it ("" where the text is Qt's own).
        QTest::addColumn<QString>("why");
        QTest::newRow("500") << FakeStoreServer::json(500, "{}") << "HTTP status 500";
        // The hook must count a redirect as a failed attempt instead of following it, so the drop
        // names status 302 and not an error from the target.
        FakeStoreServer::Reply redirect = FakeStoreServer::json(302, {});
        redirect.headers.append(
            qMakePair(QByteArray("Location"), QByteArray("http://127.0.0.1:1/elsewhere")));
        QTest::newRow("a redirect") << redirect << "HTTP status 302";
        FakeStoreServer::Reply silent;
        silent.silent = true;
        // The 0.3 s comes from the attemptTimeoutMs of 300 set in the test; the two must change
        // together.
        QTest::newRow("no answer") << silent << "no answer within 0.3 s";
        FakeStoreServer::Reply drop;
        drop.drop = true;
        QTest::newRow("connection dropped") << drop << "";
        // The reply has status 500 and a body without end. The size is what the drop must name
        // here, not the status.
        FakeStoreServer::Reply endless = FakeStoreServer::json(500, QByteArray(4096, 'x'));
        endless.endless = true;
        QTest::newRow("a long failure") << endless << "the answer is larger than 64 KiB";
    }

    // Each row's single reply has to serve all attempts. The hook must keep trying while the clock
    // stands still, and give up once the clock passes the limit.
    void aDeliveryIsRetriedUntilTenMinutesThenDropped()
    {
        QFETCH(FakeStoreServer::Reply, answer);
        QFETCH(QString, why);
        FakeStoreServer listener;
        listener.script(QStringLiteral("/hook"), {answer});
        AlertWebhook::Timing timing;
        timing.firstRetryMs = 10;
        timing.maxRetryMs = 40;
        timing.attemptTimeoutMs = 300;
        AlertWebhook hook(
            QUrl(QStringLiteral("http://127.0.0.1:%1/hook").arg(listener.port())),
            [this] { return m_now; }, timing);
        QSignalSpy abandoned(&hook, &AlertWebhook::abandoned);
        QSignalSpy delivered(&hook, &AlertWebhook::delivered);
        hook.send(
            AlertWebhook::feedEvent(QStringLiteral("feed_stale"), QStringLiteral("K"), m_now));
        QTRY_VERIFY_WITH_TIMEOUT(listener.requestsTo(QStringLiteral("/hook")).size() >= 3, 10000);
        // Three or more failures alone do not drop an event; its age does.
        QVERIFY(abandoned.isEmpty());
        // The jump makes the event old enough in one step, so the next failed attempt abandons it.
        m_now += timing.giveUpAfterMs;
        QVERIFY(abandoned.wait(10000));
        QCOMPARE(abandoned.at(0).at(0).toString(), QStringLiteral("feed_stale"));
        if (!why.isEmpty())
            QCOMPARE(abandoned.at(0).at(1).toString(), why);
        QVERIFY(delivered.isEmpty());
        QCOMPARE(hook.pending(), 0);
        const Json body = hookBody(listener.requestsTo(QStringLiteral("/hook")).at(0));
        const Json expected = {
            {"event", "feed_stale"}, {"store", "K"}, {"time", "2027-01-15T11:00:00+03:00"}};
        QVERIFY2(body == expected, body.dump().c_str());
    }

    // With a success status the hook must report delivery although the body never ends. The same
    // endless body with status 500 counts as a failure in the test above.
    void aLongAnswerIsNotReadToItsEnd()
    {
        FakeStoreServer listener;
        FakeStoreServer::Reply endless = FakeStoreServer::json(200, QByteArray(4096, 'x'));
        endless.endless = true;
        listener.script(QStringLiteral("/hook"), {endless});
        AlertWebhook hook(QUrl(QStringLiteral("http://127.0.0.1:%1/hook").arg(listener.port())),
                          [this] { return m_now; });
        QSignalSpy delivered(&hook, &AlertWebhook::delivered);
        hook.send(AlertWebhook::feedEvent(QStringLiteral("feed_ok"), QStringLiteral("K"), m_now));
        QVERIFY(delivered.wait(10000));
        QCOMPARE(hook.pending(), 0);
    }

    void theEndpointsOfTheRealServer()
    {
        // A separate process with its own data and the real clock: m_now and the members above
        // have no effect on it.
        ServerProcess server;
        QVERIFY(server.startWithTemporaryData(
            {}, ServerProcess::environment(QStringLiteral("pw123456"))));
        QNetworkAccessManager nam;
        const QByteArray key = QByteArray(RivoConfig::appKey);
        const auto post = [&](const QByteArray &body, const QByteArray &appKey) {
            return httpCall(nam, "POST", QUrl(server.base + QStringLiteral("/board_status.php")),
                            body, {{"X-Tavik-App", appKey}});
        };
        const QByteArray good = QByteArray::fromStdString(board(1).toJson().dump());
        QCOMPARE(post(good, "wrong").status, 403);
        QCOMPARE(post(good, {}).status, 403);
        // The key is right, so the size is what refuses this. Blanks are no JSON either, but the
        // answer is 413, not the 400 of a malformed report.
        QCOMPARE(post(QByteArray(5000, ' '), key).status, 413);
        const HttpResult bad = post("{\"board_id\": 1}", key);
        QCOMPARE(bad.status, 400);
        QVERIFY(bad.message().contains(QStringLiteral("board_id")));
        QCOMPARE(post(good, key).status, 200);
        // Sent right after the stored one, hence within the minimum interval on the real clock. A
        // pause between the two posts could turn this 429 into a 200.
        const HttpResult again = post(good, key);
        QCOMPARE(again.status, 429);
        QVERIFY(!again.json.at("success").get<bool>());
        QCOMPARE(
            httpCall(nam, "GET", QUrl(server.base + QStringLiteral("/board_status.php"))).status,
            405);

        const QUrl admin(server.base + QStringLiteral("/admin/boards.php"));
        QCOMPARE(httpCall(nam, "GET", admin).status, 401);
        const HttpResult login =
            httpCall(nam, "POST", QUrl(server.base + QStringLiteral("/admin/login.php")),
                     R"({"username":"admin","password":"pw123456"})");
        const QByteArray bearer =
            "Bearer " + QByteArray::fromStdString(login.json["data"]["token"].get<std::string>());
        const HttpResult listed = httpCall(nam, "GET", admin, {}, {{"Authorization", bearer}});
        QCOMPARE(listed.status, 200);
        // One board, although several posts were made: the refused ones left nothing behind.
        QCOMPARE(listed.json["data"].size(), size_t(1));
        const BoardEntry entry = BoardEntry::fromJson(listed.json["data"][0]);
        // Reading the listing back gives the status that was posted, so no field is lost on the
        // way through server, store and JSON.
        QCOMPARE(entry.status, board(1));
        QVERIFY(entry.online);

        QUrl forget = admin;
        forget.setQuery(QStringLiteral("id=") + board(2).boardId);
        // With a valid token, an unknown id gives 404 and a missing one 400.
        QCOMPARE(httpCall(nam, "DELETE", forget, {}, {{"Authorization", bearer}}).status, 404);
        QCOMPARE(httpCall(nam, "DELETE", admin, {}, {{"Authorization", bearer}}).status, 400);
        forget.setQuery(QStringLiteral("id=") + board(1).boardId);
        // The refusal without a token must also leave the board in place: the next call still
        // finds it and answers 200, where a board already gone would give 404.
        QCOMPARE(httpCall(nam, "DELETE", forget).status, 401);
        QCOMPARE(httpCall(nam, "DELETE", forget, {}, {{"Authorization", bearer}}).status, 200);
        QVERIFY(httpCall(nam, "GET", admin, {}, {{"Authorization", bearer}}).json["data"].empty());
    }
};

// Runs without a GUI, so no display is needed, but with the application object that timers and
// network calls depend on.
QTEST_GUILESS_MAIN(TstBoardWatch)
#include "tst_board_watch.moc"
