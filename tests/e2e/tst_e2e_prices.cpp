// The program's own application context against the real rivo-server binary: prices polled and
// priced, a settings save seen by a second program's start-up sync, the admin route guard with a
// real login.
#include "E2eProgram.h"
#include "ServerProcess.h"
#include "TaskRunner.h"

#include "model/PriceCalculator.h"
#include "rivo_config.h"
#include "state/context/AppContext.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Json = nlohmann::ordered_json;

namespace
{
const QString kAdminPassword = QStringLiteral("e2e-ilk-sifre");

const RivoPrice *find(const QList<RivoPrice> &prices, const QString &symbol)
{
    for (const RivoPrice &price : prices) {
        if (price.symbol == symbol)
            return &price;
    }
    return nullptr;
}
} // namespace

class TstE2ePrices : public QObject
{
    Q_OBJECT

    QTemporaryDir m_feedDir;
    ServerProcess m_server;
    QNetworkAccessManager m_nam;
    QString m_token;

    HttpResult adminCall(const QByteArray &method, const QString &path, const Json &body)
    {
        return httpCall(m_nam, method, QUrl(m_server.base + path),
                        QByteArray::fromStdString(body.dump()),
                        {{"Authorization", "Bearer " + m_token.toLatin1()}});
    }

private slots:
    void initTestCase()
    {
        qputenv("TAVIK_RIVO_TOKEN_STORE", "file");
        // A file feed keeps the raw prices still, so the expected customer prices are fixed.
        QFile feed(m_feedDir.filePath(QStringLiteral("feed.json")));
        QVERIFY(feed.open(QIODevice::WriteOnly));
        feed.write(
            R"({"GRAM": {"buy": 5800, "sell": 5820.5}, "USDTRY": {"buy": 43.5, "sell": 43.6}})");
        feed.close();
        QVERIFY2(m_server.startWithTemporaryData(
                     {QStringLiteral("--feed"), QStringLiteral("file:") + feed.fileName(),
                      QStringLiteral("--tick-ms"), QStringLiteral("100")},
                     ServerProcess::environment(kAdminPassword)),
                 m_server.standardError());

        const HttpResult login = httpCall(
            m_nam, "POST", QUrl(m_server.base + QStringLiteral("/admin/login.php")),
            QByteArray::fromStdString(
                Json{{"username", "admin"}, {"password", kAdminPassword.toStdString()}}.dump()));
        QCOMPARE(login.status, 200);
        m_token = QString::fromStdString(login.json["data"]["token"].get<std::string>());
    }

    void cleanupTestCase() { m_server.stop(); }

    // The price stream polls the server; each product is priced from its raw price and margin as
    // the server's calculator does, a margin set by the admin included.
    void pricesArePolledAndPriced()
    {
        E2eProgram program(m_server.base);
        PriceStream *prices = program.context->prices();
        QTRY_VERIFY_WITH_TIMEOUT(prices->value().has_value(), 20000);
        const RivoPrice *gram = find(prices->value()->prices, QStringLiteral("GRAM"));
        QVERIFY(gram);
        QCOMPARE(gram->rawSell, 5820.5);

        const HttpResult margin = adminCall("PUT", QStringLiteral("/admin/margins.php"),
                                            {{"product_id", gram->id},
                                             {"margin_type", "fixed"},
                                             {"buy_margin", -10.0},
                                             {"sell_margin", 40.0}});
        QCOMPARE(margin.status, 200);

        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const RivoPrice *now = find(prices->value()->prices, QStringLiteral("GRAM"));
                return now && now->sell == 5860.5;
            }(),
            20000);
        const RivoPrice *priced = find(prices->value()->prices, QStringLiteral("GRAM"));
        QCOMPARE(priced->buy, 5790.0);
        QCOMPARE(priced->marginType, MarginType::fixed);
        const RivoPrice *usd = find(prices->value()->prices, QStringLiteral("USDTRY"));
        QVERIFY(usd);
        QCOMPARE(usd->rawSell, 43.6);
        QCOMPARE(usd->sell, PriceCalculator::applyMargin(43.6, usd->marginType, usd->sellMargin));
        QCOMPARE(prices->value()->priceCount, 2);
    }

    // /admin/products is closed until the admin signs in against the real server; the token
    // from that login then saves the TV mode, which a second program picks up at its start-up
    // sync.
    void loginOpensAdminAndSavesReachTheNextStart()
    {
        E2eProgram first(m_server.base);
        Router *router = first.context->router();
        QSignalSpy pushed(router, &Router::pushed);
        router->push(QStringLiteral("/admin/products"));
        QTRY_COMPARE(pushed.size(), 1);
        QCOMPARE(pushed.takeFirst().at(0).toString(), QStringLiteral("/admin"));

        QVERIFY(!runTask(first.context->adminApi()->saveToken(m_token)).error);
        router->push(QStringLiteral("/admin/products"));
        QTRY_COMPARE(pushed.size(), 1);
        QCOMPARE(pushed.takeFirst().at(0).toString(), QStringLiteral("/admin/products"));

        const auto saved =
            runTask(first.context->settingsRepository().saveAppSettings(AppSettings(true)));
        QVERIFY2(!saved.error, qPrintable(failureText(saved.error)));

        E2eProgram second(m_server.base);
        AppSettingsState *settings = second.context->appSettings();
        QTRY_VERIFY_WITH_TIMEOUT(!settings->isLoading(), 20000);
        QVERIFY(second.context->settingsBootstrap()->isDone());
        QVERIFY(settings->tvModeEnabled());

        // Back to the default for the other cases.
        QVERIFY(!runTask(first.context->settingsRepository().saveAppSettings(AppSettings(false)))
                     .error);
    }
};

QTEST_MAIN(TstE2ePrices)
#include "tst_e2e_prices.moc"
