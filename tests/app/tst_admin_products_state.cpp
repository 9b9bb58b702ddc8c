// The admin products state against the scripted store server: the bulk-margin templates kept on
// the device, the admin product list's loads and changes, overlapping changes, the reset.

#include "ContextOptions.h"
#include "FakeStoreServer.h"
#include "TaskRunner.h"

#include "model/JsonFailures.h"
#include "state/context/AppContext.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;
using Reply = FakeStoreServer::Reply;

namespace
{
const QString kProducts = QStringLiteral("/admin/products.php");
const QString kMargins = QStringLiteral("/admin/margins.php");
// Holds the template for gold and coins; the key below holds the one for currencies.
const QString kRivoKey = QStringLiteral("tg_default_margin_rivo");
const QString kDovizKey = QStringLiteral("tg_default_margin_doviz");
// Read for gold and coins only, and only when their own key is absent.
const QString kLegacyKey = QStringLiteral("tg_default_margin_template");
const QString kFlagKey = QStringLiteral("tg_admin_products");

// Builds one product as JSON. The sent buy and sell are fixed at 1, so a price worked out from the
// raw price and margin is easy to tell apart: product(1, "GRAM", 1000, 2) should show 1020. The
// arg() calls are chained, so a symbol must not contain a percent sign followed by a digit.
QByteArray product(int id, const char *symbol, double rawBuy, double buyMargin)
{
    return QStringLiteral(R"({"id":%1,"symbol":"%2","name":"%2","category":"ALTIN",)"
                          R"("raw_buy":%3,"raw_sell":%3,"buy":1,"sell":1,"is_visible":1,)"
                          R"("sort_order":%1,"margin_type":"percent","buy_margin":%4,)"
                          R"("sell_margin":0})")
        .arg(id)
        .arg(QLatin1String(symbol))
        .arg(rawBuy)
        .arg(buyMargin)
        .toUtf8();
}

// Wraps the products in a successful answer; an empty list gives "data":[]. The delay lets a test
// decide which of two answers arrives first.
Reply list(const QList<QByteArray> &products, std::chrono::milliseconds delay = 0ms)
{
    Reply reply =
        FakeStoreServer::json(200, R"({"success":true,"data":[)" + products.join(',') + "]}");
    reply.delay = delay;
    return reply;
}

// Gives an empty list both when nothing is loaded and when the loaded list is empty, so use
// hasValue() where the difference matters.
QStringList symbols(const AdminCatalogue &notifier)
{
    QStringList result;
    if (notifier.value())
        for (const RivoPrice &p : *notifier.value())
            result << p.symbol;
    return result;
}
} // namespace

// The server is shared by all tests, while the directory and the context are renewed for each.
// init() therefore clears the recorded requests and scripts the default answers again, so that
// counts start from 0.
class TstAdminProductsState : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    FakeStoreServer m_server;
    std::unique_ptr<AppContext> m_context;

    // The context's own store, so what a test writes here is what the state reads. Usable only
    // between init() and cleanup().
    KeyValueStore &store() { return m_context->store(); }
    AdminSettingsStorage &adminStorage() { return m_context->priceRepository().adminSettings(); }

private slots:
    void initTestCase() { qputenv("TAVIK_RIVO_TOKEN_STORE", "file"); }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_server.clearRequests();
        m_server.script(kProducts, {list({product(1, "GRAM", 1000, 2)})});
        m_server.script(kMargins, {FakeStoreServer::json(200, R"({"success":true})")});
        AppContext::Options options = contextOptions(m_server.baseUrl(), m_dir->path());
        // Well above the 600 ms answer used for overlapping changes, so that load completes
        // instead of timing out.
        options.adminTimeout = 5s;
        options.timing.pollInterval = 60s; // only the first poll and a rebuilt stream poll
        m_context = std::make_unique<AppContext>(std::move(options));
        store().setValue(QStringLiteral("admin_token"), QStringLiteral("tok"));
    }

    // Runs after a failed test too. The context goes first, before the next init() removes the
    // directory it works in.
    void cleanup() { m_context.reset(); }

    // Each row: what the device holds, and the two templates read from it ("" for none,
    // "<failure>" when the read fails).
    void templates_data()
    {
        QTest::addColumn<QStringList>("stored"); // key=value pairs
        QTest::addColumn<QString>("goldAndCoins");
        QTest::addColumn<QString>("currencies");

        QTest::newRow("no keys") << QStringList() << QString() << QString();
        // The currencies stay without a template: the old key is no fallback for them.
        QTest::newRow("legacy key serves gold and coins only")
            << QStringList{kLegacyKey +
                           R"(={"margin_type":"fixed","buy_margin":5,"sell_margin":6})"}
            << QStringLiteral("fixed 5 6") << QString();
        // The two keys are not merged: nothing of the old "fixed" and 5 shows in the result.
        QTest::newRow("own key wins over legacy")
            << QStringList{kLegacyKey + R"(={"margin_type":"fixed","buy_margin":5})",
                           kRivoKey +
                               R"(={"margin_type":"percent","buy_margin":1,"sell_margin":2})"}
            << QStringLiteral("percent 1 2") << QString();
        // A text that is no number becomes 0 (not 2 for "2,5") and does not fail the read, unlike
        // the wrong type in the last row.
        QTest::newRow("decimal comma text is 0, point text reads")
            << QStringList{kDovizKey +
                           R"(={"margin_type":"percent","buy_margin":"2,5","sell_margin":"2.5"})"}
            << QString() << QStringLiteral("percent 0 2.5");
        // An absent member and a null one are treated alike: percent for the type, 0 for a margin.
        QTest::newRow("missing and null type are percent")
            << QStringList{kRivoKey + R"(={"buy_margin":3})",
                           kDovizKey + R"(={"margin_type":null,"sell_margin":null})"}
            << QStringLiteral("percent 3 0") << QStringLiteral("percent 0 0");
        // The comparison is case-sensitive, so "FIXED" is not fixed.
        QTest::newRow("any type text but fixed is percent")
            << QStringList{kRivoKey + R"(={"margin_type":"FIXED","buy_margin":1})"}
            << QStringLiteral("percent 1 0") << QString();
        // Here the read fails instead of falling back: a number is no valid type, and the bare
        // word fixed without quotes is not JSON.
        QTest::newRow("type not a text, not JSON")
            << QStringList{kRivoKey + R"(={"margin_type":5})", kDovizKey + "=fixed"}
            << QStringLiteral("<failure>") << QStringLiteral("<failure>");
    }

    void templates()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, goldAndCoins);
        QFETCH(QString, currencies);
        // Splits at the first "=" only; the second section runs to the end, so a later "=" would
        // stay in the value.
        for (const QString &pair : stored)
            store().setValue(pair.section(QLatin1Char('='), 0, 0),
                             pair.section(QLatin1Char('='), 1));
        // Turns the three outcomes into one comparable text: no template gives "", a template
        // "type buy sell", an exception of the runtime_error family the failure mark. Numbers are
        // written in short form, so 5.0 reads "5" and 2.5 reads "2.5".
        const auto read = [this](BulkMarginScope scope) {
            try {
                const auto t = adminStorage().loadDefaultMarginTemplate(scope);
                return t ? QStringLiteral("%1 %2 %3")
                               .arg(marginTypeName(t->marginType))
                               .arg(t->buyMargin)
                               .arg(t->sellMargin)
                         : QString();
            } catch (const std::runtime_error &) {
                return QStringLiteral("<failure>");
            }
        };
        QCOMPARE(read(BulkMarginScope::goldAndCoins), goldAndCoins);
        QCOMPARE(read(BulkMarginScope::currencies), currencies);
    }

    void loadsOnFirstUseWithRecomputedPrices()
    {
        AdminCatalogue *products = m_context->adminProducts();
        products->start();
        // Checked before the event loop runs again: start() has to switch to loading at once, not
        // when the request goes out.
        QVERIFY(products->isLoading());
        QTRY_COMPARE(products->status(), AsyncValueBase::Status::Data);
        QCOMPARE(products->value()->first().buy, 1020.0); // 1000 + 2 %, not the server's 1
        // Later calls give the same object, so screens share one list.
        QCOMPARE(products, m_context->adminProducts());
    }

    void failedLoadIsAnErrorUntilALoadSucceeds()
    {
        // Scripted before start(), because the answers are handed out in order: the first load
        // takes the failure, the explicit load() below the list.
        m_server.script(kProducts, {FakeStoreServer::json(200, R"({"success":false})"),
                                    list({product(1, "GRAM", 1000, 0)})});
        AdminCatalogue *products = m_context->adminProducts();
        products->start();
        QTRY_COMPARE(products->status(), AsyncValueBase::Status::Error);
        // The answer has no message, so the state's own text is expected.
        QCOMPARE(products->errorMessage(), QStringLiteral("Ürünler alınamadı"));
        QVERIFY(!products->hasValue());
        QVERIFY(!runTask(products->load()).error);
        QCOMPARE(symbols(*products), QStringList{QStringLiteral("GRAM")});
    }

    void bulkSavesTemplateBeforeTheServerCall()
    {
        AdminCatalogue *products = m_context->adminProducts();
        products->start();
        QTRY_VERIFY(products->hasValue());
        m_server.script(kMargins,
                        {FakeStoreServer::json(200, R"({"success":false,"message":"Kapalı"})")});
        // The margins go in as 10 and 15 and are stored as 10.0 and 15.0; the comparison of the
        // stored text below is exact, including the order of its members.
        auto outcome = runTask(
            products->applyBulkMargins(MarginType::fixed, BulkMarginScope::currencies, 10, 15));
        QCOMPARE(failureText(outcome.error), QStringLiteral("Kapalı"));
        // Saved although the server refused; the list was not reloaded.
        QCOMPARE(store().value(kDovizKey).value_or(QString()),
                 QStringLiteral(R"({"margin_type":"fixed","buy_margin":10.0,"sell_margin":15.0})"));
        QCOMPARE(m_server.requestsTo(kMargins).first().query,
                 QStringLiteral("default=1&scope=doviz"));
        // The one request is the load from start(); a reload after the refusal would make it 2.
        QCOMPARE(m_server.requestsTo(kProducts).size(), 1);
        QCOMPARE(products->status(), AsyncValueBase::Status::Data);
    }

    void failedChangeLeavesTheState()
    {
        AdminCatalogue *products = m_context->adminProducts();
        products->start();
        QTRY_VERIFY(products->hasValue());
        m_server.script(kProducts, {FakeStoreServer::json(500, "<html></html>")});
        // Made after the first load so that its changes are not counted. The 0 below then means
        // that not even a passing loading state was signalled.
        QSignalSpy changes(products, &AsyncValueBase::changed);
        auto outcome = runTask(products->saveProducts(*products->value()));
        // The unreadable body decides the kind of failure here, not the status 500.
        QVERIFY(failedWith<JsonFormatFailure>(outcome.error));
        QCOMPARE(changes.size(), 0);
        QCOMPARE(symbols(*products), QStringList{QStringLiteral("GRAM")});
    }

    // The first reload answers last, so its list is what stays.
    void overlappingChangesEndWithTheLastLoadToComplete()
    {
        AdminCatalogue *products = m_context->adminProducts();
        products->start();
        QTRY_VERIFY(products->hasValue());
        // Answers go out in request order: the first reload gets SLOW after 600 ms, the second
        // FAST at once.
        m_server.script(
            kProducts, {list({product(2, "SLOW", 1, 0)}, 600ms), list({product(3, "FAST", 1, 0)})});
        // Not waited for, so the second change can start while this one's reload is still open.
        auto first = products->updateMargin(1, MarginType::percent, 1, 1);
        // Two requests are the load from start() and the first change's reload. Without this wait
        // the second change could take the SLOW answer.
        QTRY_COMPARE(m_server.requestsTo(kProducts).size(), 2);
        auto second = runTask(products->updateMargin(1, MarginType::percent, 2, 2));
        QVERIFY(!second.error);
        QCOMPARE(symbols(*products), QStringList{QStringLiteral("FAST")});
        // The older reload is not cancelled by the newer one: its list replaces FAST when it
        // arrives.
        QTRY_COMPARE(symbols(*products), QStringList{QStringLiteral("SLOW")});
        QCOMPARE(products->status(), AsyncValueBase::Status::Data);
    }

    void resetClearsLocalDataWithoutLoading()
    {
        // All four keys are filled, so their absence at the end shows that the reset removed each
        // one.
        for (const QString &key : {kRivoKey, kDovizKey, kLegacyKey, kFlagKey})
            store().setValue(key, QStringLiteral("{}"));
        HasCustomAdminSettings *flag = m_context->hasCustomAdminSettings();
        QVERIFY(flag->isTrue());
        AdminCatalogue *products = m_context->adminProducts();
        products->start();
        QTRY_VERIFY(products->hasValue());
        m_context->prices(); // a customer screen is watching
        // The first poll must be counted before the reset. The next regular one is 60 s away, so a
        // second request within the test can only come from the restarted stream.
        QTRY_COMPARE(m_server.requestsTo(QStringLiteral("/prices.php")).size(), 1);

        // The reset's own answer carries the new list. RESET is scripted nowhere else, so seeing
        // it proves that no separate load supplied the list.
        m_server.script(kMargins, {list({product(5, "RESET", 100, 0)})});
        QList<AsyncValueBase::Status> seen;
        connect(products, &AsyncValueBase::changed, this, [&] { seen << products->status(); });
        QVERIFY(!runTask(products->resetToDefaults()).error);

        // A single change, straight to the new data: watchers see no loading state during a reset.
        QCOMPARE(seen, QList<AsyncValueBase::Status>{AsyncValueBase::Status::Data});
        QCOMPARE(symbols(*products), QStringList{QStringLiteral("RESET")});
        QCOMPARE(m_server.requestsTo(kMargins).first().query, QStringLiteral("reset=1"));
        for (const QString &key : {kRivoKey, kDovizKey, kLegacyKey, kFlagKey})
            QVERIFY2(!store().value(key), qPrintable(key));
        // The same object as before the reset, so it has followed the removal by itself.
        QVERIFY(!flag->isTrue());
        // The stream starts over with an immediate poll.
        QTRY_COMPARE(m_server.requestsTo(QStringLiteral("/prices.php")).size(), 2);
    }

    void failedResetChangesNothingLocal()
    {
        // Put there so that the test can see it survive the refused reset.
        store().setValue(kRivoKey, QStringLiteral(R"({"buy_margin":1})"));
        AdminCatalogue *products = m_context->adminProducts();
        products->start();
        QTRY_VERIFY(products->hasValue());
        m_server.script(kMargins, {FakeStoreServer::json(200, R"({"success":false})")});
        auto outcome = runTask(products->resetToDefaults());
        QCOMPARE(failureText(outcome.error), QStringLiteral("Sıfırlama başarısız"));
        // Local data is removed only after the server has agreed, so a refusal leaves both the
        // template and the shown list.
        QVERIFY(store().value(kRivoKey).has_value());
        QCOMPARE(symbols(*products), QStringList{QStringLiteral("GRAM")});
    }
};

// An event loop for the network and the timers, without a display.
QTEST_GUILESS_MAIN(TstAdminProductsState)
#include "tst_admin_products_state.moc"
