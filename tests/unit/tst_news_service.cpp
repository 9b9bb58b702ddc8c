/*
 * Drives the news fetch against a scripted local HTTP server and checks both the list that comes
 * back and the requests that led to it. Setup turns short reply words into server scripts, points
 * a service at that server, and offers fetch() and requestLog() to compare results with the path
 * taken. The search runs from the news server through five feeds in order, back to the news
 * server, and ends at built-in headlines. Replies have to be scripted before the fetch that uses
 * them. The remaining tests call the title, keyword, label and JSON functions directly, without a
 * server.
 */
#include "ClosedPort.h"
#include "FakeStoreServer.h"
#include "TaskRunner.h"

#include "client/NewsService.h"
#include "model/AppTimezone.h"
#include "model/JsonFailures.h"
#include "model/NewsItem.h"

#include <QFile>
#include <QTest>

using namespace std::chrono_literals;
using Reply = FakeStoreServer::Reply;

namespace
{
// The five feeds of the test: paths on the fake server that carry the built-in host fragments,
// so that the feed labels are those of the real outlets.
const QStringList kFeedPaths = {
    QStringLiteral("/feeds/news.google.com.xml"), QStringLiteral("/feeds/investing.com.xml"),
    QStringLiteral("/feeds/bloomberght.com.xml"), QStringLiteral("/feeds/dunya.com.xml"),
    QStringLiteral("/feeds/cnbc.com.xml"),
};
// A request for this path is logged as "news" when its query is exactly limit=20.
const QString kNews = QStringLiteral("/news.php");

// A missing file stops the whole run through qFatal, because an empty body would look like a
// failing source and could let some rows pass for the wrong reason.
QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(RIVO_FIXTURES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// A reply described in one word: "rss:<fixture>", "json:<fixture>", "status:<code>",
// "silent" (never answers), "notxml", "huge" (a feed above the size limit), or "" (unscripted:
// the fake server answers 404).
Reply reply(const QString &word)
{
    Reply r;
    if (word.startsWith(QLatin1String("rss:"))) {
        // The prefix length is cut off: "rss:" has 4 characters, "json:" 5 and "status:" 7, so
        // "status:503" yields 503.
        r.body = fixture(word.mid(4));
        r.headers = {{"Content-Type", "application/rss+xml; charset=utf-8"}};
    } else if (word.startsWith(QLatin1String("json:"))) {
        r.body = fixture(word.mid(5));
    } else if (word.startsWith(QLatin1String("status:"))) {
        r.status = word.mid(7).toInt();
        // The body is valid JSON, so a reader sees the status code and not a parse error from the
        // news server.
        r.body = "{}";
    } else if (word == QLatin1String("silent")) {
        r.silent = true;
    } else if (word == QLatin1String("notxml")) {
        // Channel and rss are left open, yet the item is complete. A reader that kept what it had
        // read before the error would return this title, and the expected request lists would no
        // longer fit.
        r.body = "<rss><channel><item><title>Altın</title></item>";
        r.headers = {{"Content-Type", "application/rss+xml"}};
    } else if (word == QLatin1String("huge")) {
        // Twenty copies must exceed the 64 * 1024 = 65536 bytes that Setup allows, so the fixture
        // has to stay at 3277 bytes or more (20 * 3277 = 65540).
        r.body = fixture(QStringLiteral("rss-30-market.xml")).repeated(20);
        r.headers = {{"Content-Type", "application/rss+xml"}};
    } else {
        // An empty word ends here too. Setup filters empty words out of the feeds but not out of
        // the news list, so the latter must not contain any.
        qFatal("unknown reply %s", qPrintable(word));
    }
    return r;
}

// Members are destroyed in reverse order, so the service goes first, before the client and the
// server it was set up with. Keep the service last.
struct Setup {
    FakeStoreServer server;
    HttpClient http;
    std::unique_ptr<NewsService> service;

    // `news`: the server's replies in order; `feeds`: one reply word per feed, "" unscripted.
    Setup(const QStringList &news, const QStringList &feeds)
    {
        QList<Reply> newsReplies;
        for (const QString &spec : news)
            newsReplies.append(reply(spec));
        // With no news words the path stays unscripted and answers 404; a test can still script it
        // later through the server member.
        if (!newsReplies.isEmpty())
            server.script(kNews, newsReplies);
        // Words pair with kFeedPaths by position. A shorter list leaves the remaining feeds
        // unscripted, while more than five words would run past the end of the paths.
        for (qsizetype i = 0; i < feeds.size(); ++i)
            if (!feeds.at(i).isEmpty())
                server.script(kFeedPaths.at(i), {reply(feeds.at(i))});

        NewsService::Options options;
        QStringList urls;
        for (const QString &path : kFeedPaths)
            urls.append(QStringLiteral("http://127.0.0.1:%1%2").arg(server.port()).arg(path));
        options.feeds = NewsService::feedsAt(urls);
        // Bounds the wait for a "silent" reply, so each one costs a test about a second and a
        // half. A shorter limit could cut off slow but real answers.
        options.timeout = 1500ms;
        options.maxReplyBytes = 64 * 1024;
        service = std::make_unique<NewsService>(options, http, ServerAddress(server.baseUrl()));
    }

    // Runs the task to its end. An error becomes a warning and an empty list, so a caller notices
    // it through the size or content it expects.
    QList<NewsItem> fetch()
    {
        auto outcome = runTask(service->fetchNews());
        if (outcome.error)
            qWarning("fetchNews failed: %s", qPrintable(failureText(outcome.error)));
        return outcome.value.value_or(QList<NewsItem>());
    }

    // The requests as short names: "news", "google", "investing", ...
    QStringList requestLog() const
    {
        // The order must match kFeedPaths, since the position of a path there selects the name
        // here.
        static const QStringList names = {QStringLiteral("google"), QStringLiteral("investing"),
                                          QStringLiteral("bloomberght"), QStringLiteral("dunya"),
                                          QStringLiteral("cnbc")};
        QStringList log;
        for (const auto &request : server.requests()) {
            if (request.path == kNews) {
                // Any other query shows in the log and fails the comparison.
                log.append(request.query == QLatin1String("limit=20")
                               ? QStringLiteral("news")
                               : QStringLiteral("news?") + request.query);
            } else {
                // For an unknown path indexOf gives -1 and value() falls back to the path itself,
                // so an unexpected request appears in the log in full.
                log.append(names.value(kFeedPaths.indexOf(request.path), request.path));
            }
        }
        return log;
    }
};

QStringList titles(const QList<NewsItem> &items)
{
    QStringList list;
    for (const NewsItem &item : items)
        list.append(item.title());
    return list;
}

// A text that does not parse gives no time instead of an error, and would then equal an item
// without a time; the texts passed in must be valid.
std::optional<Instant> utc(const char *iso)
{
    return AppTimezone::tryParseIso(QString::fromLatin1(iso));
}
} // namespace

class TstNewsService : public QObject
{
    Q_OBJECT

private slots:
    // Which sources are asked, in which order, and whose list comes back.
    void searchOrder_data()
    {
        QTest::addColumn<QStringList>("news");
        QTest::addColumn<QStringList>("feeds");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QString>("firstTitle");
        QTest::addColumn<int>("count");

        // The titles in these fixtures end in a running number, which lets searchOrder check the
        // first and the twentieth item by text.
        const QString market = QStringLiteral("rss:rss-30-market.xml");
        const QString general = QStringLiteral("rss:rss-25-general.xml");
        const QString offtopic = QStringLiteral("rss:rss-offtopic.xml");
        const QString firstMarket = QStringLiteral("Gram altın güne yükselişle başladı (1)");
        const QString firstGeneral = QStringLiteral("Şehirde yeni park açıldı (1)");

        // The five feeds would all answer with matching items, so the single "news" request shows
        // that the search stops at the first usable list.
        QTest::newRow("server first; the empty title is dropped and no feed is read")
            << QStringList{QStringLiteral("json:news-two-items.json")}
            << QStringList{market, market, market, market, market} << QStringList{"news"}
            << QStringLiteral("Altın ons başına 2.650 doları aştı") << 1;
        // Feed 1 is read once although nothing matched; a later feed in the same position is read
        // again without the filter, as the row for feed 2 shows.
        QTest::newRow("feed 1 without a match is not read again")
            << QStringList{"status:500"} << QStringList{offtopic, market}
            << QStringList{"news", "google", "investing"} << firstMarket << 20;
        QTest::newRow("feed 2 with 30 matching items gives its first 20")
            << QStringList{"status:500"} << QStringList{"", market}
            << QStringList{"news", "google", "investing"} << firstMarket << 20;
        // The same reply is served for both reads of feed 2: the filtered one finds nothing, the
        // unfiltered one takes the first 20 of the general items. Feed 3 has matches but is not
        // reached.
        QTest::newRow("feed 2 without a match is read again unfiltered")
            << QStringList{"status:500"} << QStringList{"status:404", general, market}
            << QStringList{"news", "google", "investing", "investing"} << firstGeneral << 20;
        // A timeout, broken XML and an oversized body each cost their feed one request. The 503 of
        // feed 4 counts as a read without matches and is asked for twice, hence "dunya" appears
        // two times.
        QTest::newRow("a failed read ends the feed's attempt without a retry")
            << QStringList{"status:500"}
            << QStringList{"silent", "notxml", "huge", "status:503", general}
            << QStringList{"news", "google", "investing", "bloomberght", "dunya", "dunya", "cnbc"}
            << firstGeneral << 20;
        // The last feed skips the filtered read: the general items match no keyword, yet one
        // request is enough to return them. Feed 1 is asked once and feeds 2 to 4 twice.
        QTest::newRow("feed 5 is read unfiltered")
            << QStringList{"status:404"} << QStringList{"", "", "", "", general}
            << QStringList{"news",        "google", "investing", "investing", "bloomberght",
                           "bloomberght", "dunya",  "dunya",     "cnbc"}
            << firstGeneral << 20;
        // The two news replies are used in order, 503 first and the list after feed 5 has timed
        // out. That makes ten requests: one, then one, two, two, two and one for the feeds, then
        // one.
        QTest::newRow("the server's second answer after every feed")
            << QStringList{"status:503", "json:news-two-items.json"}
            << QStringList{offtopic, "status:404", "status:404", "status:404", "silent"}
            << QStringList{"news",        "google", "investing", "investing", "bloomberght",
                           "bloomberght", "dunya",  "dunya",     "cnbc",      "news"}
            << QStringLiteral("Altın ons başına 2.650 doları aştı") << 1;
    }
    void searchOrder()
    {
        QFETCH(QStringList, news);
        QFETCH(QStringList, feeds);
        QFETCH(QStringList, requests);
        QFETCH(QString, firstTitle);
        QFETCH(int, count);

        Setup setup(news, feeds);
        const QList<NewsItem> items = setup.fetch();
        // The requests are compared before the items, so a wrong path through the sources is
        // reported as such and not as a puzzling count.
        QCOMPARE(setup.requestLog(), requests);
        QCOMPARE(items.size(), count);
        QCOMPARE(items.first().title(), firstTitle);
        // Twenty items ending in number 20 means that the first twenty were kept in feed order,
        // with none skipped.
        if (count == 20)
            QVERIFY(items.last().title().endsWith(QLatin1String("(20)")));
    }

    // Every source failing or empty in every way: the five built-in headlines, in order, timeless.
    void everySourceFailingGivesTheBuiltInHeadlines()
    {
        Setup setup({QStringLiteral("silent")},
                    {QStringLiteral("silent"), QStringLiteral("notxml"),
                     QStringLiteral("status:503"), QStringLiteral("status:404"),
                     QStringLiteral("huge")});
        const QList<NewsItem> items = setup.fetch();
        QCOMPARE(items, NewsService::fallbackNews());
        QCOMPARE(items.size(), 5);
        QCOMPARE(
            items.at(2).title(),
            QStringLiteral("Merkez bankası kararları döviz ve altın piyasasını etkileyebilir"));
        QCOMPARE(items.at(2).sourceText(), QStringLiteral("Ekonomi"));
        for (const NewsItem &item : items)
            QVERIFY(!item.publishedAt());
        // The nine requests are 2 for news, 1 for google, 1 for investing, 2 each for bloomberght
        // and dunya, and 1 for cnbc.
        QCOMPARE(setup.requestLog().count(QStringLiteral("news")), 2);
        QCOMPARE(setup.requestLog().size(), 9); // feeds 3 and 4 (status 503, 404) twice
    }

    void unreachableSourcesGiveTheBuiltInHeadlines()
    {
        const QString origin = closedPortOrigin();
        NewsService::Options options;
        // The same address stands for all five feeds, as the test looks at the result and not at
        // which feed was asked. Timeout and size limit keep their defaults here.
        options.feeds = NewsService::feedsAt(QStringList(5, origin + QStringLiteral("/rss")));
        HttpClient http;
        NewsService service(options, http, ServerAddress(origin + QStringLiteral("/api")));
        auto outcome = runTask(service.fetchNews());
        // Failing sources must not surface as an error of the task: the headlines are its regular
        // value.
        QVERIFY2(!outcome.error, qPrintable(failureText(outcome.error)));
        QCOMPARE(*outcome.value, NewsService::fallbackNews());
    }

    void serverReplyOfTheWrongKindMovesOn()
    {
        Setup setup({}, {QStringLiteral("rss:rss-30-market.xml")});
        // Status and JSON syntax are fine, so the type of "items" alone sends the search on. The
        // 20 items can only come from feed 1, the one feed with a script.
        setup.server.script(kNews, {FakeStoreServer::json(200, R"({"items":"yok"})")});
        QCOMPARE(setup.fetch().size(), 20);
        setup.server.clearRequests();
        // NewsItem::fromJson throws for a numeric title. The fetch still gives 20 items, so that
        // failure ends inside the service and does not reach the caller.
        setup.server.script(kNews, {FakeStoreServer::json(200, R"({"items":[{"title":7}]})")});
        QCOMPARE(setup.fetch().size(), 20);
        setup.server.script(kNews, {FakeStoreServer::json(200, R"({"items":null})")});
        QCOMPARE(setup.fetch().size(), 20);
    }

    // One feed's items as read: cleaned titles, sources from " - " or the feed's label, times
    // only from ISO 8601 texts, untitled items skipped, the keyword filter on normalised text.
    void feedItems()
    {
        // Feed 1 is unscripted, so the items come from feed 2 and those without an outlet in the
        // title get its label, "Investing".
        Setup setup({QStringLiteral("status:404")},
                    {QString(), QStringLiteral("rss:rss-titles.xml")});
        const QList<NewsItem> items = setup.fetch();
        // The outlet is copied from the title, not cut out of it. A dash at the very end or the
        // very start names no outlet, so those items fall back to the label. 21:00 UTC on 14
        // December is midnight of the 15th at +03:00.
        const QList<NewsItem> expected = {
            NewsItem(QStringLiteral("Dolar güne yükselişle başladı - Dünya Gazetesi"),
                     QStringLiteral("Dünya Gazetesi"), utc("2026-12-15T09:30:00Z")),
            NewsItem(QStringLiteral("ALTIN ons fiyatı rekor kırdı"), QStringLiteral("Investing")),
            NewsItem(QStringLiteral("Merkez Bankası faizi sabit tuttu - AA"), QStringLiteral("AA")),
            NewsItem(QStringLiteral("Borsa güne düşüşle başladı -"), QStringLiteral("Investing"),
                     utc("2026-12-14T21:00:00Z")),
            NewsItem(QStringLiteral("- Kurban bayramı öncesi piyasa"), QStringLiteral("Investing")),
        };
        // Comparing the titles first gives a readable difference; the full comparison then covers
        // sources and times.
        QCOMPARE(titles(items), titles(expected));
        QCOMPARE(items, expected);
        QCOMPARE(setup.requestLog(), (QStringList{"news", "google", "investing"}));
    }

    // A source needs a dash with blanks on both sides, text before it and text after it. With
    // several such dashes the last one counts, so "Dolar - euro paritesi - AA" gives "AA".
    void extractSource_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("source"); // "<none>" for none
        QTest::newRow("outlet") << "Altın yükseldi - Bloomberg HT"
                                << "Bloomberg HT";
        QTest::newRow("last dash wins") << "Dolar - euro paritesi - AA"
                                        << "AA";
        QTest::newRow("one character") << "Altın - A"
                                       << "A";
        QTest::newRow("nothing after") << "Altın - "
                                       << "<none>";
        QTest::newRow("at the start") << " - AA"
                                      << "<none>";
        QTest::newRow("hyphen without blanks") << "Dolar-euro paritesi"
                                               << "<none>";
    }
    void extractSource()
    {
        QFETCH(QString, title);
        QFETCH(QString, source);
        // The marker text keeps "no source" apart from an empty source, which would fail the row.
        QCOMPARE(NewsService::extractSource(title).value_or(QStringLiteral("<none>")), source);
    }

    void keywords_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("matches");
        QTest::newRow("capitals") << "ALTIN REKOR KIRDI" << true;
        QTest::newRow("dotless and dotted i") << "Altin ve DÖVİZ" << true;
        QTest::newRow("cedilla and breve") << "GÜMÜŞ ÇİFTİ" << true;
        // Keywords are searched as parts of the text and not as whole words, so unrelated words
        // may match; this row pins that down.
        QTest::newRow("inside a word") << "Kurban bayramı" << true;
        QTest::newRow("two-word keyword") << "MERKEZ BANKASI toplandı" << true;
        QTest::newRow("none") << "Derbide gol yağmuru" << false;
    }
    void keywords()
    {
        QFETCH(QString, title);
        QFETCH(bool, matches);
        QCOMPARE(NewsService::matchesKeywords(title), matches);
        // Normalising folds I, ı and i into one letter, so the three spellings of the word become
        // equal, and strips the marks from ğ, ü, ş, ö and ç. Locale-free lower-casing alone would
        // leave "Altın" different from "altin".
        QCOMPARE(NewsService::normalize(QStringLiteral("ALTIN Altın altin ĞÜŞÖÇ")),
                 QStringLiteral("altin altin altin gusoc"));
    }

    void feedLabel_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("label");
        const QList<NewsService::Feed> feeds = NewsService::builtInFeeds();
        // Checked here because the loop below takes a label by position: a sixth feed would run
        // past the end of the labels.
        QCOMPARE(feeds.size(), 5);
        const QStringList labels = {"Google Haberler", "Investing", "Bloomberg HT", "Dünya",
                                    "CNBC"};
        for (qsizetype i = 0; i < feeds.size(); ++i)
            QTest::newRow(qPrintable(labels.at(i))) << feeds.at(i).url << labels.at(i);
        // A host that matches no known feed gets a general label instead of an empty one.
        QTest::newRow("unknown") << "https://example.com/rss"
                                 << "Haber";
    }
    void feedLabel()
    {
        QFETCH(QString, url);
        QFETCH(QString, label);
        QCOMPARE(NewsService::feedLabel(url), label);
    }

    void newsItemFromJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("source");    // "<none>" for none
        QTest::addColumn<QString>("published"); // UTC ISO text, "" for none
        // The offset is applied and the milliseconds are kept: 09:30:00.250 at +03:00 is
        // 06:30:00.250 in UTC.
        QTest::newRow("full")
            << QByteArray(
                   R"({"title":"A","source":"S","published_at":"2026-12-15T09:30:00.250+03:00"})")
            << "A"
            << "S"
            << "2026-12-15T06:30:00.250Z";
        // An absent key and a null are treated alike. The title becomes empty and is not an error;
        // dropping untitled items happens later, in the fetch.
        QTest::newRow("missing keys") << QByteArray("{}") << ""
                                      << "<none>"
                                      << "";
        QTest::newRow("nulls") << QByteArray(R"({"title":null,"source":null,"published_at":null})")
                               << ""
                               << "<none>"
                               << "";
        // A bare date means midnight in Istanbul, three hours ahead of UTC, so the instant falls
        // at 21:00 on the day before.
        QTest::newRow("date only, Istanbul")
            << QByteArray(R"({"title":"A","published_at":"2026-12-15"})") << "A"
            << "<none>"
            << "2026-12-14T21:00:00.000Z";
        QTest::newRow("blank separator, Z")
            << QByteArray(R"({"title":"A","published_at":"2026-12-15 09:30:00Z"})") << "A"
            << "<none>"
            << "2026-12-15T09:30:00.000Z";
        // A time in another format is left out, and the item itself stays usable. A value of
        // another JSON type fails instead, see newsItemOfTheWrongKindFails.
        QTest::newRow("RFC 822 gives none")
            << QByteArray(R"({"title":"A","published_at":"Tue, 15 Dec 2026 09:30:00 +0300"})")
            << "A"
            << "<none>"
            << "";
        QTest::newRow("epoch number text gives none")
            << QByteArray(R"({"title":"A","published_at":"1765790000"})") << "A"
            << "<none>"
            << "";
        // The cut keeps maxTitleLength - 1 characters and adds one ellipsis, so the result is
        // exactly maxTitleLength long. The 500 characters must stay above that limit for the row
        // to test anything.
        QTest::newRow("long title is cut")
            << QByteArray(R"({"title":")" + QByteArray(500, 'x') + R"("})")
            << QString(NewsItem::maxTitleLength - 1, QLatin1Char('x')) + QChar(0x2026) << "<none>"
            << "";
    }
    void newsItemFromJson()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, title);
        QFETCH(QString, source);
        QFETCH(QString, published);
        const NewsItem item = NewsItem::fromJson(nlohmann::ordered_json::parse(json.toStdString()));
        QCOMPARE(item.title(), title);
        QCOMPARE(item.source().value_or(QStringLiteral("<none>")), source);
        QCOMPARE(item.publishedAt() ? item.publishedAt()->toIso8601() : QString(), published);
    }

    void newsItemOfTheWrongKindFails()
    {
        // The last text is valid JSON but a bare string and not an object; it has to fail in the
        // same way as a wrong field.
        for (const char *json : {R"({"title":3})", R"({"source":false})",
                                 R"({"published_at":20261215})", R"("title")"}) {
            // The parsing is part of the checked expression, but a syntax error would throw
            // another type and fail the test.
            QVERIFY_THROWS_EXCEPTION(JsonTypeFailure,
                                     NewsItem::fromJson(nlohmann::ordered_json::parse(json)));
        }
    }
};

// Gives the tests a QCoreApplication, which the network requests need for their events, without
// requiring a display.
QTEST_GUILESS_MAIN(TstNewsService)
#include "tst_news_service.moc"
