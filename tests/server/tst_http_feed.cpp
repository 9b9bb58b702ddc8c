// The HTTP feed against a price provider served by the test itself on a loopback port: what a
// poll keeps and replaces for a normal, slow, freezing, garbage, huge, redirecting or failing
// provider, what the price endpoint then serves, and the silence watch on an injected clock.
#include "FeedProvider.h"
#include "feeds/FeedWatch.h"
#include "feeds/HttpFeed.h"
#include "feeds/PriceBoard.h"
#include "storage/ProductStore.h"

#include "model/Instant.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSslKey>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Json = nlohmann::ordered_json;

Q_DECLARE_METATYPE(FeedProvider::Reply)

namespace
{
constexpr qint64 kStart = 1'800'000'000'000;

const QByteArray kMap = R"({
    "GRAM": {"buy": "data.GRAMALTIN.alis", "sell": "data.GRAMALTIN.satis"},
    "USDTRY": {"buy": "rates[code=USD].bid", "sell": "rates[code=USD].ask"},
    "headers": {"X-Api-Key": "k1"}, "timeout_seconds": 1})";

QByteArray reply(const char *gramBuy, const char *gramSell, double usdBid, double usdAsk)
{
    return QByteArray::fromStdString(
        Json{{"data", {{"GRAMALTIN", {{"alis", gramBuy}, {"satis", gramSell}}}}},
             {"rates", Json::array({{{"code", "EUR"}, {"bid", 47.1}, {"ask", 47.3}},
                                    {{"code", "USD"}, {"bid", usdBid}, {"ask", usdAsk}}})}}
            .dump());
}

const QByteArray kFirst = reply("5.246,80", "5.300,10", 43.5, 43.6);
const QByteArray kNext = reply("5.250,00", "5.310,00", 43.7, 43.8);

// The log lines of a stretch of a test.
struct LogCapture {
    static inline QStringList lines;
    QtMessageHandler previous;
    LogCapture()
    {
        lines.clear();
        previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { lines.append(text); });
    }
    ~LogCapture() { qInstallMessageHandler(previous); }
    qsizetype count(const QString &part) const { return lines.filter(part).size(); }
};
} // namespace

class TstHttpFeed : public QObject
{
    Q_OBJECT

    FeedProvider m_provider;
    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<ProductStore> m_products;
    qint64 m_now = kStart;

    std::unique_ptr<HttpFeed> feedOn(const QString &path, const QByteArray &map = kMap)
    {
        return std::make_unique<HttpFeed>(QUrl(m_provider.url(path)), FeedMap::fromJson(map),
                                          QList<QSslCertificate>(), [this] { return m_now; });
    }

    static bool poll(HttpFeed &feed)
    {
        QSignalSpy polled(&feed, &HttpFeed::polled);
        return feed.pollNow() && polled.wait(15000);
    }

    // The price endpoint's payload over `feed` now.
    Json payload(HttpFeed &feed)
    {
        PriceBoard board(feed, *m_products, 1000, [this] { return m_now; });
        return Json::parse(board.pricesBody().toStdString())["data"];
    }

    static Json priceOf(const Json &data, const char *symbol)
    {
        for (const Json &price : data["prices"]) {
            if (price["symbol"] == symbol)
                return price;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_provider.listen());
        m_db = std::make_unique<Database>(m_dir.filePath(QStringLiteral("store.db")));
        m_products = std::make_unique<ProductStore>(*m_db);
        const std::vector<ProductSettings> all = m_products->products();
        for (ProductSettings p : all) {
            if (p.symbol == QLatin1String("GRAM")) {
                p.marginType = MarginType::fixed;
                p.buyMargin = -10;
                p.sellMargin = 40;
                m_products->update({p});
            }
        }
    }

    void init() { m_now = kStart; }

    // A first poll reads the provider; the second meets the provider in the case's state. A good
    // reply replaces the quotes and the update time; any failure keeps both and is named.
    void providerReplies_data()
    {
        QTest::addColumn<FeedProvider::Reply>("second");
        QTest::addColumn<QString>("failure"); // "" when the reply was read
        QTest::addColumn<bool>("fresh");      // the second poll gave quotes

        const auto ok = [](const QByteArray &body) { return FeedProvider::Reply::with(200, body); };
        FeedProvider::Reply slow = ok(kNext);
        slow.delayMs = 400;
        FeedProvider::Reply freezing;
        freezing.freeze = true;
        FeedProvider::Reply streamed = ok(QByteArray(2 * 1024 * 1024, ' '));
        streamed.withoutLength = true;
        const QByteArray elsewhere =
            QStringLiteral("http://localhost:%1/next").arg(m_provider.port()).toLatin1();

        QTest::newRow("normal") << ok(kNext) << "" << true;
        QTest::newRow("slow") << slow << "" << true;
        QTest::newRow("freezing") << freezing << "no complete reply within 1 s" << false;
        QTest::newRow("garbage") << ok("<html>Bakımdayız</html>") << "the reply is not JSON"
                                 << false;
        QTest::newRow("too deep") << ok(QByteArray(100, '[') + QByteArray(100, ']'))
                                  << "the reply is not JSON" << false;
        QTest::newRow("huge") << ok(QByteArray(2 * 1024 * 1024, ' '))
                              << "the reply of 2097152 bytes is larger than 1 MiB" << false;
        QTest::newRow("huge without a length")
            << streamed << "the reply is larger than 1 MiB" << false;
        QTest::newRow("redirect on the host")
            << FeedProvider::Reply::redirect("/next") << "" << true;
        QTest::newRow("redirect to another host")
            << FeedProvider::Reply::redirect(elsewhere)
            << "refused a redirect to " + QString::fromLatin1(elsewhere) +
                   ": a redirect stays on 127.0.0.1"
            << false;
        QTest::newRow("server error")
            << FeedProvider::Reply::with(500, "{}") << "HTTP status 500" << false;
        QTest::newRow("another shape") << ok(R"({"data": []})") << "" << false;
    }
    void providerReplies()
    {
        QFETCH(FeedProvider::Reply, second);
        QFETCH(QString, failure);
        QFETCH(bool, fresh);

        m_provider.setBody("/prices", kFirst);
        m_provider.setBody("/next", kNext);
        const auto feed = feedOn(QStringLiteral("/prices"));
        QVERIFY(poll(*feed));
        QCOMPARE(feed->failure(), QString());
        QCOMPARE(feed->updatedAtMs(), kStart);

        m_provider.setReply("/prices", second);
        m_now = kStart + 3000;
        QVERIFY(poll(*feed));
        QVERIFY2(feed->failure().contains(failure), qPrintable(feed->failure()));
        QCOMPARE(feed->failure().isEmpty(), failure.isEmpty());

        const double buy = fresh ? 5250.0 : 5246.8;
        const double sell = fresh ? 5310.0 : 5300.1;
        QCOMPARE(feed->quotes().value(QStringLiteral("GRAM")).buy, buy);
        QCOMPARE(feed->quotes().value(QStringLiteral("USDTRY")).sell, fresh ? 43.8 : 43.6);
        QCOMPARE(feed->updatedAtMs(), fresh ? m_now : kStart);

        // The price endpoint serves the kept or new raw prices under the store's margins, dated
        // by the last poll that gave quotes.
        const Json data = payload(*feed);
        const Json gram = priceOf(data, "GRAM");
        QCOMPARE(gram["raw_sell"].get<double>(), sell);
        QCOMPARE(gram["buy"].get<double>(), buy - 10);
        QCOMPARE(gram["sell"].get<double>(), sell + 40);
        QCOMPARE(data["price_count"].get<int>(), 2);
        QCOMPARE(data["refresh_age_seconds"].get<int>(), fresh ? 0 : 3);
        QCOMPARE(QString::fromStdString(data["updated_at"].get<std::string>()),
                 Instant::fromUtcMillis(fresh ? m_now : kStart).toIso8601());
        QCOMPARE(data["source"].get<std::string>(), "http");
        m_now += 20000;
        QCOMPARE(payload(*feed)["is_stale"].get<bool>(), true);

        // The request carried the map's headers.
        QVERIFY(m_provider.requests().last().contains("\r\nX-Api-Key: k1"));
    }

    // A poll due while one is running is skipped: one request in flight, whatever the provider.
    void onePollAtATime()
    {
        FeedProvider::Reply freezing;
        freezing.freeze = true;
        m_provider.setReply("/frozen", freezing);
        const auto feed = feedOn(QStringLiteral("/frozen"));
        QSignalSpy polled(feed.get(), &HttpFeed::polled);
        const qsizetype before = m_provider.requests().size();
        QVERIFY(feed->pollNow());
        QVERIFY(!feed->pollNow());
        QVERIFY(polled.wait(5000));
        QCOMPARE(m_provider.requests().size(), before + 1);
        QCOMPARE(feed->pollsStarted(), 1);
        QVERIFY(feed->pollNow());
    }

    // A provider slower than the interval is logged once while polls wait for it, not once per
    // poll, and once more when a poll ran with none waiting again.
    void slowProviderLoggedOnce()
    {
        FeedProvider::Reply freezing;
        freezing.freeze = true;
        m_provider.setReply("/slow", freezing);
        const auto feed = feedOn(QStringLiteral("/slow"));
        LogCapture log;
        for (int poll = 0; poll < 3; ++poll) {
            QSignalSpy polled(feed.get(), &HttpFeed::polled);
            QVERIFY(feed->pollNow());
            QVERIFY(!feed->pollNow());
            QVERIFY(!feed->pollNow());
            QVERIFY(polled.wait(5000));
        }
        QCOMPARE(log.count(QStringLiteral("a poll is still running")), 1);

        m_provider.setBody("/slow", kFirst);
        QVERIFY(poll(*feed)); // the poll before it was still waited for
        QCOMPARE(log.count(QStringLiteral("keeps up with the poll interval again")), 0);
        QVERIFY(poll(*feed));
        QVERIFY(poll(*feed));
        QCOMPARE(log.count(QStringLiteral("keeps up with the poll interval again")), 1);

        m_provider.setReply("/slow", freezing);
        QVERIFY(feed->pollNow());
        QVERIFY(!feed->pollNow());
        QCOMPARE(log.count(QStringLiteral("a poll is still running")), 2);
    }

    // A product whose value cannot be read keeps its last quote and is logged once, not on
    // every poll; the others are replaced. A poll that reads nothing leaves the update time.
    void unreadProductKeepsItsQuote()
    {
        m_provider.setBody("/partial", kFirst);
        const auto feed = feedOn(QStringLiteral("/partial"));
        QVERIFY(poll(*feed));

        LogCapture log;
        m_provider.setBody("/partial", reply("—", "5.310,00", 43.7, 43.8));
        for (int i = 1; i <= 2; ++i) {
            m_now = kStart + i * 1000;
            QVERIFY(poll(*feed));
        }
        QCOMPARE(feed->quotes().value(QStringLiteral("GRAM")).sell, 5300.1);
        QCOMPARE(feed->quotes().value(QStringLiteral("USDTRY")).sell, 43.8);
        QCOMPARE(feed->updatedAtMs(), kStart + 2000);
        QCOMPARE(feed->problems().value(QStringLiteral("GRAM")),
                 QStringLiteral("buy: \"—\" at data.GRAMALTIN.alis is not a number"));
        QCOMPARE(log.count(QStringLiteral("GRAM keeps its last quote")), 1);

        m_provider.setBody("/partial", reply("0", "0", -1, 0));
        m_now = kStart + 3000;
        QVERIFY(poll(*feed));
        QCOMPARE(feed->updatedAtMs(), kStart + 2000);
        QCOMPARE(feed->quotes().value(QStringLiteral("USDTRY")).sell, 43.8);
        QCOMPARE(log.count(QStringLiteral("USDTRY keeps its last quote")), 1);

        m_provider.setBody("/partial", kFirst);
        QVERIFY(poll(*feed));
        QCOMPARE(log.count(QStringLiteral("GRAM is read again")), 1);
        QVERIFY(feed->problems().isEmpty());
    }

    // An https: provider is verified: with its own CA given (--feed-ca) it is read, without it
    // every poll fails; a CA file that holds no certificate is refused at start.
    void tlsIsVerified()
    {
        QTemporaryDir dir;
        const QString cert = dir.filePath(QStringLiteral("cert.pem"));
        const QString key = dir.filePath(QStringLiteral("key.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                       "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                       "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert});
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            QSKIP("openssl cannot make a certificate here");
        QFile certFile(cert);
        QFile keyFile(key);
        QVERIFY(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(certFile.readAll()));
        tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec));
        FeedProvider secure(tls);
        QVERIFY(secure.listen());
        secure.setBody("/prices", kFirst);
        const QString map = dir.filePath(QStringLiteral("map.json"));
        QFile mapFile(map);
        QVERIFY(mapFile.open(QIODevice::WriteOnly));
        mapFile.write(kMap);
        mapFile.close();
        const auto clock = [this] { return m_now; };

        const auto untrusted = HttpFeed::create(secure.url(), map, QString(), clock);
        QVERIFY(poll(*untrusted));
        QVERIFY(untrusted->quotes().isEmpty());
        QVERIFY(!untrusted->failure().isEmpty());

        const auto trusted = HttpFeed::create(secure.url(), map, cert, clock);
        QVERIFY(poll(*trusted));
        QCOMPARE(trusted->failure(), QString());
        QCOMPARE(trusted->quotes().value(QStringLiteral("GRAM")).sell, 5300.1);

        try {
            HttpFeed::create(secure.url(), map, map, clock);
            QFAIL("accepted");
        } catch (const FeedMapError &e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("--feed-ca %1 holds no PEM certificate").arg(map));
        }
    }

    // The silence watch on its own clock: one line and one event when a minute passes without a
    // good quote (counted from the start), one when quotes come back; nothing repeated.
    void silenceWatch_data()
    {
        QTest::addColumn<QString>("script"); // g: good quote, c: check; at seconds; =event
        QTest::newRow("silent from the start")
            << "c59 c60=feed_stale c120 g130=feed_ok c189 c190=feed_stale";
        QTest::newRow("quotes keep it quiet") << "g30 c89 g89 c148 c149=feed_stale g150=feed_ok";
        QTest::newRow("good while ok is no event") << "g1 g2 c61 g62 c121";
    }
    void silenceWatch()
    {
        QFETCH(QString, script);
        FeedWatch watch(kStart);
        QSignalSpy events(&watch, &FeedWatch::transition);
        for (const QString &step : script.split(QLatin1Char(' '))) {
            const QStringList parts = step.split(QLatin1Char('='));
            const qint64 at = kStart + parts.at(0).mid(1).toLongLong() * 1000;
            if (parts.at(0).startsWith(QLatin1Char('g')))
                watch.goodQuote(at);
            else
                watch.check(at);
            const QString expected = parts.value(1);
            QCOMPARE(events.isEmpty() ? QString() : events.takeFirst().at(0).toString(), expected);
        }
    }
};

QTEST_GUILESS_MAIN(TstHttpFeed)
#include "tst_http_feed.moc"
