// rivo-server on an HTTP feed from a price provider served by this test: `--check-feed` reads the
// provider through the map, a board's price check shows the provider's prices under the store's
// margins, and when the provider stops the payload goes stale. With two providers, a glitch of
// the first is held back and the second serves while the first is away.
#include "E2eProgram.h"
#include "FakeStoreServer.h"
#include "FeedProvider.h"
#include "ServerProcess.h"
#include "TaskRunner.h"

#include "client/PriceCheck.h"
#include "state/context/AppContext.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using Json = nlohmann::ordered_json;

namespace
{
// The server gets this through its environment and the login request sends it again, so both must
// come from the one constant.
const QString kAdminPassword = QStringLiteral("e2e-ilk-sifre");

// A provider that keys its products by its own codes, with Turkish number texts, and lists its
// currencies as records with numbers.
const QByteArray kReply = R"({
    "data": {"GRAMALTIN": {"alis": "5.246,80", "satis": "5.300,10"}},
    "rates": [{"code": "EUR", "bid": 47.1, "ask": 47.3}, {"code": "USD", "bid": 43.5, "ask": 43.6}]
})";
// `rates[code=USD]` picks the record whose `code` is USD, wherever it stands in the array. kReply
// has no GBP record, so GBPTRY is the product that cannot be read.
const QByteArray kMap = R"({
    "GRAM": {"buy": "data.GRAMALTIN.alis", "sell": "data.GRAMALTIN.satis"},
    "USDTRY": {"buy": "rates[code=USD].bid", "sell": "rates[code=USD].ask"},
    "GBPTRY": {"buy": "rates[code=GBP].bid", "sell": "rates[code=GBP].ask"}
})";

// The 5 s that twoProvidersGuardAndFailover allows for the switch to the second provider relies on
// this short interval and timeout.
const QByteArray kGramMap = R"({"GRAM": {"buy": "g.alis", "sell": "g.satis"},
    "interval_seconds": 1, "timeout_seconds": 1})";
// In these texts the dot groups thousands and the comma starts the decimals: "5.300,10" is read as
// 5300.1.
const QByteArray kGram = R"({"g": {"alis": "5.246,80", "satis": "5.300,10"}})";
// kGram times 100: 5246.80 becomes 524680 and 5300.10 becomes 530010. Buy stays below sell, so it
// is the size of the jump, not crossed prices, that the guard has to catch.
const QByteArray kGramGlitch = R"({"g": {"alis": "524.680,00", "satis": "530.010,00"}})";
const QString kHook = QStringLiteral("/hook");

// The events the alert webhook heard, in order, each with its JSON.
QList<Json> alertsOf(const FakeStoreServer &hook)
{
    QList<Json> out;
    for (const FakeStoreServer::Request &request : hook.requestsTo(kHook)) {
        // With exceptions off, a body that is not JSON parses to a discarded value, which is no
        // object and is skipped below instead of ending the test with a throw.
        Json body = Json::parse(request.body.toStdString(), nullptr, false);
        if (body.is_object())
            out.append(std::move(body));
    }
    return out;
}

// Adds one name per alert, an empty one where "event" is missing, so a position in this list is
// also the position in alertsOf.
QStringList eventsOf(const FakeStoreServer &hook)
{
    QStringList names;
    for (const Json &alert : alertsOf(hook))
        names.append(QString::fromStdString(alert.value("event", std::string())));
    return names;
}

struct Run {
    // Stays -1 when the process did not start or end in time; priceCheck gives the same value when
    // its task yields no result.
    int exitCode = -1;
    QString out;
    QString err;
};

// The board's `--check`: one fetch through the program's own price repository.
Run priceCheck(E2eProgram &program)
{
    Run run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    const auto outcome = runTask(PriceCheck::run(&program.context->priceRepository(), &out, &err));
    run.exitCode = outcome.value.value_or(-1);
    // The streams buffer their text and write into the strings of `run`, so they are flushed
    // before `run` is returned; otherwise the output could be incomplete.
    out.flush();
    err.flush();
    return run;
}
} // namespace

// Qt Test runs the slots in the order they are declared, and the first two cases share m_provider
// and the map file. boardShowsTheProviderAndGoesStale stops that provider for good, so a case that
// needs it must come earlier. twoProvidersGuardAndFailover brings its own providers.
class TstE2eHttpFeed : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    FeedProvider m_provider;
    QString m_mapFile;
    QNetworkAccessManager m_nam;

    // rivo-server with `arguments`, run to its end while this thread keeps serving the provider.
    Run serverRun(const QStringList &arguments)
    {
        QProcess process;
        process.setProcessEnvironment(ServerProcess::environment(kAdminPassword));
        process.start(QStringLiteral(RIVO_SERVER_BINARY), arguments);
        Run run;
        // qWaitFor keeps the event loop turning, so the provider can answer the child. A blocking
        // waitForFinished would leave the child waiting for this thread and this thread for the
        // child. After a timeout the QProcess destructor kills what still runs.
        if (!process.waitForStarted(10000) ||
            !QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 30000))
            return run;
        run.exitCode = process.exitCode();
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

private slots:
    void initTestCase()
    {
        qputenv("TAVIK_RIVO_TOKEN_STORE", "file");
        QVERIFY(m_provider.listen());
        m_provider.setBody("/prices", kReply);
        m_mapFile = m_dir.filePath(QStringLiteral("map.json"));
        QFile map(m_mapFile);
        QVERIFY(map.open(QIODevice::WriteOnly));
        // No close is needed here: the QFile is closed when this slot ends, before the first case
        // starts a server that reads the map.
        map.write(kMap);
    }

    // --check-feed prints what it read for each product of the map, and why it could not read
    // the others; a refused map is one line naming it.
    void checkFeedReadsTheProvider()
    {
        const Run run = serverRun({QStringLiteral("--check-feed"), QStringLiteral("--feed"),
                                   m_provider.url(), QStringLiteral("--feed-map"), m_mapFile});
        // One unread product is enough for exit code 1, even though the other two were read.
        QCOMPARE(run.exitCode, 1);
        // Prices are printed as plain numbers, so "5.246,80" comes out as 5246.8. EUR is in the
        // reply but not in the map and gets no line. GBPTRY lacks both paths, yet only the buy
        // path is reported.
        QCOMPARE(run.out,
                 QStringLiteral("GRAM\t5246.8\t5300.1\n"
                                "USDTRY\t43.5\t43.6\n"
                                "GBPTRY\tnot read: buy: nothing at rates[code=GBP].bid\n"));

        const QString badMap = m_dir.filePath(QStringLiteral("bad.json"));
        QFile file(badMap);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"ALTIN": {"buy": "a", "sell": "b"}})");
        // Closed by hand because the server reads the file within this same function; text still
        // in the buffer would be missing from it.
        file.close();
        const Run refused = serverRun({QStringLiteral("--check-feed"), QStringLiteral("--feed"),
                                       m_provider.url(), QStringLiteral("--feed-map"), badMap});
        // A refused map gives 2, apart from the 1 of a map that is accepted but has products that
        // cannot be read.
        QCOMPARE(refused.exitCode, 2);
        QCOMPARE(refused.err,
                 QStringLiteral("rivo-server: feed map %1: unknown symbol 'ALTIN'\n").arg(badMap));

        // The reply's own time as read, and the guard's mark on a quote it would hold back.
        const QString timedMap = m_dir.filePath(QStringLiteral("timed.json"));
        QFile timed(timedMap);
        QVERIFY(timed.open(QIODevice::WriteOnly));
        timed.write(R"({"GRAM": {"buy": "g.alis", "sell": "g.satis"},
                        "USDTRY": {"buy": "u.alis", "sell": "u.satis"},
                        "updated_at": "zaman", "updated_at_format": "dd.MM.yyyy HH:mm:ss"})");
        timed.close();
        // One instant serves both the reply and the expected line. Both texts stop at whole
        // seconds, so the milliseconds do not matter.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // GRAM is crossed on purpose, buy 5310 above sell 5300, while USDTRY is in order. The
        // prices are JSON numbers here, not texts as in kReply.
        m_provider.setBody("/timed", R"({"g": {"alis": 5310, "satis": 5300},
                                         "u": {"alis": 43.5, "satis": 43.6}, "zaman": ")" +
                                         now.toOffsetFromUtc(3 * 3600)
                                             .toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
                                             .toUtf8() +
                                         R"("})");
        const Run marked = serverRun({QStringLiteral("--check-feed"), QStringLiteral("--feed"),
                                      m_provider.url(QStringLiteral("/timed")),
                                      QStringLiteral("--feed-map"), timedMap});
        // Every price was readable this time; the held back quote alone makes the exit code 1.
        QCOMPARE(marked.exitCode, 1);
        QCOMPARE(marked.out, QStringLiteral("time\t%1\n"
                                            "GRAM\t5310\t5300\theld back: buy above sell\n"
                                            "USDTRY\t43.5\t43.6\n")
                                 .arg(now.toString(Qt::ISODate)));
    }

    // The server polls the provider; the board shows its prices under the store's margins, and
    // products the map does not read stay off the board. When the provider stops, the payload
    // goes stale.
    void boardShowsTheProviderAndGoesStale()
    {
        ServerProcess server;
        QVERIFY2(server.startWithTemporaryData({QStringLiteral("--feed"), m_provider.url(),
                                                QStringLiteral("--feed-map"), m_mapFile,
                                                QStringLiteral("--tick-ms"), QStringLiteral("200")},
                                               ServerProcess::environment(kAdminPassword)),
                 server.standardError());

        const HttpResult login = httpCall(
            m_nam, "POST", QUrl(server.base + QStringLiteral("/admin/login.php")),
            QByteArray::fromStdString(
                Json{{"username", "admin"}, {"password", kAdminPassword.toStdString()}}.dump()));
        // QCOMPARE leaves the case when it fails, so the token below is only looked up in the body
        // of a 200 reply.
        QCOMPARE(login.status, 200);
        const QByteArray token =
            QByteArray::fromStdString(login.json["data"]["token"].get<std::string>());
        // Set before the first price check, so the first GRAM price seen already carries it:
        // 5246.80 - 10 = 5236.80 to buy and 5300.10 + 40 = 5340.10 to sell.
        const HttpResult margin =
            httpCall(m_nam, "PUT", QUrl(server.base + QStringLiteral("/admin/margins.php")),
                     QByteArray::fromStdString(Json{
                         {"product_id", 22},
                         {"margin_type", "fixed"},
                         {"buy_margin", -10.0},
                         {"sell_margin", 40.0}}.dump()),
                     {{"Authorization", "Bearer " + token}});
        QCOMPARE(margin.status, 200);

        E2eProgram program(server.base);
        Run check;
        // Early checks may run before the server has read the provider, so the check is repeated
        // until both readable products are there. `check` keeps the last attempt for the
        // comparisons below.
        QVERIFY(QTest::qWaitFor(
            [&] {
                check = priceCheck(program);
                return check.out.contains(QStringLiteral("price_count=2"));
            },
            20000));
        QCOMPARE(check.exitCode, 0);
        // USDTRY has no margin set and shows the provider's 43.5 and 43.6 unchanged, with four
        // decimals where GRAM has two. GBPTRY could not be read and is neither listed nor counted
        // as hidden.
        QCOMPARE(check.out,
                 QStringLiteral("USDTRY\tUSD / TL\t43,5000\t43,6000\n"
                                "GRAM\tGram Altın\t5.236,80\t5.340,10\n"
                                "price_count=2 hidden=0 source=Sağlayıcı stale=false\n"));

        m_provider.stop();
        QVERIFY(QTest::qWaitFor(
            [&] {
                check = priceCheck(program);
                return check.out.contains(QStringLiteral("stale=true"));
            },
            30000));
        // Going stale changes only the flag: the last quote stays on the board, still with the
        // margin applied.
        QVERIFY2(check.out.contains(QStringLiteral("GRAM\tGram Altın\t5.236,80\t5.340,10\n")),
                 qPrintable(check.out));
        // Stopped before its log is read, so nothing more can be added to it.
        server.stop();
        QVERIFY(server.standardError().contains("every product keeps its last quote"));
    }

    // Two providers in order, the first's return shortened to 5 s: a 100x glitch of the first
    // is held back (customers keep the price, the webhook hears feed_suspect); when the first
    // stops the second serves within a poll (feed_switched); the first serves again once it
    // has been back for 5 s.
    void twoProvidersGuardAndFailover()
    {
        FeedProvider first;
        FeedProvider second;
        QVERIFY(first.listen());
        QVERIFY(second.listen());
        second.setBody("/prices", kGram);
        first.setBody("/gram", kGram);
        FakeStoreServer hook;
        hook.script(kHook, {FakeStoreServer::json(204, {})});
        const QString mapFile = m_dir.filePath(QStringLiteral("gram.json"));
        QFile map(mapFile);
        QVERIFY(map.open(QIODevice::WriteOnly));
        map.write(kGramMap);
        map.close();

        ServerProcess server;
        // Each `--feed` is followed by its own `--feed-map`, and the order of the pairs is the
        // order of preference: the first pair is shown as "Sağlayıcı 1", the second as "Sağlayıcı
        // 2".
        QVERIFY2(
            server.startWithTemporaryData(
                {QStringLiteral("--feed"), first.url(QStringLiteral("/gram")),
                 QStringLiteral("--feed-map"), mapFile, QStringLiteral("--feed"), second.url(),
                 QStringLiteral("--feed-map"), mapFile, QStringLiteral("--feed-return-seconds"),
                 QStringLiteral("5"), QStringLiteral("--tick-ms"), QStringLiteral("200"),
                 QStringLiteral("--alert-webhook"),
                 QStringLiteral("http://127.0.0.1:%1%2").arg(hook.port()).arg(kHook)},
                ServerProcess::environment(kAdminPassword)),
            server.standardError());
        E2eProgram program(server.base);
        Run check;
        // Repeats the price check until its output contains `part`. The last output stays in
        // `check`, which the failure messages and the row comparisons after each call rely on.
        const auto shows = [&](const QString &part, int timeoutMs) {
            return QTest::qWaitFor(
                [&] {
                    check = priceCheck(program);
                    return check.out.contains(part);
                },
                timeoutMs);
        };
        // With two feeds the source name carries a number; with the single feed of the case above
        // it is plain "Sağlayıcı".
        QVERIFY2(shows(QStringLiteral("source=Sağlayıcı 1 stale=false"), 20000),
                 qPrintable(check.out));
        // GRAM is the only product in the map, so its row is the first line. It is kept as text,
        // and later rows must match it to the last character.
        const QString gramLine = check.out.section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(gramLine.startsWith(QStringLiteral("GRAM\t")), qPrintable(check.out));

        first.setBody("/gram", kGramGlitch);
        QTRY_VERIFY_WITH_TIMEOUT(eventsOf(hook).contains(QStringLiteral("feed_suspect")), 20000);
        // The position found among the names is valid in alertsOf because both lists follow the
        // same requests.
        Json suspect = alertsOf(hook).at(eventsOf(hook).indexOf("feed_suspect"));
        QVERIFY2(suspect["symbol"] == "GRAM", suspect.dump().c_str());
        QVERIFY2(suspect["held"]["sell"] == 530010.0, suspect.dump().c_str());
        QVERIFY2(suspect["served"]["sell"] == 5300.1, suspect.dump().c_str());
        QVERIFY(suspect.contains("store") && suspect.contains("time") &&
                suspect.contains("reason"));
        // The glitch is still being served, so these five seconds span several polls: the guard
        // has to hold back the repeated quote too, not just its first appearance.
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(1000);
            check = priceCheck(program);
            QCOMPARE(check.out.section(QLatin1Char('\n'), 0, 0), gramLine);
        }

        first.setBody("/gram", kGram);
        QVERIFY2(shows(QStringLiteral("source=Sağlayıcı 1 stale=false"), 20000),
                 qPrintable(check.out));
        // Counted before the provider stops, so the first alert caused by the stop sits at exactly
        // this index.
        const qsizetype heardBefore = alertsOf(hook).size();
        first.stop();
        QVERIFY2(shows(QStringLiteral("source=Sağlayıcı 2 stale=false"), 5000),
                 qPrintable(check.out));
        // The second provider serves the same kGram, so the switch must not alter the row.
        QCOMPARE(check.out.section(QLatin1Char('\n'), 0, 0), gramLine);
        QTRY_VERIFY_WITH_TIMEOUT(alertsOf(hook).size() > heardBefore, 10000);
        Json switched = alertsOf(hook).at(heardBefore);
        QVERIFY2(switched["event"] == "feed_switched", switched.dump().c_str());
        QVERIFY2(switched["from"] == "Sağlayıcı 1", switched.dump().c_str());
        QVERIFY2(switched["to"] == "Sağlayıcı 2", switched.dump().c_str());
        QVERIFY2(switched["symbols"] == Json::array({"GRAM"}), switched.dump().c_str());

        // The same port again, since the server keeps polling the address it was started with.
        QVERIFY(first.listen(first.port()));
        // Started once the provider listens again. The server can notice that only at a later
        // poll, so its 5 s cannot begin before this timer.
        QElapsedTimer back;
        back.start();
        QVERIFY2(shows(QStringLiteral("source=Sağlayıcı 1 stale=false"), 20000),
                 qPrintable(check.out));
        // A second below the configured 5 s, as slack for timing.
        QVERIFY2(back.elapsed() >= 4000, "the first provider served again before its 5 s");
        server.stop();
        const QByteArray log = server.standardError();
        QVERIFY2(log.contains("feed: GRAM held back: 5246.8/5300.1 -> 524680/530010: moved"),
                 log.constData());
        QVERIFY2(log.contains("feed_switched: Sağlayıcı 2 serves GRAM instead of Sağlayıcı 1"),
                 log.constData());
    }
};

QTEST_MAIN(TstE2eHttpFeed)
#include "tst_e2e_http_feed.moc"
