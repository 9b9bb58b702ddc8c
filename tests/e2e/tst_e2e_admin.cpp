// The admin area end to end: the real rivo-server on a free loopback port, driven through the
// program's own object graph (login form, admin products state, products screen model) while
// the customer side polls prices through the price repository. Every change must show in the
// customer prices; the reset then brings every margin back to 0 %.

#include "ServerProcess.h"
#include "TaskRunner.h"

#include "admin/AdminLoginModel.h"
#include "admin/AdminProductsScreenModel.h"
#include "rivo_config.h"
#include "state/context/AppContext.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>

using namespace std::chrono_literals;

namespace
{
const QString kPassword = QStringLiteral("e2e-yonetici-sifre");

// The pointer looks into the snapshot passed in, so it holds only while that snapshot lives and is
// not assigned anew. A symbol that is not listed gives null, which the polling conditions take as
// "not there yet".
const RivoPrice *bySymbol(const PricesResponse &snapshot, const char *symbol)
{
    for (const RivoPrice &p : snapshot.prices)
        if (p.symbol == QLatin1String(symbol))
            return &p;
    return nullptr;
}

// The tolerance is relative for prices above 1 and absolute below: 4000 may differ by 0.004, while
// 0.5 may differ by 0.000001. The floor of 1.0 keeps it from shrinking to nothing near zero.
bool near(double a, double b)
{
    return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(b));
}
} // namespace

class TstE2eAdmin : public QObject
{
    Q_OBJECT

    QTemporaryDir m_serverDir;
    QTemporaryDir m_deviceDir;
    ServerProcess m_server;
    // Declared last, so that it is destroyed before the server object and the two directories it
    // works with.
    std::unique_ptr<AppContext> m_context;

    // Customer polls until one satisfies `seen` (the server's board is rebuilt per tick); the
    // last snapshot is returned for the caller's checks.
    PricesResponse pollUntil(const std::function<bool(const PricesResponse &)> &seen)
    {
        // Stays empty when no poll succeeds, so a lookup in it then finds nothing.
        PricesResponse last;
        // Forty tries with 100 ms between them give the change at least 4 s, about twenty of the
        // server's 200 ms ticks.
        for (int attempt = 0; attempt < 40; ++attempt) {
            auto poll = runTask(m_context->priceRepository().fetchPrices());
            // A failed poll uses up an attempt but does not end the loop or overwrite the last
            // good snapshot.
            if (poll.value) {
                last = *poll.value;
                if (seen(last))
                    break;
            }
            QTest::qWait(100);
        }
        // Returned whether or not the condition was met, which is why callers check the values
        // again.
        return last;
    }

    // Waits for the screen model's next notice and returns its text.
    static QString noticeAfter(AdminProductsScreenModel &screen, const std::function<void()> &act)
    {
        QSignalSpy notices(&screen, &AdminProductsScreenModel::notice);
        act();
        // wait() counts only signals emitted while it runs, so the notice has to arrive from the
        // event loop after act() has returned. On a timeout the placeholder text makes the
        // caller's comparison fail with a readable value.
        if (!notices.wait(15000))
            return QStringLiteral("<no notice>");
        return notices.first().first().toString();
    }

    void waitForList()
    {
        AdminCatalogue *list = m_context->adminProducts();
        list->start();
        // Leaving Loading can also mean an error, so the value is checked separately and the
        // list's own message is printed.
        QTRY_VERIFY_WITH_TIMEOUT(list->status() != AsyncValueBase::Status::Loading, 15000);
        QVERIFY2(list->hasValue(), qPrintable(list->errorMessage()));
    }

private slots:
    void initTestCase()
    {
        // Set before the context is built, so that whatever reads it from there on sees the value.
        qputenv("TAVIK_RIVO_TOKEN_STORE", "file");
        QVERIFY2(m_server.start({QStringLiteral("--data-dir"), m_serverDir.path(),
                                 QStringLiteral("--tick-ms"), QStringLiteral("200")},
                                ServerProcess::environment(kPassword)),
                 m_server.standardError().constData());

        AppContext::Options options;
        options.config.apiBase = m_server.base;
        options.config.appKey = QString::fromLatin1(RivoConfig::appKey);
        options.config.dataDir = m_deviceDir.path();
        options.timing.pollInterval = 60s; // the test polls by itself
        m_context = std::make_unique<AppContext>(std::move(options));
    }

    void cleanupTestCase()
    {
        // The context goes first, while the server it talks to is still running.
        m_context.reset();
        m_server.stop();
    }

    // One long slot on purpose of its steps: each builds on the settings the previous one left on
    // the server, so their order matters.
    void adminChangesReachTheCustomerPrices()
    {
        // Log in through the form.
        AdminLoginModel login;
        login.setParts(m_context->parts());
        login.setPassword(QStringLiteral("yanlış"));
        // A refused password is not a failure of the task: the task ends without an error and the
        // form carries the message in error().
        QVERIFY(!runTask(login.login()).error);
        QVERIFY(!login.error().isEmpty());
        login.setPassword(kPassword);
        QVERIFY(!runTask(login.login()).error);
        QCOMPARE(login.error(), QString());
        QTRY_COMPARE(m_context->router()->location(), QStringLiteral("/admin/products"));

        AdminProductsScreenModel screen;
        screen.setParts(m_context->parts());
        waitForList();
        // A copy of the list as first loaded; later reorders do not change it.
        const QList<RivoPrice> shown = screen.products()->products();
        // Reads the model's current list on each call, so a row found before a reorder must be
        // looked up again after it. Gives -1 for a symbol that is not listed.
        const auto rowOf = [&screen](const char *symbol) {
            const QList<RivoPrice> &list = screen.products()->products();
            for (int row = 0; row < list.size(); ++row)
                if (list.at(row).symbol == QLatin1String(symbol))
                    return row;
            return -1;
        };

        // One product's margin.
        const qint64 gramId = shown.at(rowOf("GRAM")).id;
        QCOMPARE(
            noticeAfter(screen,
                        [&] {
                            screen.updateMargin(gramId, MarginTemplate{MarginType::percent, 2, 3});
                        }),
            QStringLiteral("Ayarlar kaydedildi"));
        // The notice only confirms the save; the customer's prices follow with a later tick, hence
        // the polling.
        PricesResponse poll = pollUntil([](const PricesResponse &s) {
            const RivoPrice *gram = bySymbol(s, "GRAM");
            return gram && gram->buyMargin == 2;
        });
        // Points into poll, so it must not be used after poll is assigned again below.
        const RivoPrice *gram = bySymbol(poll, "GRAM");
        QVERIFY(gram);
        QCOMPARE(gram->marginType, MarginType::percent);
        QCOMPARE(gram->sellMargin, 3.0);
        // Percent margins multiply the raw price: a raw buy of 4000 becomes 4080 at 2 %, a raw
        // sell of 4100 becomes 4223 at 3 %.
        QVERIFY(near(gram->buy, gram->rawBuy * 1.02));
        QVERIFY(near(gram->sell, gram->rawSell * 1.03));

        // A bulk margin on the currencies.
        screen.currenciesPanel()->setTypeIndex(1);
        screen.currenciesPanel()->setBuyText(QStringLiteral("0.5"));
        screen.currenciesPanel()->setSellText(QStringLiteral("0.75"));
        QCOMPARE(noticeAfter(screen, [&] { screen.applyBulk(screen.currenciesPanel()); }),
                 QStringLiteral("Döviz Kurları toplu marjı uygulandı"));
        poll = pollUntil([](const PricesResponse &s) {
            const RivoPrice *usd = bySymbol(s, "USDTRY");
            return usd && usd->marginType == MarginType::fixed;
        });
        for (const RivoPrice &p : poll.prices) {
            if (p.category != Category::currencies)
                continue;
            if (p.symbol == QLatin1String("EURUSD")) {
                // Quoted in dollars: a fixed amount in lira leaves the cross rate alone.
                QCOMPARE(p.marginType, MarginType::percent);
                QVERIFY2(near(p.sell, p.rawSell), qPrintable(p.symbol));
                continue;
            }
            QCOMPARE(p.marginType, MarginType::fixed);
            // Fixed margins are added: a raw buy of 40.00 becomes 40.50, a raw sell of 40.20
            // becomes 40.95.
            QVERIFY2(near(p.buy, p.rawBuy + 0.5), qPrintable(p.symbol));
            QVERIFY2(near(p.sell, p.rawSell + 0.75), qPrintable(p.symbol));
        }
        QCOMPARE(bySymbol(poll, "GRAM")->buyMargin, 2.0); // other groups untouched

        // Reorder: the third product first.
        waitForList();
        // Kept as a symbol, since the row number means another product once the move is done.
        const QString third = screen.products()->products().at(2).symbol;
        QCOMPARE(noticeAfter(screen, [&] { screen.moveProduct(2, 0); }),
                 QStringLiteral("Ayarlar kaydedildi"));
        poll = pollUntil([&third](const PricesResponse &s) {
            const RivoPrice *moved = bySymbol(s, qPrintable(third));
            return moved && moved->sortOrder == 0;
        });
        QCOMPARE(bySymbol(poll, qPrintable(third))->sortOrder, 0);
        waitForList();
        QCOMPARE(screen.products()->products().first().symbol, third);

        // Hide a product.
        const int usdRow = rowOf("USDTRY");
        // Looked up after the reorder, because setProductVisible() takes a row, unlike
        // updateMargin(), which takes an id.
        QVERIFY(usdRow >= 0);
        QCOMPARE(noticeAfter(screen, [&] { screen.setProductVisible(usdRow, false); }),
                 QStringLiteral("Ayarlar kaydedildi"));
        poll = pollUntil([](const PricesResponse &s) {
            const RivoPrice *usd = bySymbol(s, "USDTRY");
            // Hidden counts either way: left out of the customer's list or sent with the flag off.
            return !usd || !usd->isVisible;
        });
        const RivoPrice *usd = bySymbol(poll, "USDTRY");
        QVERIFY(!usd || !usd->isVisible);

        // Reset: every margin 0 %, everything visible, the catalogue's order.
        waitForList();
        QCOMPARE(noticeAfter(screen, [&] { screen.resetSettings(); }),
                 QStringLiteral("Sıfırlandı — tüm ürünlerde görünen fiyat API ile aynı (marj %0)"));
        poll = pollUntil([](const PricesResponse &s) {
            const RivoPrice *gram = bySymbol(s, "GRAM");
            // GRAM still had its 2 % margin, so a zero here shows that the reset has reached the
            // board.
            return gram && gram->buyMargin == 0;
        });
        for (const RivoPrice &p : poll.prices) {
            QCOMPARE(p.marginType, MarginType::percent);
            QCOMPARE(p.buyMargin, 0.0);
            QVERIFY2(near(p.buy, p.rawBuy), qPrintable(p.symbol));
            QVERIFY2(p.isVisible, qPrintable(p.symbol));
        }
        // The panel was on the fixed type since the bulk step; the reset has to bring it back too.
        QCOMPARE(screen.currenciesPanel()->marginType(), QStringLiteral("percent"));

        // Logging out ends the admin session on this device.
        QVERIFY(!runTask(screen.signOut()).error);
        QCOMPARE(m_context->router()->location(), QStringLiteral("/"));
        // Calls the API directly, past the screens, to show that the request itself is refused
        // without a login.
        auto refused = runTask(m_context->adminApi()->fetchAdminProducts());
        QCOMPARE(failureText(refused.error), AdminApi::adminLoginRequiredMessage);
    }
};

QTEST_MAIN(TstE2eAdmin)
#include "tst_e2e_admin.moc"
