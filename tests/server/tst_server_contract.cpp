// Contract tests of rivo-server: the real binary on a free loopback port with a temporary data
// directory, spoken to over HTTP exactly as the program speaks to it.
#include "ServerProcess.h"
#include "core/ServerOptions.h"

#include "model/PriceCalculator.h"
#include "model/PricesResponse.h"
#include "model/ProductCatalogue.h"
#include "rivo_config.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cmath>

using Json = nlohmann::ordered_json;

// QCOMPARE cannot print JSON values; this one shows the actual value on failure.
#define QCOMPARE_JSON(actual, expected)                                                            \
    QVERIFY2(Json(actual) == Json(expected), Json(actual).dump().c_str())

namespace
{

// Taken from the program's own configuration, so the tests send the same key as the program does.
const QByteArray appKey = QByteArray(RivoConfig::appKey);
// Opens the main server until passwordChange() replaces it there. The servers that single tests
// start on their own directories still get it through environment().
const QString adminPassword = QStringLiteral("ilk-sifre-42");

QByteArray jsonBytes(const Json &value)
{
    return QByteArray::fromStdString(value.dump());
}

// Uses the raw prices, so the relations between products hold whatever margins are set.
double mid(const RivoPrice &p)
{
    return (p.rawBuy + p.rawSell) / 2;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and most share one server, one database
// and m_token. Several build on what earlier ones left: the catalogue order, the TV mode, the
// changed password. Moving a slot, or adding one that leaves other data behind, can break later
// ones.
class ServerContractTest : public QObject
{
    Q_OBJECT

private:
    QProcessEnvironment environment() const { return ServerProcess::environment(adminPassword); }

    // Used for the first start and again for the restart, so the second server finds the same
    // database in m_dir. The fixed seed makes the simulated market repeatable, and --dev-controls
    // is there for the /dev calls of the last tests.
    QStringList mainArguments() const
    {
        return {QStringLiteral("--data-dir"),    m_dir.path(),
                QStringLiteral("--tick-ms"),     QStringLiteral("200"),
                QStringLiteral("--seed"),        QStringLiteral("20240901"),
                QStringLiteral("--news-file"),   m_dir.filePath(QStringLiteral("news.json")),
                QStringLiteral("--ios-url"),     QStringLiteral("https://apps.apple.com/app/id1"),
                QStringLiteral("--dev-controls")};
    }

    // The base is read on each call, so calls made after the restart go to the address the server
    // has then. The path may carry a query such as "?reset=1", which QUrl parses.
    QUrl url(const QString &path) const { return QUrl(m_server.base + path); }

    // An empty token sends no Authorization header at all, which is how the tests make a request
    // without a login.
    HttpResult call(const QByteArray &method, const QString &path, const QByteArray &body = {},
                    const QString &token = {})
    {
        QList<QPair<QByteArray, QByteArray>> headers;
        if (!token.isEmpty())
            headers.append({"Authorization", "Bearer " + token.toLatin1()});
        return httpCall(m_nam, method, url(path), body, headers);
    }

    HttpResult fetchPrices(const QString &file = QStringLiteral("/prices.php"))
    {
        return httpCall(m_nam, "GET", url(file), {}, {{"X-Tavik-App", appKey}});
    }

    // One consistent reading of the board. The raw prices move with each tick, so a test must
    // compare buy, sell and raw values from the same snapshot. QVERIFY cannot be used in a method
    // that returns a value; qFatal ends the whole run instead.
    PricesResponse snapshot()
    {
        const HttpResult r = fetchPrices();
        if (r.status != 200 || !r.json.is_object() || r.json["success"] != true)
            qFatal("price request failed: %d %s", r.status, r.body.constData());
        return PricesResponse::fromJson(r.json["data"]);
    }

    // The pointer leads into the list of s, so it is valid only while that response lives and is
    // not assigned again. A symbol that is not on the board gives null.
    static const RivoPrice *find(const PricesResponse &s, const char *symbol)
    {
        for (const RivoPrice &p : s.prices) {
            if (p.symbol == QLatin1String(symbol))
                return &p;
        }
        return nullptr;
    }

    // Returns the session token, or an empty string on any status but 200, so callers test
    // isEmpty() for both outcomes. It is not declared among the slots, so Qt Test does not run it
    // as a test; the slot login() is a separate overload.
    QString login(const QString &password)
    {
        Json body = {{"username", "admin"}, {"password", password.toStdString()}};
        const HttpResult r = call("POST", QStringLiteral("/admin/login.php"), jsonBytes(body));
        if (r.status != 200)
            return {};
        return QString::fromStdString(r.json["data"]["token"].get<std::string>());
    }

    // Declared before m_server and so destroyed after it: the directory is removed only once the
    // server object is gone.
    QTemporaryDir m_dir;
    ServerProcess m_server;
    QNetworkAccessManager m_nam;
    // Taken once in initTestCase() and used for the admin calls up to the restart test. It must
    // outlive the password change, which ends the other sessions.
    QString m_token;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QFile news(m_dir.filePath(QStringLiteral("news.json")));
        QVERIFY(news.open(QIODevice::WriteOnly));
        // Two of the five items have no usable title, one empty and one missing, and news()
        // expects them to be left out. The Dolar item has no source, which must come back as null.
        news.write(R"({"items": [
            {"title": "Gram altın güne yükselişle başladı", "source": "Piyasa",
             "published_at": "2026-11-02T09:30:00+03:00"},
            {"title": "", "source": "Boş"},
            {"title": "Dolar/TL yatay seyrediyor"},
            {"source": "Başlıksız"},
            {"title": "Merkez bankası faiz kararını açıkladı", "source": "Ekonomi"}]})");
        news.close();
        QVERIFY2(m_server.start(mainArguments(), environment()), m_server.standardError());
        // If this login fails the token is empty, the next check fails, and Qt Test skips all the
        // tests.
        m_token = login(adminPassword);
        QVERIFY(!m_token.isEmpty());
    }

    void cleanupTestCase() { m_server.stop(); }

    void priceEndpointsNeedTheAppKey_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("status");
        for (const QString &file :
             {QStringLiteral("/prices.php"), QStringLiteral("/prices_live.php")}) {
            // Exactly one character differs from the right key. The choice between a and b makes
            // sure that it really changes, whatever the configured key holds there.
            QByteArray wrong = appKey;
            wrong[10] = wrong[10] == 'a' ? 'b' : 'a';
            QTest::addRow("%s no key", qPrintable(file)) << file << QByteArray() << 403;
            QTest::addRow("%s wrong key", qPrintable(file)) << file << wrong << 403;
            // A correct beginning of the key must be refused just like a wrong key.
            QTest::addRow("%s short key", qPrintable(file)) << file << appKey.left(63) << 403;
            QTest::addRow("%s right key", qPrintable(file)) << file << appKey << 200;
        }
    }

    void priceEndpointsNeedTheAppKey()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, key);
        QFETCH(int, status);
        // The row with an empty key sends no header, so it covers a missing key and not an empty
        // one.
        QList<QPair<QByteArray, QByteArray>> headers;
        if (!key.isEmpty())
            headers.append({"X-Tavik-App", key});
        const HttpResult r = httpCall(m_nam, "GET", url(file), {}, headers);
        QCOMPARE(r.status, status);
        QVERIFY(r.json.is_object());
        QCOMPARE_JSON(r.json["success"], Json(status == 200));
        // Both keys of the envelope are expected on refusals as well as on success, so a client
        // can read either answer the same way.
        QVERIFY(r.json.contains("data") && r.json.contains("message"));
        if (status == 403)
            QVERIFY(!r.message().isEmpty());
    }

    // The payload holds the 37 catalogue products with raw prices and margins, and the buy and
    // sell that the program's own calculator derives from them; the market's relations hold.
    void pricesMatchTheProgramsCalculator()
    {
        const HttpResult r = fetchPrices();
        QCOMPARE(r.status, 200);
        const Json &data = r.json["data"];
        for (const char *key : {"prices", "updated_at", "is_stale", "source", "source_label",
                                "price_count", "refresh_age_seconds"})
            QVERIFY2(data.contains(key), key);
        const PricesResponse s = PricesResponse::fromJson(data);
        QCOMPARE(s.prices.size(), 37);
        QCOMPARE(s.priceCount, 37);
        QVERIFY(!s.isStale);
        QVERIFY(s.refreshAgeSeconds.has_value() && *s.refreshAgeSeconds <= 2);
        // The board is still in catalogue order here. This needs the test to run before
        // productOrderAndVisibilityAreSaved() moves GRAM to the front.
        for (int i = 0; i < 37; ++i) {
            const RivoPrice &p = s.prices.at(i);
            QCOMPARE(p.symbol, QString::fromUtf8(ProductCatalogue::products()[size_t(i)].code));
            QVERIFY2(p.rawBuy > 0 && p.rawBuy < p.rawSell, qPrintable(p.symbol));
            const RivoPrice expected = PriceCalculator::recalculate(p);
            QCOMPARE(p.buy, expected.buy);
            QCOMPARE(p.sell, expected.sell);
        }
        // A relative tolerance: prices from about 1 to many thousands are held to the same nine
        // digits or so, which leaves room for rounding in the sums.
        auto near = [](double a, double b) { return std::abs(a - b) <= 1e-9 * std::abs(b); };
        const double ons = mid(*find(s, "ONS"));
        const double usd = mid(*find(s, "USDTRY"));
        const double gram = mid(*find(s, "GRAM"));
        // The ounce price in dollars becomes a gram price in lira. With an ounce at 2000 and a
        // dollar at 40 the gram is 80000 / 31.1035, about 2572.06.
        QVERIFY(near(gram, ons * usd / 31.1035));
        QVERIFY(near(mid(*find(s, "HAS")), gram * 0.995));
        QVERIFY(near(mid(*find(s, "AYAR22")), gram * 0.916));
        QVERIFY(near(mid(*find(s, "AYAR14")), gram * 0.585));
        // Two factors in a row: with a gram at 1000 this product is 1000 * 1.754 * 0.916 =
        // 1606.664.
        QVERIFY(near(mid(*find(s, "CEYREK_YENI")), gram * 1.754 * 0.916));
        QVERIFY(near(mid(*find(s, "EURTRY")), mid(*find(s, "EURUSD")) * usd));
        QVERIFY(near(mid(*find(s, "XAUXAG")), ons / mid(*find(s, "XAGUSD"))));
        // Only the order of the two is fixed here, not their ratio.
        QVERIFY(mid(*find(s, "CEYREK_ESKI")) < mid(*find(s, "CEYREK_YENI")));
    }

    // Ticks of the (seeded) market move the board past the program's thresholds; the wait ends
    // as soon as five products moved, so a slow machine only takes longer.
    void theSimulatedMarketMoves()
    {
        const PricesResponse first = snapshot();
        auto movedSinceFirst = [&] {
            const PricesResponse later = snapshot();
            int moved = 0;
            // Rows are paired by index, which is right because nothing changes the product order
            // while this test runs.
            for (int i = 0; i < first.prices.size() && i < later.prices.size(); ++i) {
                const RivoPrice &a = first.prices.at(i);
                const RivoPrice &b = later.prices.at(i);
                // The threshold is taken from the later price by the program's own rule, so a
                // product counts as moved only when the program would show a direction for it.
                if (std::abs(b.sell - a.sell) >= PriceCalculator::directionThreshold(b))
                    ++moved;
            }
            return moved;
        };
        int moved = 0;
        QElapsedTimer waited;
        waited.start();
        // Each round measures against the first snapshot, not the previous one, so small moves can
        // add up. The 60 seconds only bound a market that stands still.
        while ((moved = movedSinceFirst()) < 5 && waited.elapsed() < 60000)
            QThread::msleep(200);
        QVERIFY2(moved >= 5, qPrintable(QString::number(moved)));
    }

    void login_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("right") << jsonBytes({{"username", "admin"},
                                             {"password", adminPassword.toStdString()}})
                               << 200;
        // Wrong names and passwords are 401, while a body that cannot be read as a login is 400.
        // Five wrong logins bring the throttle, as tokensExpireAndLoginsAreThrottled() shows, so
        // more 401 rows here could lock out the logins of later tests.
        QTest::newRow("wrong password")
            << jsonBytes({{"username", "admin"}, {"password", "yanlis"}}) << 401;
        QTest::newRow("wrong user")
            << jsonBytes({{"username", "root"}, {"password", adminPassword.toStdString()}}) << 401;
        QTest::newRow("not json") << QByteArray("{username") << 400;
        QTest::newRow("not an object") << QByteArray("[1,2]") << 400;
        // A number is not converted to text: a wrong kind of value is a malformed request, not a
        // wrong password.
        QTest::newRow("password a number")
            << jsonBytes({{"username", "admin"}, {"password", 42}}) << 400;
        QTest::newRow("password missing") << jsonBytes({{"username", "admin"}}) << 400;
    }

    void login()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        const HttpResult r = call("POST", QStringLiteral("/admin/login.php"), body);
        QCOMPARE(r.status, status);
        QCOMPARE_JSON(r.json["success"], Json(status == 200));
        if (status == 200) {
            const QString token =
                QString::fromStdString(r.json["data"]["token"].get<std::string>());
            // The invented token in adminCallsNeedAToken() has this same length, so it is not
            // refused for its size alone.
            QCOMPARE(token.size(), 64);
        } else {
            QVERIFY(!r.message().isEmpty());
        }
    }

    void adminCallsNeedAToken_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        const QByteArray margins = jsonBytes({{"product_id", 1},
                                              {"margin_type", "percent"},
                                              {"buy_margin", 0.0},
                                              {"sell_margin", 0.0}});
        // Qt Test stores a plain string literal in a row as a QString. That suits the path column,
        // but the QByteArray columns need their type spelled out or the row does not match.
        QTest::newRow("products get") << QByteArray("GET") << "/admin/products.php" << QByteArray();
        QTest::newRow("products put")
            << QByteArray("PUT") << "/admin/products.php" << QByteArray(R"({"products":[]})");
        QTest::newRow("margins") << QByteArray("PUT") << "/admin/margins.php" << margins;
        QTest::newRow("reset") << QByteArray("PUT") << "/admin/margins.php?reset=1" << QByteArray();
        QTest::newRow("settings") << QByteArray("PUT") << "/settings.php"
                                  << QByteArray(R"({"app_settings":{"tv_mode_enabled":false}})");
        // The current password here is wrong, which is a 400 for a logged-in caller (see
        // passwordChange()). The expected 401 therefore also shows that the token is checked
        // first.
        QTest::newRow("password") << QByteArray("PUT") << "/admin/change_password.php"
                                  << QByteArray(
                                         R"({"current_password":"x","new_password":"yyyyyy"})");
    }

    void adminCallsNeedAToken()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        // Once without any token, and once with one of the right length that the server never
        // issued.
        for (const QString &token : {QString(), QString(64, QLatin1Char('a'))}) {
            const HttpResult r = call(method, path, body, token);
            QCOMPARE(r.status, 401);
            QCOMPARE_JSON(r.json["success"], Json(false));
            QVERIFY(!r.message().isEmpty());
        }
    }

    void singleAndGroupMarginsReachThePrices()
    {
        // Product id 22 is GRAM, as the snapshot below confirms.
        HttpResult r = call("PUT", QStringLiteral("/admin/margins.php"),
                            jsonBytes({{"product_id", 22},
                                       {"margin_type", "percent"},
                                       {"buy_margin", 1.5},
                                       {"sell_margin", 2.0}}),
                            m_token);
        QCOMPARE(r.status, 200);
        QCOMPARE_JSON(r.json["success"], Json(true));
        PricesResponse s = snapshot();
        const RivoPrice *gram = find(s, "GRAM");
        QCOMPARE(gram->marginType, MarginType::percent);
        QCOMPARE(gram->buyMargin, 1.5);
        // The percentage is added to the raw price: a raw sell of 5000 with 2 % gives 5000 * 2 /
        // 100 + 5000 = 5100.
        QCOMPARE(gram->sell, gram->rawSell * 2.0 / 100 + gram->rawSell);

        // The bulk margin also replaces the percentage just set on GRAM alone; the loop below
        // expects fixed for each gold and coin row without exception.
        r = call(
            "PUT", QStringLiteral("/admin/margins.php?default=1&scope=rivo"),
            jsonBytes({{"margin_type", "fixed"}, {"buy_margin", -10.0}, {"sell_margin", 25.0}}),
            m_token);
        QCOMPARE(r.status, 200);
        r = call("PUT", QStringLiteral("/admin/margins.php?default=1&scope=doviz"),
                 jsonBytes({{"margin_type", "percent"}, {"buy_margin", 0.5}, {"sell_margin", 1.0}}),
                 m_token);
        QCOMPARE(r.status, 200);
        // This assignment replaces the list that gram points into, so gram must not be used from
        // here on.
        s = snapshot();
        for (const RivoPrice &p : s.prices) {
            if (p.category == Category::gold || p.category == Category::coins) {
                QCOMPARE(p.marginType, MarginType::fixed);
                QCOMPARE(p.sell, p.rawSell + 25.0);
                // Margins are signed and simply added: -10 lowers the buying price by ten lira,
                // while the 25 raises the selling price.
                QCOMPARE(p.buy, p.rawBuy - 10.0);
            } else if (p.category == Category::currencies) {
                QCOMPARE(p.sellMargin, 1.0);
                QCOMPARE(p.sell, p.rawSell * 1.0 / 100 + p.rawSell);
            } else {
                QCOMPARE(p.buyMargin, 0.0); // metals are set one by one
                QCOMPARE(p.sell, p.rawSell);
            }
        }

        // The refusals: an unknown scope is 400, and an unknown product id is 404 although the
        // rest of its body is valid.
        r = call("PUT", QStringLiteral("/admin/margins.php?default=1&scope=maden"),
                 jsonBytes({{"margin_type", "fixed"}, {"buy_margin", 1.0}, {"sell_margin", 1.0}}),
                 m_token);
        QCOMPARE(r.status, 400);
        r = call("PUT", QStringLiteral("/admin/margins.php"),
                 jsonBytes({{"product_id", 999},
                            {"margin_type", "fixed"},
                            {"buy_margin", 1.0},
                            {"sell_margin", 1.0}}),
                 m_token);
        QCOMPARE(r.status, 404);
        // The margin type is matched with its case, so "FIXED" is refused rather than read as
        // "fixed".
        r = call("PUT", QStringLiteral("/admin/margins.php"),
                 jsonBytes({{"product_id", 1},
                            {"margin_type", "FIXED"},
                            {"buy_margin", 1.0},
                            {"sell_margin", 1.0}}),
                 m_token);
        QCOMPARE(r.status, 400);
        // A number written as text is refused too, even where it could be converted.
        r = call("PUT", QStringLiteral("/admin/margins.php"),
                 jsonBytes({{"product_id", 1},
                            {"margin_type", "fixed"},
                            {"buy_margin", "1"},
                            {"sell_margin", 1.0}}),
                 m_token);
        QCOMPARE(r.status, 400);
    }

    // A bulk margin reaches its scope's rows; a fixed amount is in lira, so a cross rate quoted
    // in dollars (EUR/USD) keeps its margin, while a percentage reaches it.
    void bulkMarginReach_data()
    {
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("symbol");
        QTest::addColumn<bool>("reached");
        // Each row starts from zero margins, makes one bulk change and looks at one product. The
        // false rows show where the change must stop: outside the scope, or at a dollar quote when
        // the amount is in lira.
        QTest::newRow("doviz fixed, USD/TL") << "doviz"
                                             << "fixed" << QByteArray("USDTRY") << true;
        QTest::newRow("doviz fixed, JPY/TL") << "doviz"
                                             << "fixed" << QByteArray("JPYTRY") << true;
        QTest::newRow("doviz fixed, EUR/USD") << "doviz"
                                              << "fixed" << QByteArray("EURUSD") << false;
        QTest::newRow("doviz percent, EUR/USD") << "doviz"
                                                << "percent" << QByteArray("EURUSD") << true;
        QTest::newRow("doviz fixed, gram") << "doviz"
                                           << "fixed" << QByteArray("GRAM") << false;
        QTest::newRow("rivo fixed, gram") << "rivo"
                                          << "fixed" << QByteArray("GRAM") << true;
        QTest::newRow("rivo fixed, bar") << "rivo"
                                         << "fixed" << QByteArray("KULCEALTIN") << true;
        QTest::newRow("rivo fixed, EUR/USD") << "rivo"
                                             << "fixed" << QByteArray("EURUSD") << false;
        QTest::newRow("rivo percent, ounce") << "rivo"
                                             << "percent" << QByteArray("ONS") << false;
    }

    void bulkMarginReach()
    {
        QFETCH(QString, scope);
        QFETCH(QString, type);
        QFETCH(QByteArray, symbol);
        QFETCH(bool, reached);
        // Without this reset the rows that must not be reached could find margins left by
        // singleAndGroupMarginsReachThePrices() instead of the zeros they expect.
        QCOMPARE(call("PUT", QStringLiteral("/admin/margins.php?reset=1"), {}, m_token).status,
                 200);
        // Buy and sell get different values and neither is zero, so a margin that was not applied
        // cannot look like one that was.
        const HttpResult r = call(
            "PUT", QStringLiteral("/admin/margins.php?default=1&scope=") + scope,
            jsonBytes(
                {{"margin_type", type.toStdString()}, {"buy_margin", 0.25}, {"sell_margin", 0.5}}),
            m_token);
        QCOMPARE(r.status, 200);
        const PricesResponse s = snapshot();
        const RivoPrice *p = find(s, symbol.constData());
        QVERIFY(p);
        if (reached) {
            QCOMPARE(p->sellMargin, 0.5);
            QCOMPARE(p->marginType,
                     type == QLatin1String("fixed") ? MarginType::fixed : MarginType::percent);
            // Both kinds raise the price here, as the sell margin of 0.5 is positive whether it is
            // lira or percent.
            QVERIFY(p->sell > p->rawSell);
        } else {
            QCOMPARE(p->sellMargin, 0.0);
            QCOMPARE(p->buyMargin, 0.0);
            QCOMPARE(p->sell, p->rawSell);
        }
        // Puts the margins back to zero for the next row and for the tests that follow.
        QCOMPARE(call("PUT", QStringLiteral("/admin/margins.php?reset=1"), {}, m_token).status,
                 200);
    }

    void productOrderAndVisibilityAreSaved()
    {
        HttpResult r = call("GET", QStringLiteral("/admin/products.php"), {}, m_token);
        QCOMPARE(r.status, 200);
        QVERIFY(r.json["data"].is_array());
        QCOMPARE(r.json["data"].size(), size_t(37));
        // Move "GRAM" to the front and hide "JPYTRY", as the admin screen saves its list.
        Json list = r.json["data"];
        Json reordered = Json::array();
        // Place 1 is kept for GRAM, so the other 36 products are numbered 2 to 37 in their present
        // order and no place is used twice.
        qint64 order = 2;
        // The loop variable is a copy. The edits reach the server only through reordered; list
        // stays as it was read.
        for (Json item : list) {
            if (item["symbol"] == "GRAM")
                item["sort_order"] = 1;
            else
                item["sort_order"] = order++;
            if (item["symbol"] == "JPYTRY")
                item["is_visible"] = false;
            reordered.push_back(item);
        }
        r = call("PUT", QStringLiteral("/admin/products.php"), jsonBytes({{"products", reordered}}),
                 m_token);
        QCOMPARE(r.status, 200);

        r = call("GET", QStringLiteral("/admin/products.php"), {}, m_token);
        // The list comes back sorted by the saved places and not by id, so GRAM must now be its
        // first entry.
        QCOMPARE_JSON(r.json["data"][0]["symbol"], Json("GRAM"));
        const PricesResponse s = snapshot();
        QCOMPARE(s.prices.first().symbol, QStringLiteral("GRAM"));
        QCOMPARE(s.prices.first().sortOrder, 1);
        // Hiding only clears the flag: the product stays in the price response, and it is up to
        // the reader to leave it out.
        QVERIFY(!find(s, "JPYTRY")->isVisible);
        QVERIFY(find(s, "USDTRY")->isVisible);

        // The extra pair of braces makes a list with one object in it; without it the JSON library
        // would build an object as the value of "products". The place is text here, and the call
        // below gives the visibility as 1: both are refused as the wrong kind.
        r = call("PUT", QStringLiteral("/admin/products.php"),
                 jsonBytes({{"products", {{{"id", 1}, {"sort_order", "3"}}}}}), m_token);
        QCOMPARE(r.status, 400);
        r = call("PUT", QStringLiteral("/admin/products.php"),
                 jsonBytes({{"products", {{{"id", 1}, {"is_visible", 1}}}}}), m_token);
        QCOMPARE(r.status, 400);
    }

    void resetRestoresTheDefaults()
    {
        // The reset restores order and visibility as well as margins. The previous test left GRAM
        // in front and JPYTRY hidden, so the checks below would fail if only the margins were
        // cleared.
        const HttpResult r = call("PUT", QStringLiteral("/admin/margins.php?reset=1"), {}, m_token);
        QCOMPARE(r.status, 200);
        const Json &list = r.json["data"];
        QCOMPARE(list.size(), size_t(37));
        for (size_t i = 0; i < list.size(); ++i) {
            QCOMPARE(list[i]["symbol"].get<std::string>(),
                     std::string(ProductCatalogue::products()[i].code));
            // Places count from 1 in catalogue order, so the entry at index 0 has place 1 and the
            // last of the 37 has place 37.
            QCOMPARE_JSON(list[i]["sort_order"], Json(int(i) + 1));
            QCOMPARE_JSON(list[i]["is_visible"], Json(true));
            QCOMPARE_JSON(list[i]["margin_type"], Json("percent"));
            QCOMPARE(list[i]["buy_margin"].get<double>(), 0.0);
            QCOMPARE(list[i]["sell_margin"].get<double>(), 0.0);
        }
        const PricesResponse s = snapshot();
        for (const RivoPrice &p : s.prices) {
            QCOMPARE(p.sell, p.rawSell);
            QVERIFY(p.isVisible);
        }
    }

    void settingsRoundTrip()
    {
        // Reading the settings takes no token; the calls that save them send one.
        HttpResult r = call("GET", QStringLiteral("/settings.php"));
        QCOMPARE(r.status, 200);
        // The TV mode is off on a new database. This holds only while no earlier test has saved
        // it.
        QCOMPARE_JSON(r.json["data"]["app_settings"]["tv_mode_enabled"], Json(false));

        Json profile = Json::object();
        // Each value contains its own key, so two fields swapped on the way would be noticed. The
        // Turkish letter also checks that text outside ASCII comes back unchanged.
        for (const char *key :
             {"tabela_adi", "mukellef_adi", "iban", "address", "maps_url", "phone_display",
              "whatsapp", "instagram_url", "instagram_handle", "website_url", "slogan",
              "iban_payment_warning", "vitrin_instagram_caption"})
            profile[key] = std::string("değer ") + key;
        r = call(
            "PUT", QStringLiteral("/settings.php"),
            jsonBytes({{"store_profile", profile}, {"app_settings", {{"tv_mode_enabled", true}}}}),
            m_token);
        QCOMPARE(r.status, 200);
        r = call("GET", QStringLiteral("/settings.php"));
        // Json keeps the order of its keys and compares it too. The profile has to be built in the
        // order in which the server returns it, or equal contents would still differ.
        QCOMPARE_JSON(r.json["data"]["store_profile"], profile);
        QCOMPARE_JSON(r.json["data"]["app_settings"]["tv_mode_enabled"], Json(true));

        // A wrong kind in either part stores nothing.
        Json bad = profile;
        // The number makes the profile invalid while the TV mode sent with it is valid. Reading
        // back at the end shows that the valid half was not saved on its own.
        bad["phone_display"] = 5123456789;
        r = call(
            "PUT", QStringLiteral("/settings.php"),
            jsonBytes({{"store_profile", bad}, {"app_settings", {{"tv_mode_enabled", false}}}}),
            m_token);
        QCOMPARE(r.status, 400);
        r = call("PUT", QStringLiteral("/settings.php"),
                 jsonBytes({{"app_settings", {{"tv_mode_enabled", "false"}}}}), m_token);
        QCOMPARE(r.status, 400);
        r = call("PUT", QStringLiteral("/settings.php"),
                 jsonBytes({{"store_profile", Json::array()}}), m_token);
        QCOMPARE(r.status, 400);
        // Read once after all three refusals: the profile and the TV mode must still be those of
        // the one successful save.
        r = call("GET", QStringLiteral("/settings.php"));
        QCOMPARE_JSON(r.json["data"]["store_profile"], profile);
        QCOMPARE_JSON(r.json["data"]["app_settings"]["tv_mode_enabled"], Json(true));
    }

    void openingHoursAreKeptCheckedAndMerged()
    {
        // Sent out of order and with four days missing. Saturday closes at 02:00, earlier than it
        // opens, so hours that run past midnight must be accepted.
        const Json hours = Json::parse(
            R"({"sun":null,"mon":{"open":"09:30","close":"20:00"},"sat":{"open":"18:00","close":"02:00"}})");
        // What is expected back: all seven days from Monday to Sunday, with null for those not
        // sent. The order matters because the comparison looks at it as well.
        const Json stored = Json::parse(
            R"({"mon":{"open":"09:30","close":"20:00"},"tue":null,"wed":null,"thu":null,)"
            R"("fri":null,"sat":{"open":"18:00","close":"02:00"},"sun":null})");
        auto save = [this](const Json &app) {
            return call("PUT", QStringLiteral("/settings.php"), jsonBytes({{"app_settings", app}}),
                        m_token);
        };
        // A missing key is turned into the text "absent", so it can be told apart from a key that
        // is present with the value null.
        auto storedHours = [this] {
            const HttpResult r = call("GET", QStringLiteral("/settings.php"));
            const Json &app = r.json["data"]["app_settings"];
            return app.contains("tv_schedule") ? app["tv_schedule"] : Json("absent");
        };

        QCOMPARE(save({{"tv_mode_enabled", true}, {"tv_schedule", hours}}).status, 200);
        QCOMPARE_JSON(storedHours(), stored);
        // A board that knows nothing of the hours saves its TV mode without them: they stay.
        QCOMPARE(save({{"tv_mode_enabled", false}}).status, 200);
        QCOMPARE_JSON(storedHours(), stored);

        // Hours the board could not read are refused with the reason; nothing is stored.
        const HttpResult refused =
            save({{"tv_mode_enabled", true}, {"tv_schedule", {{"mon", {{"open", "9:30"}}}}}});
        QCOMPARE(refused.status, 400);
        QCOMPARE_JSON(refused.json["message"],
                      Json("Çalışma saatleri kaydedilemedi: \"mon\" gününün açılış saati SS:DD "
                           "biçiminde değil: \"9:30\""));
        // Text in place of the object of days is refused as well, and the stored hours are the
        // same after both refusals.
        QCOMPARE(save({{"tv_mode_enabled", true}, {"tv_schedule", "always"}}).status, 400);
        QCOMPARE_JSON(storedHours(), stored);

        // null removes them: always open again. (TV mode ends on, as the later tests expect.)
        QCOMPARE(save({{"tv_mode_enabled", true}, {"tv_schedule", nullptr}}).status, 200);
        // The key itself must be gone; a stored null would show here as null and fail.
        QCOMPARE_JSON(storedHours(), Json("absent"));
    }

    void malformedRequests_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("broken json")
            << QByteArray("PUT") << "/settings.php" << QByteArray("{\"a\":") << 400;
        QTest::newRow("json list")
            << QByteArray("PUT") << "/admin/products.php" << QByteArray("[]") << 400;
        QTest::newRow("products not a list") << QByteArray("PUT") << "/admin/products.php"
                                             << QByteArray(R"({"products":{}})") << 400;
        // The body is 65 * 1024 + 1 = 66561 spaces. It is no JSON either, so 413 instead of 400
        // shows that the size is judged before the contents.
        QTest::newRow("over 64 KB")
            << QByteArray("PUT") << "/settings.php" << QByteArray(65 * 1024 + 1, ' ') << 413;
        // The path exists but not for this method, which is 405; the path in the next row does not
        // exist at all, which is 404.
        QTest::newRow("wrong method")
            << QByteArray("DELETE") << "/settings.php" << QByteArray() << 405;
        QTest::newRow("unknown path") << QByteArray("GET") << "/nope.php" << QByteArray() << 404;
    }

    void malformedRequests()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        // Sent with a valid token, so that the status comes from the malformed request and not
        // from a missing login.
        const HttpResult r = call(method, path, body, m_token);
        QCOMPARE(r.status, status);
        QCOMPARE_JSON(r.json["success"], Json(false));
        QVERIFY(!r.message().isEmpty());
    }

    void news()
    {
        HttpResult r = call("GET", QStringLiteral("/news.php?limit=20"));
        QCOMPARE(r.status, 200);
        // News comes as a bare object with "items", without the success, data and message envelope
        // of the other endpoints.
        QVERIFY(!r.json.contains("success"));
        // Three of the five items in the file are left once the two without a title are dropped,
        // and they keep the order of the file.
        QCOMPARE(r.json["items"].size(), size_t(3));
        QCOMPARE_JSON(r.json["items"][0]["title"], Json("Gram altın güne yükselişle başladı"));
        QCOMPARE_JSON(r.json["items"][0]["source"], Json("Piyasa"));
        // The item without a source keeps the key with a null value, so a reader need not check
        // whether the key exists.
        QCOMPARE_JSON(r.json["items"][1]["source"], Json(nullptr));
        r = call("GET", QStringLiteral("/news.php?limit=2"));
        QCOMPARE(r.json["items"].size(), size_t(2));
    }

    void downloadPages()
    {
        // The base ends in "/api", and the download pages lie beside it and not under it, so those
        // four characters are cut off.
        const QUrl root(m_server.base.chopped(4));
        HttpResult r = httpCall(m_nam, "GET", root.resolved(QUrl(QStringLiteral("/indir/ios"))));
        QCOMPARE(r.status, 200);
        QVERIFY(r.contentType.startsWith("text/html"));
        // The link is the one given with --ios-url in mainArguments().
        QVERIFY(r.body.contains("href=\"https://apps.apple.com/app/id1\""));
        r = httpCall(m_nam, "GET", root.resolved(QUrl(QStringLiteral("/indir/android"))));
        QCOMPARE(r.status, 200);
        // No address for Android was given at the start, so its page still answers 200 but carries
        // no link.
        QVERIFY(!r.body.contains("href="));
    }

    void devControlFaults()
    {
        const QString prices = QStringLiteral("/prices.php");
        // The fault names the full path with "/api", unlike the helpers, which add it through the
        // base. With a count of 2 the next two requests get this answer and the third is normal
        // again.
        HttpResult r = call("POST", QStringLiteral("/dev/fault"),
                            jsonBytes({{"path", "/api/prices.php"},
                                       {"status", 500},
                                       {"body", "<html>hata</html>"},
                                       {"count", 2}}));
        QCOMPARE(r.status, 200);
        QCOMPARE(fetchPrices().status, 500);
        r = fetchPrices();
        QCOMPARE(r.status, 500);
        QCOMPARE(r.body, QByteArray("<html>hata</html>"));
        QCOMPARE(fetchPrices().status, 200); // the count is used up

        // Without a count the fault lasts until it is deleted, so both requests below fail. A
        // dropped connection has no HTTP status, which the helper reports as 0 together with a
        // network error.
        call("POST", QStringLiteral("/dev/fault"),
             jsonBytes({{"path", "/api/prices_live.php"}, {"drop", true}}));
        QCOMPARE(fetchPrices(QStringLiteral("/prices_live.php")).status, 0);
        QVERIFY(fetchPrices(QStringLiteral("/prices_live.php")).error != QNetworkReply::NoError);
        call("DELETE", QStringLiteral("/dev/fault"));
        QCOMPARE(fetchPrices(QStringLiteral("/prices_live.php")).status, 200);

        // A delay alone leaves the answer itself intact: the status is still 200, only late.
        call("POST", QStringLiteral("/dev/fault"),
             jsonBytes({{"path", "/api/prices.php"}, {"delay_ms", 700}, {"count", 1}}));
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(fetchPrices().status, 200);
        // 50 ms less than the delay asked for, which leaves room for the coarseness of the timers
        // on both sides.
        QVERIFY(timer.elapsed() >= 650);
        Q_UNUSED(prices);
    }

    void devControlFeed()
    {
        // Makes the feed look 40 seconds old without waiting; the response must then report both
        // the stale flag and the age.
        HttpResult r =
            call("POST", QStringLiteral("/dev/feed"), jsonBytes({{"stale_seconds", 40}}));
        QCOMPARE(r.status, 200);
        PricesResponse s = snapshot();
        QVERIFY(s.isStale);
        QVERIFY(*s.refreshAgeSeconds >= 40);

        // Ends the staleness and empties the board in one call. An empty board is still a
        // successful response, as snapshot() stops the run on anything else.
        call("POST", QStringLiteral("/dev/feed"),
             jsonBytes({{"stale_seconds", 0}, {"empty", true}}));
        s = snapshot();
        QCOMPARE(s.priceCount, 0);
        QVERIFY(s.prices.isEmpty());

        // Only "empty" is sent, yet the board must be fresh as well: the zero from the call before
        // stays in force. This also leaves the feed normal for the tests that follow.
        call("POST", QStringLiteral("/dev/feed"), jsonBytes({{"empty", false}}));
        s = snapshot();
        QCOMPARE(s.priceCount, 37);
        QVERIFY(!s.isStale);
    }

    void passwordChange()
    {
        // A second session beside m_token, to show what the change does to logins other than the
        // one that makes it.
        const QString other = login(adminPassword);
        QVERIFY(!other.isEmpty());
        const QString path = QStringLiteral("/admin/change_password.php");
        // A wrong current password is 400 and not 401: the session itself is valid, and a 401
        // would look like an expired login.
        HttpResult r = call(
            "PUT", path,
            jsonBytes({{"current_password", "yanlis"}, {"new_password", "yeni-sifre"}}), m_token);
        QCOMPARE(r.status, 400);
        QCOMPARE_JSON(r.json["success"], Json(false));
        // The current password is right here, so it is the five-character new one that is refused.
        r = call("PUT", path,
                 jsonBytes({{"current_password", adminPassword.toStdString()},
                            {"new_password", "12345"}}),
                 m_token);
        QCOMPARE(r.status, 400);
        r = call("PUT", path,
                 jsonBytes({{"current_password", adminPassword.toStdString()},
                            {"new_password", "yeni-sifre"}}),
                 m_token);
        QCOMPARE(r.status, 200);
        QCOMPARE_JSON(r.json["success"], Json(true));

        // The session that changed the password goes on, while the other one is ended at once.
        QCOMPARE(call("GET", QStringLiteral("/admin/products.php"), {}, m_token).status, 200);
        QCOMPARE(call("GET", QStringLiteral("/admin/products.php"), {}, other).status, 401);
        // From here on adminPassword no longer opens the main server, so tests that log in there
        // with it have to come before this one.
        QVERIFY(login(adminPassword).isEmpty());
        QVERIFY(!login(QStringLiteral("yeni-sifre")).isEmpty());
    }

    // Margins, order, settings, the password and tokens are in the database, not in memory.
    void dataSurvivesARestart()
    {
        // Product id 23 is CEYREK_ESKI, as the check after the restart shows. The margin is set
        // just before the stop, so it can only come back from the data directory.
        call("PUT", QStringLiteral("/admin/margins.php"),
             jsonBytes({{"product_id", 23},
                        {"margin_type", "fixed"},
                        {"buy_margin", 12.5},
                        {"sell_margin", 40.0}}),
             m_token);
        m_server.stop();
        // The environment still carries the first password, yet the login at the end needs the
        // changed one: the value given at the start must not overwrite the stored password.
        QVERIFY2(m_server.start(mainArguments(), environment()), m_server.standardError());

        const PricesResponse s = snapshot();
        const RivoPrice *coin = find(s, "CEYREK_ESKI");
        QCOMPARE(coin->marginType, MarginType::fixed);
        QCOMPARE(coin->sell, coin->rawSell + 40.0);
        const HttpResult r = call("GET", QStringLiteral("/settings.php"));
        // The TV mode was left on by openingHoursAreKeptCheckedAndMerged().
        QCOMPARE_JSON(r.json["data"]["app_settings"]["tv_mode_enabled"], Json(true));
        // The token was issued before the restart and must still be accepted by the new process.
        QCOMPARE(call("GET", QStringLiteral("/admin/products.php"), {}, m_token).status, 200);
        QVERIFY(!login(QStringLiteral("yeni-sifre")).isEmpty());
    }

    // A short token lifetime (about 5 s, long enough for the first call on a loaded machine)
    // and the login throttle, on a server of their own.
    void tokensExpireAndLoginsAreThrottled()
    {
        // A server of its own, because the throttle would otherwise shut out the logins of the
        // main server, and the short lifetime would end m_token.
        QTemporaryDir dir;
        ServerProcess server;
        // 0.0015 hours are 5.4 seconds.
        QVERIFY(server.start({QStringLiteral("--data-dir"), dir.path(),
                              QStringLiteral("--token-ttl-hours"), QStringLiteral("0.0015")},
                             environment()));
        // The login() helper always talks to m_server, so this server needs its own way to log in.
        // Its data directory is new, hence the first password is right here.
        auto post = [&](const QString &password) {
            return httpCall(
                m_nam, "POST", QUrl(server.base + QStringLiteral("/admin/login.php")),
                jsonBytes({{"username", "admin"}, {"password", password.toStdString()}}));
        };
        HttpResult r = post(adminPassword);
        QCOMPARE(r.status, 200);
        const QByteArray token =
            QByteArray::fromStdString(r.json["data"]["token"].get<std::string>());
        const QUrl products(server.base + QStringLiteral("/admin/products.php"));
        // The token has to work once before its expiry means anything; otherwise a token that was
        // never valid would pass the test as well.
        QCOMPARE(
            httpCall(m_nam, "GET", products, {}, {{"Authorization", "Bearer " + token}}).status,
            200);
        QElapsedTimer waited;
        waited.start();
        // Asks with the same token until it is refused. Using it must not prolong it, or a poll
        // every 250 ms would keep it alive until the 60 seconds are over.
        do {
            QThread::msleep(250);
            r = httpCall(m_nam, "GET", products, {}, {{"Authorization", "Bearer " + token}});
        } while (r.status == 200 && waited.elapsed() < 60000);
        QCOMPARE(r.status, 401);
        QVERIFY(!r.message().isEmpty());

        // The five wrong attempts are still answered with 401. After them even the right password
        // gets 429, so the lock does not depend on what is sent next.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(post(QStringLiteral("yanlis")).status, 401);
        r = post(adminPassword);
        QCOMPARE(r.status, 429);
        QCOMPARE_JSON(r.json["success"], Json(false));
        // The Turkish word for minute: the message has to speak of the waiting time.
        QVERIFY(r.message().contains(QStringLiteral("dakika")));
    }

    // The file feed: prices come from the file, its modification time is the update time.
    void fileFeed()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("feed.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Two products of the catalogue and one symbol that is not in it. The unknown one must be
        // left out without spoiling the others, so the count below is 2.
        file.write(R"({"USDTRY": {"buy": 43.5, "sell": 43.6}, "GRAM": {"buy": 5800, "sell": 5820.5},
                      "NOT_IN_CATALOGUE": {"buy": 1, "sell": 2}})");
        file.close();
        // setFileTime() needs an open file, and writing would set the time anew, so the file is
        // closed after the contents and opened again. ReadWrite keeps what is in it.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60),
                                 QFileDevice::FileModificationTime));
        file.close();

        ServerProcess server;
        QVERIFY(server.start({QStringLiteral("--data-dir"), dir.path(), QStringLiteral("--feed"),
                              QStringLiteral("file:") + path, QStringLiteral("--tick-ms"),
                              QStringLiteral("100")},
                             environment()));
        const QUrl prices(server.base + QStringLiteral("/prices.php"));
        HttpResult r = httpCall(m_nam, "GET", prices, {}, {{"X-Tavik-App", appKey}});
        PricesResponse s = PricesResponse::fromJson(r.json["data"]);
        QCOMPARE(s.priceCount, 2);
        QCOMPARE(s.prices.first().symbol, QStringLiteral("USDTRY"));
        QCOMPARE(s.prices.first().rawSell, 43.6);
        QCOMPARE(find(s, "GRAM")->rawSell, 5820.5);
        QVERIFY(s.isStale);
        // The file was dated back by 60 seconds; one second less is accepted because of rounding
        // to whole seconds.
        QVERIFY(*s.refreshAgeSeconds >= 59);

        // Writing gives the file the present time, which has to end the staleness. GRAM is no
        // longer in it and must leave the board instead of keeping its old price.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(R"({"USDTRY": {"buy": 43.7, "sell": 43.8}})");
        file.close();
        // The macro evaluates its expression again and again, so the lambda is called on the spot
        // and fetches anew each time. It writes to r and s outside, so the check after it sees the
        // response that met the condition.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                r = httpCall(m_nam, "GET", prices, {}, {{"X-Tavik-App", appKey}});
                s = PricesResponse::fromJson(r.json["data"]);
                return !s.isStale && s.priceCount == 1;
            }(),
            5000);
        QCOMPARE(s.prices.first().rawSell, 43.8);
    }

    void soakOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("exitCode");
        // An empty error marks the row that must be accepted. It names neither feed nor tick, so
        // the defaults have to meet the conditions that the next two rows break.
        QTest::newRow("both") << QStringList{"--move-every-second", "--news-refresh-seconds", "10"}
                              << QString() << 0;
        QTest::newRow("moves need the simulated feed")
            << QStringList{"--move-every-second", "--feed", "file:/tmp/feed.json"}
            << "--move-every-second needs the simulated feed and a tick of 1000 ms" << 2;
        QTest::newRow("moves need a one-second tick")
            << QStringList{"--move-every-second", "--tick-ms", "200"}
            << "--move-every-second needs the simulated feed and a tick of 1000 ms" << 2;
        QTest::newRow("news period too short")
            << QStringList{"--news-refresh-seconds", "0"}
            << "--news-refresh-seconds needs a number from 1 to 86400" << 2;
        // The whole text must be a number; the 10 at the front is not taken from it.
        QTest::newRow("news period not a number")
            << QStringList{"--news-refresh-seconds", "10s"}
            << "--news-refresh-seconds needs a number from 1 to 86400" << 2;
        QTest::newRow("news period and a news file")
            << QStringList{"--news-refresh-seconds", "10", "--news-file", "/tmp/news.json"}
            << "--news-refresh-seconds and --news-file do not go together" << 2;
        QTest::newRow("port beyond its bound")
            << QStringList{"--port", "65536"} << "--port needs a number from 0 to 65535" << 2;
        // Both values are out of bounds, and the message is about the one that stands first on the
        // command line.
        QTest::newRow("the first bad value is named")
            << QStringList{"--news-refresh-seconds", "0", "--port", "65536"}
            << "--news-refresh-seconds needs a number from 1 to 86400" << 2;
        QTest::newRow("last option without its value")
            << QStringList{"--move-every-second", "--tick-ms"} << "--tick-ms needs a value" << 2;
        QTest::newRow("unknown option")
            << QStringList{"--move-every-second", "--bogus"} << "unknown option '--bogus'" << 2;
        // With a single dash this is neither taken for --port nor split into short options.
        QTest::newRow("unknown short options")
            << QStringList{"-port", "80"} << "unknown option '-port'" << 2;
        QTest::newRow("an argument") << QStringList{"extra"} << "unknown option 'extra'" << 2;
        // The usual end-of-options mark has no meaning here and is refused like an unknown option.
        QTest::newRow("a bare double dash")
            << QStringList{"--move-every-second", "--"} << "unknown option '--'" << 2;
        // Help is no error, so the exit code is 0. For this row the error column holds the first
        // line of the help text.
        QTest::newRow("help") << QStringList{"--tick-ms", "200", "--help"}
                              << "Usage: rivo-server [options]" << 0;
    }

    void soakOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        QFETCH(int, exitCode);
        // Parsed inside the test, without starting a server. The program name comes first, as on a
        // real command line.
        const ServerOptions::Outcome outcome =
            ServerOptions::parse(QStringList{QStringLiteral("rivo-server")} + arguments);
        // The values checked here are those of the "both" row, so another accepted row would have
        // to use the same ones.
        if (error.isEmpty()) {
            QVERIFY2(outcome.options, qPrintable(outcome.text));
            QVERIFY(outcome.options->moveEverySecond);
            QCOMPARE(outcome.options->newsRefreshSeconds, 10);
            return;
        }
        // Refusals and help alike give no options, so a caller has only the text and the exit code
        // to act on.
        QVERIFY(!outcome.options);
        QCOMPARE(outcome.exitCode, exitCode);
        // Help is the whole text; a refusal is one line naming the option, then the usage.
        if (exitCode == 0) {
            QCOMPARE(outcome.text, ServerOptions::helpText());
            QCOMPARE(outcome.text.section(QLatin1Char('\n'), 0, 0), error);
            return;
        }
        QCOMPARE(outcome.text,
                 QStringLiteral("rivo-server: %1\nTry 'rivo-server --help'.").arg(error));
    }

    // The soak run's server: every product past its move threshold on every tick, and headlines
    // that change every period.
    void soakServerMovesEveryProductAndRotatesNews()
    {
        ServerProcess soak;
        QVERIFY2(soak.startWithTemporaryData({QStringLiteral("--move-every-second"),
                                              QStringLiteral("--news-refresh-seconds"),
                                              QStringLiteral("1")},
                                             environment()),
                 soak.standardError());
        // The helpers of the class ask m_server, so this server gets its own two.
        auto prices = [&] {
            const HttpResult r = httpCall(m_nam, "GET", QUrl(soak.base + "/prices.php"), {},
                                          {{"X-Tavik-App", appKey}});
            return PricesResponse::fromJson(r.json["data"]);
        };
        auto titles = [&] {
            const HttpResult r =
                httpCall(m_nam, "GET", QUrl(soak.base + "/news.php?limit=20"), {}, {});
            return r.json["items"].dump();
        };
        const PricesResponse first = prices();
        const std::string firstNews = titles();
        // No news file is given, so the five headlines come from the server itself.
        QCOMPARE(Json::parse(firstNews).size(), size_t(5));
        PricesResponse next;
        // The assignment is part of the condition that is tried again, so next ends up as the
        // first response seen with a new update time.
        QTRY_VERIFY_WITH_TIMEOUT((next = prices()).updatedAt != first.updatedAt, 5000);
        QCOMPARE(next.prices.size(), first.prices.size());
        QVERIFY(next.prices.size() >= 30);
        // Unlike theSimulatedMarketMoves(), which is content with five products, this wants each
        // product past its threshold after the update.
        for (int i = 0; i < first.prices.size(); ++i) {
            const RivoPrice &a = first.prices.at(i);
            const RivoPrice &b = next.prices.at(i);
            QVERIFY2(
                std::abs(b.sell - a.sell) >= PriceCalculator::directionThreshold(b),
                qPrintable(QStringLiteral("%1: %2 -> %3").arg(b.symbol).arg(a.sell).arg(b.sell)));
        }
        // The headlines change every second here, so three seconds leave room for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(titles() != firstNews, 3000);
        soak.stop();
    }

    void refusesAPublicAddressWithoutTls()
    {
        QProcess process;
        // Started directly, because this process is expected to end by itself instead of serving.
        // Port 0 lets the system choose a free one, so a port in use cannot be the cause of the
        // exit.
        process.start(QStringLiteral(RIVO_SERVER_BINARY),
                      {QStringLiteral("--listen"), QStringLiteral("0.0.0.0"),
                       QStringLiteral("--port"), QStringLiteral("0")});
        // A server that came up in spite of the address would run into this limit and fail here,
        // and so would a binary that cannot be started.
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 2);
        // Exit code 2 is also used for bad options, so the text has to show that the missing TLS
        // is the reason.
        QVERIFY(process.readAllStandardError().contains("TLS"));
    }
};

QTEST_GUILESS_MAIN(ServerContractTest)
#include "tst_server_contract.moc"
