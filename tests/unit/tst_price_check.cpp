/*
 * Runs PriceCheck::run against a scripted local server and compares its exit code and both of its
 * text outputs in full. Each test scripts the replies first and then calls check(), which builds
 * the HTTP client, the API and the repository on that server's address, runs the task to its end
 * and hands back a Result. Both streams write into strings, so nothing reaches the console. The
 * tests share one key-value store, created before the first of them.
 */
#include "FakeStoreServer.h"
#include "PriceFixtures.h"
#include "TaskRunner.h"

#include "client/HttpClient.h"
#include "client/IniKeyValueStore.h"
#include "client/PriceApi.h"
#include "client/PriceCheck.h"
#include "client/PriceRepository.h"

#include <QTemporaryDir>
#include <QTest>

using PriceFixtures::Product;

class TstPriceCheck : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir and so destroyed before it, while the directory that holds its file
    // still exists.
    std::unique_ptr<IniKeyValueStore> m_store;

    struct Result {
        // Neither 0 nor 1, the codes the tests expect, so a run that yields no value cannot pass
        // as either.
        int code = -1;
        QString out;
        QString err;
    };

    Result check(const FakeStoreServer &server)
    {
        HttpClient http;
        PriceApi api(PriceApi::Options{server.baseUrl(), QString(64, QLatin1Char('0'))}, http);
        PriceRepository repository(api, *m_store);
        // Declared before the streams: they write into its strings through pointers, so the
        // strings have to exist first.
        Result result;
        QTextStream out(&result.out);
        QTextStream err(&result.err);
        auto outcome = runTask(PriceCheck::run(&repository, &out, &err));
        result.code = outcome.value.value_or(-1);
        return result;
    }

private slots:
    void initTestCase()
    {
        m_store = std::make_unique<IniKeyValueStore>(m_dir.filePath(QStringLiteral("kv.ini")));
    }

    // Every product in the snapshot's order; one customers do not see is marked "hidden".
    void printsOneLinePerProductInOrder()
    {
        FakeStoreServer server;
        PriceFixtures::Meta meta;
        meta.source = QStringLiteral("api2");
        meta.isStale = true;
        // The rows cover both kinds of margin. Percent gives 3000 × 1.015 = 3045 and 3100 × 1.02 =
        // 3162; fixed gives 34.5 + 0.1 = 34.6 and 34.6 + 0.25 = 34.85. GUMUSTRY and ONS share a
        // category yet print four and two decimals, so the category alone does not settle the
        // format.
        const QList<Product> products = {
            {QStringLiteral("GRAM"), QStringLiteral("ALTIN"), 3000, 3100, 1.5, 2},
            {QStringLiteral("USDTRY"), QStringLiteral("DOVIZ"), 34.5, 34.6, 0.1, 0.25, "fixed"},
            {QStringLiteral("GUMUSTRY"), QStringLiteral("MADEN"), 40.25, 41.5},
            {QStringLiteral("ONS"), QStringLiteral("MADEN"), 4236.4, 4241.9, 0, 0, "percent",
             false},
        };
        server.script(QStringLiteral("/prices.php"),
                      {FakeStoreServer::pricesOk(PriceFixtures::data(products, meta))});
        const Result result = check(server);
        QCOMPARE(result.code, 0);
        QCOMPARE(result.err, QString());
        QCOMPARE(result.out, QStringLiteral("GRAM\tGRAM\t3.045,00\t3.162,00\n"
                                            "USDTRY\tUSDTRY\t34,6000\t34,8500\n"
                                            "GUMUSTRY\tGUMUSTRY\t40,2500\t41,5000\n"
                                            "ONS\tONS\t4.236,40\t4.241,90\thidden\n"
                                            "price_count=4 hidden=1 source=API Kaynağı 2 "
                                            "stale=true\n"));
    }

    void failurePrintsTheMessageAndExitsOne()
    {
        FakeStoreServer server;
        // Both endpoints refuse, so falling back from one to the other cannot turn the run into a
        // success.
        server.script(QStringLiteral("/prices.php"), {FakeStoreServer::json(403, "")});
        server.script(QStringLiteral("/prices_live.php"), {FakeStoreServer::json(403, "")});
        const Result result = check(server);
        QCOMPARE(result.code, 1);
        QCOMPARE(result.out, QString());
        QCOMPARE(result.err, QStringLiteral("API erişimi reddedildi (403).\n"
                                            "Lütfen en son APK sürümünü yükleyin.\n"));
    }

    // A number beyond the range of a double: the line names the field and what was wrong, in
    // the program's own words.
    void numberOutOfRangeNamesTheField()
    {
        FakeStoreServer server;
        // Written out as text because a double, whose largest value is about 1.8e308, could not
        // carry 1e400 into a fixture. The buy price is valid, so the message has to single out
        // sell.
        const QByteArray body =
            R"({"success":true,"data":{"prices":[{"symbol":"GRAM","buy":3000,"sell":1e400}]}})";
        server.script(QStringLiteral("/prices.php"), {FakeStoreServer::json(200, body)});
        server.script(QStringLiteral("/prices_live.php"), {FakeStoreServer::json(200, body)});
        const Result result = check(server);
        QCOMPARE(result.code, 1);
        QCOMPARE(result.out, QString());
        QCOMPARE(result.err,
                 QStringLiteral("Sunucunun yanıtı okunamadı: \"data.prices[0].sell\" alanındaki "
                                "1e400 sayısı çok büyük. Lütfen tekrar deneyin.\n"));
    }
};

QTEST_GUILESS_MAIN(TstPriceCheck)
#include "tst_price_check.moc"
