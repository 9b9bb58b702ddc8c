/*
 * Checks the built-in product table, the lookup by code and the two orderings made from it. Qt
 * Test runs each slot ending in _data first and then its partner once per row, which fetches the
 * columns by name. The app list compares server sort order, then catalogue position, then code;
 * the grouped list puts the category ahead of all that. Both comparisons are tested in both
 * directions, and the last test uses the grouped one in a real sort.
 */
#include "model/ProductCatalogue.h"

#include <QSet>
#include <QStringList>
#include <QTest>

#include <algorithm>

namespace
{
// Reduces a comparison to -1, 0 or 1, so the tests depend on the direction of a result and not on
// its size.
int sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// The three values the grouped comparison needs for one product, with the code already converted
// from UTF-8.
struct Row {
    QString code;
    Category category;
    qint64 sortOrder;
};
} // namespace

class TstCatalogue : public QObject
{
    Q_OBJECT
private slots:
    // Ties each row's sort order to its place in the table: the row at index 0 has order 1, the
    // one at index 36 has order 37. Inserting or moving a product therefore means renumbering
    // those behind it.
    void tableIsConsistent()
    {
        const auto &products = ProductCatalogue::products();
        QSet<QString> codes;
        for (size_t i = 0; i < products.size(); ++i) {
            QCOMPARE(products[i].sortOrder, int(i) + 1);
            codes.insert(QString::fromUtf8(products[i].code));
            QVERIFY2(products[i].category != Category::other, products[i].code);
        }
        // The set drops duplicates, so this counts distinct codes. It also guards the lines below:
        // 37 distinct codes need at least 37 rows, and a failed comparison returns before index 36
        // is read.
        QCOMPARE(codes.size(), 37);
        QCOMPARE(QString::fromUtf8(products[36].name), QStringLiteral("Külçe Altın"));
        QCOMPARE(categoryCode(products[36].category), QLatin1StringView("SARRAFIYE"));
        QCOMPARE(QString::fromUtf8(products[13].name), QStringLiteral("Gümüş TL"));
    }

    // The fallback 99 lies beyond the last order, 37, so it cannot be mistaken for a product that
    // was found.
    void lookup_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<qint64>("sortOrder"); // appSortOrder with fallback 99
        QTest::newRow("first row") << "USDTRY" << qint64(1);
        QTest::newRow("gold") << "HAS" << qint64(10);
        QTest::newRow("gram") << "GRAM" << qint64(22);
        QTest::newRow("last row") << "KULCEALTIN" << qint64(37);
        // Only an exact match counts: neither a different case nor the beginning of a code finds
        // GRAM.
        QTest::newRow("case-sensitive") << "gram" << qint64(99);
        QTest::newRow("prefix of a code") << "GRA" << qint64(99);
        QTest::newRow("empty") << "" << qint64(99);
    }

    void lookup()
    {
        QFETCH(QString, code);
        QFETCH(qint64, sortOrder);
        QCOMPARE(ProductCatalogue::appSortOrder(code, 99), sortOrder);
        const CatalogueProduct *row = ProductCatalogue::bySymbol(code);
        // Both lookups must agree on what is known: a row pointer exactly when the order is not
        // the fallback, and null otherwise.
        QCOMPARE(row != nullptr, sortOrder != 99);
        if (row)
            QCOMPARE(QString::fromUtf8(row->code), code);
    }

    // Rows step through the tie-breaks. GRAM and HAS with equal server orders are decided by their
    // catalogue places, 22 against 10, so GRAM comes later.
    void compareForAppList_data()
    {
        QTest::addColumn<QString>("codeA");
        QTest::addColumn<qint64>("sortA");
        QTest::addColumn<QString>("codeB");
        QTest::addColumn<qint64>("sortB");
        QTest::addColumn<int>("expected");
        QTest::newRow("catalogue separates equal server orders")
            << "GRAM" << qint64(0) << "HAS" << qint64(0) << 1;
        QTest::newRow("server order first") << "GRAM" << qint64(1) << "HAS" << qint64(2) << -1;
        QTest::newRow("server order beats catalogue")
            << "USDTRY" << qint64(5) << "KULCEALTIN" << qint64(4) << 1;
        // The server orders tie at 5. USDTRY then counts with its catalogue place 1 and the
        // unknown code with its own server order 5, so USDTRY comes first.
        QTest::newRow("unknown code falls back to its server order")
            << "USDTRY" << qint64(5) << "XYZ" << qint64(5) << -1;
        QTest::newRow("unknown codes by code") << "ZZZ" << qint64(5) << "AAA" << qint64(5) << 1;
        QTest::newRow("proper prefix first") << "AB" << qint64(0) << "ABC" << qint64(0) << -1;
        // Compares by code unit, not by language rules: "Z" is 0x5A and "a" is 0x61, so "Zeta"
        // precedes "alfa".
        QTest::newRow("code units, capitals first")
            << "Zeta" << qint64(0) << "alfa" << qint64(0) << -1;
        QTest::newRow("same") << "GRAM" << qint64(3) << "GRAM" << qint64(3) << 0;
        QTest::newRow("negative orders") << "A" << qint64(-2) << "B" << qint64(-3) << 1;
    }

    void compareForAppList()
    {
        QFETCH(QString, codeA);
        QFETCH(qint64, sortA);
        QFETCH(QString, codeB);
        QFETCH(qint64, sortB);
        QFETCH(int, expected);
        QCOMPARE(sign(ProductCatalogue::compareForAppList(codeA, sortA, codeB, sortB)), expected);
        // Swapping the arguments must flip the sign. std::sort relies on this, as an inconsistent
        // comparison makes its behaviour undefined.
        QCOMPARE(sign(ProductCatalogue::compareForAppList(codeB, sortB, codeA, sortA)), -expected);
    }

    // The groups run gold, coins, currencies, metals, then anything else. The sort orders in the
    // first rows point the other way, to show that the group outweighs them.
    void compareForGroupedList_data()
    {
        QTest::addColumn<QString>("codeA");
        QTest::addColumn<QString>("catA");
        QTest::addColumn<qint64>("sortA");
        QTest::addColumn<QString>("codeB");
        QTest::addColumn<QString>("catB");
        QTest::addColumn<qint64>("sortB");
        QTest::addColumn<int>("expected");
        QTest::newRow("coins before currencies whatever the order")
            << "KULCEALTIN"
            << "SARRAFIYE" << qint64(100) << "USDTRY"
            << "DOVIZ" << qint64(1) << -1;
        QTest::newRow("gold before coins") << "AYAR14"
                                           << "ALTIN" << qint64(9) << "CEYREK_ESKI"
                                           << "SARRAFIYE" << qint64(0) << -1;
        QTest::newRow("currencies before metals") << "JPYTRY"
                                                  << "DOVIZ" << qint64(9) << "ONS"
                                                  << "MADEN" << qint64(0) << -1;
        QTest::newRow("metals before anything else") << "ONS"
                                                     << "MADEN" << qint64(9) << "AAA"
                                                     << "KRIPTO" << qint64(0) << -1;
        // The lower-case code is not recognised as gold, so GRAM drops into the last group and
        // lands behind the metals.
        QTest::newRow("category is case-sensitive") << "GRAM"
                                                    << "altin" << qint64(0) << "ONS"
                                                    << "MADEN" << qint64(0) << 1;
        QTest::newRow("same group by the app list") << "GRAM"
                                                    << "ALTIN" << qint64(0) << "HAS"
                                                    << "ALTIN" << qint64(0) << 1;
        // Unknown groups count as one. Comparing their codes would put X before Y and give -1; the
        // expected 1 comes from the product codes B and A.
        QTest::newRow("two unknown groups by the app list") << "B"
                                                            << "X" << qint64(0) << "A"
                                                            << "Y" << qint64(0) << 1;
    }

    void compareForGroupedList()
    {
        QFETCH(QString, codeA);
        QFETCH(QString, catA);
        QFETCH(qint64, sortA);
        QFETCH(QString, codeB);
        QFETCH(QString, catB);
        QFETCH(qint64, sortB);
        QFETCH(int, expected);
        // The groups as a reader finds them under the codes.
        const Category groupA = categoryFromCode(catA);
        const Category groupB = categoryFromCode(catB);
        QCOMPARE(sign(ProductCatalogue::compareForGroupedList(codeA, groupA, sortA, codeB, groupB,
                                                              sortB)),
                 expected);
        QCOMPARE(sign(ProductCatalogue::compareForGroupedList(codeB, groupB, sortB, codeA, groupA,
                                                              sortA)),
                 -expected);
    }

    // A server that sends no sort orders: the whole catalogue, reversed, sorts into groups, each
    // group in catalogue order.
    void sortsTheCatalogueIntoGroups()
    {
        // Prepending reverses the table, so the sort has real work to do. With every sort order 0,
        // the server order decides nothing and the catalogue place has to.
        QList<Row> rows;
        for (const CatalogueProduct &p : ProductCatalogue::products())
            rows.prepend({QString::fromUtf8(p.code), p.category, 0});
        // Not in the catalogue, so its place falls back to 0, ahead of HAS with 10. It is added
        // last to show that its position in the input does not matter.
        rows.append({QStringLiteral("YENI_URUN"), Category::gold, 0});
        // Testing for below zero gives the strict ordering std::sort needs: equal rows must answer
        // false.
        std::sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
            return ProductCatalogue::compareForGroupedList(a.code, a.category, a.sortOrder, b.code,
                                                           b.category, b.sortOrder) < 0;
        });
        QStringList codes;
        for (const Row &row : rows)
            codes << row.code;
        const QStringList expected{
            // ALTIN; the unknown code falls back to its sort order 0, ahead of the catalogue
            "YENI_URUN", "HAS", "GRAM", "AYAR22", "AYAR14",
            // SARRAFIYE
            "CEYREK_ESKI", "YARIM_ESKI", "TAM_ESKI", "ATA_ESKI", "ATA5_ESKI", "GREMSE_ESKI",
            "CEYREK_YENI", "YARIM_YENI", "TAM_YENI", "ATA_YENI", "ATA5_YENI", "GREMSE_YENI",
            "KULCEALTIN",
            // DOVIZ
            "USDTRY", "EURTRY", "EURUSD", "GBPTRY", "CHFTRY", "AUDTRY", "CADTRY", "SARTRY",
            "JPYTRY",
            // MADEN
            "ONS", "USDKG", "EURKG", "GUMUSTRY", "XAUXAG", "XAGUSD", "GUMUSUSD", "XPTUSD", "XPDUSD",
            "PLATIN", "PALADYUM"};
        QCOMPARE(codes, expected);
    }
};

QTEST_GUILESS_MAIN(TstCatalogue)
#include "tst_catalogue.moc"
