// The admin area's price texts and the decimal texts staff type: preview prices, list formats,
// margin summaries, and numbers read with a point whatever the machine's locale.

#include "model/AdminPriceDisplay.h"
#include "model/DecimalText.h"
#include "model/PriceDisplay.h"

#include <QLocale>
#include <QTest>

#include <limits>

namespace
{
// Builds the smallest price row these tests need. Margins, margin type and the listed prices keep
// whatever RivoPrice starts with, so a test that depends on particular margins sets them itself,
// as marginSummary() does.
RivoPrice product(const char *symbol, const char *category, double rawBuy, double rawSell)
{
    RivoPrice p;
    p.symbol = QLatin1String(symbol);
    p.category = categoryFromCode(QString::fromLatin1(category));
    p.rawBuy = rawBuy;
    p.rawSell = rawSell;
    return p;
}
} // namespace

// Qt Test runs a slot once for each row filled in by the slot of the same name plus "_data". A
// column's name and type must match between addColumn and QFETCH, because a mismatch aborts the
// run.
class TstAdminPriceDisplay : public QObject
{
    Q_OBJECT

private slots:
    // A machine set to Turkish must not change how typed numbers read.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    // A percent margin scales the raw price: 2.5 on 1000 gives 1025, and 10 on 1100 gives 1210. A
    // fixed margin is added as it is: 2 on 1000 gives 1002.
    void preview_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("buyMargin");
        QTest::addColumn<double>("sellMargin");
        QTest::addColumn<double>("buy");
        QTest::addColumn<double>("sell");
        // The enum travels through the table as int, so MarginType needs no meta type
        // registration; preview() casts it back.
        const int percent = int(MarginType::percent);
        const int fixed = int(MarginType::fixed);
        QTest::newRow("percent 2 / 0") << percent << 2.0 << 0.0 << 1020.0 << 1100.0;
        QTest::newRow("fixed 2 / 0") << fixed << 2.0 << 0.0 << 1002.0 << 1100.0;
        QTest::newRow("zero margins equal the raw prices")
            << percent << 0.0 << 0.0 << 1000.0 << 1100.0;
        // Negative margins lower the price (1000 - 5 and 1100 - 10) and are not cut off at zero.
        QTest::newRow("negative margins as typed") << fixed << -5.0 << -10.0 << 995.0 << 1090.0;
        QTest::newRow("percent 2.5 / 10") << percent << 2.5 << 10.0 << 1025.0 << 1210.0;
    }

    void preview()
    {
        QFETCH(int, type);
        QFETCH(double, buyMargin);
        QFETCH(double, sellMargin);
        QFETCH(double, buy);
        QFETCH(double, sell);
        const auto [b, s] = AdminPriceDisplay::preview(
            MarginType(type), product("GRAM", "ALTIN", 1000, 1100), buyMargin, sellMargin);
        // QCOMPARE on doubles accepts a tiny relative difference, so rounding in a percentage does
        // not fail the row.
        QCOMPARE(b, buy);
        QCOMPARE(s, sell);
    }

    void format_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("forex");
        QTest::addColumn<QString>("text");
        // This row and ONS share the category MADEN, so only the symbol's ending can earn the four
        // decimals. EURUSD does not end in TRY and gets them through DOVIZ instead.
        QTest::newRow("GUMUSTRY: code ends in TRY") << "GUMUSTRY"
                                                    << "MADEN" << true << "1.020,0000";
        QTest::newRow("GRAM") << "GRAM"
                              << "ALTIN" << false << "1.020,00";
        QTest::newRow("EURUSD: a currency") << "EURUSD"
                                            << "DOVIZ" << true << "1.020,0000";
        QTest::newRow("ONS") << "ONS"
                             << "MADEN" << false << "1.020,00";
    }

    void format()
    {
        QFETCH(QString, symbol);
        QFETCH(QString, category);
        QFETCH(bool, forex);
        QFETCH(QString, text);
        // The row's own prices stay 0 because formatListPrice() is given the number to write
        // separately.
        const RivoPrice p = product(qPrintable(symbol), qPrintable(category), 0, 0);
        QCOMPARE(PriceDisplay::isForex(p), forex);
        QCOMPARE(PriceDisplay::formatListPrice(p, 1020), text);
    }

    void marginSummary()
    {
        RivoPrice p = product("GRAM", "ALTIN", 0, 0);
        p.buyMargin = 2.5;
        p.sellMargin = 3;
        // The margin type has not been set yet, so this comparison also relies on percent being
        // the default of RivoPrice.
        QCOMPARE(AdminPriceDisplay::marginSummary(p), QStringLiteral("Alış %2.5 / Satış %3.0"));
        p.marginType = MarginType::fixed;
        p.buyMargin = 50;
        p.sellMargin = 75;
        QCOMPARE(AdminPriceDisplay::marginSummary(p),
                 QStringLiteral("Alış +50.0 TL / Satış +75.0 TL"));
    }

    void parsePoint_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("point") << "1.5" << 1.5;
        QTest::newRow("blanks around") << "  2 " << 2.0;
        // A comma is not taken as a decimal sign even under the Turkish default locale; the whole
        // text reads as 0, not as 1.
        QTest::newRow("decimal comma") << "1,5" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("negative") << "-0.25" << -0.25;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("exponent") << "1e2" << 100.0;
        QTest::newRow("letters") << "2a" << 0.0;
        QTest::newRow("thousands separators") << "1.000,5" << 0.0;
        QTest::newRow("infinity") << "inf" << 0.0;
        QTest::newRow("too large for a double") << "1e400" << 0.0;
        // A hundred ones are about 1.1e99, which a double can hold, so this row expects 0 because
        // of the text's length and not because of overflow.
        QTest::newRow("very long text") << QString(100, QLatin1Char('1')) << 0.0;
    }

    void parsePoint()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        // Fuzzy comparison has no tolerance around zero, so the unreadable rows need exactly 0.
        QCOMPARE(DecimalText::parsePoint(text), value);
    }

    void writtenForms_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("withDecimal");
        QTest::addColumn<QString>("wholeOrDecimal");
        // The two forms differ only for whole numbers: 2 is written "2.0" by withDecimal() and "2"
        // by wholeOrDecimal().
        QTest::newRow("0") << 0.0 << "0.0"
                           << "0";
        QTest::newRow("2") << 2.0 << "2.0"
                           << "2";
        QTest::newRow("2.5") << 2.5 << "2.5"
                             << "2.5";
        QTest::newRow("100") << 100.0 << "100.0"
                             << "100";
        QTest::newRow("75.5") << 75.5 << "75.5"
                              << "75.5";
        QTest::newRow("-1.25") << -1.25 << "-1.25"
                               << "-1.25";
        QTest::newRow("0.1 stays short") << 0.1 << "0.1"
                                         << "0.1";
    }

    void writtenForms()
    {
        QFETCH(double, value);
        QFETCH(QString, withDecimal);
        QFETCH(QString, wholeOrDecimal);
        QCOMPARE(DecimalText::withDecimal(value), withDecimal);
        QCOMPARE(DecimalText::wholeOrDecimal(value), wholeOrDecimal);
    }
};

QTEST_GUILESS_MAIN(TstAdminPriceDisplay)
#include "tst_admin_price_display.moc"
