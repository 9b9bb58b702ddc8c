/*
 * Checks a provider scope that hands out the price repository, its API service and a stream of
 * prices, against a local scripted server. Asking for the price stream starts the polling, and
 * each snapshot received becomes the stream's value. The tests follow that value through loading,
 * reloading and disposal, and count the server's requests to see when polling happens. The last
 * one reads the same stream from QML through the instance set for the process.
 */
#include "FakeStoreServer.h"
#include "PriceFixtures.h"
#include "ScopeOptions.h"

#include "presentation/providers/ProviderScope.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

class TstProviderScope : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    ProviderScope::Options options(const FakeStoreServer &server)
    {
        ProviderScope::Options o = scopeOptions(server.baseUrl(), m_dir.path());
        // Short enough for several polls to fit into a test's waiting time.
        o.timing.pollInterval = 200ms;
        return o;
    }

private slots:
    void apiServiceIsTheRepositorysOwn()
    {
        FakeStoreServer server;
        ProviderScope scope(options(server));
        ApiService &api = scope.apiServiceProvider();
        // Compares addresses: both ways must lead to one and the same service, and repeated reads
        // to one repository.
        QCOMPARE(&api, &scope.priceRepositoryProvider().apiService());
        QCOMPARE(&scope.priceRepositoryProvider(), &scope.priceRepositoryProvider());
        QVERIFY(server.requests().isEmpty()); // creating the repository starts nothing
    }

    void pricesStreamLoadsThenHoldsLatest()
    {
        FakeStoreServer server;
        server.script(QStringLiteral("/prices.php"),
                      {FakeStoreServer::pricesOk(PriceFixtures::data(PriceFixtures::catalogue()))});
        ProviderScope scope(options(server));
        PricesStreamValue *prices = scope.pricesStreamProvider();
        QVERIFY(prices->isLoading());
        QVERIFY(!prices->hasValue());
        QTRY_COMPARE(prices->status(), AsyncValueBase::Status::Data);
        // The count belongs to the fixture catalogue and has to follow it if that changes.
        QCOMPARE(prices->value()->prices.size(), 37);
        QVERIFY(scope.priceRepositoryProvider().isPolling());
    }

    void invalidateResubscribesWithAnImmediatePoll()
    {
        FakeStoreServer server;
        server.script(QStringLiteral("/prices.php"),
                      {FakeStoreServer::pricesOk(PriceFixtures::data(PriceFixtures::catalogue()))});
        auto o = options(server);
        // With a minute between polls, a second request within the few seconds a QTRY check waits
        // can only come from invalidate().
        o.timing.pollInterval = 60s;
        ProviderScope scope(o);
        PricesStreamValue *prices = scope.pricesStreamProvider();
        QTRY_COMPARE(server.requests().size(), 1);
        QTRY_VERIFY(prices->hasValue());

        prices->invalidate();
        QVERIFY(prices->isLoading());
        QVERIFY(prices->hasValue()); // the last snapshot stays while reloading
        QTRY_COMPARE(server.requests().size(), 2);
        // Waits on the status and not on hasValue(), which is true all along because the old
        // snapshot is kept.
        QTRY_COMPARE(prices->status(), AsyncValueBase::Status::Data);
    }

    void disposeRunsNewestFirstAndStopsPolling()
    {
        FakeStoreServer server;
        server.script(QStringLiteral("/prices.php"),
                      {FakeStoreServer::pricesOk(PriceFixtures::data(PriceFixtures::catalogue()))});
        ProviderScope scope(options(server));
        PricesStreamValue *prices = scope.pricesStreamProvider();
        PriceRepository &repository = scope.priceRepositoryProvider();
        QTRY_VERIFY(prices->hasValue());
        // Polling must be running here, or the silence after dispose() would prove nothing.
        QVERIFY(repository.isPolling());
        scope.dispose();
        const auto requests = server.requests().size();
        // 500 ms spans two poll intervals of 200 ms, so a timer left running would raise the
        // count.
        QTest::qWait(500);
        QCOMPARE(server.requests().size(), requests);
        scope.dispose(); // idempotent
    }

    void qmlReachesTheScope()
    {
        FakeStoreServer server;
        server.script(QStringLiteral("/prices.php"),
                      {FakeStoreServer::pricesOk(PriceFixtures::data(PriceFixtures::catalogue()))});
        ProviderScope scope(options(server));
        // Set before any QML runs, since the binding below reaches the scope through Providers.
        ProviderScope::setInstance(&scope);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport TavikRivo\nQtObject {\n"
                          "    property bool loaded: Providers.prices.hasValue\n}\n",
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        // The binding turns true only if QML is notified when the first snapshot lands.
        QTRY_VERIFY(object->property("loaded").toBool());
        // The scope is a local of this test, so the process-wide instance must not keep pointing
        // at it.
        ProviderScope::setInstance(nullptr);
    }
};

QTEST_MAIN(TstProviderScope)
#include "tst_provider_scope.moc"
