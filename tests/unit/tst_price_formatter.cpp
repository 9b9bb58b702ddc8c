/*
 * Checks how PriceFormatter turns doubles into text with a dot between groups of thousands and a
 * decimal comma: two decimals from format(), four from formatFx(). Qt Test calls each function
 * ending in _data first and then runs its namesake once per row. A last test goes through several
 * hundred exact halves and works out the expected text itself.
 */
#include "model/PriceFormatter.h"

#include <QTest>

#include <cmath>
#include <limits>

class TstPriceFormatter : public QObject
{
    Q_OBJECT
private slots:
    void format_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0,00");
        // Negative zero compares equal to zero but carries a sign bit, which must not show as a
        // minus.
        QTest::newRow("negative zero") << -0.0 << QStringLiteral("0,00");
        QTest::newRow("below a thousand") << 999.0 << QStringLiteral("999,00");
        QTest::newRow("one group") << 3045.5 << QStringLiteral("3.045,50");
        QTest::newRow("three groups") << 1234567.891 << QStringLiteral("1.234.567,89");
        QTest::newRow("negative") << -12.5 << QStringLiteral("-12,50");
        QTest::newRow("negative with groups") << -1234567.0 << QStringLiteral("-1.234.567,00");
        QTest::newRow("small fraction") << 0.07 << QStringLiteral("0,07");
        // Halves are judged on the double's exact value: 0.125 is exact, 1.005 lies just below
        // its half and 999.995 just above.
        QTest::newRow("exact half away from zero") << 0.125 << QStringLiteral("0,13");
        QTest::newRow("negative exact half") << -0.125 << QStringLiteral("-0,13");
        // The double is 2.67499999999999982…, yet multiplying it by 100 gives exactly 267.5.
        // Scaling first and rounding afterwards would therefore print 2,68.
        QTest::newRow("2.675 is below its half") << 2.675 << QStringLiteral("2,67");
        QTest::newRow("1.005 is below its half") << 1.005 << QStringLiteral("1,00");
        // Rounding has to come before grouping: 999.995 has no thousands until the carry makes it
        // 1000.00.
        QTest::newRow("carry into a new group") << 999.995 << QStringLiteral("1.000,00");
        QTest::newRow("carry into a new digit") << 99999.999 << QStringLiteral("100.000,00");
        // The sign depends on the rounded result, not on the input: -0.004 becomes 0.00 and loses
        // its minus.
        QTest::newRow("rounds to zero, no sign") << -0.004 << QStringLiteral("0,00");
        QTest::newRow("large") << 1e15 << QStringLiteral("1.000.000.000.000.000,00");
        QTest::newRow("not a number")
            << std::numeric_limits<double>::quiet_NaN() << QStringLiteral("NaN");
    }

    void format()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(PriceFormatter::format(value), expected);
    }

    void formatFx_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("four decimals rounded") << 34.56789 << QStringLiteral("34,5679");
        QTest::newRow("one") << 1.0 << QStringLiteral("1,0000");
        QTest::newRow("34.5") << 34.5 << QStringLiteral("34,5000");
        QTest::newRow("groups") << 1234.5678 << QStringLiteral("1.234,5678");
        // The result is not zero here, so the minus stays, unlike in the last row.
        QTest::newRow("negative") << -0.00125 << QStringLiteral("-0,0013");
        // 1/32 is a power of two, so 1.03125 is stored exactly and is a true half at four
        // decimals. Rounding to even would give 1,0312.
        QTest::newRow("exact half 1/32") << 1.03125 << QStringLiteral("1,0313");
        QTest::newRow("carry through all") << 9.99995 << QStringLiteral("10,0000");
        QTest::newRow("tiny rounds to zero") << -0.00004 << QStringLiteral("0,0000");
    }

    void formatFx()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(PriceFormatter::formatFx(value), expected);
    }

    // Every exact half of a cent between 0 and 100 is rounded away from zero, never to even.
    void exactHalvesRoundAwayFromZero()
    {
        // Odd eighths end in .125, .375, .625 or .875, all exact in binary; even ones are quarters
        // and have no half cent. The last value, 799 / 8 = 99.875, stays below a thousand, so the
        // expected text needs no group dots.
        for (int eighths = 1; eighths < 800; eighths += 2) {
            const double value = eighths / 8.0;
            // llround takes halves away from zero whatever the rounding mode: 1 / 8 gives 12.5,
            // then 13 cents, then 0,13.
            const long long cents = std::llround(value * 100); // exact: value * 100 ends in .5
            const QString expected =
                QStringLiteral("%1,%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
            QCOMPARE(PriceFormatter::format(value), expected);
            // The smallest value already rounds to 0,13, so the minus is due in every round of the
            // loop.
            QCOMPARE(PriceFormatter::format(-value), QLatin1Char('-') + expected);
        }
    }
};

QTEST_GUILESS_MAIN(TstPriceFormatter)
#include "tst_price_formatter.moc"
