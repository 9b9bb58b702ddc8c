// The home screen against a scripted store server: the live board and its rows, the width and
// size rules, the category tabs and their empty state, the stale banner after the server stops
// answering, the notice under the spinner while the server cannot be reached at start, the flash
// of a moved row, and the IBAN sheet with its copy notice.
// With RIVO_SCREENSHOT_DIR set, the frames are saved there for review.

#include "ContextOptions.h"
#include "FakeStoreServer.h"
#include "PriceFixtures.h"
#include "ScreenView.h"

#include "platform/UrlHandler.h"
#include "presentation/AppQmlModules.h"
#include "state/context/AppContext.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

namespace
{
// One line of the table below, kept to plain literals. The strings are UTF-8, hence fromUtf8() in
// boardJson(), which turns each line into the fixture type of the same name.
struct Product {
    const char *symbol;
    const char *name;
    const char *category;
    double buy;
    double sell;
};

// A board like the store's at a quiet hour.
const Product kBoard[] = {
    {"USDTRY", "USD / TL", "DOVIZ", 42.5120, 42.6480},
    {"EURTRY", "EUR / TL", "DOVIZ", 49.8040, 49.9930},
    {"EURUSD", "EUR / USD", "DOVIZ", 1.1702, 1.1745},
    {"GBPTRY", "GBP / TL", "DOVIZ", 56.9310, 57.2260},
    {"CHFTRY", "CHF / TL", "DOVIZ", 53.1200, 53.4150},
    {"HAS", "Has Altın", "ALTIN", 5818.40, 5846.10},
    {"GRAM", "Gram Altın", "ALTIN", 5792.00, 5884.50},
    {"AYAR22", "22 Ayar", "ALTIN", 5284.00, 5562.00},
    {"AYAR14", "14 Ayar", "ALTIN", 3322.00, 4210.00},
    {"CEYREK_YENI", "Yeni Çeyrek", "SARRAFIYE", 9455.00, 9660.00},
    {"YARIM_YENI", "Yeni Yarım", "SARRAFIYE", 18910.00, 19320.00},
    {"TAM_YENI", "Yeni Tam", "SARRAFIYE", 37720.00, 38480.00},
    {"ATA_YENI", "Yeni Ata", "SARRAFIYE", 38930.00, 39750.00},
    {"CEYREK_ESKI", "Eski Çeyrek", "SARRAFIYE", 9310.00, 9560.00},
    {"ONS", "Ons", "MADEN", 4236.40, 4241.90},
    {"GUMUSTRY", "Gümüş TL", "MADEN", 82.4410, 84.1020},
    {"XAGUSD", "Gümüş Ons", "MADEN", 58.3100, 58.4600},
    {"XPTUSD", "Platin Ons", "MADEN", 1652.00, 1671.00},
};

// What a test may change about the board. The defaults give the quiet board, so script({})
// restores it and script({.gramSell = 5990.0}) changes a single price. The default of gramSell
// equals the GRAM line in kBoard and has to follow it, or the table's value is silently
// overridden.
struct BoardOptions {
    double gramSell = 5884.50;
    bool hideMetals = false;
    bool stale = false;
    int refreshAge = 3;
};

// Turns kBoard and the options into the body of a price reply, in the order of the table.
QByteArray boardJson(const BoardOptions &o)
{
    QList<PriceFixtures::Product> products;
    for (const Product &p : kBoard) {
        PriceFixtures::Product row;
        row.symbol = QString::fromUtf8(p.symbol);
        row.name = QString::fromUtf8(p.name);
        row.category = QString::fromUtf8(p.category);
        row.rawBuy = p.buy;
        row.rawSell = row.symbol == QLatin1String("GRAM") ? o.gramSell : p.sell;
        row.marginType = "fixed";
        // Hidden products stay in the reply with visible set to false. With hideMetals the four
        // MADEN lines are still sent, but the category has nothing to show, which is what the
        // empty state needs.
        row.visible = !(o.hideMetals && row.category == QLatin1String("MADEN"));
        products.append(row);
    }
    PriceFixtures::Meta meta;
    // A fixed time, so the text of the update line is predictable. It is shown in Turkish time,
    // three hours ahead: 21:30 on 5 January becomes 00:30 on 6 January, which also tests the
    // change of date.
    meta.updatedAt = QStringLiteral("2026-01-05T21:30:00Z");
    meta.isStale = o.stale;
    meta.refreshAgeSeconds = o.refreshAge;
    return PriceFixtures::data(products, meta);
}

// Records links instead of opening applications.
class NoLinks : public UrlHandler
{
public:
    // Both calls report success without doing anything, so no browser or other application starts
    // during a test.
    bool canOpen(const QUrl &) const override { return true; }
    bool open(const QUrl &) override { return true; }
};
} // namespace

// The server and the temporary directory last for the whole run, while init() and cleanup() give
// each test its own context and view. A test may therefore script the server freely, as init()
// puts the default board back.
class TstHomeScreen : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    FakeStoreServer m_server;
    // Declared after the server and before the view. Members are destroyed in reverse order, so
    // the view goes first and the server outlives the context that talks to it.
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<QQuickView> m_view;

    // Sets the replies of both price endpoints to the same board, so the result does not depend on
    // which of them the client asks. It can be called again while a screen is open, and later
    // polls then see the new board.
    void script(const BoardOptions &o)
    {
        m_server.script(QStringLiteral("/prices.php"), {FakeStoreServer::pricesOk(boardJson(o))});
        m_server.script(QStringLiteral("/prices_live.php"),
                        {FakeStoreServer::pricesOk(boardJson(o))});
    }

    void buildScope()
    {
        AppContext::Options options = livePriceContextOptions(m_server.baseUrl(), m_dir.path());
        // Has to happen before the context is built, since the options are moved into it.
        options.platform.urls = std::make_unique<NoLinks>();
        m_context = std::make_unique<AppContext>(std::move(options));
        // Registers a plain pointer; m_context stays the owner. This is why cleanup() clears the
        // instance before it destroys the context.
        AppContext::setInstance(m_context.get());
    }

    // Reports failure as false, so that the test can stop with QVERIFY before item() uses a
    // missing view.
    bool showScreen(QSize size)
    {
        m_view = showScreenView(QStringLiteral("Boards/HomeScreen.qml"), size);
        return m_view != nullptr;
    }

    static QQuickItem *find(QQuickItem *root, const char *name)
    {
        return findItem(root, QLatin1String(name));
    }
    // Gives null for a name that is not on the screen. The tests rely on this to tell an item that
    // has been removed, !item(...), from one that exists but is hidden, !shown(item(...)).
    QQuickItem *item(const char *name) const { return find(m_view->rootObject(), name); }
    // Searches the QObject tree and accepts any QObject, not just visual items. The tests use it
    // for the IBAN sheet and the snack bar.
    QObject *object(const char *name) const
    {
        return m_view->rootObject()->findChild<QObject *>(QLatin1String(name));
    }

    // Read from the current root each time, so after the screen has been reopened it gives the new
    // screen's view model and not a stale pointer.
    QObject *viewModel() const
    {
        return m_view->rootObject()->property("viewModel").value<QObject *>();
    }

    // The root item takes the window's size some events later, so the helper waits for it. Checks
    // made straight after m_view->resize() could still see the old layout.
    void resizeTo(QSize size)
    {
        m_view->resize(size);
        QTRY_COMPARE(m_view->rootObject()->size(), QSizeF(size));
    }

    QImage grab(const QString &name)
    {
        QTest::qWait(350); // let colour fades settle
        return grabScreenView(*m_view, name);
    }

private slots:
    void initTestCase() { initScreenTests(); }

    void init()
    {
        // The board is scripted before the context exists, so the context's first request cannot
        // meet what the previous test left on the server.
        script({});
        buildScope();
    }

    void cleanup()
    {
        // The view goes first, as its QML uses the context. Then the global pointer is cleared,
        // and last the context it pointed to is destroyed.
        m_view.reset();
        AppContext::setInstance(nullptr);
        m_context.reset();
    }

    void showsTheLiveBoard()
    {
        QVERIFY(showScreen({390, 844}));
        // Prices arrive by a request, so the first row is waited for. Once it is there the board
        // is loaded, and the checks after it can be immediate.
        QTRY_VERIFY(shown(item("priceRow_GRAM")));
        QVERIFY(!shown(item("tvAction")));
        QVERIFY(shown(item("adminAction")));
        QVERIFY(shown(item("gramGoldBar")));
        QVERIFY(!shown(item("connectionBanner")));
        QCOMPARE(item("lastUpdateBar")->property("text").toString(),
                 QStringLiteral("Son güncelleme: 06.01.2026 00:30:00 • API Kaynağı 1"));

        // Grouped order: gold first, then coins, currencies, metals.
        QObject *rows = viewModel()->property("rows").value<QObject *>();
        auto *model = qobject_cast<QAbstractItemModel *>(rows);
        QVERIFY(model);
        QCOMPARE(model->rowCount(), int(std::size(kBoard)));
        // Qt::UserRole + 1 is the role that gives the symbol. The table starts with the
        // currencies, so finding HAS first and XPTUSD last shows that the model regroups the rows
        // and does not keep the order received.
        QCOMPARE(model->index(0, 0).data(Qt::UserRole + 1).toString(), QStringLiteral("HAS"));
        QCOMPARE(model->index(int(std::size(kBoard)) - 1, 0).data(Qt::UserRole + 1).toString(),
                 QStringLiteral("XPTUSD"));

        // Four decimals for a currency, two for gold.
        QQuickItem *usd = item("priceRow_USDTRY");
        QVERIFY(usd);
        // Turkish number format: 42.5120 is written "42,5120", and 5792.00 gets a dot for the
        // thousands, "5.792,00".
        QCOMPARE(find(usd, "rowBuy")->property("text").toString(), QStringLiteral("42,5120"));
        QCOMPARE(find(item("priceRow_GRAM"), "rowBuy")->property("text"),
                 QVariant(QStringLiteral("5.792,00")));
        grab(QStringLiteral("home-390x844.png"));
    }

    void sizeRules()
    {
        QVERIFY(showScreen({390, 844}));
        QTRY_VERIFY(shown(item("priceRow_GRAM")));
        // The difference column needs a width of 380. At 379 its cell is hidden and its header
        // title does not exist; one pixel more brings both back.
        resizeTo({379, 844});
        QTRY_VERIFY(!shown(find(item("priceRow_GRAM"), "rowFark")));
        QVERIFY(!item("headerTitle_3"));
        resizeTo({380, 844});
        QTRY_VERIFY(shown(find(item("priceRow_GRAM"), "rowFark")));
        QTRY_COMPARE(item("headerTitle_3")->property("text").toString(), QStringLiteral("FARK"));

        // The width stays at 1280, so the height decides here: 599 is too low for the TV action,
        // while 800 shows it.
        resizeTo({1280, 599});
        QTRY_VERIFY(!shown(item("tvAction")));
        resizeTo({1280, 800});
        QTRY_VERIFY(shown(item("tvAction")));
        grab(QStringLiteral("home-1280x800.png"));
    }

    void categoryChoiceSurvivesLeavingTheScreen()
    {
        script({.hideMetals = true});
        QVERIFY(showScreen({390, 844}));
        QTRY_VERIFY(shown(item("priceRow_GRAM")));

        // The view model is known here only as a QObject, so the method is called by name. A wrong
        // name or argument type is found at run time, not by the compiler.
        QMetaObject::invokeMethod(viewModel(), "selectTab",
                                  Q_ARG(SelectedCategory::Tab, SelectedCategory::Tab::Coins));
        // GRAM belongs to ALTIN and disappears with its gold bar; CEYREK_YENI belongs to SARRAFIYE
        // and stays.
        QTRY_VERIFY(!item("priceRow_GRAM"));
        QVERIFY(!shown(item("gramGoldBar")));
        QVERIFY(shown(item("priceRow_CEYREK_YENI")));

        QMetaObject::invokeMethod(viewModel(), "selectTab",
                                  Q_ARG(SelectedCategory::Tab, SelectedCategory::Tab::Metals));
        // The server hides the four metals, so this tab has no rows. The table header goes with
        // them, but the tabs must remain, or the user could not leave the empty category.
        QTRY_VERIFY(shown(item("emptyCategoryText")));
        QVERIFY(!shown(item("priceTableHeader")));
        QVERIFY(shown(item("categoryTabs")));
        QCOMPARE(item("emptyCategoryText")->property("text").toString(),
                 QStringLiteral("Bu kategoride görünür ürün yok"));

        // Only the view is destroyed. The context lives on, and the choice has to be kept there
        // for the new screen to open on Metals.
        m_view.reset(); // leave the screen and come back
        QVERIFY(showScreen({390, 844}));
        QTRY_VERIFY(shown(item("emptyCategoryText")));
        QCOMPARE(viewModel()->property("tab").value<SelectedCategory::Tab>(),
                 SelectedCategory::Tab::Metals);
    }

    // Unreachable at start: the spinner stays (nothing is published before the first snapshot)
    // and, once a poll has failed, says why under it until the prices arrive.
    void unreachableAtStartSaysSoUnderTheSpinner()
    {
        FakeStoreServer::Reply dropped;
        dropped.drop = true;
        // Both endpoints drop the connection, so no fallback from one to the other can deliver
        // prices.
        m_server.script(QStringLiteral("/prices.php"), {dropped});
        m_server.script(QStringLiteral("/prices_live.php"), {dropped});
        QVERIFY(showScreen({390, 844}));
        const auto notice = [this] { return item("loadingNotice")->property("text").toString(); };
        QVERIFY(shown(item("loadingIndicator")));
        // Checked before a poll has had time to fail: at first the spinner stands without an
        // explanation.
        QCOMPARE(notice(), QString());

        QTRY_COMPARE(notice(), QStringLiteral("Sunucuya ulaşılamıyor — tekrar deneniyor…"));
        QVERIFY(shown(item("loadingNotice")));
        QVERIFY(shown(item("loadingIndicator")));
        grab(QStringLiteral("home-unreachable-390x844.png"));

        // The server answers again while context and screen stay the same, so the recovery must
        // come from the client's own retries, without any action by the user.
        script({});
        QTRY_VERIFY(shown(item("priceRow_GRAM")));
        QCOMPARE(notice(), QString());
        QVERIFY(!shown(item("loadingIndicator")));
    }

    // The server's last word was fresh (3 s): losing it must still be told, not hidden until
    // the repeated snapshot's age passes the server-side lateness limit.
    void connectionBannerWhenTheServerStops()
    {
        script({});
        QVERIFY(showScreen({390, 844}));
        QTRY_VERIFY(shown(item("priceRow_GRAM")));
        FakeStoreServer::Reply dropped;
        dropped.drop = true;
        m_server.script(QStringLiteral("/prices.php"), {dropped});
        m_server.script(QStringLiteral("/prices_live.php"), {dropped});

        // The last reply carried is_stale as false, so this state has to come from the client
        // noticing the failed polls. That can take longer than the usual five seconds of
        // QTRY_VERIFY, hence the 8 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(viewModel()->property("isStale").toBool(), 8000);
        QTRY_VERIFY(shown(item("connectionBanner")));
        QCOMPARE(find(item("connectionBanner"), "bannerText")->property("text").toString(),
                 QStringLiteral("Bağlantı hatası — son bilinen fiyatlar gösteriliyor"));
        QVERIFY(shown(item("priceRow_GRAM"))); // the last prices stay
        grab(QStringLiteral("home-stale-390x844.png"));
    }

    void movedRowFlashes()
    {
        QVERIFY(showScreen({390, 844}));
        QTRY_VERIFY(shown(item("priceRow_GRAM")));
        QQuickItem *background = find(item("priceRow_GRAM"), "rowBackground");
        // The resting colour must be reached before the price changes. Otherwise a colour still
        // fading in would pass for the flash in the next check.
        QTRY_COMPARE(background->property("color").value<QColor>().rgba(), QRgb(0xFF101010));

        // Only the GRAM selling price moves, from 5884.50 to 5990.
        script({.gramSell = 5990.0});
        QTRY_VERIFY_WITH_TIMEOUT(
            background->property("color").value<QColor>().rgba() != QRgb(0xFF101010), 3000);
        grab(QStringLiteral("home-flash-390x844.png"));
        // The row still has the same background item, so the new price was applied in place and
        // the row was not rebuilt. The pointer therefore remains good for the last check, the fade
        // back to the resting colour.
        QCOMPARE(find(item("priceRow_GRAM"), "rowBackground"), background);
        QTRY_COMPARE_WITH_TIMEOUT(background->property("color").value<QColor>().rgba(),
                                  QRgb(0xFF101010), 3000);
    }

    // The WhatsApp circle carries the handset in use, 0.58 of its diameter, from the program's
    // own resources.
    void whatsAppCircleShowsAHandsetInUse()
    {
        QVERIFY(showScreen({390, 844}));
        QTRY_VERIFY(shown(item("footerTile_whatsapp")));
        QQuickItem *glyph = find(item("footerTile_whatsapp"), "whatsAppGlyph");
        QVERIFY(glyph);
        QCOMPARE(glyph->property("name").toString(), QStringLiteral("phone_in_talk"));
        // A name alone does not prove that the glyph can be drawn, so its `valid` property is
        // checked too.
        QVERIFY(glyph->property("valid").toBool());
        // The circle is 18 wide, which makes the glyph 18 * 0.58 = 10.44.
        QCOMPARE(glyph->width(), 18 * 0.58);
    }

    void ibanSheetCopiesWithANotice()
    {
        QVERIFY(showScreen({390, 844}));
        QTRY_VERIFY(shown(item("footerTile_iban")));
        QVERIFY(shown(item("footerTile_address")));

        // Emits the tile's signal directly, so the test does not depend on mouse positions or on
        // the tile being within the window.
        QMetaObject::invokeMethod(item("footerTile_iban"), "clicked");
        QObject *sheet = object("ibanSheet");
        QVERIFY(sheet);
        // Waits for `opened`, so the entries are looked up and the picture is taken with the sheet
        // fully open.
        QTRY_VERIFY(sheet->property("opened").toBool());
        // The search starts from the sheet's own content item, since the sheet is not reached
        // through item() from the root.
        QQuickItem *entry =
            find(sheet->property("contentItem").value<QQuickItem *>(), "ibanEntry_0");
        QVERIFY(entry);
        QCOMPARE(entry->property("label").toString(), QStringLiteral("IBAN"));
        grab(QStringLiteral("home-iban-sheet-390x844.png"));

        QMetaObject::invokeMethod(entry, "clicked");
        QObject *snack = object("snackBar");
        QTRY_VERIFY(snack->property("visible").toBool());
        QCOMPARE(snack->property("text").toString(), QStringLiteral("IBAN kopyalandı"));
        // The notice has to disappear by itself, within 4 seconds and without a click.
        QTRY_VERIFY_WITH_TIMEOUT(!snack->property("visible").toBool(), 4000);
    }
};

QTEST_MAIN(TstHomeScreen)
#include "tst_home_screen.moc"
