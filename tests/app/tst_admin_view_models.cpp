// The admin screens' view models without a window: the margin edit dialog's live preview and
// result, the bulk panels' texts and labels, the width rules of the panels, the list's order and
// its keyed row changes, and the dashes of a product without a source price.

#include "admin/AdminMarginEditModel.h"
#include "admin/AdminProductListModel.h"
#include "admin/AdminProductsScreenModel.h"
#include "admin/BulkMarginPanelModel.h"
#include "model/PriceCalculator.h"

#include <QSignalSpy>
#include <QTest>

namespace
{
// The symbol doubles as the name, so a test reading NameRole gets the symbol back. Id, sort order
// and margins keep the defaults of RivoPrice; a test that depends on them sets them on the
// returned copy.
RivoPrice product(const char *symbol, const char *category, double rawBuy, double rawSell)
{
    RivoPrice p;
    p.symbol = QLatin1String(symbol);
    p.name = p.symbol;
    p.category = categoryFromCode(QString::fromLatin1(category));
    p.rawBuy = rawBuy;
    p.rawSell = rawSell;
    return p;
}
} // namespace

class TstAdminViewModels : public QObject
{
    Q_OBJECT

private slots:
    // A preview is the raw price with the typed margin applied, worked out again after each change
    // of text or type. With zero margins it equals the API price, shown in Turkish format: 1100
    // reads 1.100,00.
    void marginDialogPreviewFollowsEveryChange()
    {
        AdminMarginEditModel dialog;
        dialog.open(product("GRAM", "ALTIN", 1000, 1100));
        QCOMPARE(dialog.typeIndex(), 0);
        QCOMPARE(dialog.buyText(), QStringLiteral("0.0"));
        QCOMPARE(dialog.sellText(), QStringLiteral("0.0"));
        QCOMPARE(dialog.previewBuyText(), dialog.apiBuyText());
        QCOMPARE(dialog.previewSellText(), QStringLiteral("1.100,00"));

        // Percent is the type after opening, so 2 means 1000 + 2% = 1020.
        dialog.setBuyText(QStringLiteral("2"));
        QCOMPARE(dialog.previewBuyText(), QStringLiteral("1.020,00"));
        QCOMPARE(dialog.buyLabel(), QStringLiteral("Alış marjı (%)"));

        // Changing the type keeps the typed text and reads it in the new unit: the same 2 is now
        // added as lira, 1000 + 2 = 1002.
        dialog.setTypeIndex(1);
        QCOMPARE(dialog.marginType(), QStringLiteral("fixed"));
        QCOMPARE(dialog.previewBuyText(), QStringLiteral("1.002,00"));
        QCOMPARE(dialog.buyLabel(), QStringLiteral("Alış marjı (TL)"));
        QCOMPARE(dialog.sellLabel(), QStringLiteral("Satış marjı (TL)"));

        // Margins are read with a decimal point. "1,5" is not a number here and counts as 0, which
        // puts the preview back to the raw 1000, while the spaces around -3 are ignored and the
        // minus sign is kept.
        dialog.setBuyText(QStringLiteral("1,5"));
        dialog.setSellText(QStringLiteral(" -3 "));
        QCOMPARE(dialog.previewBuyText(), QStringLiteral("1.000,00"));
        QCOMPARE(dialog.current(), (MarginTemplate{MarginType::fixed, 0, -3}));
    }

    void marginDialogOpensWithTheProductsMargins()
    {
        RivoPrice silver = product("GUMUSTRY", "MADEN", 82.441, 84.102);
        // The margins have to be on the product before open(), which copies them into the type and
        // the two texts. A whole number gets one decimal there (100 becomes 100.0), and the sell
        // preview is 84.102 + 2.5 = 86.602, padded to four decimals.
        silver.marginType = MarginType::fixed;
        silver.buyMargin = 100;
        silver.sellMargin = 2.5;
        AdminMarginEditModel dialog;
        dialog.open(silver);
        QCOMPARE(dialog.typeIndex(), 1);
        QCOMPARE(dialog.buyText(), QStringLiteral("100.0"));
        QCOMPARE(dialog.sellText(), QStringLiteral("2.5"));
        QCOMPARE(dialog.apiBuyText(), QStringLiteral("82,4410")); // four decimals: ends in TRY
        QCOMPARE(dialog.previewSellText(), QStringLiteral("86,6020"));
    }

    void bulkPanelTextsAndLabels()
    {
        // Unlike the dialog, a panel writes whole numbers without a decimal: 0 and 50, not 0.0 and
        // 50.0.
        BulkMarginPanelModel rivo(BulkMarginScope::goldAndCoins);
        QCOMPARE(rivo.title(), QStringLiteral("Toplu Marj — Altın & Sarrafiye"));
        QCOMPARE(rivo.buyText(), QStringLiteral("0"));
        QCOMPARE(rivo.buyLabel(), QStringLiteral("Alış %"));

        // Applying a template replaces the type and both texts together, and the labels follow the
        // new type.
        rivo.apply(MarginTemplate{MarginType::fixed, 50, 75.5});
        QCOMPARE(rivo.typeIndex(), 1);
        QCOMPARE(rivo.buyText(), QStringLiteral("50"));
        QCOMPARE(rivo.sellText(), QStringLiteral("75.5"));
        QCOMPARE(rivo.buyLabel(), QStringLiteral("Alış TL"));
        QCOMPARE(rivo.sellLabel(), QStringLiteral("Satış TL"));

        // No template means a reset to percent with zero margins; the fixed 50 and 75.5 from
        // before must not linger.
        rivo.apply(std::nullopt);
        QCOMPARE(rivo.current(), (MarginTemplate{MarginType::percent, 0, 0}));

        BulkMarginPanelModel currencies(BulkMarginScope::currencies);
        QCOMPARE(currencies.subLabel(), QStringLiteral("Dolar, Euro, Sterlin"));
        // The same number typed both ways: with a comma it counts as 0, with a point it is read as
        // 1.5.
        currencies.setBuyText(QStringLiteral("1,5"));
        currencies.setSellText(QStringLiteral("1.5"));
        QCOMPARE(currencies.current(), (MarginTemplate{MarginType::percent, 0, 1.5}));
    }

    // The dialog only knows "fixed" and "percent"; a panel keeps the type it is given (the
    // server judges it), an empty choice counting as "percent". Labels name the unit.
    void chosenTypeIsTakenByEachModelsRule_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("dialogType");
        QTest::addColumn<QString>("panelType");
        QTest::addColumn<QString>("panelBuyLabel");
        QTest::newRow("fixed") << "fixed"
                               << "fixed"
                               << "fixed"
                               << "Alış TL";
        QTest::newRow("percent") << "percent"
                                 << "percent"
                                 << "percent"
                                 << "Alış %";
        QTest::newRow("empty") << ""
                               << "percent"
                               << "percent"
                               << "Alış %";
        // An unknown type separates the two rules: the dialog falls back to percent, while the
        // panel keeps the word and labels its inputs in TL, as it does for fixed.
        QTest::newRow("other") << "other"
                               << "percent"
                               << "other"
                               << "Alış TL";
    }

    void chosenTypeIsTakenByEachModelsRule()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, dialogType);
        QFETCH(QString, panelType);
        QFETCH(QString, panelBuyLabel);
        AdminMarginEditModel dialog;
        // Both models are first moved to index 1, the fixed type. They open as percent, so without
        // this step a setMarginType() that did nothing would still pass the percent and empty
        // rows.
        dialog.setTypeIndex(1);
        dialog.setMarginType(chosen);
        QCOMPARE(dialog.marginType(), dialogType);
        BulkMarginPanelModel panel(BulkMarginScope::currencies);
        panel.setTypeIndex(1);
        panel.setMarginType(chosen);
        QCOMPARE(panel.marginType(), panelType);
        QCOMPARE(panel.buyLabel(), panelBuyLabel);
    }

    void panelLayoutByWidth_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("stacked");
        QTest::addColumn<int>("titleSize");
        QTest::addColumn<bool>("oneRow");
        // Two limits meet here. Below 520 the panels are stacked with the larger title, from 520
        // they stand side by side. The inputs share a row once a panel has 360 inside, so widening
        // from 519 to 520 splits them again, because each panel then gets only about half the
        // width.
        QTest::newRow("phone") << 366.0 << true << 14 << false;
        QTest::newRow("519") << 519.0 << true << 14 << true;
        QTest::newRow("520") << 520.0 << false << 13 << false;
        // Side by side, 56 of the width goes to spacing: (776 - 56) / 2 = 360 just fits, while 775
        // leaves 359.5 and does not.
        QTest::newRow("side by side, 360 inside each panel") << 776.0 << false << 13 << true;
        QTest::newRow("side by side, just below 360 inside") << 775.0 << false << 13 << false;
    }

    void panelLayoutByWidth()
    {
        QFETCH(qreal, width);
        QFETCH(bool, stacked);
        QFETCH(int, titleSize);
        QFETCH(bool, oneRow);
        AdminProductsScreenModel screen;
        screen.setPanelAreaWidth(width);
        QCOMPARE(screen.panelsStacked(), stacked);
        QCOMPARE(screen.panelTitleSize(), titleSize);
        QCOMPARE(screen.panelInputsInOneRow(), oneRow);
    }

    void listIsGroupedLikeTheCustomerList()
    {
        // The products are given out of group order; the expected order is gold, coins,
        // currencies, then metals.
        QList<RivoPrice> products = {product("GUMUSTRY", "MADEN", 1, 1),
                                     product("USDTRY", "DOVIZ", 1, 1),
                                     product("CEYREK_YENI", "SARRAFIYE", 1, 1),
                                     product("GRAM", "ALTIN", 1, 1), product("HAS", "ALTIN", 1, 1)};
        // The model tells rows apart by id, so each product needs its own.
        for (qsizetype i = 0; i < products.size(); ++i)
            products[i].id = i + 1;
        products[3].sortOrder = 9; // GRAM after HAS within the gold group
        AdminProductListModel model;
        model.setProducts(products);
        QStringList order;
        for (int row = 0; row < model.rowCount(); ++row)
            order << model.data(model.index(row), AdminProductListModel::NameRole).toString();
        QCOMPARE(order, (QStringList{"HAS", "GRAM", "CEYREK_YENI", "USDTRY", "GUMUSTRY"}));
    }

    // A product the feed has no price for (the server lists it with both raw prices 0) shows
    // "—" for its API and shown prices in the list and in the margin dialog, whatever its
    // margins; a product with a price on one side only keeps its numbers.
    void productWithoutSourcePriceShowsDashes_data()
    {
        QTest::addColumn<double>("rawBuy");
        QTest::addColumn<double>("rawSell");
        QTest::addColumn<QStringList>("texts"); // API buy, API sell, shown buy, shown sell
        const QString dash = QStringLiteral("—");
        QTest::newRow("no price") << 0.0 << 0.0 << QStringList{dash, dash, dash, dash};
        QTest::newRow("priced") << 1000.0 << 1100.0
                                << QStringList{"1.000,00", "1.100,00", "1.050,00", "1.150,00"};
        QTest::newRow("sell side only")
            << 0.0 << 1100.0 << QStringList{"0,00", "1.100,00", "50,00", "1.150,00"};
    }

    void productWithoutSourcePriceShowsDashes()
    {
        QFETCH(double, rawBuy);
        QFETCH(double, rawSell);
        QFETCH(QStringList, texts);
        RivoPrice gram = product("GRAM", "ALTIN", rawBuy, rawSell);
        gram.id = 1;
        gram.marginType = MarginType::fixed;
        gram.buyMargin = 50;
        gram.sellMargin = 50;
        gram = PriceCalculator::recalculateAll({gram}).first();

        AdminProductListModel model;
        model.setProducts({gram});
        QStringList shown;
        for (int role : {AdminProductListModel::ApiBuyRole, AdminProductListModel::ApiSellRole,
                         AdminProductListModel::ShownBuyRole, AdminProductListModel::ShownSellRole})
            shown << model.data(model.index(0), role).toString();
        QCOMPARE(shown, texts);

        AdminMarginEditModel dialog;
        dialog.open(gram);
        QCOMPARE((QStringList{dialog.apiBuyText(), dialog.apiSellText(), dialog.previewBuyText(),
                              dialog.previewSellText()}),
                 texts);
    }

    // A reloaded list reaches the view as row changes keyed by product id: the product that went
    // is removed, the new one inserted, and only the changed texts of the others are announced,
    // so that the admin's list keeps its items, focus and scroll position. A repeated id still
    // gets a row of its own.
    void reloadIsAppliedAsKeyedRowChanges()
    {
        // Works on a copy, so the product passed in keeps its id.
        const auto withId = [](RivoPrice p, qint64 id) {
            p.id = id;
            return p;
        };
        const RivoPrice has = withId(product("HAS", "ALTIN", 10, 11), 1);
        const RivoPrice gram = withId(product("GRAM", "ALTIN", 20, 21), 2);
        const RivoPrice usd = withId(product("USDTRY", "DOVIZ", 30, 31), 3);
        AdminProductListModel model;
        model.setProducts({has, gram, usd});

        // The spies are attached after the first fill, so they record only what the later
        // setProducts() calls announce.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy count(&model, &AdminProductListModel::countChanged);

        // The id stays 2, so this is the same row with one changed price, not a removal and an
        // insertion.
        RivoPrice dearerGram = gram;
        dearerGram.rawSell = 25;
        const RivoPrice eur = withId(product("EURTRY", "DOVIZ", 40, 41), 4);
        // The new list comes in reverse, but the model sorts it before comparing. HAS and GRAM
        // therefore keep rows 0 and 1, USDTRY leaves row 2 and EURTRY takes it.
        model.setProducts({eur, dearerGram, has});

        QCOMPARE(resets.size(), 0);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.first().at(1).toInt(), 2); // USDTRY's row
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.first().at(1).toInt(), 2); // EURTRY after the gold rows
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), 1);
        // The third argument of dataChanged lists the changed roles. An exact match proves that
        // the name and buy price of GRAM were not announced as well.
        QCOMPARE(changed.first().at(2).value<QList<int>>(),
                 QList<int>{AdminProductListModel::ApiSellRole});
        QCOMPARE(count.size(), 0); // three rows before and after
        QStringList order;
        for (const RivoPrice &p : model.products())
            order << p.symbol;
        QCOMPARE(order, (QStringList{"HAS", "GRAM", "EURTRY"}));

        // ONS repeats id 1 of HAS, and both must still be listed. The spies keep counting from
        // above: going from three rows to two is the first count change, and there is still no
        // reset.
        model.setProducts({has, withId(product("ONS", "MADEN", 1, 1), 1)});
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(count.size(), 1);
        QCOMPARE(resets.size(), 0);
    }
};

// The models need only a core application, so the test runs without a display.
QTEST_GUILESS_MAIN(TstAdminViewModels)
#include "tst_admin_view_models.moc"
