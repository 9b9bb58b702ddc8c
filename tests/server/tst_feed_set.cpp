// Several feeds in order of preference against providers served by the test on loopback ports,
// on an injected clock: which feed serves, when the next takes over and when the first comes
// back; the provider's own time; the silence watch of every kind of feed.
#include "FeedProvider.h"
#include "feeds/FeedSet.h"
#include "feeds/FileFeed.h"
#include "feeds/HttpFeed.h"

#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Json = nlohmann::ordered_json;

Q_DECLARE_METATYPE(FeedProvider::Reply)

namespace
{
constexpr qint64 kStart = 1'800'000'000'000;

const QByteArray kMap = R"({"GRAM": {"buy": "g.alis", "sell": "g.satis"}, "timeout_seconds": 1})";
const QByteArray kTimedMap = R"({"GRAM": {"buy": "g.alis", "sell": "g.satis"},
    "updated_at": "zaman", "updated_at_format": "unix_ms"})";

QByteArray gram(double buy, double sell, qint64 timeMs = 0)
{
    Json reply{{"g", {{"alis", buy}, {"satis", sell}}}};
    if (timeMs > 0)
        reply["zaman"] = timeMs;
    return QByteArray::fromStdString(reply.dump());
}

// The alerts of a stretch of a test, by name.
struct Alerts {
    QSignalSpy spy;
    explicit Alerts(FeedSet &set) : spy(&set, &FeedSet::alert) {}
    QStringList take()
    {
        QStringList names;
        while (!spy.isEmpty())
            names.append(spy.takeFirst().at(0).toString());
        return names;
    }
};
} // namespace

class TstFeedSet : public QObject
{
    Q_OBJECT

    FeedProvider m_first;
    FeedProvider m_second;
    QTemporaryDir m_dir;
    qint64 m_now = kStart;
    HttpFeed *m_feeds[2] = {};

    std::unique_ptr<FeedSet> twoFeeds(const QByteArray &firstMap = kMap)
    {
        std::vector<FeedSet::Member> members;
        int i = 0;
        for (FeedProvider *provider : {&m_first, &m_second}) {
            const FeedMap map = FeedMap::fromJson(i == 0 ? firstMap : kMap);
            auto feed = std::make_unique<HttpFeed>(
                QUrl(provider->url()), map, QList<QSslCertificate>(), [this] { return m_now; });
            m_feeds[i++] = feed.get();
            members.push_back({std::move(feed), map.guard()});
        }
        return std::make_unique<FeedSet>(std::move(members), [this] { return m_now; });
    }

    // Both feeds poll once, then the set takes in what they read, `seconds` after the start.
    void pollBoth(FeedSet &set, double seconds)
    {
        m_now = kStart + qint64(seconds * 1000);
        for (HttpFeed *feed : m_feeds) {
            QSignalSpy polled(feed, &HttpFeed::polled);
            QVERIFY(feed->pollNow());
            QVERIFY(polled.wait(15000));
        }
        set.tick(m_now);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_first.listen());
        QVERIFY(m_second.listen());
    }
    void init()
    {
        m_now = kStart;
        m_first.setBody("/prices", gram(5246.8, 5300.1));
        m_second.setBody("/prices", gram(5247.0, 5301.0));
    }

    // The first feed serves while it is good; when a poll of it gives no good quote the second
    // serves at once; the first serves again once it has been good for 30 s.
    void failoverAndReturn_data()
    {
        QTest::addColumn<FeedProvider::Reply>("failure");
        QTest::newRow("error status") << FeedProvider::Reply::with(503, "{}");
        QTest::newRow("garbage") << FeedProvider::Reply::with(200, "<html>bakımda</html>");
        QTest::newRow("no price") << FeedProvider::Reply::with(200, R"({"g": {"alis": "-"}})");
        FeedProvider::Reply frozen;
        frozen.freeze = true;
        QTest::newRow("time-out") << frozen;
        QTest::newRow("crossed quote") << FeedProvider::Reply::with(200, gram(5310, 5300));
    }
    void failoverAndReturn()
    {
        QFETCH(FeedProvider::Reply, failure);
        const auto set = twoFeeds();
        Alerts alerts(*set);
        pollBoth(*set, 0);
        QCOMPARE(set->servingFeed(QStringLiteral("GRAM")), 0);
        QCOMPARE(set->sourceLabel(), QStringLiteral("Sağlayıcı 1"));
        QCOMPARE(set->quotes().value(QStringLiteral("GRAM")).sell, 5300.1);

        m_first.setReply("/prices", failure);
        pollBoth(*set, 1);
        QCOMPARE(set->servingFeed(QStringLiteral("GRAM")), 1);
        QCOMPARE(set->sourceLabel(), QStringLiteral("Sağlayıcı 2"));
        QCOMPARE(set->quotes().value(QStringLiteral("GRAM")).sell, 5301.0);
        const QList<QVariant> switched = alerts.spy.constLast();
        QStringList names = alerts.take();
        QCOMPARE(names.last(), QStringLiteral("feed_switched"));
        QCOMPARE(switched.at(1).toMap(), (QVariantMap{{"from", "Sağlayıcı 1"},
                                                      {"to", "Sağlayıcı 2"},
                                                      {"symbols", QStringList{"GRAM"}}}));

        m_first.setBody("/prices", gram(5246.9, 5300.2));
        pollBoth(*set, 2);
        pollBoth(*set, 31);
        QCOMPARE(set->servingFeed(QStringLiteral("GRAM")), 1);
        QVERIFY(alerts.take().isEmpty());
        pollBoth(*set, 32);
        QCOMPARE(set->servingFeed(QStringLiteral("GRAM")), 0);
        QCOMPARE(set->quotes().value(QStringLiteral("GRAM")).sell, 5300.2);
        QCOMPARE(alerts.take(), QStringList{QStringLiteral("feed_switched")});
    }

    // At start the first feed serves as soon as it has a good quote, without the 30 s wait of
    // a return; a product no feed gives keeps its last quote and the update time stops.
    void firstFeedAtStartAndLastQuoteKept()
    {
        const auto set = twoFeeds();
        m_first.setReply("/prices", FeedProvider::Reply::with(503, "{}"));
        pollBoth(*set, 0);
        QCOMPARE(set->servingFeed(QStringLiteral("GRAM")), 1);
        m_first.setBody("/prices", gram(5246.8, 5300.1));
        pollBoth(*set, 1);
        QCOMPARE(set->servingFeed(QStringLiteral("GRAM")), 0);
        QCOMPARE(set->updatedAtMs(), kStart + 1000);

        m_first.setReply("/prices", FeedProvider::Reply::with(503, "{}"));
        m_second.setReply("/prices", FeedProvider::Reply::with(503, "{}"));
        pollBoth(*set, 5);
        QCOMPARE(set->quotes().value(QStringLiteral("GRAM")).sell, 5300.1);
        QCOMPARE(set->updatedAtMs(), kStart + 1000);
    }

    // A glitch of the first provider: customers keep the old price from the second, the first
    // serves again once it is good for 30 s; a jump both providers give is served at once.
    void glitchHeldBack()
    {
        const auto set = twoFeeds();
        Alerts alerts(*set);
        pollBoth(*set, 0);
        m_first.setBody("/prices", gram(524680, 530010));
        pollBoth(*set, 1);
        QCOMPARE(set->servingFeed(QStringLiteral("GRAM")), 1);
        QCOMPARE(set->quotes().value(QStringLiteral("GRAM")).sell, 5301.0);
        QCOMPARE(alerts.take(),
                 (QStringList{QStringLiteral("feed_suspect"), QStringLiteral("feed_switched")}));

        m_first.setBody("/prices", gram(5600, 5650));
        m_second.setBody("/prices", gram(5601, 5652));
        pollBoth(*set, 2);
        QCOMPARE(set->quotes().value(QStringLiteral("GRAM")).sell, 5652.0);
    }

    // Where the map names the reply's own time: a time older than a minute gives no good quote
    // at once, a time that stops advancing after a minute; the update time is the provider's.
    void providerTime_data()
    {
        QTest::addColumn<qint64>("lagMs");   // how far the reply's time is behind ours
        QTest::addColumn<bool>("frozen");    // the reply keeps the time of the start
        QTest::addColumn<double>("failsAt"); // seconds; the second feed then serves
        QTest::newRow("fresh") << qint64(2000) << false << -1.0;
        QTest::newRow("a minute behind") << qint64(61000) << false << 0.0;
        QTest::newRow("frozen") << qint64(0) << true << 60.0;
    }
    void providerTime()
    {
        QFETCH(qint64, lagMs);
        QFETCH(bool, frozen);
        QFETCH(double, failsAt);
        const auto set = twoFeeds(kTimedMap);
        for (const double at : {0.0, 30.0, 59.0, 60.0, 61.0}) {
            const qint64 now = kStart + qint64(at * 1000);
            m_first.setBody("/prices", gram(5246.8, 5300.1, (frozen ? kStart : now) - lagMs));
            pollBoth(*set, at);
            const bool failed = failsAt >= 0 && at >= failsAt;
            QCOMPARE(set->servingFeed(QStringLiteral("GRAM")), failed ? 1 : 0);
            if (!failed)
                QCOMPARE(m_feeds[0]->updatedAtMs(), (frozen ? kStart : now) - lagMs);
        }
    }

    // A reply whose time cannot be read gives no good quote, logged once per change.
    void unreadableTimeLoggedOnce()
    {
        static QStringList lines;
        lines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { lines.append(text); });
        const auto set = twoFeeds(kTimedMap);
        m_first.setBody("/prices", R"({"g": {"alis": 1, "satis": 2}, "zaman": "dün"})");
        for (const double at : {0.0, 1.0, 2.0})
            pollBoth(*set, at);
        qInstallMessageHandler(previous);
        QCOMPARE(set->servingFeed(QStringLiteral("GRAM")), 1);
        QCOMPARE(lines.filter(QStringLiteral("the reply's time cannot be read")).size(), 1);
    }

    // Every feed is watched the same way: a provider that fails for a minute goes stale, its
    // next good reply makes it ok again; a bridge file left alone for a minute goes stale too.
    void silenceOfEveryFeed()
    {
        const auto set = twoFeeds();
        Alerts alerts(*set);
        pollBoth(*set, 0);
        m_first.setReply("/prices", FeedProvider::Reply::with(503, "{}"));
        pollBoth(*set, 59);
        QCOMPARE(alerts.take(), QStringList{QStringLiteral("feed_switched")});
        pollBoth(*set, 61);
        QCOMPARE(alerts.spy.first().at(1).toMap().value("source"), QVariant("Sağlayıcı 1"));
        QCOMPARE(alerts.take(), QStringList{QStringLiteral("feed_stale")});
        QVERIFY(set->watch(0).isStale());
        m_first.setBody("/prices", gram(5246.8, 5300.1));
        pollBoth(*set, 62);
        QCOMPARE(alerts.take(), QStringList{QStringLiteral("feed_ok")});

        const QString path = m_dir.filePath(QStringLiteral("bridge.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"GRAM": {"buy": 5246.8, "sell": 5300.1}})");
        file.close();
        m_now = QDateTime::currentMSecsSinceEpoch();
        std::vector<FeedSet::Member> members;
        members.push_back({std::make_unique<FileFeed>(path), GuardSettings::off()});
        FeedSet bridge(std::move(members), [this] { return m_now; });
        Alerts bridgeAlerts(bridge);
        bridge.tick(m_now);
        QCOMPARE(bridge.sourceLabel(), QStringLiteral("Dosya Akışı"));
        QCOMPARE(bridge.quotes().value(QStringLiteral("GRAM")).buy, 5246.8);
        m_now += 59000;
        bridge.tick(m_now);
        QVERIFY(bridgeAlerts.take().isEmpty());
        m_now += 2000;
        bridge.tick(m_now);
        QCOMPARE(bridgeAlerts.spy.first().at(1).toMap(), QVariantMap());
        QCOMPARE(bridgeAlerts.take(), QStringList{QStringLiteral("feed_stale")});
    }
};

QTEST_GUILESS_MAIN(TstFeedSet)
#include "tst_feed_set.moc"
