/*
 * Runs a whole AppContext against a fake store server and counts the requests that arrive, to show
 * when traffic starts and stops. The price tests script an answer for /prices.php, build the
 * context from options(), and let the first read of prices() start the stream. Each server is
 * declared before its context, so the context is destroyed first and has a server to talk to
 * throughout its life. Answers arrive through the event loop, which the QTRY macros and qWait run.
 */
#include "ContextOptions.h"
#include "FakeStoreServer.h"
#include "PriceFixtures.h"

#include "state/context/AppContext.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

class TstAppContext : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The 200 ms poll interval is shorter than the fixed waits below, so a poll that should not
    // happen has time to show up in the request count.
    AppContext::Options options(const FakeStoreServer &server)
    {
        AppContext::Options o = contextOptions(server.baseUrl(), m_dir.path());
        o.timing.pollInterval = 200ms;
        return o;
    }

private slots:
    // Building the graph sends nothing: the stream, the settings sync and the news search
    // start on their first read, the admin list when its screen asks for it.
    void buildingStartsNothing()
    {
        FakeStoreServer server;
        AppContext context(options(server));
        QCOMPARE(&context.adminApi()->tokens(), &context.tokenStore());
        QVERIFY(context.adminProducts()->isLoading());
        QVERIFY(!context.router()->isStarted());
        // Longer than one 200 ms interval, so a running poll would have sent something by now.
        QTest::qWait(300);
        QVERIFY(server.requests().isEmpty());
        QVERIFY(!context.priceRepository().isPolling());
        // Asked through pricesIfStarted(), because reading prices() would itself start the stream.
        QVERIFY(!context.pricesIfStarted());
        QVERIFY(!context.newsStarted());
    }

    void pricesStreamLoadsThenHoldsLatest()
    {
        FakeStoreServer server;
        server.script(QStringLiteral("/prices.php"),
                      {FakeStoreServer::pricesOk(PriceFixtures::data(PriceFixtures::catalogue()))});
        AppContext context(options(server));
        // This first read starts the stream. No event loop has run before the next two checks, so
        // the answer cannot be in yet.
        PriceStream *prices = context.prices();
        QVERIFY(prices->isLoading());
        QVERIFY(!prices->hasValue());
        QTRY_COMPARE(prices->status(), AsyncValueBase::Status::Data);
        QCOMPARE(prices->value()->prices.size(), 37);
        QVERIFY(context.priceRepository().isPolling());
    }

    void invalidateResubscribesWithAnImmediatePoll()
    {
        FakeStoreServer server;
        server.script(QStringLiteral("/prices.php"),
                      {FakeStoreServer::pricesOk(PriceFixtures::data(PriceFixtures::catalogue()))});
        auto o = options(server);
        // Far beyond the 5 s a QTRY macro waits by default, so the second request can come from
        // invalidate() but not from the regular poll.
        o.timing.pollInterval = 60s;
        AppContext context(std::move(o));
        PriceStream *prices = context.prices();
        QTRY_COMPARE(server.requests().size(), 1);
        QTRY_VERIFY(prices->hasValue());

        prices->invalidate();
        QVERIFY(prices->isLoading());
        QVERIFY(prices->hasValue()); // the last snapshot stays while reloading
        QTRY_COMPARE(server.requests().size(), 2);
        // Waits on the status, since hasValue() was already true from the old snapshot.
        QTRY_COMPARE(prices->status(), AsyncValueBase::Status::Data);
    }

    // Destroying the context stops the polls.
    void destroyingStopsPolling()
    {
        FakeStoreServer server;
        server.script(QStringLiteral("/prices.php"),
                      {FakeStoreServer::pricesOk(PriceFixtures::data(PriceFixtures::catalogue()))});
        // Held by pointer so the context can go mid-test while the server stays to count.
        auto context = std::make_unique<AppContext>(options(server));
        PriceStream *prices = context->prices();
        QTRY_VERIFY(prices->hasValue());
        QVERIFY(context->priceRepository().isPolling());
        context.reset();
        // Counted after the reset, so requests made while the context lived are not held against
        // it.
        const auto requests = server.requests().size();
        QTest::qWait(500);
        QCOMPARE(server.requests().size(), requests);
    }

    // A view model in QML takes its object from `App` and shows the context's prices.
    void qmlReachesTheContext()
    {
        FakeStoreServer server;
        server.script(QStringLiteral("/prices.php"),
                      {FakeStoreServer::pricesOk(PriceFixtures::data(PriceFixtures::catalogue()))});
        AppContext context(options(server));
        // Set before the component is created, because its binding reads App.parts at once.
        AppContext::setInstance(&context);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(
            "import QtQml\nimport TavikRivo.State\nimport TavikRivo.Boards\nQtObject {\n"
            "    property HomeScreenModel home: HomeScreenModel {\n"
            "        parts: App.parts\n    }\n"
            "    property bool loaded: !home.isEmpty\n}\n",
            QUrl());
        // Declared after the engine and the context, so the QML object is destroyed before both.
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QTRY_VERIFY(object->property("loaded").toBool());
        // The context is a local, so the static pointer is cleared before it goes out of scope.
        AppContext::setInstance(nullptr);
    }
};

QTEST_MAIN(TstAppContext)
#include "tst_app_context.moc"
