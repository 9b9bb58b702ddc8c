// The showcase screen against a scripted store server, rendered at 1920x1080 and 1280x720: the
// twenty products with their prices, the clock, the gram-gold headline, and the four QR codes
// read back from the rendered frame (with zbar) carrying exactly the download pages, the
// Instagram page and the IBAN. With RIVO_SCREENSHOT_DIR set, the frames are saved there.

#include "ContextOptions.h"
#include "FakeStoreServer.h"
#include "PriceFixtures.h"
#include "RecordingPlatform.h"
#include "ScreenView.h"

#include "boards/vitrin/SnapshotState.h"
#include "boards/vitrin/VitrinScreenModel.h"
#include "boards/vitrin/VitrinTableSizing.h"
#include "platform/TvFullscreen.h"
#include "presentation/AppQmlModules.h"
#include "state/context/AppContext.h"

#include <QFontMetricsF>
#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QRawFont>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <zbar.h>

namespace
{
struct Product {
    const char *symbol;
    const char *category;
    double buy;
    double sell;
};

// The twenty products of the board and two it does not show.
const Product kFeed[] = {
    {"HAS", "ALTIN", 5818.40, 5846.10},         {"AYAR22", "ALTIN", 5284.00, 5562.00},
    {"GRAM", "ALTIN", 5792.00, 5884.50},        {"CEYREK_ESKI", "SARRAFIYE", 9310.00, 9560.00},
    {"YARIM_ESKI", "SARRAFIYE", 18620, 19120},  {"TAM_ESKI", "SARRAFIYE", 37240, 38200},
    {"ATA_ESKI", "SARRAFIYE", 38410, 39380},    {"GREMSE_ESKI", "SARRAFIYE", 93100, 95600},
    {"KULCEALTIN", "ALTIN", 5810.00, 5852.00},  {"AYAR14", "ALTIN", 3322.00, 4210.00},
    {"CEYREK_YENI", "SARRAFIYE", 9455, 9660},   {"YARIM_YENI", "SARRAFIYE", 18910, 19320},
    {"TAM_YENI", "SARRAFIYE", 37720, 38480},    {"ATA_YENI", "SARRAFIYE", 38930, 39750},
    {"GREMSE_YENI", "SARRAFIYE", 94550, 96600}, {"USDTRY", "DOVIZ", 42.5120, 42.6480},
    {"EURTRY", "DOVIZ", 49.8040, 49.9930},      {"EURUSD", "DOVIZ", 1.1702, 1.1745},
    {"GBPTRY", "DOVIZ", 56.9310, 57.2260},      {"CHFTRY", "DOVIZ", 53.1200, 53.4150},
    {"ONS", "MADEN", 4236.40, 4241.90},         {"XAGUSD", "MADEN", 58.3100, 58.4600},
};

const QString kIban = QStringLiteral("TR330006100519786457841326");
const QString kInstagram = QStringLiteral("https://www.instagram.com/kuyumcu.ornek/");

// The feed; with `rise`, every selling price a step up (enough for each category's trend rule),
// and Gremse (Eski) up to a price too long for its cell at the designed size.
QByteArray feedJson(bool stale = false, bool rise = false)
{
    QList<PriceFixtures::Product> products;
    for (const Product &p : kFeed) {
        PriceFixtures::Product row;
        row.symbol = QString::fromUtf8(p.symbol);
        row.category = QString::fromUtf8(p.category);
        row.rawBuy = p.buy;
        row.rawSell = p.sell;
        if (rise)
            row.rawSell = row.symbol == QLatin1String("GREMSE_ESKI") ? 123456789012345.0
                          : row.category == QLatin1String("DOVIZ")   ? p.sell + 0.25
                                                                     : p.sell + 50;
        row.marginType = "fixed";
        products.append(row);
    }
    PriceFixtures::Meta meta;
    meta.updatedAt = QStringLiteral("2026-01-05T21:30:00Z");
    meta.refreshAgeSeconds = stale ? 40 : 2;
    meta.isStale = stale;
    return PriceFixtures::data(products, meta);
}

// The size in pixels a text item's glyphs are drawn at: the size of the font engine Qt picks
// for its font (Qt loads fonts at whole pixel sizes only, points included) times the item's own
// scale.
qreal drawnPixelSize(const QQuickItem *text)
{
    return QRawFont::fromFont(text->property("font").value<QFont>()).pixelSize() * text->scale();
}

// Whether a text item's letter spacing is `expected`, as closely as the font keeps it (1/64 px).
bool spacedBy(const QQuickItem *text, qreal expected)
{
    return qAbs(text->property("font").value<QFont>().letterSpacing() - expected) <= 1.0 / 64;
}

// The text items under `root` (itself included), in tree order.
void findTexts(QQuickItem *root, QList<QQuickItem *> *found)
{
    if (root->inherits("QQuickText"))
        found->append(root);
    for (QQuickItem *child : root->childItems())
        findTexts(child, found);
}

// An item's size as drawn, every scale on the way to the window included.
QSizeF drawnSize(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).size();
}

// Whether the frame's gold is drawn at `point` of the frame (not the navy of a row over it).
bool goldAt(const QImage &frame, QPointF point)
{
    const QColor pixel = frame.pixelColor(point.toPoint());
    return pixel.red() > pixel.blue() + 20;
}

QQuickItem *firstText(QQuickItem *root)
{
    QList<QQuickItem *> texts;
    findTexts(root, &texts);
    return texts.value(0);
}

// Every QR code zbar finds in a frame.
QStringList decodeQrCodes(const QImage &frame)
{
    using namespace zbar;
    const QImage grey = frame.convertToFormat(QImage::Format_Grayscale8);
    QByteArray pixels;
    pixels.reserve(grey.width() * grey.height());
    for (int y = 0; y < grey.height(); ++y)
        pixels.append(reinterpret_cast<const char *>(grey.constScanLine(y)), grey.width());

    zbar_image_scanner_t *scanner = zbar_image_scanner_create();
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t *image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, unsigned(grey.width()), unsigned(grey.height()));
    zbar_image_set_data(image, pixels.constData(), unsigned(pixels.size()), nullptr);
    zbar_scan_image(scanner, image);
    QStringList found;
    for (const zbar_symbol_t *symbol = zbar_image_first_symbol(image); symbol;
         symbol = zbar_symbol_next(symbol))
        found << QString::fromUtf8(zbar_symbol_get_data(symbol));
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
    found.sort();
    return found;
}
} // namespace

class TstVitrinScreen : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    FakeStoreServer m_server;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<QQuickView> m_view;
    RecordingWindowControl *m_window = nullptr;
    RecordingKeepAwake *m_keepAwake = nullptr;
    TvFullscreen *m_fullscreen = nullptr;

    QQuickItem *item(const char *name) const
    {
        return findItem(m_view->rootObject(), QLatin1String(name));
    }
    QList<QQuickItem *> items(const char *name) const
    {
        QList<QQuickItem *> all;
        findItems(m_view->rootObject(), QLatin1String(name), &all);
        return all;
    }

private slots:
    void initTestCase() { initScreenTests(); }

    void init()
    {
        m_server.script(QStringLiteral("/prices.php"), {FakeStoreServer::pricesOk(feedJson())});
        m_server.script(QStringLiteral("/prices_live.php"),
                        {FakeStoreServer::pricesOk(feedJson())});
        m_server.script(QStringLiteral("/settings.php"),
                        {FakeStoreServer::json(
                            200, QStringLiteral(R"({"success":true,"data":{"app_settings":)"
                                                R"({"tv_mode_enabled":true},"store_profile":{)"
                                                R"("tabela_adi":"ÖRNEK KUYUMCU","iban":"%1",)"
                                                R"("instagram_url":"%2"}}})")
                                     .arg(kIban, kInstagram)
                                     .toUtf8())});
        AppContext::Options options = livePriceContextOptions(m_server.baseUrl(), m_dir.path());
        options.platform = RecordingPlatform::recordingParts(&m_window, &m_keepAwake);
        m_context = std::make_unique<AppContext>(std::move(options));
        m_fullscreen = &m_context->platform()->fullscreen();
        AppContext::setInstance(m_context.get());
    }

    void cleanup()
    {
        m_view.reset();
        QTRY_VERIFY(!m_fullscreen->isBusy()); // the closed showcase leaves full screen
        AppContext::setInstance(nullptr);
        m_context.reset();
    }

    void board_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("1280x720") << QSize(1280, 720);
    }
    void board()
    {
        QFETCH(QSize, size);
        m_view = showScreenView(QStringLiteral("Boards/VitrinScreen.qml"), size);
        QVERIFY(m_view);
        QCOMPARE(m_keepAwake->held, 1);
        QTRY_VERIFY(m_window->fullScreen); // after the first frame
        QTRY_COMPARE(items("rowSell").size(), 20);
        QTRY_VERIFY(item("rowSell")->property("text").toString().size() > 0);
        QTRY_COMPARE(item("vitrinQrBox") ? items("vitrinQrBox").size() : 0, 4);
        QTRY_COMPARE(
            m_view->rootObject()->property("viewModel").value<QObject *>()->property("storeName"),
            QVariant(QStringLiteral("ÖRNEK KUYUMCU")));

        // A snapshot reaches the blocks one per presented frame: within a few frames every
        // price cell is filled.
        const auto emptyCells = [this] {
            int empty = 0;
            for (QQuickItem *sell : items("rowSell"))
                empty += sell->property("text").toString().isEmpty() ? 1 : 0;
            return empty;
        };
        QTRY_COMPARE(emptyCells(), 0);
        QStringList labels;
        for (QQuickItem *label : items("rowLabel"))
            labels << label->property("text").toString();
        QVERIFY(labels.contains(QStringLiteral("Cumhuriyet (Eski)")));
        QVERIFY(labels.contains(QStringLiteral("EUR / USD")));
        QVERIFY(item("gramHero")->isVisible());
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                    .match(item("clockText")->property("text").toString())
                    .hasMatch());
        QVERIFY(!item("vitrinBanner")->isVisible());

        // The board fills the window: nothing below the QR bar, nothing cut at the right.
        QQuickItem *bar = item("vitrinBottomQrBar");
        QCOMPARE(bar->mapToScene(QPointF(0, bar->height())).y(), qreal(size.height()));

        QTest::qWait(300);
        const QImage frame = grabScreenView(
            *m_view, QStringLiteral("vitrin-%1x%2.png").arg(size.width()).arg(size.height()));
        const QString origin = QUrl(m_server.baseUrl()).adjusted(QUrl::RemovePath).toString();
        QStringList expected{origin + QStringLiteral("/indir/ios"),
                             origin + QStringLiteral("/indir/android"), kInstagram, kIban};
        expected.sort();
        QCOMPARE(decodeQrCodes(frame), expected);
    }

    // Sizes computed from the screen (row labels, prices and column captions of each block, the
    // QR boxes' texts) are drawn at the computed size, fractions included, not cut to whole
    // pixels (19.84 px for the currency labels at 1920 x 1080, not 19); the captions of the
    // columns and the QR subtitle keep the label font's spacing.
    void typeIsDrawnAtTheComputedSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("1366x768") << QSize(1366, 768);
    }
    void typeIsDrawnAtTheComputedSize()
    {
        QFETCH(QSize, size);
        m_view = showScreenView(QStringLiteral("Boards/VitrinScreen.qml"), size);
        QVERIFY(m_view);
        QTRY_COMPARE(items("rowSell").size(), 20);
        QTRY_COMPARE(items("qrSubtitle").size(), 4);

        int fractional = 0;
        QStringList wrong;
        const auto drawnAt = [&](QQuickItem *text, qreal expected, const QString &what) {
            const qreal drawn = text ? drawnPixelSize(text) : -1;
            if (qAbs(drawn - expected) >= 0.01)
                wrong << QStringLiteral("%1 drawn at %2 px, computed %3 px")
                             .arg(what)
                             .arg(drawn)
                             .arg(expected);
            if (expected != std::floor(expected))
                ++fractional;
        };
        for (const char *name : {"goldTable", "newGoldTable", "fxTable"}) {
            QQuickItem *table = item(name);
            QList<QQuickItem *> rows;
            findItems(table, QStringLiteral("tableRow"), &rows);
            const auto sizes = VitrinTableSizing::compute(table->height(), int(rows.size()));
            const QString block = QString::fromLatin1(name);
            for (QQuickItem *row : rows) {
                drawnAt(findItem(row, QStringLiteral("rowLabel")), sizes.labelSize,
                        block + QStringLiteral(" label"));
                drawnAt(firstText(findItem(row, QStringLiteral("rowBuy"))), sizes.priceSize,
                        block + QStringLiteral(" buying price"));
                drawnAt(firstText(findItem(row, QStringLiteral("rowSell"))), sizes.priceSize,
                        block + QStringLiteral(" selling price"));
            }
            QList<QQuickItem *> captions;
            findTexts(findItem(table, QStringLiteral("tableHeader")), &captions);
            QCOMPARE(captions.size(), 2);
            for (QQuickItem *caption : captions) {
                drawnAt(caption, sizes.captionSize, block + QStringLiteral(" column caption"));
                QVERIFY(spacedBy(caption, 1.4));
            }
        }
        for (QQuickItem *box : items("vitrinQrBox")) {
            const QObject *sizes = box->property("sizes").value<QObject *>();
            drawnAt(findItem(box, QStringLiteral("qrCaption")),
                    sizes->property("captionSize").toReal(), QStringLiteral("QR caption"));
            drawnAt(findItem(box, QStringLiteral("qrSubtitle")),
                    sizes->property("subtitleSize").toReal(), QStringLiteral("QR subtitle"));
            drawnAt(findItem(box, QStringLiteral("qrWarning")),
                    sizes->property("warningSize").toReal(), QStringLiteral("QR warning"));
            QVERIFY(spacedBy(findItem(box, QStringLiteral("qrSubtitle")), 1.4));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        // Without a fractional size among them the check could not tell a cut size apart.
        QVERIFY(fractional > 0);
    }

    // The looks that follow a rule: each price block's frame shows on all four sides (the last
    // row stops inside it); the header's buttons keep 32 x 32 while the headline's prices shrink
    // to fit beside them; the clock, the headline's prices, the news label and the QR texts
    // stand at fixed line heights of their size times the given factor.
    void looksFollowTheirRules_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("1280x720") << QSize(1280, 720);
    }
    void looksFollowTheirRules()
    {
        QFETCH(QSize, size);
        m_view = showScreenView(QStringLiteral("Boards/VitrinScreen.qml"), size);
        QVERIFY(m_view);
        QTRY_COMPARE(items("rowSell").size(), 20);
        QTRY_VERIFY(item("gramHero") && item("gramHero")->isVisible());
        QTRY_COMPARE(items("qrCaption").size(), 4);
        QTest::qWait(300);
        const QImage frame = m_view->grabWindow();

        for (const char *name : {"goldTable", "newGoldTable", "fxTable"}) {
            QQuickItem *table = item(name);
            const QRectF box = table->mapRectToScene(QRectF(0, 0, table->width(), table->height()));
            const qreal midX = box.center().x();
            const qreal midY = box.center().y();
            QVERIFY2(goldAt(frame, {midX, box.top() + 0.5}), name);
            QVERIFY2(goldAt(frame, {midX, box.bottom() - 1}), name);
            QVERIFY2(goldAt(frame, {box.left() + 0.5, midY}), name);
            QVERIFY2(goldAt(frame, {box.right() - 1, midY}), name);
        }

        for (const char *name : {"fullscreenButton", "closeButton"}) {
            const QSizeF drawn = drawnSize(item(name));
            QVERIFY2(drawn.width() >= 32 && drawn.height() >= 32,
                     qPrintable(QStringLiteral("%1 drawn %2 x %3")
                                    .arg(QLatin1String(name))
                                    .arg(drawn.width())
                                    .arg(drawn.height())));
        }
        // The headline stays inside its third of the header.
        QQuickItem *header = item("vitrinHeader");
        const QRectF hero = item("gramHero")
                                ->mapRectToScene(QRectF(0, 0, item("gramHero")->width(),
                                                        item("gramHero")->height()));
        QVERIFY(hero.right() <= item("fullscreenButton")->mapToScene(QPointF(0, 0)).x());
        QVERIFY(hero.left() >= header->width() * 0.72 - 1);

        // Lines `factor` x the type's size apart: a line of its own stands in a box of that
        // height; in a block of several, each line after the first (whose glyphs keep the font's
        // own height) adds that much.
        const auto lineHeight = [](QQuickItem *text, qreal factor, const char *what, bool box) {
            QVERIFY2(text, what);
            const QFont font = text->property("font").value<QFont>();
            const qreal size = font.pixelSize();
            const int lines = text->property("lineCount").toInt();
            const qreal expected =
                box ? size * factor : (lines - 1) * size * factor + QFontMetricsF(font).height();
            QVERIFY2(!box || lines == 1, what);
            // The font's own line height, as the text lays it out, may differ from the metrics'
            // by a fraction of a pixel; a proportional spacing would be off by 3 or more.
            QVERIFY2(qAbs(text->height() - expected) < (box ? 0.01 : 0.5),
                     qPrintable(QStringLiteral("%1: %2 lines of %3 px in %4 px, not %5")
                                    .arg(QLatin1String(what))
                                    .arg(lines)
                                    .arg(size)
                                    .arg(text->height())
                                    .arg(expected)));
        };
        lineHeight(item("clockText"), 1.0, "clock", true);
        lineHeight(item("newsLabel"), 1.0, "news label", true);
        for (const char *block : {"heroBuy", "heroSell"})
            lineHeight(findItem(item(block), QStringLiteral("priceValue")), 1.0, block, true);
        int severalLines = 0;
        for (QQuickItem *box : items("vitrinQrBox")) {
            for (const auto &[name, factor] :
                 {std::pair("qrCaption", 1.2), {"qrSubtitle", 1.15}, {"qrWarning", 1.15}}) {
                QQuickItem *text = findItem(box, QLatin1String(name));
                if (!text->isVisible())
                    continue;
                lineHeight(text, factor, name, false);
                severalLines += text->property("lineCount").toInt() > 1 ? 1 : 0;
            }
        }
        QVERIFY(severalLines > 0); // else the spacing between lines went unchecked
    }

    // A rising price: the showcase draws an upward arrow after it, in the blocks and in the
    // headline; where a price is too long for its cell, the text shrinks and the arrow keeps its
    // 1.4 x the price size.
    void risingPricesShowArrowsThatKeepTheirSize()
    {
        m_view = showScreenView(QStringLiteral("Boards/VitrinScreen.qml"), QSize(1280, 720));
        QVERIFY(m_view);
        QTRY_COMPARE(items("rowSell").size(), 20);
        QTRY_VERIFY(item("rowSell")->property("text").toString().size() > 0);
        for (const char *path : {"/prices.php", "/prices_live.php"})
            m_server.script(QString::fromLatin1(path),
                            {FakeStoreServer::pricesOk(feedJson(false, true))});
        QTRY_COMPARE(item("heroSell")->property("arrow").toString(),
                     QStringLiteral("arrow_upward"));
        const auto arrows = [this] {
            int up = 0;
            for (QQuickItem *sell : items("rowSell"))
                up += sell->property("icon").toString() == QLatin1String("arrow_upward") ? 1 : 0;
            return up;
        };
        QTRY_COMPARE(arrows(), 20);
        QTest::qWait(300);
        grabScreenView(*m_view, QStringLiteral("vitrin-rising-1280x720.png"));

        QQuickItem *table = item("goldTable");
        QList<QQuickItem *> rows;
        findItems(table, QStringLiteral("tableRow"), &rows);
        const auto sizes = VitrinTableSizing::compute(table->height(), int(rows.size()));
        int shrunk = 0;
        for (QQuickItem *row : rows) {
            QQuickItem *sell = findItem(row, QStringLiteral("rowSell"));
            QQuickItem *glyph = findItem(sell, QStringLiteral("priceGlyph"));
            QVERIFY(glyph->isVisible());
            QCOMPARE(drawnSize(glyph), QSizeF(sizes.priceSize * 1.4, sizes.priceSize * 1.4));
            QQuickItem *text = firstText(sell);
            const QRectF drawn = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
            const QRectF cell = sell->mapRectToScene(QRectF(0, 0, sell->width(), sell->height()));
            QVERIFY(drawn.left() >= cell.left() - 0.5);
            QVERIFY(glyph->mapRectToScene(QRectF(0, 0, glyph->width(), glyph->height())).right() <=
                    cell.right() + 0.5);
            if (drawn.width() < text->implicitWidth() * text->scale() - 1)
                ++shrunk;
        }
        // The long price is the one that had to shrink.
        QCOMPARE(shrunk, 1);
    }

    // The board's state follows the feed, and only a change re-evaluates it: polls that bring
    // the same state tell the board nothing, a stale feed raises the banner once.
    void stateChangesOnlyWhenTheFeedDoes()
    {
        m_view = showScreenView(QStringLiteral("Boards/VitrinScreen.qml"), QSize(1920, 1080));
        QVERIFY(m_view);
        QTRY_COMPARE(items("rowSell").size(), 20);
        auto *board = m_view->rootObject()->property("viewModel").value<VitrinScreenModel *>();
        QVERIFY(board);
        QTRY_COMPARE(board->snapshot()->status(), AsyncValueBase::Status::Data);
        QSignalSpy changes(board->snapshot(), &SnapshotState::changed);
        const auto polls = [this] {
            return m_server.requestsTo(QStringLiteral("/prices.php")).size() +
                   m_server.requestsTo(QStringLiteral("/prices_live.php")).size();
        };
        const qsizetype freshPolls = polls();
        QTRY_VERIFY(polls() >= freshPolls + 3);
        QCOMPARE(changes.size(), 0);
        QVERIFY(!item("vitrinBanner")->isVisible());

        for (const char *path : {"/prices.php", "/prices_live.php"})
            m_server.script(QString::fromLatin1(path), {FakeStoreServer::pricesOk(feedJson(true))});
        QTRY_VERIFY(item("vitrinBanner")->isVisible());
        const qsizetype stalePolls = polls();
        QTRY_VERIFY(polls() >= stalePolls + 3);
        QCOMPARE(changes.size(), 1);
    }

    // Unreachable at start: the spinner stays and, once a poll has failed, the board says why
    // under it until the first prices arrive.
    void unreachableAtStartSaysSoUnderTheSpinner()
    {
        FakeStoreServer::Reply dropped;
        dropped.drop = true;
        m_server.script(QStringLiteral("/prices.php"), {dropped});
        m_server.script(QStringLiteral("/prices_live.php"), {dropped});
        m_view = showScreenView(QStringLiteral("Boards/VitrinScreen.qml"), QSize(1920, 1080));
        QVERIFY(m_view);
        const auto notice = [this] { return item("loadingNotice")->property("text").toString(); };
        QVERIFY(item("loadingIndicator")->isVisible());

        QTRY_COMPARE(notice(), QStringLiteral("Sunucuya ulaşılamıyor — tekrar deneniyor…"));
        QVERIFY(item("loadingNotice")->isVisible());
        QVERIFY(item("loadingIndicator")->isVisible());
        grabScreenView(*m_view, QStringLiteral("vitrin-unreachable-1920x1080.png"));

        m_server.script(QStringLiteral("/prices.php"), {FakeStoreServer::pricesOk(feedJson())});
        m_server.script(QStringLiteral("/prices_live.php"),
                        {FakeStoreServer::pricesOk(feedJson())});
        QTRY_COMPARE(items("rowSell").size(), 20);
        QTRY_VERIFY(!item("loadingIndicator")->isVisible());
        QCOMPARE(notice(), QString());
    }
};

QTEST_MAIN(TstVitrinScreen)
#include "tst_vitrin_screen.moc"
