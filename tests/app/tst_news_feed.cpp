/*
 * Runs the news feed of a real AppContext against a scripted local server. Each test scripts the
 * answers for /news.php before it first calls context.news(), because that call starts the search.
 * Results arrive through the event loop, so the tests wait on the status or on a QML property, and
 * check right after a call what must already hold by then. Server and context are new in each
 * test, while the data directory is shared.
 */
#include "ContextOptions.h"
#include "FakeStoreServer.h"

#include "state/context/AppContext.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace
{
// The title is put in quotes here but the source goes in as raw JSON, so callers pass null or a
// text with its own quotes. Nothing is escaped, so a title must not contain a quote or backslash.
QByteArray newsJson(const QByteArray &title, const QByteArray &source)
{
    return R"({"items":[{"title":")" + title + R"(","source":)" + source + "}]}";
}
} // namespace

class TstNewsFeed : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    AppContext::Options options(const FakeStoreServer &server)
    {
        AppContext::Options o = contextOptions(server.baseUrl(), m_dir.path());
        // Longer than the slowest scripted reply (600 ms), so a delayed answer is late but not
        // timed out.
        o.newsTimeout = 2s;
        const QString feed = server.baseUrl() + QStringLiteral("/no-feed.xml");
        // All five feed addresses lead to the test's own server, at a path that no test scripts.
        o.newsFeedUrls = QStringList(5, feed);
        return o;
    }

private slots:
    // Loading on first read, the list once the search ends; a new search keeps the previous
    // list readable until the new one arrives.
    void loadsThenReloadsKeepingThePreviousList()
    {
        FakeStoreServer server;
        FakeStoreServer::Reply slow = FakeStoreServer::json(200, newsJson("İkinci", "null"));
        slow.delay = 400ms;
        server.script(QStringLiteral("/news.php"),
                      {FakeStoreServer::json(200, newsJson("Birinci", R"("Rivo")")), slow});
        AppContext context(options(server));
        QVERIFY(server.requests().isEmpty());

        NewsFeed *news = context.news();
        QCOMPARE(context.news(), news);
        QVERIFY(news->isLoading());
        QVERIFY(!news->hasValue());
        QVERIFY(news->items().isEmpty());
        QTRY_COMPARE(news->status(), AsyncValueBase::Status::Data);
        QCOMPARE(news->value()->size(), 1);
        QCOMPARE(news->value()->first().title(), QStringLiteral("Birinci"));

        news->invalidate();
        // Checked before the test returns to the event loop: the feed must report loading at once
        // and still hold the first list.
        QVERIFY(news->isLoading());
        QCOMPARE(news->value()->first().title(), QStringLiteral("Birinci"));
        QTRY_COMPARE(news->status(), AsyncValueBase::Status::Data);
        QCOMPARE(news->value()->first().title(), QStringLiteral("İkinci"));
        QVERIFY(!news->value()->first().source());
        // Two searches in all: the first read and the invalidate. The second news() call and the
        // reads of the list sent none.
        QCOMPARE(server.requestsTo(QStringLiteral("/news.php")).size(), 2);
    }

    // Invalidating while a search runs drops that search: only the newest result shows.
    void aNewerSearchWins()
    {
        FakeStoreServer server;
        FakeStoreServer::Reply stale = FakeStoreServer::json(200, newsJson("Eski", "null"));
        stale.delay = 600ms;
        server.script(QStringLiteral("/news.php"),
                      {stale, FakeStoreServer::json(200, newsJson("Yeni", "null"))});
        AppContext context(options(server));
        NewsFeed *news = context.news();
        // The first search must have reached the server before it is dropped, so that it takes the
        // slow reply and leaves the quick one to the second search.
        QTRY_COMPARE(server.requests().size(), 1);
        news->invalidate();
        QTRY_COMPARE(news->status(), AsyncValueBase::Status::Data);
        QCOMPARE(news->value()->first().title(), QStringLiteral("Yeni"));
        // Outlasts the 600 ms delay, so the dropped search's reply has had time to come in and
        // would show if it still counted.
        QTest::qWait(800);
        QCOMPARE(news->value()->first().title(), QStringLiteral("Yeni"));
    }

    // What QML reads of the feed: news.items[i].title / .source / .hasSource.
    void qmlReadsTheItems()
    {
        FakeStoreServer server;
        server.script(QStringLiteral("/news.php"),
                      {FakeStoreServer::json(200, newsJson("Altın yükseldi", R"("AA")"))});
        AppContext context(options(server));
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport TavikRivo.State\nQtObject {\n"
                          "    required property NewsFeed news\n"
                          "    property string text: news.items.length > 0\n"
                          "        ? news.items[0].title + '|' + news.items[0].source + '|'\n"
                          "          + news.items[0].hasSource : ''\n"
                          "    property bool loading: news.isLoading\n}\n",
                          QUrl());
        // The QML object declares news as required, so it must be supplied at creation. Declared
        // last, the object is destroyed before the engine and the context it reads from.
        std::unique_ptr<QObject> object(component.createWithInitialProperties(
            {{QStringLiteral("news"), QVariant::fromValue(context.news())}}));
        QVERIFY2(object, qPrintable(component.errorString()));
        QVERIFY(object->property("loading").toBool());
        QTRY_COMPARE(object->property("text").toString(), QStringLiteral("Altın yükseldi|AA|true"));
        // Checked without waiting: loading must be over by the time the items are seen.
        QVERIFY(!object->property("loading").toBool());
    }
};

QTEST_MAIN(TstNewsFeed)
#include "tst_news_feed.moc"
