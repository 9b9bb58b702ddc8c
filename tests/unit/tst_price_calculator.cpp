/*
 * Checks the price arithmetic with plain values: margins applied to raw prices, and the trend
 * derived from the last two sell prices. withMargins and recalculateAll give the customer prices.
 * directionThreshold sets how large a move must be before attachTrend replaces the remembered
 * direction and change. The calls take all their input as arguments, so the tests share no state
 * and can run in any order.
 */
#include "model/PriceCalculator.h"

#include <QTest>

#include <limits>

// Lets the enum travel through QVariant, which addColumn and QFETCH rely on. The macro has to stay
// outside any namespace.
Q_DECLARE_METATYPE(MarginType)
Q_DECLARE_METATYPE(PriceDirection)

namespace
{
// Fills in just the fields the threshold and trend depend on; the others keep their defaults. The
// category goes through its code, so rows can pass unknown codes as well.
RivoPrice product(const QString &category, double sell)
{
    RivoPrice p;
    p.symbol = QStringLiteral("X");
    p.category = categoryFromCode(category);
    p.sell = sell;
    return p;
}
} // namespace

class TstPriceCalculator : public QObject
{
    Q_OBJECT
private slots:
    void withMargins_data()
    {
        QTest::addColumn<MarginType>("type");
        QTest::addColumn<double>("raw");
        QTest::addColumn<double>("margin");
        QTest::addColumn<double>("expected");
        // Percent: 3000 * 1.5 / 100 = 45, added to 3000. Fixed: the margin is added as it stands,
        // so a negative one lowers the price.
        QTest::newRow("percent 1.5 on 3000") << MarginType::percent << 3000.0 << 1.5 << 3045.0;
        QTest::newRow("fixed 0.25 on 34.5") << MarginType::fixed << 34.5 << 0.25 << 34.75;
        QTest::newRow("percent 0") << MarginType::percent << 2973.41 << 0.0 << 2973.41;
        QTest::newRow("fixed 0") << MarginType::fixed << 2973.41 << 0.0 << 2973.41;
        QTest::newRow("negative fixed lowers") << MarginType::fixed << 100.0 << -2.5 << 97.5;
        // No rounding: the exact double expression raw * margin / 100 + raw.
        QTest::newRow("percent keeps every digit")
            << MarginType::percent << 34.1234 << 0.7 << (34.1234 * 0.7 / 100 + 34.1234);
    }

    void withMargins()
    {
        QFETCH(MarginType, type);
        QFETCH(double, raw);
        QFETCH(double, margin);
        QFETCH(double, expected);
        // The start values differ from what the call must set, so a price or direction that was
        // left over would fail the comparison.
        RivoPrice start;
        start.buy = 1;
        start.sell = 1;
        start.direction = PriceDirection::up;
        const RivoPrice result = PriceCalculator::withMargins(start, raw, raw, type, margin, margin,
                                                              PriceDirection::down);
        // QCOMPARE allows doubles a tiny relative difference, far below any rounding of prices:
        // 34.1234 with 0.7 percent is about 34.36226, and 34.36 would fail.
        QCOMPARE(result.buy, expected);
        QCOMPARE(result.sell, expected);
        QCOMPARE(result.rawBuy, raw);
        QCOMPARE(result.marginType, type);
        QCOMPARE(result.buyMargin, margin);
        QCOMPARE(result.direction, PriceDirection::down);
        QVERIFY(result.updatedAt.isLocal);
    }

    void recalculateAllReplacesServerPricesInOrder()
    {
        // 999 stands for the price sent by the server and must be gone afterwards. The margin type
        // is not set, so the results also show that percent is the default.
        RivoPrice a = product(QStringLiteral("ALTIN"), 999);
        a.symbol = QStringLiteral("GRAM");
        a.rawBuy = 3000;
        a.rawSell = 3100;
        a.buyMargin = 1.5;
        a.sellMargin = 2;
        RivoPrice b = product(QStringLiteral("DOVIZ"), 999);
        b.symbol = QStringLiteral("USDTRY");
        b.marginType = MarginType::fixed;
        b.rawBuy = 34.5;
        b.rawSell = 34.6;
        b.sellMargin = 0.25;
        const QList<RivoPrice> result = PriceCalculator::recalculateAll({a, b});
        QCOMPARE(result.size(), 2);
        QCOMPARE(result[0].symbol, QStringLiteral("GRAM"));
        // 3000 + 45 and 3100 + 62 for the percent margins. The second price has a fixed margin on
        // the sell side alone, so buy stays at 34.5 and sell is 34.6 + 0.25.
        QCOMPARE(result[0].buy, 3045.0);
        QCOMPARE(result[0].sell, 3162.0);
        QCOMPARE(result[1].buy, 34.5);
        QCOMPARE(result[1].sell, 34.85);
    }

    // MADEN is the category whose threshold depends on the price: 0.02 below 100 and 1.0 from 100
    // on. Unknown codes, including a known one in lower case, fall back to 2.0.
    void threshold_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<double>("sell");
        QTest::addColumn<double>("expected");
        QTest::newRow("DOVIZ") << "DOVIZ" << 34.5 << 0.002;
        QTest::newRow("MADEN below 100") << "MADEN" << 99.99 << 0.02;
        QTest::newRow("MADEN at 100") << "MADEN" << 100.0 << 1.0;
        QTest::newRow("SARRAFIYE") << "SARRAFIYE" << 5000.0 << 5.0;
        QTest::newRow("ALTIN") << "ALTIN" << 3000.0 << 2.0;
        QTest::newRow("unknown category") << "XYZ" << 1.0 << 2.0;
        QTest::newRow("case-sensitive") << "doviz" << 34.5 << 2.0;
    }

    void threshold()
    {
        QFETCH(QString, category);
        QFETCH(double, sell);
        QFETCH(double, expected);
        QCOMPARE(PriceCalculator::directionThreshold(product(category, sell)), expected);
    }

    // previous sell, current sell, previous direction/change -> expected direction/change.
    void attachTrend_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<double>("previous");
        QTest::addColumn<double>("current");
        QTest::addColumn<PriceDirection>("direction");
        QTest::addColumn<double>("change");
        const auto up = PriceDirection::up;
        const auto down = PriceDirection::down;
        // Remembered move before each row: up by 3.
        QTest::newRow("DOVIZ 0.001 keeps previous") << "DOVIZ" << 34.500 << 34.501 << up << 3.0;
        // The expected change is written as a subtraction because 34.503 - 34.5 in doubles is not
        // exactly 0.003, and the relative tolerance is too narrow for the gap.
        QTest::newRow("DOVIZ 0.003 is a move")
            << "DOVIZ" << 34.500 << 34.503 << up << 34.503 - 34.500;
        QTest::newRow("DOVIZ down") << "DOVIZ" << 34.503 << 34.500 << down << 34.500 - 34.503;
        // The limit itself counts as a move, in both directions; 4.99 stays below it and leaves
        // the remembered up by 3 in place.
        QTest::newRow("SARRAFIYE exactly 5 moves") << "SARRAFIYE" << 1000.0 << 1005.0 << up << 5.0;
        QTest::newRow("SARRAFIYE exactly -5 moves")
            << "SARRAFIYE" << 1005.0 << 1000.0 << down << -5.0;
        QTest::newRow("SARRAFIYE 4.99 keeps previous")
            << "SARRAFIYE" << 1000.0 << 1004.99 << up << 3.0;
        QTest::newRow("ALTIN 0.5 keeps up 3") << "ALTIN" << 3003.0 << 3003.5 << up << 3.0;
        QTest::newRow("MADEN 99.99 uses 0.02") << "MADEN" << 99.96 << 99.99 << up << 99.99 - 99.96;
        // The threshold follows the current price: at 100 it is 1, so a move of 0.5 is ignored.
        // Taken from the previous 99.5 it would be 0.02 and the same step would count.
        QTest::newRow("MADEN 100 uses 1") << "MADEN" << 99.5 << 100.0 << up << 3.0;
    }

    void attachTrend()
    {
        QFETCH(QString, category);
        QFETCH(double, previous);
        QFETCH(double, current);
        QFETCH(PriceDirection, direction);
        QFETCH(double, change);
        const RivoPrice result = PriceCalculator::attachTrend(product(category, current), previous,
                                                              PriceDirection::up, 3.0);
        QCOMPARE(result.direction, direction);
        QCOMPARE(result.priceChange, change);
    }

    void firstSightingIsUnchanged()
    {
        const RivoPrice fresh = product(QStringLiteral("ALTIN"), 3000);
        // Without a previous price there is nothing to compare, so the remembered up by 9 must not
        // be carried over to the new product.
        const RivoPrice result =
            PriceCalculator::attachTrend(fresh, std::nullopt, PriceDirection::up, 9);
        QCOMPARE(result.direction, PriceDirection::flat);
        QCOMPARE(result.priceChange, 0.0);
    }

    void notANumberIsAFlatMove()
    {
        // Comparisons with NaN are false, so the difference is neither below the threshold, which
        // would keep the remembered up, nor a rise or a fall. What remains is flat.
        const RivoPrice result = PriceCalculator::attachTrend(
            product(QStringLiteral("ALTIN"), std::numeric_limits<double>::quiet_NaN()), 3000.0,
            PriceDirection::up, 3);
        QCOMPARE(result.direction, PriceDirection::flat);
    }
};

// No application object is created, as nothing here needs an event loop.
QTEST_APPLESS_MAIN(TstPriceCalculator)
#include "tst_price_calculator.moc"
