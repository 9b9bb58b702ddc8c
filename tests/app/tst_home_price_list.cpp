// The home screen's listing rules and the price list model: which products show in which order,
// the gram-gold headline, the width rules, the row texts, and the flash of a changed row.

#include "boards/home/HomeScreenModel.h"
#include "boards/home/PriceListModel.h"
#include "boards/prices/MobilePriceRow.h"
#include "boards/vitrin/VitrinScreenModel.h"
#include "controls/theme/AppTheme.h"
#include "model/PriceDisplay.h"
#include "model/RivoPrice.h"

#include <QAbstractItemModelTester>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>

using Tab = SelectedCategory::Tab;

namespace
{
// With the default sort order of 0 the server expresses no preference, so the listing rules decide
// the order. The name is built from the symbol so that tests can predict the row sentences.
RivoPrice product(const QString &symbol, const QString &category, bool visible = true,
                  qint64 sortOrder = 0, double buy = 10, double sell = 11)
{
    RivoPrice p;
    p.symbol = symbol;
    p.name = symbol + QStringLiteral(" adı");
    p.category = categoryFromCode(category);
    p.isVisible = visible;
    p.sortOrder = sortOrder;
    p.buy = buy;
    p.sell = sell;
    return p;
}

// A copy of `price` with the changes `change` makes to it.
template <typename Change> RivoPrice edited(RivoPrice price, Change change)
{
    // `price` is a copy, so the caller's product stays as the unchanged baseline for the next
    // edit.
    change(price);
    return price;
}

QStringList symbols(const QList<RivoPrice> &prices)
{
    QStringList out;
    for (const RivoPrice &p : prices)
        out << p.symbol;
    return out;
}

// Reads the keys through the model rather than from the list applied to it, so it shows the rows
// as a view would get them.
QStringList modelKeys(const PriceListModel &model)
{
    QStringList out;
    for (int i = 0; i < model.rowCount(); ++i)
        out << model.keyAt(i);
    return out;
}

// A snapshot with every category, in an order that is not the listing order, and hidden rows.
QList<RivoPrice> mixedSnapshot()
{
    // GRAM stands before HAS and XAGUSD before GUMUSTRY, the reverse of the expected listing, so a
    // filter that merely kept the incoming order would fail.
    return {product(QStringLiteral("XAGUSD"), QStringLiteral("MADEN")),
            product(QStringLiteral("USDTRY"), QStringLiteral("DOVIZ")),
            product(QStringLiteral("CEYREK_YENI"), QStringLiteral("SARRAFIYE")),
            product(QStringLiteral("GRAM"), QStringLiteral("ALTIN")),
            product(QStringLiteral("EURTRY"), QStringLiteral("DOVIZ"), false),
            product(QStringLiteral("HAS"), QStringLiteral("ALTIN")),
            product(QStringLiteral("GUMUSTRY"), QStringLiteral("MADEN")),
            product(QStringLiteral("ZZZ"), QStringLiteral("DIGER")),
            product(QStringLiteral("EURUSD"), QStringLiteral("DOVIZ"))};
}

// Settable monotonic clock for the flash timing.
// The colour `t` of the way from `from` to `to`, every channel (alpha included) on its own.
QColor mixed(const QColor &from, const QColor &to, double t)
{
    // Rounds to the nearest whole channel value: halfway from 255 to 56 is 155.5, which gives 156.
    const auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()), mix(from.alpha(), to.alpha()));
}

// Time stands still until a test sets `now`, in milliseconds, so the moments of a fade can be hit
// exactly.
struct FakeClock {
    qint64 now = 0;
    std::function<qint64()> fn()
    {
        // The function keeps a pointer to this clock, so the clock has to outlive the model using
        // it. The tests declare it first for that reason.
        return [this] { return now; };
    }
};
} // namespace

// The static rules of the screen models are checked first, then the colours, then PriceListModel.
// The model tests apply one snapshot as the baseline, apply an edited one, and look at the
// signals, roles and colours that result.
class TestHomePriceList : public QObject
{
    Q_OBJECT
private slots:
    void filterPrices_data()
    {
        QTest::addColumn<Tab>("tab");
        QTest::addColumn<QStringList>("expected");
        // Gold, then coins, then currencies, then metals, then anything else; hidden EURTRY
        // never appears, and a product of no group only under all.
        QTest::newRow("all grouped")
            << Tab::All << QStringList{"HAS",    "GRAM",     "CEYREK_YENI", "USDTRY",
                                       "EURUSD", "GUMUSTRY", "XAGUSD",      "ZZZ"};
        QTest::newRow("gold") << Tab::Gold << QStringList{"HAS", "GRAM"};
        QTest::newRow("currencies") << Tab::Currencies << QStringList{"USDTRY", "EURUSD"};
        QTest::newRow("metals by catalogue order")
            << Tab::Metals << QStringList{"GUMUSTRY", "XAGUSD"};
        QTest::newRow("coins") << Tab::Coins << QStringList{"CEYREK_YENI"};
    }
    void filterPrices()
    {
        QFETCH(Tab, tab);
        QFETCH(QStringList, expected);
        QCOMPARE(symbols(HomeScreenModel::filterPrices(mixedSnapshot(), tab)), expected);
    }

    // Sort order 1 comes before 5, although USDTRY arrives first in the list.
    void filterPricesFollowsServerSortOrderFirst()
    {
        const QList<RivoPrice> prices{product("USDTRY", "DOVIZ", true, 5),
                                      product("EURTRY", "DOVIZ", true, 1)};
        QCOMPARE(symbols(HomeScreenModel::filterPrices(prices, Tab::Currencies)),
                 (QStringList{"EURTRY", "USDTRY"}));
    }

    void gramGoldHeadline()
    {
        QList<RivoPrice> prices = mixedSnapshot();
        QCOMPARE(HomeScreenModel::firstVisibleGram(prices)->symbol, QStringLiteral("GRAM"));

        // A hidden GRAM is passed over; a later visible one with the same symbol is taken.
        RivoPrice hidden = product("GRAM", "ALTIN", false, 0, 1, 2);
        // The buy prices 1, 3 and 5 tell the rows apart, since all of them share the symbol GRAM.
        RivoPrice later = product("GRAM", "ALTIN", true, 0, 3, 4);
        QCOMPARE(HomeScreenModel::firstVisibleGram({hidden, later})->buy, 3.0);
        QVERIFY(!HomeScreenModel::firstVisibleGram({hidden}).has_value());

        // Two visible GRAMs: the home screen shows the first, the showcase the last.
        const RivoPrice first = product("GRAM", "ALTIN", true, 0, 5, 6);
        const QList<RivoPrice> twice{hidden, first, later};
        // Of the buys 1 (hidden), 5 and 3, the list search stops at 5, while in the price map the
        // later GRAM replaces the earlier one and leaves 3.
        QCOMPARE(HomeScreenModel::firstVisibleGram(twice)->buy, 5.0);
        QCOMPARE(VitrinScreenModel::gramFromPriceMap(VitrinScreenModel::buildPriceMap(twice))->buy,
                 3.0);
        // A hidden GRAM does not come back through the map either, so the showcase has no headline
        // price then.
        QVERIFY(!VitrinScreenModel::gramFromPriceMap(VitrinScreenModel::buildPriceMap({hidden}))
                     .has_value());

        for (const Tab tab : {Tab::All, Tab::Gold})
            QVERIFY(HomeScreenModel::showsGramHero(tab));
        for (const Tab tab : {Tab::Coins, Tab::Currencies, Tab::Metals})
            QVERIFY(!HomeScreenModel::showsGramHero(tab));
    }

    void widthRules()
    {
        // The difference column needs a width of at least 380. The view size checks below use the
        // same limit: three column shares at 379, four at 380.
        QVERIFY(!HomeScreenModel::showsDifferenceColumn(379));
        QVERIFY(HomeScreenModel::showsDifferenceColumn(380));

        HomeScreenModel model;
        model.setViewSize({379, 844});
        QCOMPARE(model.columnShares().size(), 3);
        QVERIFY(!model.showTvAction());
        model.setViewSize({380, 844});
        // The four shares add up to 100, with the last one for the difference column.
        QCOMPARE(model.columnShares(), (QVariantList{34, 24, 26, 16}));
        // The TV action needs both sides: 1280 wide is enough at a height of 600 but not at 599.
        model.setViewSize({1280, 599});
        QVERIFY(!model.showTvAction());
        model.setViewSize({1280, 600});
        QVERIFY(model.showTvAction());
    }

    // All rows format the same 34.56789, so the difference comes from the product: four decimals
    // for a metal in TRY and for a currency, two for gold.
    void rowNumberFormat_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("expected");
        QTest::newRow("TRY metal") << "GUMUSTRY"
                                   << "MADEN"
                                   << "34,5679";
        QTest::newRow("cross rate") << "EURUSD"
                                    << "DOVIZ"
                                    << "34,5679";
        QTest::newRow("gold") << "GRAM"
                              << "ALTIN"
                              << "34,57";
    }
    void rowNumberFormat()
    {
        QFETCH(QString, symbol);
        QFETCH(QString, category);
        QFETCH(QString, expected);
        QCOMPARE(PriceDisplay::formatListPrice(product(symbol, category), 34.56789), expected);
    }

    // The sentence a screen reader says for a row: the row's own price texts and the move.
    void rowSentence_data()
    {
        // The dot groups thousands and the comma marks decimals, with two decimals for gold and
        // four for currencies, as in the visible price texts. A flat price drops the last clause
        // instead of naming a move.
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("expected");
        QTest::newRow("gold up") << "GRAM"
                                 << "ALTIN" << int(PriceDirection::up)
                                 << "GRAM adı, alış 5.837,05, satış 5.851,66, yükseldi";
        QTest::newRow("currency down") << "USDTRY"
                                       << "DOVIZ" << int(PriceDirection::down)
                                       << "USDTRY adı, alış 5.837,0500, satış 5.851,6600, düştü";
        QTest::newRow("flat says no move")
            << "HAS"
            << "ALTIN" << int(PriceDirection::flat) << "HAS adı, alış 5.837,05, satış 5.851,66";
    }
    void rowSentence()
    {
        QFETCH(QString, symbol);
        QFETCH(QString, category);
        QFETCH(int, direction);
        QFETCH(QString, expected);
        PriceListModel model;
        RivoPrice price = product(symbol, category, true, 0, 5837.05, 5851.66);
        price.direction = PriceDirection(direction);
        model.apply({price});
        QCOMPARE(model.index(0).data(PriceListModel::AccessibleTextRole).toString(), expected);
    }

    // A new price renames the row (dataChanged names the sentence); an unchanged one does not.
    void rowSentenceFollowsThePrice()
    {
        PriceListModel model;
        const RivoPrice gram = product("GRAM", "ALTIN", true, 0, 10, 11);
        model.apply({gram});
        // Connected after the first apply, so the insertion of the row is not part of what is
        // recorded.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // The sentence does not contain priceChange, so this may report other roles but not the
        // sentence.
        model.apply({edited(gram, [](RivoPrice &p) { p.priceChange = 1.0; })});
        for (const auto &signal : changed)
            QVERIFY(!signal.at(2).value<QList<int>>().contains(PriceListModel::AccessibleTextRole));
        // Edits the baseline again rather than the previous edit, so priceChange also returns to
        // its old value in this step.
        model.apply({edited(gram, [](RivoPrice &p) {
            p.sell = 12;
            p.direction = PriceDirection::up;
        })});
        // The third argument of dataChanged lists the changed roles. Without the sentence in it, a
        // screen reader would keep the old text.
        QVERIFY(
            changed.last().at(2).value<QList<int>>().contains(PriceListModel::AccessibleTextRole));
        QCOMPARE(model.index(0).data(PriceListModel::AccessibleTextRole).toString(),
                 QStringLiteral("GRAM adı, alış 10,00, satış 12,00, yükseldi"));
    }

    void farkCell_data()
    {
        QTest::addColumn<double>("change");
        QTest::addColumn<PriceDirection>("direction");
        QTest::addColumn<bool>("forex");
        QTest::addColumn<QString>("text");
        // The threshold is 0.0001: half of that shows a dash, while the last row, exactly at it,
        // shows a number.
        QTest::newRow("below threshold") << 0.00005 << PriceDirection::up << true << "—";
        // A flat direction gives the dash whatever the size of the change.
        QTest::newRow("flat with a change") << 2.0 << PriceDirection::flat << false << "—";
        QTest::newRow("down on gold") << -3.2 << PriceDirection::down << false << "-3,20";
        // The sign follows the direction and not the number: -0.5 going up reads "+0,5000". Forex
        // has four decimals, the rest two.
        QTest::newRow("sign from direction") << -0.5 << PriceDirection::up << true << "+0,5000";
        QTest::newRow("at threshold") << 0.0001 << PriceDirection::down << true << "-0,0001";
    }
    void farkCell()
    {
        QFETCH(double, change);
        QFETCH(PriceDirection, direction);
        QFETCH(bool, forex);
        QFETCH(QString, text);
        const auto cell = MobilePriceRow::farkCell(change, direction, forex);
        QCOMPARE(cell.text, text);
        // isDash has to agree with the text, so a caller can rely on it without comparing strings.
        QCOMPARE(cell.isDash, text == QStringLiteral("—"));
    }

    void rowBackgroundMovesSeventyPercentTowardsTint()
    {
        const AppTheme theme;
        // Without a flash the move is ignored: an even row asked for Up still gets its plain
        // colour.
        QCOMPARE(theme.rowBackground(true, false, PriceMove::Up).rgba(), QRgb(0xFF141414));
        QCOMPARE(theme.rowBackground(false, false, PriceMove::None).rgba(), QRgb(0xFF101010));
        // Even row, green tint at alpha 0.22 (56): every channel 70 % of the way.
        const QColor mixed = theme.rowBackground(true, true, PriceMove::Up);
        // Worked out: red goes from 20 towards 52 and gives 42, green from 20 towards 211 gives
        // 154, and alpha from 255 towards 56 gives 116. The flash colour is therefore partly
        // transparent.
        QCOMPARE(mixed.red(), qRound(0x14 + (0x34 - 0x14) * 0.7));
        QCOMPARE(mixed.green(), qRound(0x14 + (0xD3 - 0x14) * 0.7));
        QCOMPARE(mixed.alpha(), qRound(255 + (56 - 255) * 0.7));
    }

    // The rows are filled with one opaque colour that looks like their (partly transparent)
    // colour drawn over the page.
    void overPageLooksLikeTheColourPaintedOnThePage_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::newRow("even row") << AppTheme::rowColor(true, false, PriceMove::None);
        QTest::newRow("odd row") << AppTheme::rowColor(false, false, PriceMove::None);
        QTest::newRow("rising flash") << AppTheme::rowColor(true, true, PriceMove::Up);
        QTest::newRow("falling flash") << AppTheme::rowColor(false, true, PriceMove::Down);
        QTest::newRow("flat flash") << AppTheme::rowColor(true, true, PriceMove::None);
        // A colour between two others, as occurs while a fade runs, has its own alpha and must
        // match the painted result too.
        QTest::newRow("a third into a fade")
            << mixed(AppTheme::rowColor(true, false, PriceMove::None),
                     AppTheme::rowColor(true, true, PriceMove::Down), 1.0 / 3);
    }

    void overPageLooksLikeTheColourPaintedOnThePage()
    {
        QFETCH(QColor, color);
        QImage painted(4, 4, QImage::Format_ARGB32_Premultiplied);
        // The page goes in first because the painter blends the row colour over whatever is
        // already there.
        painted.fill(AppTheme().page());
        // The painter is a temporary that ends with this statement, so the drawing is finished
        // before the pixel is read.
        QPainter(&painted).fillRect(painted.rect(), color);
        const QColor want = painted.pixelColor(1, 1);
        const QColor got = AppTheme::overPage(color);
        QCOMPARE(got.alpha(), 255);
        // Painting into 8-bit premultiplied pixels rounds differently from computing the colour
        // directly, so each channel may be off by one.
        QVERIFY2(std::abs(got.red() - want.red()) <= 1 &&
                     std::abs(got.green() - want.green()) <= 1 &&
                     std::abs(got.blue() - want.blue()) <= 1,
                 qPrintable(got.name() + QStringLiteral(" against painted ") + want.name()));
    }

    // A flash fades in over 300 ms, holds until 450 ms and fades out by 750 ms. The model draws
    // the fade at its steps, each with the colour the fade has at that moment, and between
    // fades draws nothing.
    void flashFadesInStepsAndRestsBetween()
    {
        FakeClock clock;
        PriceListModel model;
        model.setClock(clock.fn());
        // The second row never changes. It is there to show that the flash of the first one leaves
        // its neighbour alone.
        const RivoPrice gram = product("GRAM", "ALTIN"), ons = product("ONS", "ALTIN");
        model.apply({gram, ons});
        const QColor base = AppTheme::rowColor(true, false, PriceMove::None);
        const QColor tint = AppTheme::rowColor(true, true, PriceMove::Up);
        QCOMPARE(model.backgroundAt(0), base);
        QCOMPARE(model.data(model.index(1), PriceListModel::BackgroundRole).value<QColor>(),
                 AppTheme::rowColor(false, false, PriceMove::None));
        QVERIFY(!model.isFading());

        // Starts after the first snapshot, so the count at the end covers the flash and nothing
        // else.
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        model.apply({edited(gram,
                            [](RivoPrice &p) {
                                p.sell = 12.0;
                                p.direction = PriceDirection::up;
                            }),
                     ons});
        // apply() starts the fade at once, at clock time 0, but the first new colour comes with
        // the first step.
        QVERIFY(model.isFading());
        QCOMPARE(model.backgroundAt(0), base); // the fade starts from what is shown

        struct Step {
            qint64 at;
            QColor shown;
            bool fading;
        };
        // Sets the time and drives the step by hand. The event loop does not run between checks,
        // so no timer can add a step of its own.
        const auto check = [&](const Step &step) {
            clock.now = step.at;
            model.stepFades();
            QCOMPARE(model.backgroundAt(0), step.shown);
            QCOMPARE(model.isFading(), step.fading);
        };
        // 150 of 300 ms is halfway to the tint. The expected colour goes through overPage()
        // because the model hands out opaque colours.
        check({150, AppTheme::overPage(mixed(base, tint, 0.5)), true});
        check({300, AppTheme::overPage(tint), false}); // held: no steps until the flash ends
        // The flash ends at 450 ms, and expireFlashes() starts the way back. The colour is still
        // the full tint at this moment.
        clock.now = 450;
        model.expireFlashes();
        QVERIFY(model.isFading());
        QCOMPARE(model.backgroundAt(0), AppTheme::overPage(tint));
        // 150 ms into the fade out, so halfway back to the base colour.
        check({600, AppTheme::overPage(mixed(tint, base, 0.5)), true});
        check({750, base, false});

        // Only the moved row changed, and its background only at the steps.
        int backgrounds = 0;
        for (const QList<QVariant> &change : std::as_const(changes)) {
            // Row 0 is the one that moved, so a signal for another row would mean needless
            // repainting.
            QCOMPARE(change.at(0).toModelIndex().row(), 0);
            backgrounds +=
                change.at(2).value<QList<int>>().contains(PriceListModel::BackgroundRole);
        }
        // One for each step at 150, 300, 600 and 750 ms. Starting the flash and starting its fade
        // out change no colour yet, so they must not report one.
        QCOMPARE(backgrounds, 4);
    }

    // A move in the other direction mid-fade heads for its own tint from the colour shown then,
    // over a full fade, as a colour animation restarted there does.
    void moveMidFadeHeadsForTheNewTintFromWhatIsShown()
    {
        FakeClock clock;
        PriceListModel model;
        model.setClock(clock.fn());
        const RivoPrice gram = product("GRAM", "ALTIN");
        model.apply({gram});
        const QColor base = AppTheme::rowColor(true, false, PriceMove::None);
        const QColor up = AppTheme::rowColor(true, true, PriceMove::Up);
        const QColor down = AppTheme::rowColor(true, true, PriceMove::Down);
        // Each move edits the same baseline, so the second one goes from a sell of 12 to 11.5.
        const auto move = [&](double sell, PriceDirection direction) {
            model.apply({edited(gram, [&](RivoPrice &p) {
                p.sell = sell;
                p.direction = direction;
            })});
        };
        move(12.0, PriceDirection::up);
        clock.now = 100;
        move(11.5, PriceDirection::down);
        // The turn comes 100 ms into a 300 ms fade, so the row is a third of the way to the rising
        // tint. The new fade starts from this mix, which avoids a jump in colour.
        const QColor turned = mixed(base, up, 1.0 / 3);
        // 150 ms after the turn at 100, which is half of the new fade.
        clock.now = 250;
        model.stepFades();
        QCOMPARE(model.backgroundAt(0), AppTheme::overPage(mixed(turned, down, 0.5)));
        // A full 300 ms after the turn: the new fade gets its whole length and not just what was
        // left of the first.
        clock.now = 400;
        model.stepFades();
        QCOMPARE(model.backgroundAt(0), AppTheme::overPage(down));
        QVERIFY(!model.isFading());
        QCOMPARE(model.flashDirectionAt(0), PriceMove::Down);
    }

    void modelAppliesSnapshotsAsRowOperations()
    {
        PriceListModel model;
        // Checks the model's consistency at every signal and turns a violation into a test
        // failure, for example a row count that does not match an announced insert.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removes(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

        const RivoPrice a = product("A", "ALTIN"), b = product("B", "ALTIN"),
                        c = product("C", "ALTIN"), d = product("D", "ALTIN");
        model.apply({a, b, c});
        QCOMPARE(modelKeys(model), (QStringList{"A", "B", "C"}));
        // One signal for each row, not one for the range.
        QCOMPARE(inserts.size(), 3);

        inserts.clear();
        changes.clear();
        model.apply({a, b, c}); // nothing changed: no signal at all
        QCOMPARE(inserts.size() + removes.size() + moves.size() + changes.size(), 0);

        // From A, B, C: removing B leaves A, C, moving C up gives C, A, and inserting D at the end
        // completes the list. That is one signal of each kind, and no reset, which would make a
        // view rebuild all its rows.
        model.apply({c, a, d}); // B leaves, C moves up, D arrives
        QCOMPARE(modelKeys(model), (QStringList{"C", "A", "D"}));
        QCOMPARE(removes.size(), 1);
        QCOMPARE(moves.size(), 1);
        QCOMPARE(inserts.size(), 1);
        QCOMPARE(resets.size(), 0);
        // Rows whose position parity changed report it.
        for (int i = 0; i < model.rowCount(); ++i)
            QCOMPARE(model.data(model.index(i), PriceListModel::EvenRole).toBool(), i % 2 == 0);

        // A price change reports exactly the roles that changed.
        changes.clear();
        // A sits in row 1 by now. C and D are passed unchanged and must stay silent.
        model.apply({c,
                     edited(a,
                            [](RivoPrice &p) {
                                p.sell = 12.0;
                                p.direction = PriceDirection::up;
                            }),
                     d});
        QCOMPARE(changes.size(), 1);
        auto roles = changes.first().at(2).value<QList<int>>();
        // The order of roles in the signal is not part of the contract, so they are sorted before
        // the comparison.
        std::sort(roles.begin(), roles.end());
        // The buy text is absent because buy stayed the same, and the background because the fade
        // begins at the colour already shown.
        QCOMPARE(roles, (QList<int>{PriceListModel::SellTextRole, PriceListModel::DirectionRole,
                                    PriceListModel::GlyphRole, PriceListModel::FlashingRole,
                                    PriceListModel::FlashDirectionRole,
                                    PriceListModel::AccessibleTextRole}));
        QCOMPARE(model.data(model.index(1), PriceListModel::DirectionRole).toInt(),
                 int(PriceMove::Up));
        QCOMPARE(model.data(model.index(1), PriceListModel::GlyphRole).toString(), "arrow_drop_up");

        // An empty snapshot is valid and removes every row.
        model.apply({});
        QCOMPARE(model.rowCount(), 0);
    }

    // The symbol alone cannot identify a row, as two products may share it. Both must stay, each
    // with its own price: row 1 has the second one's buy of 3.
    void duplicateSymbolsKeepOwnRows()
    {
        PriceListModel model;
        model.apply(
            {product("GRAM", "ALTIN", true, 0, 1, 2), product("GRAM", "ALTIN", true, 0, 3, 4)});
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.priceAt(1).buy, 3.0);
    }

    void flashOnlyWhenBuyOrSellChanged()
    {
        FakeClock clock;
        PriceListModel model;
        model.setClock(clock.fn());
        const RivoPrice gram = product("GRAM", "ALTIN");
        model.apply({gram});
        // There is no earlier price to compare with, so an arrival is not a move.
        QVERIFY(!model.isFlashing(0)); // a new row starts without a flash

        model.apply({edited(
            gram, [](RivoPrice &p) { p.priceChange = 5.0; })}); // neither buy nor sell moved
        QVERIFY(!model.isFlashing(0));

        // A change of buy alone is enough to flash, and the tint takes its direction from the
        // product.
        model.apply({edited(gram, [](RivoPrice &p) {
            p.buy = 10.5;
            p.direction = PriceDirection::down;
        })});
        QVERIFY(model.isFlashing(0));
        QCOMPARE(model.flashDirectionAt(0), PriceMove::Down);
    }

    void twoChangesKeepTheTintUntil450msAfterTheSecond()
    {
        FakeClock clock;
        PriceListModel model;
        model.setClock(clock.fn());
        const RivoPrice gram = product("GRAM", "ALTIN");
        model.apply({gram});

        model.apply({edited(gram, [](RivoPrice &p) {
            p.sell = 12.0;
            p.direction = PriceDirection::up;
        })});
        // The second change restarts the hold, so the flash now ends at 200 + 450 = 650 ms.
        clock.now = 200;
        model.apply({edited(gram, [](RivoPrice &p) {
            p.sell = 13.0;
            p.direction = PriceDirection::up;
        })});
        clock.now = 450; // the first change's 450 ms are over, the tint stays
        model.expireFlashes();
        QVERIFY(model.isFlashing(0));
        // One millisecond before the end the flash is still on, which together with the check at
        // 650 pins the limit exactly.
        clock.now = 649;
        model.expireFlashes();
        QVERIFY(model.isFlashing(0));

        // Connected just before the expiry, so the single signal expected below is the one for the
        // end of the flash.
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        clock.now = 650;
        model.expireFlashes();
        QVERIFY(!model.isFlashing(0));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(model.data(model.index(0), PriceListModel::FlashingRole).toBool(), false);
    }

    // No clock is set, so this runs on real time and on the model's own expiry, without a call to
    // expireFlashes().
    void flashClearsByItselfAndSurvivesMoves()
    {
        PriceListModel model;
        const RivoPrice a = product("A", "ALTIN"), b = product("B", "ALTIN");
        model.apply({a, b});
        // The flash has to follow B to row 0. If it were tied to the row number, A would light up
        // in row 1 instead.
        model.apply(
            {edited(b, [](RivoPrice &p) { p.sell = 20.0; }), a}); // B changed and moved to the top
        QCOMPARE(model.keyAt(0), QStringLiteral("B"));
        QVERIFY(model.isFlashing(0));
        QVERIFY(!model.isFlashing(1));
        // Runs the event loop while waiting. The 3 s limit leaves ample room over the 450 ms of
        // the flash.
        QTRY_COMPARE_WITH_TIMEOUT(model.isFlashing(0), false, 3000);
    }
};

// No GUI application is needed, since the painting goes into a QImage and no window or font is
// involved.
QTEST_GUILESS_MAIN(TestHomePriceList)
#include "tst_home_price_list.moc"
