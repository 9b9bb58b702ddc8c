// The showcase's rules without a window: block sizing, table cells, the ticker's cycle, the QR
// bar's sizes and entries, IBAN grouping, download links, the banner rule, the key table, the
// price map and the Istanbul date line.

#include "ContextOptions.h"
#include "FakeStoreServer.h"
#include "PriceFixtures.h"

#include "boards/prices/GramHeadline.h"
#include "boards/vitrin/IstanbulClock.h"
#include "boards/vitrin/SnapshotState.h"
#include "boards/vitrin/VitrinNewsBandModel.h"
#include "boards/vitrin/VitrinQrBarModel.h"
#include "boards/vitrin/VitrinScreenModel.h"
#include "boards/vitrin/VitrinSession.h"
#include "boards/vitrin/VitrinTableModel.h"
#include "boards/vitrin/VitrinTableSizing.h"
#include "controls/items/FramePacer.h"
#include "controls/items/QrCodeItem.h"
#include "controls/items/SvgIcon.h"
#include "controls/items/TickerStrip.h"
#include "controls/items/VitrinTickerModel.h"
#include "controls/theme/AppTheme.h"
#include "model/Instant.h"
#include "model/PriceFormatter.h"
#include "platform/AppFonts.h"
#include "state/context/AppContext.h"

#include <QDateTime>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>

#include <limits>
#include <optional>

using Action = VitrinSession::KeyAction;

namespace
{
RivoPrice price(const char *symbol, double buy, double sell,
                PriceDirection direction = PriceDirection::flat, bool visible = true)
{
    RivoPrice p;
    p.symbol = QString::fromUtf8(symbol);
    p.buy = buy;
    p.sell = sell;
    p.direction = direction;
    p.isVisible = visible;
    return p;
}

Instant utc(const char *iso)
{
    return Instant::fromUtcMillis(
        QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toMSecsSinceEpoch());
}

// The showcase board around its price blocks, in logical pixels: the header and the news band
// above the blocks and the QR bar below them, the blocks' insets and the gap between them, their
// shares of the width (gold 11 parts, the right-hand column 9) and of the right-hand column's
// height (new gold 58 parts, currencies 42); inside a block, the columns' inset on either side
// and the label's and each price's share of the width.
struct BoardFrame {
    qreal header = 100;
    qreal newsBand = 42;
    qreal top = 6;
    qreal bottom = 4;
    qreal side = 8;
    qreal gap = 6;
    qreal goldShare = 11.0 / 20;
    qreal newGoldShare = 0.58;
    qreal cellInset = 12;
    qreal labelShare = 0.42;
    qreal priceShare = 0.29;
};
constexpr BoardFrame kBoard;

// One price block of the board: its section, its size, and the largest price it must show at
// full size (gold up to 9.999.999,99, two digits above today's largest, a gremse near 100.000;
// currencies up to 9.999,9999).
struct BoardBlock {
    int section;
    QSizeF size;
    double longestPrice;
};

QList<BoardBlock> boardBlocks(QSizeF screen, qreal barHeight)
{
    const BoardFrame &f = kBoard;
    const qreal height = screen.height() - f.header - f.newsBand - f.top - f.bottom - barHeight;
    const qreal width = screen.width() - 2 * f.side - f.gap;
    const qreal gold = width * f.goldShare;
    const qreal newGold = (height - f.gap) * f.newGoldShare;
    return {{0, {gold, height}, 9999999.99},
            {1, {width - gold, newGold}, 9999999.99},
            {2, {width - gold, height - f.gap - newGold}, 9999.9999}};
}

QFont font(const QString &family, qreal pixelSize, QFont::Weight weight)
{
    QFont f(family);
    f.setPixelSize(qCeil(pixelSize));
    f.setWeight(weight);
    return f;
}
} // namespace

class TstVitrinRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { AppFonts::load(); }

    // Rows share the rows area (height − 36 − 28); label, price and caption sizes follow the
    // row height within their bounds; a block too low for rows shows none and no negative size.
    void tableSizing_data()
    {
        QTest::addColumn<qreal>("height");
        QTest::addColumn<int>("rows");
        QTest::addColumn<qreal>("rowHeight");
        QTest::addColumn<qreal>("label");
        QTest::addColumn<qreal>("price");
        QTest::addColumn<qreal>("caption");
        QTest::addColumn<bool>("showsRows");

        QTest::newRow("10 rows in 664, capped")
            << 664.0 << 10 << 60.0 << 22.0 << 21.0 << 13.0 << true;
        QTest::newRow("5 rows in 164, raised")
            << 164.0 << 5 << 20.0 << 13.0 << 12.0 << 10.0 << true;
        QTest::newRow("within bounds") << 364.0 << 6 << 50.0 << 20.0 << 19.0 << 13.0 << true;
        QTest::newRow("63: no room") << 63.0 << 5 << 0.0 << 13.0 << 12.0 << 10.0 << false;
        QTest::newRow("64: no room") << 64.0 << 5 << 0.0 << 13.0 << 12.0 << 10.0 << false;
        QTest::newRow("zero height") << 0.0 << 10 << 0.0 << 13.0 << 12.0 << 10.0 << false;
        QTest::newRow("no rows") << 500.0 << 0 << 0.0 << 13.0 << 12.0 << 10.0 << false;
    }
    void tableSizing()
    {
        QFETCH(qreal, height);
        QFETCH(int, rows);
        QFETCH(qreal, rowHeight);
        QFETCH(qreal, label);
        QFETCH(qreal, price);
        QFETCH(qreal, caption);
        QFETCH(bool, showsRows);

        VitrinTableSizing sizing;
        sizing.setRowCount(rows);
        sizing.setBlockHeight(height);
        QCOMPARE(sizing.rowHeight(), rowHeight);
        QCOMPARE(sizing.labelSize(), label);
        QCOMPARE(sizing.priceSize(), price);
        QCOMPARE(sizing.captionSize(), caption);
        QCOMPARE(sizing.showsRows(), showsRows);
    }

    // On the screens a showcase runs on, each block shows all its rows, every row is tall enough
    // for its label, its prices and the direction arrow, every label fits its column and the
    // longest price a block must show fits its column beside the arrow without shrinking.
    void boardFitsScreen_data()
    {
        QTest::addColumn<QSizeF>("screen");
        QTest::newRow("1280x720") << QSizeF(1280, 720);
        QTest::newRow("1366x768") << QSizeF(1366, 768);
        QTest::newRow("1920x1080") << QSizeF(1920, 1080);
        QTest::newRow("3840x2160") << QSizeF(3840, 2160);
    }
    void boardFitsScreen()
    {
        QFETCH(QSizeF, screen);
        // Measured in the board's own faces, not a fallback.
        QCOMPARE(QFontInfo(font(AppTheme::bodyFamily(), 12, QFont::DemiBold)).family(),
                 AppTheme::bodyFamily());
        QCOMPARE(QFontInfo(font(AppTheme::priceFamily(), 12, QFont::Bold)).family(),
                 AppTheme::priceFamily());
        VitrinQrBarModel bar;
        bar.setScreenSize(screen);
        const QList<BoardBlock> blocks = boardBlocks(screen, bar.barHeight());
        QCOMPARE(blocks.size(), VitrinScreenModel::sections().size());
        for (const BoardBlock &block : blocks) {
            const VitrinScreenModel::Section &section =
                VitrinScreenModel::sections().at(block.section);
            const QByteArray where = section.title.toUtf8();
            VitrinTableSizing sizing;
            sizing.setRowCount(int(section.rows.size()));
            sizing.setBlockHeight(block.size.height());
            QVERIFY2(sizing.showsRows(), where);
            QVERIFY2(sizing.titleBarHeight() + sizing.headerHeight() +
                             sizing.rowHeight() * qreal(section.rows.size()) <=
                         block.size.height() + 1e-9,
                     where);

            const QFontMetricsF label(
                font(AppTheme::bodyFamily(), sizing.labelSize(), QFont::DemiBold));
            const QFontMetricsF price(
                font(AppTheme::priceFamily(), sizing.priceSize(), QFont::Bold));
            const QFontMetricsF caption(
                font(AppTheme::bodyFamily(), sizing.captionSize(), QFont::Bold));
            QVERIFY2(label.height() <= sizing.rowHeight(), where);
            QVERIFY2(price.height() <= sizing.rowHeight(), where);
            QVERIFY2(sizing.arrowSize() <= sizing.rowHeight(), where);
            QVERIFY2(caption.height() <= sizing.headerHeight(), where);

            const qreal inner = block.size.width() - 2 * kBoard.cellInset;
            const qreal labelWidth = inner * kBoard.labelShare;
            const qreal priceWidth = inner * kBoard.priceShare;
            for (const VitrinTableModel::Row &row : section.rows)
                QVERIFY2(label.horizontalAdvance(row.label) <= labelWidth, qPrintable(row.label));
            const QString longest = section.fourDecimals
                                        ? PriceFormatter::formatFx(block.longestPrice)
                                        : PriceFormatter::format(block.longestPrice);
            QVERIFY2(price.horizontalAdvance(longest) + sizing.arrowSize() <= priceWidth,
                     qPrintable(longest));
        }
    }

    // Missing and hidden products keep their rows with empty cells; only the selling cell takes
    // the direction; the currency block shows four decimals; a snapshot changes only what moved.
    void tableCells()
    {
        const VitrinScreenModel::Section &fx = VitrinScreenModel::sections().at(2);
        VitrinTableModel table(fx.title, fx.rows, fx.fourDecimals);
        QCOMPARE(table.count(), 5);
        QSignalSpy changes(&table, &QAbstractItemModel::dataChanged);

        table.apply(VitrinScreenModel::buildPriceMap(
            {price("USDTRY", 34.5678, 34.61234, PriceDirection::up),
             price("EURTRY", 36.1, 36.2, PriceDirection::down, false)}));
        QCOMPARE(table.cells(0).buyText, QStringLiteral("34,5678"));
        QCOMPARE(table.cells(0).sellText, QStringLiteral("34,6123"));
        QCOMPARE(table.data(table.index(0), VitrinTableModel::DirectionRole).toInt(),
                 int(PriceMove::Up));
        QCOMPARE(table.cells(0).arrow, QStringLiteral("arrow_upward"));
        QCOMPARE(table.data(table.index(0), VitrinTableModel::LabelRole).toString(),
                 QStringLiteral("USD / TL"));
        QVERIFY(table.cells(1).buyText.isEmpty()); // hidden
        QVERIFY(table.cells(1).sellText.isEmpty());
        QVERIFY(table.cells(4).sellText.isEmpty()); // missing
        QCOMPARE(table.data(table.index(4), VitrinTableModel::DirectionRole).toInt(),
                 int(PriceMove::None));
        // Read by a screen reader as one sentence; a row without prices says so.
        QCOMPARE(table.data(table.index(0), VitrinTableModel::AccessibleTextRole).toString(),
                 QStringLiteral("USD / TL, alış 34,5678, satış 34,6123, yükseldi"));
        QCOMPARE(table.data(table.index(1), VitrinTableModel::AccessibleTextRole).toString(),
                 table.rows().at(1).label + QStringLiteral(", fiyat yok"));
        QCOMPARE(table.data(table.index(1), VitrinTableModel::EvenRole).toBool(), false);
        QCOMPARE(changes.size(), 1);

        changes.clear();
        table.apply(VitrinScreenModel::buildPriceMap(
            {price("USDTRY", 34.5678, 34.61234, PriceDirection::flat)}));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().at(2).value<QList<int>>(),
                 (QList<int>{VitrinTableModel::DirectionRole, VitrinTableModel::ArrowRole,
                             VitrinTableModel::AccessibleTextRole}));
        QCOMPARE(table.data(table.index(0), VitrinTableModel::AccessibleTextRole).toString(),
                 QStringLiteral("USD / TL, alış 34,5678, satış 34,6123"));
        QCOMPARE(table.cells(0).direction, PriceDirection::flat);
        QVERIFY(table.cells(0).arrow.isEmpty());

        const RivoPrice gram = price("GRAM", 3456.78, 3500, PriceDirection::down);
        const auto gold = VitrinTableModel::cellsFor(&gram, false);
        QCOMPARE(gold.buyText, QStringLiteral("3.456,78"));
        QCOMPARE(gold.direction, PriceDirection::down);
        QCOMPARE(gold.arrow, QStringLiteral("arrow_downward"));
        // The showcase's headline draws the move as an arrow too; the home screen's keeps the
        // phone rows' triangle.
        GramHeadline vitrin(nullptr, GramHeadline::Glyph::Arrow);
        GramHeadline home;
        vitrin.apply(gram);
        home.apply(gram);
        QCOMPARE(vitrin.arrow(), QStringLiteral("arrow_downward"));
        QCOMPARE(home.arrow(), QStringLiteral("arrow_drop_down"));
    }

    // The later of two visible prices with one symbol wins; hidden ones are left out.
    void priceMap()
    {
        const auto map = VitrinScreenModel::buildPriceMap(
            {price("GRAM", 1, 2), price("HAS", 3, 4, PriceDirection::flat, false),
             price("GRAM", 5, 6)});
        QCOMPARE(map.size(), 1);
        QCOMPARE(map.value(QStringLiteral("GRAM")).sell, 6.0);
    }

    // A snapshot reaches the first block at once and each further block with one step; a block
    // the snapshot leaves as it is takes no step (a later snapshot that changes only the
    // currencies reaches them at once).
    void blocksTakeOneStepEach()
    {
        using namespace std::chrono_literals;
        QList<PriceFixtures::Product> products = PriceFixtures::catalogue();
        const QByteArray first = PriceFixtures::data(products);
        for (PriceFixtures::Product &product : products) {
            if (product.symbol == QLatin1StringView("USDTRY"))
                product.rawSell += 1;
        }
        FakeStoreServer server;
        server.script(QStringLiteral("/prices.php"),
                      {FakeStoreServer::pricesOk(first),
                       FakeStoreServer::pricesOk(PriceFixtures::data(products))});
        QTemporaryDir dir;
        AppContext::Options options = contextOptions(server.baseUrl(), dir.path());
        options.timing.pollInterval = 600ms;
        AppContext context(std::move(options));
        ScreenParts parts({.prices = context.prices()});
        VitrinScreenModel model;
        model.setParts(&parts);
        const auto sell = [](const VitrinTableModel *table, int row) {
            return table->data(table->index(row), VitrinTableModel::SellTextRole).toString();
        };
        QTRY_VERIFY(!sell(model.goldTable(), 0).isEmpty());
        // No event loop turns from here until the second snapshot is asked for.
        QVERIFY(model.blocksPending());
        QVERIFY(sell(model.newGoldTable(), 0).isEmpty());
        QVERIFY(model.applyNextBlock());
        QVERIFY(!sell(model.newGoldTable(), 0).isEmpty());
        QVERIFY(sell(model.fxTable(), 0).isEmpty());
        QVERIFY(!model.applyNextBlock());
        QVERIFY(!model.blocksPending());
        const QString dollar = sell(model.fxTable(), 0);
        QVERIFY(!dollar.isEmpty());

        QSignalSpy pending(&model, &VitrinScreenModel::blocksPendingChanged);
        QTRY_VERIFY(sell(model.fxTable(), 0) != dollar);
        QVERIFY(!model.blocksPending());
        QCOMPARE(pending.count(), 0);
    }

    // While active the pacer steps once after each presented frame, and waits for the next one
    // (a step that draws nothing waits); inactive it steps no more. Without a window on screen
    // it steps through the event loop.
    void framePacerStepsOncePerFrame()
    {
        QQuickWindow window;
        window.resize(64, 64);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        FramePacer pacer(window.contentItem());
        int steps = 0;
        connect(&pacer, &FramePacer::framePresented, this, [&steps] { ++steps; });
        pacer.setActive(true);
        window.update();
        QTRY_COMPARE(steps, 1);
        QTest::qWait(200);
        QCOMPARE(steps, 1);
        window.update();
        QTRY_COMPARE(steps, 2);
        pacer.setActive(false);
        window.update();
        QTest::qWait(200);
        QCOMPARE(steps, 2);

        FramePacer offScreen;
        int offSteps = 0;
        connect(&offScreen, &FramePacer::framePresented, this, [&offScreen, &offSteps] {
            if (++offSteps == 3)
                offScreen.setActive(false);
        });
        offScreen.setActive(true);
        QTRY_COMPARE(offSteps, 3);
        QTest::qWait(50);
        QCOMPARE(offSteps, 3);
    }

    void tickerCycle_data()
    {
        QTest::addColumn<qreal>("textWidth");
        QTest::addColumn<qreal>("segment");
        QTest::addColumn<int>("cycleMs");

        QTest::newRow("1000 px") << 1000.0 << 1088.0 << 23652;
        QTest::newRow("300 px: raised to 15 s") << 300.0 << 388.0 << 15000;
        QTest::newRow("10000 px: limited to 180 s") << 10000.0 << 10088.0 << 180000;
        QTest::newRow("empty") << 0.0 << 0.0 << 0;
    }
    void tickerCycle()
    {
        QFETCH(qreal, textWidth);
        QFETCH(qreal, segment);
        QFETCH(int, cycleMs);
        QCOMPARE(VitrinTickerModel::segmentWidthFor(textWidth), segment);
        QCOMPARE(VitrinTickerModel::cycleMillis(segment, 46), cycleMs);
    }

    // A text is measured once per change: the same text again restarts nothing, a new text
    // starts a new cycle from the beginning, the empty text stops the motion.
    void tickerRestarts()
    {
        VitrinTickerModel ticker;
        QSignalSpy restarts(&ticker, &VitrinTickerModel::restarted);
        ticker.setText(QStringLiteral("Altın yükselişte  •  Piyasa"));
        QCOMPARE(restarts.size(), 1);
        QVERIFY(ticker.moving());
        QVERIFY(ticker.textWidth() > 100);
        QCOMPARE(ticker.segmentWidth(), ticker.textWidth() + 88);
        QCOMPARE(ticker.cycleMs(), 15000);
        const int generation = ticker.generation();

        ticker.setText(QStringLiteral("Altın yükselişte  •  Piyasa"));
        QCOMPARE(restarts.size(), 1);
        QCOMPARE(ticker.generation(), generation);

        ticker.setText(QStringLiteral("Dolar yatay"));
        QCOMPARE(restarts.size(), 2);
        QVERIFY(ticker.generation() > generation);

        ticker.setText(QString());
        QVERIFY(!ticker.moving());
        QCOMPARE(ticker.cycleMs(), 0);
    }

    // The line moves on the render thread wherever frames follow the display; on Qt's basic
    // software loop, which would redraw an animator as fast as it can, it moves with a GUI
    // animation instead.
    void tickerMotionThread_data()
    {
        QTest::addColumn<int>("api");
        QTest::addColumn<QByteArray>("renderLoop");
        QTest::addColumn<bool>("onRenderThread");
        QTest::newRow("software, threaded loop")
            << int(QSGRendererInterface::Software) << QByteArray("threaded") << true;
        QTest::newRow("software, basic loop")
            << int(QSGRendererInterface::Software) << QByteArray("basic") << false;
        QTest::newRow("software, no loop named")
            << int(QSGRendererInterface::Software) << QByteArray() << false;
        QTest::newRow("OpenGL, Qt's choice")
            << int(QSGRendererInterface::OpenGL) << QByteArray() << true;
        QTest::newRow("OpenGL, basic loop")
            << int(QSGRendererInterface::OpenGL) << QByteArray("basic") << true;
    }
    void tickerMotionThread()
    {
        QFETCH(int, api);
        QFETCH(QByteArray, renderLoop);
        QFETCH(bool, onRenderThread);
        QCOMPARE(VitrinTickerModel::movesOnRenderThreadFor(QSGRendererInterface::GraphicsApi(api),
                                                           renderLoop),
                 onRenderThread);
    }

    // The render thread's row stands at the quarter pixel at or left of where the clock puts
    // it, whole pixels and a phase: 46 px/s over a 100 px segment of 2174 ms.
    void tickerStripPosition_data()
    {
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("phase");
        QTest::newRow("start") << qint64(0) << 0 << 0;
        QTest::newRow("0.46 px: a quarter left of -0.25") << qint64(10) << -1 << 2;
        QTest::newRow("1.01 px: -1.25") << qint64(22) << -2 << 3;
        QTest::newRow("half way") << qint64(1087) << -50 << 0;
        QTest::newRow("next cycle starts again") << qint64(2174) << 0 << 0;
        QTest::newRow("a cycle and 0.46 px") << qint64(2184) << -1 << 2;
    }
    void tickerStripPosition()
    {
        QFETCH(qint64, elapsedMs);
        QFETCH(int, pixels);
        QFETCH(int, phase);
        const TickerStrip::Position at = TickerStrip::positionAt(elapsedMs, 2174, 100);
        QCOMPARE(at.pixels, pixels);
        QCOMPARE(at.phase, phase);
    }

    // A segment is drawn in tiles of at most 1024 pixels that together span it, the text from
    // the margin on, one quarter pixel further right per phase; the gap stays background.
    void tickerStripTiles()
    {
        QFont font = VitrinTickerModel::tickerFont(14);
        const QString text = QStringLiteral("Gram altın güne yükselişle başladı");
        const int segment = 2500;
        const QColor ink(0xF4, 0xF4, 0xF4);
        const QColor navy(0x13, 0x2A, 0x4A);
        std::vector<QImage> phases[TickerStrip::phases];
        for (int phase = 0; phase < TickerStrip::phases; ++phase)
            phases[phase] = TickerStrip::drawTiles(text, font, ink, navy, segment, 20, 20, phase);
        QCOMPARE(phases[0].size(), std::size_t(3));
        QCOMPARE(phases[0][0].width() + phases[0][1].width() + phases[0][2].width(), segment);
        QCOMPARE(phases[0][2].width(), 2500 - 2048);
        QVERIFY(!phases[0][0].hasAlphaChannel()); // opaque: drawn without blending
        // Ink begins at the margin, not before it; the last tile is only background.
        const auto inkedColumns = [&](const QImage &tile) {
            QList<int> columns;
            for (int x = 0; x < tile.width(); ++x)
                for (int y = 0; y < tile.height(); ++y)
                    if (tile.pixelColor(x, y) != navy) {
                        columns << x;
                        break;
                    }
            return columns;
        };
        const QList<int> inked = inkedColumns(phases[0][0]);
        QVERIFY(!inked.isEmpty());
        QVERIFY(inked.first() >= 19);
        QVERIFY(inkedColumns(phases[0][2]).isEmpty());
        // Each phase is the text a quarter pixel further right: a different picture.
        for (int phase = 1; phase < TickerStrip::phases; ++phase)
            QVERIFY(phases[phase][0] != phases[phase - 1][0]);
    }

    // The ticker's type is in pixels: a larger platform text size changes neither the measured
    // width nor the cycle.
    void tickerIgnoresTextScale()
    {
        const QString text = QStringLiteral("Gram altın güne yükselişle başladı     |     Dolar");
        VitrinTickerModel before;
        before.setText(text);
        const QFont appFont = QGuiApplication::font();
        QFont larger = appFont;
        larger.setPointSizeF(appFont.pointSizeF() * 2);
        QGuiApplication::setFont(larger);
        VitrinTickerModel after;
        after.setText(text);
        QGuiApplication::setFont(appFont);
        QCOMPARE(after.textWidth(), before.textWidth());
        QCOMPARE(after.cycleMs(), before.cycleMs());
        QCOMPARE(after.font().pixelSize(), 14);
    }

    void newsTickerText()
    {
        QCOMPARE(VitrinNewsBandModel::newsTickerText({}),
                 QStringLiteral("Altın ve döviz piyasası haberleri yükleniyor..."));
        QCOMPARE(VitrinNewsBandModel::newsTickerText(
                     {NewsItem(QStringLiteral("Altın rekor kırdı"), QStringLiteral("AA")),
                      NewsItem(QStringLiteral("Dolar yatay"))}),
                 QStringLiteral("Altın rekor kırdı  •  AA     |     Dolar yatay"));
        QCOMPARE(VitrinNewsBandModel::newsTickerText(
                     {NewsItem(QStringLiteral("Gümüş geriledi"), QString())}),
                 QStringLiteral("Gümüş geriledi"));
    }

    // The error-correction level drawn into a code's format bits: the two bits at (0, 8) and
    // (1, 8), masked with 0b10 there; 1 is L, 0 M, 3 Q, 2 H.
    static int qrLevelBits(const QrCodeItem::Matrix &m)
    {
        const auto dark = [&m](int x, int y) { return m.dark[size_t(y * m.size + x)] ? 1 : 0; };
        return ((dark(0, 8) ^ 1) << 1) | dark(1, 8);
    }

    // Level L at the smallest version: 17 bytes fit version 1 (21 modules), 18 need version 2.
    void newsRefreshPeriod_data()
    {
        QTest::addColumn<QByteArray>("seconds");
        QTest::addColumn<int>("periodMs");
        QTest::newRow("not set") << QByteArray() << 900000;
        QTest::newRow("soak run") << QByteArray("10") << 10000;
        QTest::newRow("shortest") << QByteArray("5") << 5000;
        QTest::newRow("a day") << QByteArray("86400") << 86400000;
        QTest::newRow("too often") << QByteArray("1") << 900000;
        QTest::newRow("more than a day") << QByteArray("86401") << 900000;
        QTest::newRow("not a number") << QByteArray("10s") << 900000;
        QTest::newRow("negative") << QByteArray("-10") << 900000;
        QTest::newRow("overflow") << QByteArray("99999999999999999999") << 900000;
    }

    void newsRefreshPeriod()
    {
        QFETCH(QByteArray, seconds);
        QFETCH(int, periodMs);
        QCOMPARE(VitrinNewsBandModel::refreshPeriodMsFor(seconds), periodMs);
    }

    void qrEncoding()
    {
        // A short text would fit version 1 at level H too; the level stays L all the same.
        for (const QString &text : {QStringLiteral("a"), QString(17, QLatin1Char('a')),
                                    QStringLiteral("TR330006100519786457841326")})
            QCOMPARE(qrLevelBits(QrCodeItem::encode(text)), 1);
        QCOMPARE(QrCodeItem::encode(QString(17, QLatin1Char('a'))).size, 21);
        QCOMPARE(QrCodeItem::encode(QString(18, QLatin1Char('a'))).size, 25);
        QCOMPARE(QrCodeItem::encode(QStringLiteral("https://www.instagram.com/tavikrivo/")).version,
                 3);
        QCOMPARE(QrCodeItem::encode(QString()).size, 0);
        QCOMPARE(QrCodeItem::encode(QString(3000, QLatin1Char('x'))).size, 0); // too long
        // Module edges fall on whole pixels, cover the square exactly and differ by at most one.
        for (const int side : {102, 150}) {
            QCOMPARE(QrCodeItem::moduleEdge(0, 33, side), 0);
            QCOMPARE(QrCodeItem::moduleEdge(33, 33, side), side);
            for (int i = 0; i < 33; ++i) {
                const int width =
                    QrCodeItem::moduleEdge(i + 1, 33, side) - QrCodeItem::moduleEdge(i, 33, side);
                QVERIFY(width == side / 33 || width == side / 33 + 1);
            }
        }
    }

    // Drawn crisp: every pixel is either a dark module or left clear, no blended edge; the quiet
    // zone stays clear; the finder pattern's corner module is dark.
    void qrPainting()
    {
        QrCodeItem item;
        item.setText(QStringLiteral("TR330006100519786457841326"));
        item.setQuietZone(2);
        item.setCornerRadius(0);
        item.setSize(QSizeF(150, 150));
        QImage image(150, 150, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        item.paint(&painter);
        painter.end();
        const int n = item.moduleCount() + 4;
        const int quiet = QrCodeItem::moduleEdge(2, n, 150);
        for (int y = 0; y < 150; ++y) {
            for (int x = 0; x < 150; ++x) {
                const QRgb px = image.pixel(x, y);
                QVERIFY(px == qRgba(0, 0, 0, 255) || px == qRgba(0, 0, 0, 0));
                if (x < quiet || y < quiet || x >= 150 - quiet || y >= 150 - quiet)
                    QCOMPARE(qAlpha(px), 0);
            }
        }
        QCOMPARE(image.pixel(quiet, quiet), qRgba(0, 0, 0, 255));
    }

    // The cells' arrows: a glyph drawn once is shared by the icons that show it, yet each icon
    // paints its own name, colour and size; a shared glyph kept under too loose a key would show
    // one cell's arrow or colour in another.
    void arrowGlyphs()
    {
        const auto paint = [](SvgIcon &icon) {
            QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            icon.paint(&painter);
            return image;
        };
        // The colour of the glyph's fully covered pixels, and the rows it covers.
        const auto ink = [](const QImage &image) {
            QColor colour;
            for (int y = 0; y < image.height() && !colour.isValid(); ++y)
                for (int x = 0; x < image.width() && !colour.isValid(); ++x)
                    if (qAlpha(image.pixel(x, y)) == 255)
                        colour = QColor(image.pixel(x, y));
            return colour;
        };
        const auto inkRows = [](const QImage &image) {
            int first = -1, last = -1;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) > 0) {
                        first = first < 0 ? y : first;
                        last = y;
                    }
            return std::pair(first, last);
        };
        const QColor green(QStringLiteral("#34D399"));
        const QColor red(QStringLiteral("#F87171"));
        const auto icon = [](SvgIcon &item, const char *name, const QColor &colour, qreal side) {
            item.setSize(QSizeF(side, side));
            item.setName(QString::fromLatin1(name));
            item.setColor(colour);
        };
        SvgIcon up, twin, down;
        icon(up, "arrow_drop_up", green, 24);
        icon(twin, "arrow_drop_up", green, 24);
        icon(down, "arrow_drop_down", green, 24);
        const QImage upGreen = paint(up);
        QCOMPARE(ink(upGreen), green);
        QCOMPARE(paint(twin), upGreen);
        QVERIFY(paint(down) != upGreen);
        QVERIFY(inkRows(paint(down)).first > inkRows(upGreen).first);

        up.setColor(red);
        QCOMPARE(ink(paint(up)), red);
        QCOMPARE(paint(twin), upGreen); // the other cell keeps its colour
        up.setColor(green);
        QCOMPARE(paint(up), upGreen);

        up.setSize(QSizeF(12, 12));
        QVERIFY(inkRows(paint(up)).second < 12);
        QCOMPARE(ink(paint(up)), green);
    }

    // The bar's sizes on the screens of the examples: a 1080-pixel-high screen reaches every upper
    // limit, a 720-pixel-high one the bar's lower limit.
    void barSizes_data()
    {
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<qreal>("bar");
        QTest::addColumn<qreal>("box");
        QTest::addColumn<qreal>("boxWidth");
        QTest::addColumn<qreal>("caption");
        QTest::addColumn<qreal>("subtitle");
        QTest::addColumn<qreal>("warning");
        QTest::addColumn<qreal>("qr");
        QTest::addColumn<qreal>("badgeHeight");
        QTest::addColumn<qreal>("badgeWidth");

        QTest::newRow("1920x1080") << QSizeF(1920, 1080) << 180.0 << 164.0 << 453.5 << 12.0 << 11.0
                                   << 10.0 << 150.0 << 58.0 << 219.37;
        QTest::newRow("1280x720") << QSizeF(1280, 720) << 132.0 << 116.0 << 293.5 << 12.0 << 11.0
                                  << 10.0 << 102.0 << 55.68 << 210.59;
    }
    void barSizes()
    {
        QFETCH(QSizeF, screen);
        QFETCH(qreal, bar);
        QFETCH(qreal, box);
        QFETCH(qreal, boxWidth);
        QFETCH(qreal, caption);
        QFETCH(qreal, subtitle);
        QFETCH(qreal, warning);
        QFETCH(qreal, qr);
        QFETCH(qreal, badgeHeight);
        QFETCH(qreal, badgeWidth);

        VitrinQrBarModel model;
        model.setScreenSize(screen);
        QCOMPARE(model.barHeight(), bar);
        QCOMPARE(model.boxHeight(), box);
        QCOMPARE(model.boxWidth(), boxWidth);
        QCOMPARE(model.captionSize(), caption);
        QCOMPARE(model.subtitleSize(), subtitle);
        QCOMPARE(model.warningSize(), warning);
        QCOMPARE(model.qrSide(), qr);
        QCOMPARE(model.badgeHeight(), badgeHeight);
        QVERIFY(qAbs(model.badgeWidth() - badgeWidth) < 0.01);
    }

    // Every size of the bar stays between its limits, whatever it is computed from (screen
    // height, bar height, box height, caption size or bar width), and on every screen a showcase
    // runs on the boxes fill the bar's row exactly and the QR square and the badge fit inside
    // their box.
    void barWithinLimits()
    {
        constexpr qreal unbounded = std::numeric_limits<qreal>::max();
        struct Limit {
            const char *name;
            qreal (*size)(qreal);
            qreal lowest;
            qreal highest;
        };
        const Limit limits[] = {
            {"bar height", &VitrinQrBarModel::barHeightFor, 132, 180},
            {"caption", &VitrinQrBarModel::captionSizeFor, 9, 12},
            {"subtitle", &VitrinQrBarModel::subtitleSizeFor, 8, 11},
            {"warning", &VitrinQrBarModel::warningSizeFor, 7, 10},
            {"badge height", &VitrinQrBarModel::badgeHeightFor, 32, 58},
            {"QR side", &VitrinQrBarModel::qrSideFor, 52, unbounded},
            {"box width", &VitrinQrBarModel::boxWidthFor, 0, unbounded},
        };
        for (const Limit &limit : limits) {
            for (qreal input = 0; input <= 5000; input += 0.5) {
                const qreal size = limit.size(input);
                QVERIFY2(size >= limit.lowest && size <= limit.highest,
                         QByteArray(limit.name) + " of " + QByteArray::number(input) + ": " +
                             QByteArray::number(size));
            }
        }

        // Screens whose shorter side is 600 or more, upright or on their side.
        QList<QSizeF> screens;
        for (int side = 600; side <= 4320; side += 8) {
            screens.append(QSizeF(side * 16.0 / 9, side));
            screens.append(QSizeF(side, side * 16.0 / 9));
        }
        VitrinQrBarModel model;
        for (const QSizeF screen : screens) {
            model.setScreenSize(screen);
            const QByteArray where =
                QByteArray::number(screen.width()) + "x" + QByteArray::number(screen.height());
            // The row: 14 inside each end, 6 on either side of each box, 10 between boxes.
            QVERIFY2(qAbs(4 * model.boxWidth() + 4 * 2 * 6 + 3 * 10 + 2 * 14 - screen.width()) <
                         1e-9,
                     where);
            QCOMPARE(model.boxHeight() + 2 * 8, model.barHeight());
            // Inside the box's frame: 7 above and below.
            QVERIFY2(model.qrSide() + 2 * 7 <= model.boxHeight(), where);
            QVERIFY2(model.badgeHeight() + 2 * 7 <= model.boxHeight(), where);
        }
    }

    void ibanGrouping_data()
    {
        QTest::addColumn<QString>("iban");
        QTest::addColumn<QString>("shown");
        QTest::newRow("26 characters") << QStringLiteral("TR330006100519786457841326")
                                       << QStringLiteral("TR33 0006 1005 1978 6457 8413 26");
        QTest::newRow("spaces and lower case")
            << QStringLiteral(" tr33 0006\t1005 19786457841326 ")
            << QStringLiteral("TR33 0006 1005 1978 6457 8413 26");
        QTest::newRow("exactly eight") << QStringLiteral("abcdefgh") << QStringLiteral("ABCD EFGH");
        QTest::newRow("blank") << QStringLiteral("  ") << QString();
    }
    void ibanGrouping()
    {
        QFETCH(QString, iban);
        QFETCH(QString, shown);
        QCOMPARE(VitrinQrBarModel::formatIbanForDisplay(iban), shown);
    }

    // Download pages sit directly under the host of the server base, whatever its path; the
    // IBAN code carries the IBAN as stored, the box shows it grouped; blank texts fall back.
    void entries()
    {
        QCOMPARE(VitrinQrBarModel::downloadUrl(QStringLiteral("https://fiyat.example.com.tr/api"),
                                               QStringLiteral("ios")),
                 QStringLiteral("https://fiyat.example.com.tr/indir/ios"));
        QCOMPARE(VitrinQrBarModel::downloadUrl(QStringLiteral("http://127.0.0.1:8123/x/api?k=1"),
                                               QStringLiteral("android")),
                 QStringLiteral("http://127.0.0.1:8123/indir/android"));

        StoreProfile::Fields fields = StoreProfile::defaults().fields();
        fields.iban = QStringLiteral("tr33 0006 1005 1978 6457 8413 26");
        fields.ibanPaymentWarning = QStringLiteral("   ");
        fields.taxpayerName = QStringLiteral("  ");
        fields.instagramUrl = QString();
        const auto list = VitrinQrBarModel::entriesFor(StoreProfile(fields),
                                                       QStringLiteral("https://h.example/api"));
        QCOMPARE(list.size(), 4);
        QCOMPARE(list.at(0).data, QStringLiteral("https://h.example/indir/ios"));
        QCOMPARE(list.at(1).data, QStringLiteral("https://h.example/indir/android"));
        QVERIFY(!list.at(0).badgeAsset.isEmpty());
        QVERIFY(!list.at(1).badgeAsset.isEmpty());
        QVERIFY(!list.at(2).caption.isEmpty());
        QCOMPARE(list.at(2).data, StoreProfile::defaults().instagramUrl());
        QCOMPARE(list.at(3).data, QStringLiteral("TR330006100519786457841326"));
        QCOMPARE(list.at(3).subtitle, QStringLiteral("TR33 0006 1005 1978 6457 8413 26"));
        QCOMPARE(list.at(3).warning,
                 QStringLiteral("AÇIKLAMAYA ALTIN ALIM BEDELİ VE TC KİMLİK NUMARANIZI YAZINIZ"));
        QCOMPARE(list.at(3).caption, StoreProfile::defaults().displayTaxpayerName());
    }

    // A late feed younger than 15 s shows no banner; 15 s, no age, or a lost server show one.
    void bannerRule_data()
    {
        QTest::addColumn<bool>("stale");
        QTest::addColumn<std::optional<qint64>>("age");
        QTest::addColumn<bool>("lost");
        QTest::addColumn<bool>("banner");
        QTest::newRow("fresh") << false << std::optional<qint64>(3) << false << false;
        QTest::newRow("stale, 14 s") << true << std::optional<qint64>(14) << false << false;
        QTest::newRow("stale, 15 s") << true << std::optional<qint64>(15) << false << true;
        QTest::newRow("stale, no age") << true << std::optional<qint64>() << false << true;
        QTest::newRow("server lost, 2 s") << true << std::optional<qint64>(2) << true << true;
    }
    void bannerRule()
    {
        QFETCH(bool, stale);
        QFETCH(std::optional<qint64>, age);
        QFETCH(bool, lost);
        QFETCH(bool, banner);
        PricesResponse snapshot;
        snapshot.isStale = stale;
        snapshot.refreshAgeSeconds = age;
        snapshot.repeatsLastGood = lost;
        QCOMPARE(SnapshotState::showsBanner(snapshot), banner);
    }

    void keyTable_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<bool>("fullscreen");
        QTest::addColumn<Action>("action");
        QTest::newRow("F11 enters")
            << int(Qt::Key_F11) << false << false << Action::EnterFullscreen;
        QTest::newRow("F11 leaves") << int(Qt::Key_F11) << false << true << Action::LeaveFullscreen;
        QTest::newRow("Esc leaves")
            << int(Qt::Key_Escape) << false << true << Action::LeaveFullscreen;
        QTest::newRow("Esc, windowed: consumed")
            << int(Qt::Key_Escape) << false << false << Action::Consume;
        QTest::newRow("F11 held") << int(Qt::Key_F11) << true << false << Action::Consume;
        QTest::newRow("Esc held") << int(Qt::Key_Escape) << true << true << Action::Consume;
        QTest::newRow("Esc held, windowed")
            << int(Qt::Key_Escape) << true << false << Action::Consume;
        QTest::newRow("other key held") << int(Qt::Key_Left) << true << true << Action::None;
        QTest::newRow("other key") << int(Qt::Key_Space) << false << true << Action::None;
    }
    void keyTable()
    {
        QFETCH(int, key);
        QFETCH(bool, repeat);
        QFETCH(bool, fullscreen);
        QFETCH(Action, action);
        QCOMPARE(VitrinSession::keyAction(key, repeat, fullscreen), action);
    }

    // The date line follows the Istanbul calendar (UTC+3), not the device's.
    void dateLine_data()
    {
        QTest::addColumn<QString>("utc");
        QTest::addColumn<QString>("date");
        QTest::newRow("last second of Sunday")
            << QStringLiteral("2026-01-04T20:59:59Z") << QStringLiteral("4 Ocak 2026, Pazar");
        QTest::newRow("Istanbul midnight")
            << QStringLiteral("2026-01-04T21:00:00Z") << QStringLiteral("5 Ocak 2026, Pazartesi");
        QTest::newRow("UTC midnight") << QStringLiteral("2026-08-31T00:00:00Z")
                                      << QStringLiteral("31 Ağustos 2026, Pazartesi");
    }
    void dateLine()
    {
        QFETCH(QString, utc);
        QFETCH(QString, date);
        QCOMPARE(IstanbulClock::dateTextFor(::utc(qPrintable(utc))), date);
    }
};

QTEST_MAIN(TstVitrinRules)
#include "tst_vitrin_rules.moc"
