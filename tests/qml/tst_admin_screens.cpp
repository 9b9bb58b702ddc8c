// The admin login and products screens against a scripted store server, driven as staff would:
// the login form and its validators, the bulk panels by width and from saved templates, drag to
// reorder, the visibility switch, the margin edit dialog, a failed change, reset and logout.
// With RIVO_SCREENSHOT_DIR set, the frames are saved there for review.

#include "PriceFixtures.h"
#include "ScreenTest.h"

#include "admin/AdminProductListModel.h"
#include "controls/theme/AppTheme.h"
#include "model/BoardStatus.h"
#include "presentation/AppQmlModules.h"
#include "state/context/AppContext.h"

#include <QAccessible>
#include <QDateTime>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace
{
// Request paths for scripting the server and for reading its log. The query string is kept apart
// in each recorded request, so bulk, reset and single margin saves are all logged under kMargins
// and are told apart by query and body.
const QString kLogin = QStringLiteral("/admin/login.php");
const QString kProducts = QStringLiteral("/admin/products.php");
const QString kMargins = QStringLiteral("/admin/margins.php");
const QString kBoards = QStringLiteral("/admin/boards.php");

// Two boards as the server lists them: the showcase online, seen 12 s ago, its prices 75 s old;
// the counter's tablet offline for three minutes, with its last error.
FakeStoreServer::Reply boardList()
{
    // Both last-seen times are taken from this one reading, so the boards stay exactly 168 s
    // apart. The reply is built when the function is called: the longer a test waits before
    // showing it, the older both boards look.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    BoardStatus showcase;
    showcase.boardId = QStringLiteral("3f2504e0-4f89-11d3-9a0c-0305e82c3301");
    showcase.name = QStringLiteral("Vitrin TV");
    showcase.version = QStringLiteral("1.0.3");
    showcase.route = QStringLiteral("/vitrin");
    showcase.screen = QStringLiteral("1920x1080");
    showcase.tvMode = true;
    showcase.priceAgeSeconds = 75;
    // Starts as a copy, so whatever is not overwritten below is shared with the showcase. Of the
    // fields set above, that is only the version.
    BoardStatus counter = showcase;
    counter.boardId = QStringLiteral("9a0c0305-e82c-4301-8f89-3f2504e011d3");
    counter.name = QStringLiteral("Tezgâh tableti");
    counter.route = QStringLiteral("/");
    counter.screen = QStringLiteral("1280x800");
    counter.tvMode = false;
    counter.priceAgeSeconds = 4;
    counter.lastError = QStringLiteral("Sunucuya bağlanılamadı.");
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    list.push_back(BoardEntry{showcase, now - 12'000, true}.toJson());
    list.push_back(BoardEntry{counter, now - 180'000, false}.toJson());
    nlohmann::ordered_json envelope = {{"success", true}, {"data", list}, {"message", ""}};
    return FakeStoreServer::json(200, QByteArray::fromStdString(envelope.dump()));
}

// Filled by position from the table below: adding or moving a member means changing every row. The
// text is UTF-8 and goes into the JSON as it is.
struct Product {
    int id;
    const char *symbol;
    const char *name;
    const char *category;
    double rawBuy;
    double rawSell;
    const char *type;
    double buyMargin;
    double sellMargin;
    bool visible;
};

// The store's admin list in the server's order (not the shown order).
const Product kProductsList[] = {
    {1, "USDTRY", "USD / TL", "DOVIZ", 42.5120, 42.6480, "percent", 0.2, 0.3, true},
    {2, "EURTRY", "EUR / TL", "DOVIZ", 49.8040, 49.9930, "percent", 0.2, 0.3, true},
    {3, "HAS", "Has Altın", "ALTIN", 5818.40, 5846.10, "fixed", 0, 25, true},
    {4, "GRAM", "Gram Altın", "ALTIN", 5792.00, 5884.50, "percent", 1, 1.5, true},
    {5, "AYAR22", "22 Ayar", "ALTIN", 5284.00, 5562.00, "percent", 0, 2, true},
    {6, "CEYREK_YENI", "Yeni Çeyrek", "SARRAFIYE", 9455.00, 9660.00, "fixed", 50, 75, true},
    {7, "TAM_YENI", "Yeni Tam", "SARRAFIYE", 37720.00, 38480.00, "fixed", 100, 150, true},
    {8, "GUMUSTRY", "Gümüş TL", "MADEN", 82.4410, 84.1020, "percent", 0, 0, false},
    {9, "ONS", "Ons", "MADEN", 4236.40, 4241.90, "percent", 0, 0, true},
};

// Turns the table into the server's list reply. Tests compare what the screen sends back with the
// same table, so a changed row can also change the expected names, prices and positions in several
// tests.
QByteArray listJson()
{
    Json list = Json::array();
    for (const Product &p : kProductsList) {
        Json o = Json::object();
        o["id"] = p.id;
        o["symbol"] = p.symbol;
        o["name"] = p.name;
        o["category"] = p.category;
        o["raw_buy"] = p.rawBuy;
        o["raw_sell"] = p.rawSell;
        // Visibility goes out as the number 1 or 0, while the screen sends it back as a JSON
        // boolean. The visibility test reads it with get<bool>(), which throws on a number.
        o["is_visible"] = p.visible ? 1 : 0;
        // Every product has position 0, so the order on screen comes from the app's own grouping.
        // It also makes a renumbering easy to see: after a drag the sent values are 0 to 8, after
        // a visibility change still 0.
        o["sort_order"] = 0;
        o["margin_type"] = p.type;
        o["buy_margin"] = p.buyMargin;
        o["sell_margin"] = p.sellMargin;
        list.push_back(o);
    }
    Json envelope = {{"success", true}, {"data", list}};
    return QByteArray::fromStdString(envelope.dump());
}

// The rows come straight from the constant table, so this reply never reflects a change the screen
// has sent. Tests therefore check the request that was recorded, not the list that comes back.
FakeStoreServer::Reply okList()
{
    return FakeStoreServer::json(200, listJson());
}

// Throws on a body that is not valid JSON, which ends the test instead of giving an empty value.
Json bodyOf(const FakeStoreServer::Request &request)
{
    return Json::parse(request.body.toStdString());
}
} // namespace

// Qt Test runs the private slots as tests, in the order they are declared; the helpers above them
// are plain members and are not run. Helpers look items up by object name in the current view, so
// a test usually shows a screen, waits for it, acts on named items and then reads the requests the
// server recorded. Renaming an object in the QML breaks the lookups here.
class TstAdminScreens : public ScreenTest
{
    Q_OBJECT

    AppContext::Options options() const
    {
        // Used by init() and again for the second context in the login test. Both must get the
        // same options, since that second context is expected to find what the first one stored.
        AppContext::Options o = serverOptions();
        o.timing.pollInterval = 60s;
        o.adminTimeout = 5s;
        o.loginTimeout = 5s;
        o.settingsTimeout = 1s;
        return o;
    }

    // The store of the running context. Tests write to it before they show a screen, so that a
    // token or a margin template is already there when the screen is built.
    KeyValueStore &store() { return m_context->store(); }

    // Gives back a bool for the caller to wrap in QVERIFY, because a QVERIFY in here would leave
    // only this helper and the test would go on without a view. Showing another screen replaces
    // m_view, so item pointers from the earlier one must not be used afterwards.
    bool show(const char *screen, QSize size)
    {
        m_view = showScreenView(QLatin1String(screen) + QStringLiteral(".qml"), size);
        return m_view != nullptr;
    }

    // The visible items of that name under `root`, in tree order.
    static QList<QQuickItem *> visibleItems(QQuickItem *root, const char *name)
    {
        // isVisible() is also false when a parent is hidden, so items in a closed popup or a
        // hidden branch drop out. It says nothing about opacity or scrolling: a tile that exists
        // outside the viewport still counts.
        QList<QQuickItem *> found;
        findItems(root, QLatin1String(name), &found);
        found.removeIf([](const QQuickItem *item) { return !item->isVisible(); });
        return found;
    }
    // Every visible item of that name, the popups' included, top to bottom.
    QList<QQuickItem *> all(const char *name) const
    {
        QList<QQuickItem *> found = visibleItems(m_view->contentItem(), name);
        // Ordered by height in the scene only. Items at the same height, such as labels side by
        // side, have no fixed order between them, so an index into the result is meaningful only
        // for items stacked in a column.
        std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
        });
        return found;
    }
    // Gives the topmost match, or null if none is visible. That lets tests write !item(name) for
    // "absent or hidden", and lets the QTRY macros repeat the lookup until the item appears.
    QQuickItem *item(const char *name) const
    {
        const auto found = all(name);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Narrows the search to one tile or panel, where names such as "buyField" and "input" occur
    // once; across the whole screen they repeat. The first match is by tree order, not by height.
    static QQuickItem *inside(QQuickItem *root, const char *name)
    {
        const auto found = visibleItems(root, name);
        return found.isEmpty() ? nullptr : found.first();
    }
    // In scene coordinates, which are the window coordinates the mouse functions expect.
    static QPoint centre(QQuickItem *item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    // On a null target the QVERIFY records the failure and leaves this helper only; the test goes
    // on. The position is read at the moment of the click, so an item still moving or growing has
    // to be waited for first.
    void click(QQuickItem *target)
    {
        QVERIFY(target);
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centre(target));
    }
    // Whether `target` is drawn at its full size and opacity (a popup's opening has ended).
    static bool settled(const QQuickItem *target)
    {
        // Opacity and scale act on everything below an item, so each parent is checked too: a
        // button can be at 1 while the popup around it is still fading in. A null target counts as
        // settled, so callers check first that the item exists.
        for (; target; target = target->parentItem())
            if (target->opacity() != 1 || target->scale() != 1)
                return false;
        return true;
    }
    // Presses a title bar action, from the overflow menu where the bar is too narrow for it.
    void runAction(const char *name)
    {
        // The menu's entries carry the same names as the bar's buttons, so finding the name means
        // it can be pressed right away. Otherwise the menu is opened and its animation awaited, or
        // the click could land where the entry has not arrived yet.
        if (!item(name)) {
            click(item("moreAction"));
            QTRY_VERIFY(item(name));
            QTRY_VERIFY(settled(item(name)));
        }
        click(item(name));
    }
    // Replaces a field's text as typing would (one text edit per key).
    void type(QQuickItem *field, const QString &text)
    {
        // Takes either the input itself or a field that wraps one.
        QQuickItem *input =
            field->objectName() == QLatin1String("input") ? field : inside(field, "input");
        QVERIFY(input);
        // Key events go to the window's focus item, so without this the text would land in
        // whichever field had the focus before.
        input->forceActiveFocus();
        // Select all and delete first. Otherwise typing "2" into a field that holds "1.0" would
        // add to the old text instead of replacing it.
        QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(m_view.get(), Qt::Key_Backspace);
        // Only plain Latin text can be typed this way: a letter such as ş has no Latin-1 code and
        // toLatin1() turns it into 0.
        for (const QChar c : text)
            QTest::keyClick(m_view.get(), c.toLatin1());
    }
    // A missing item reads as an empty string, so a QTRY_COMPARE on a text that has yet to appear
    // keeps trying instead of crashing.
    QString text(QQuickItem *item) const
    {
        return item ? item->property("text").toString() : QString();
    }
    // Empty while no message is visible, which is how the cancel test shows that nothing was
    // reported.
    QString snack() const
    {
        QQuickItem *bar = item("snackBarText");
        return bar ? bar->property("text").toString() : QString();
    }
    // The names of the tiles on screen, top to bottom.
    QStringList tileNames() const
    {
        // Covers only the tiles that exist as visible items, which may be fewer than the products.
        // shownNames() gives the whole list.
        QStringList names;
        for (QQuickItem *tile : all("productTile"))
            names << text(inside(tile, "productName"));
        return names;
    }
    // The names of the whole shown list, in its order.
    QStringList shownNames() const
    {
        // Sorts the context's products with the list model's own function, so it follows the app's
        // grouping without repeating the rule here. Before the list has loaded it is empty.
        QStringList names;
        for (const RivoPrice &p : AdminProductListModel::sorted(
                 m_context->adminProducts()->value().value_or(QList<RivoPrice>())))
            names << p.name;
        return names;
    }
    // Loading the list and saving it use the same path, so the method tells the changes from the
    // reads.
    QList<FakeStoreServer::Request> puts(const QString &path) const
    {
        QList<FakeStoreServer::Request> result;
        for (const auto &r : m_server->requestsTo(path))
            if (r.method == QLatin1String("PUT"))
                result << r;
        return result;
    }
    // Waits for three tiles, not all nine, since a short window need not show every row. Three are
    // enough for at(0) to at(2), the highest tile index the tests use.
    void waitForList()
    {
        QTRY_VERIFY(item("productList"));
        QTRY_VERIFY(all("productTile").size() >= 3);
    }

    // The pause lets running animations finish before the picture is taken. Only an empty picture
    // fails here; nothing is compared with a stored image.
    void grab(const QString &name)
    {
        QTest::qWait(300);
        QVERIFY(!grabScreenView(*m_view, name).isNull());
    }

private slots:
    void initTestCase() { setUpScreenTests(); }

    // Runs before each test. The server is made and scripted before the context starts, so the
    // context can be given its options and a request made early finds its answer. Login, boards
    // and price replies are scripted by the tests that need them.
    void init()
    {
        newServer();
        m_server->script(kProducts, {okList()});
        m_server->script(kMargins, {okList()});
        startContext(options());
    }

    void cleanup() { closeScreenTest(); }

    void loginValidatesOnPressAndSendsTheTrimmedName()
    {
        // The replies are used in order: 401 for the first request, 200 for the second. The press
        // with an empty password must therefore stay in the form; if it reached the server it
        // would use up the 401 and the later steps would be out of step.
        m_server->script(
            kLogin, {FakeStoreServer::json(401, R"({"success":false,"message":"Hatalı şifre"})"),
                     FakeStoreServer::json(200, R"({"success":true,"data":{"token":"tok-9"}})")});
        QVERIFY(show("AdminLoginScreen", {390, 844}));
        QCOMPARE(text(inside(item("usernameField"), "input")), QStringLiteral("admin"));
        QCOMPARE(text(inside(item("passwordField"), "input")), QString());
        QCOMPARE(text(item("serverLine")), QStringLiteral("Sunucu: ") + m_server->baseUrl());
        QVERIFY(!item("fieldError"));
        grab(QStringLiteral("login-390x844.png"));

        click(item("loginButton"));
        QTRY_COMPARE(text(item("fieldError")), QStringLiteral("Şifre gerekli"));
        QVERIFY(m_server->requestsTo(kLogin).isEmpty());

        // Spaces around both values show the difference in treatment: the name is sent trimmed as
        // "admin", while the password goes out as " yanlis ", since spaces may belong to it.
        type(item("usernameField"), QStringLiteral("  admin "));
        type(item("passwordField"), QStringLiteral(" yanlis "));
        // The form does not validate while typing: the old message stays until the next press.
        QCOMPARE(text(item("fieldError")), QStringLiteral("Şifre gerekli"));
        click(item("loginButton"));
        QTRY_COMPARE(text(item("loginError")), QStringLiteral("Hatalı şifre"));
        // Compared as bytes, so the order of the keys and the absence of further ones are checked
        // as well.
        QCOMPARE(m_server->requestsTo(kLogin).first().body,
                 QByteArray(R"({"username":"admin","password":" yanlis "})"));
        QVERIFY(!item("fieldError"));
        QVERIFY(!item("buttonSpinner"));
        // The trimming applies to what is sent; the field keeps the text as it was typed.
        QCOMPARE(text(inside(item("usernameField"), "input")), QStringLiteral("  admin "));
        grab(QStringLiteral("login-error-390x844.png"));

        // The same wrong password goes out again. It is accepted only because the second scripted
        // reply is a success.
        click(item("loginButton"));
        QTRY_COMPARE(m_context->router()->location(), QStringLiteral("/admin/products"));
        // The token from the reply is kept under this key. The other tests write the key
        // themselves and so skip the login form.
        QCOMPARE(store().value(QStringLiteral("admin_token")).value_or(QString()),
                 QStringLiteral("tok-9"));

        // A new run of the program needs no new login.
        m_view.reset();
        AppContext nextRun(options());
        // Without a stored token the guard sends this path to /admin, as the logout test shows.
        // Getting the path back unchanged means the new context read the token that the first one
        // had saved.
        auto resolved = runTask(nextRun.router()->resolve(QStringLiteral("/admin/products")));
        QCOMPARE(*resolved.value, QStringLiteral("/admin/products"));
    }

    void loginAtDesktopSize()
    {
        QVERIFY(show("AdminLoginScreen", {1280, 800}));
        QQuickItem *form = item("loginForm");
        QVERIFY(form);
        // The form keeps a fixed width and does not stretch with the 1280 pixel window.
        QCOMPARE(form->width(), 400.0);
        grab(QStringLiteral("login-1280x800.png"));
    }

    void panelsFromSavedTemplatesAndByWidth()
    {
        store().setValue(QStringLiteral("admin_token"), QStringLiteral("tok"));
        // Only the "rivo" template is saved. It fills the gold and coins panel, while the
        // currencies panel has none and shows the defaults, percent and 0; that shows the two do
        // not share a template.
        store().setValue(
            QStringLiteral("tg_default_margin_rivo"),
            QStringLiteral(R"({"margin_type":"fixed","buy_margin":50,"sell_margin":75.5})"));
        QVERIFY(show("AdminProductsScreen", {390, 844}));
        waitForList();
        QQuickItem *goldAndCoins = item("goldAndCoinsPanel");
        QQuickItem *currencies = item("currenciesPanel");
        QVERIFY(goldAndCoins && currencies);
        // Panel values drop a needless decimal part: 50 reads "50" and 75.5 reads "75.5". The edit
        // dialog writes a whole margin differently, as "1.0".
        QCOMPARE(text(inside(inside(goldAndCoins, "buyField"), "input")), QStringLiteral("50"));
        QCOMPARE(text(inside(inside(goldAndCoins, "sellField"), "input")), QStringLiteral("75.5"));
        // Index 1 is the fixed amount, 0 the percentage. The choice also changes the field's
        // label, from "Alış %" to "Alış TL".
        QCOMPARE(inside(goldAndCoins, "typeChoice")->property("currentIndex").toInt(), 1);
        QCOMPARE(inside(goldAndCoins, "buyField")->property("label").toString(),
                 QStringLiteral("Alış TL"));
        QCOMPARE(text(inside(inside(currencies, "buyField"), "input")), QStringLiteral("0"));
        QCOMPARE(inside(currencies, "buyField")->property("label").toString(),
                 QStringLiteral("Alış %"));
        grab(QStringLiteral("products-390x844.png"));

        // 519 pixels for the panels (the page less 2 x 12): stacked, titles 14.
        m_view->resize(519 + 24, 844);
        // Layout follows a resize with a delay, so the width is polled first. Once it has the new
        // value, the positions and font sizes can be read directly.
        QTRY_COMPARE(goldAndCoins->width(), 519.0);
        QVERIFY(currencies->mapToScene({0, 0}).y() > goldAndCoins->mapToScene({0, 0}).y());
        QCOMPARE(inside(goldAndCoins, "panelTitle")->property("font").value<QFont>().pixelSize(),
                 14);
        // 520: side by side, titles 13.
        m_view->resize(520 + 24, 844);
        // Two panels with a gap of 8 share the width: (520 - 8) / 2 = 256.
        QTRY_COMPARE(goldAndCoins->width(), 256.0);
        QCOMPARE(currencies->mapToScene({0, 0}).y(), goldAndCoins->mapToScene({0, 0}).y());
        QCOMPARE(inside(goldAndCoins, "panelTitle")->property("font").value<QFont>().pixelSize(),
                 13);

        m_view->resize(1280, 800);
        // The page stops growing at 960. Less the 24 of margins and the gap of 8 that leaves 928,
        // so 464 for each panel.
        QTRY_COMPARE(goldAndCoins->width(), (960.0 - 24 - 8) / 2); // a readable width, centred
        grab(QStringLiteral("products-1280x800.png"));
    }

    // On a phone the title shows whole: the screens, reset and logout actions wait in the
    // overflow menu under the same names, and Tab walks settings, refresh and the menu button;
    // a desktop window keeps all five in the bar.
    void titleShowsWholeOnAPhone()
    {
        store().setValue(QStringLiteral("admin_token"), QStringLiteral("tok"));
        QVERIFY(show("AdminProductsScreen", {390, 844}));
        waitForList();
        QQuickItem *title = item("pageTitle");
        QCOMPARE(text(title), QStringLiteral("Ürün & Marj Yönetimi"));
        // Two separate checks: the title has at least the width the bar reports for it, and its
        // text has not been cut with an ellipsis.
        QVERIFY2(title->width() >= item("pageTitleBar")->property("titleWidth").toReal(),
                 qPrintable(QString::number(title->width())));
        QVERIFY(!title->property("truncated").toBool());
        QVERIFY(item("settingsAction") && item("refreshAction") && item("moreAction"));
        for (const char *name : {"boardsAction", "resetAction", "logoutAction"})
            QVERIFY2(!item(name), name);
        // Reads the name a screen reader would announce. An item without an accessible interface
        // gives an empty string, which then stands out in the compared list.
        const auto name = [](QQuickItem *target) {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(target);
            return face ? face->text(QAccessible::Name) : QString();
        };
        QCOMPARE(name(item("moreAction")), QStringLiteral("Diğer işlemler"));
        grab(QStringLiteral("products-title-390x844.png"));

        // Puts the focus on a known button first, so the two Tab presses below test the order from
        // there and not from wherever the focus happened to be.
        item("settingsAction")->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(m_view.get(), Qt::Key_Tab);
        QCOMPARE(m_view->activeFocusItem(), item("refreshAction"));
        QTest::keyClick(m_view.get(), Qt::Key_Tab);
        QCOMPARE(m_view->activeFocusItem(), item("moreAction"));
        QTest::keyClick(m_view.get(), Qt::Key_Return);
        // The entries exist before the menu has finished opening, so the wait covers the animation
        // too.
        QTRY_VERIFY(item("logoutAction") && settled(item("logoutAction")));
        QStringList inMenu;
        for (const char *action : {"boardsAction", "resetAction", "logoutAction"})
            inMenu << name(item(action));
        QCOMPARE(inMenu,
                 (QStringList{QStringLiteral("Ekranlar"), QStringLiteral("Marjları sıfırla"),
                              QStringLiteral("Çıkış")}));
        grab(QStringLiteral("products-menu-390x844.png"));
        // The menu is closed before the window grows, so that the names read next come from the
        // bar's buttons and not from the menu's entries.
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QTRY_VERIFY(!item("logoutAction"));

        m_view->resize(1280, 800);
        QTRY_VERIFY(!item("moreAction"));
        QStringList inBar;
        for (const char *action :
             {"boardsAction", "settingsAction", "resetAction", "refreshAction", "logoutAction"})
            inBar << name(item(action));
        QCOMPARE(inBar,
                 (QStringList{QStringLiteral("Ekranlar"), QStringLiteral("Uygulama Ayarları"),
                              QStringLiteral("Marjları sıfırla"), QStringLiteral("Yenile"),
                              QStringLiteral("Çıkış")}));
        QCOMPARE(item("pageTitle")->width(), item("pageTitleBar")->property("titleWidth").toReal());
    }

    void bulkApplySendsTheTypedMargins()
    {
        store().setValue(QStringLiteral("admin_token"), QStringLiteral("tok"));
        QVERIFY(show("AdminProductsScreen", {390, 844}));
        waitForList();
        QQuickItem *currencies = item("currenciesPanel");
        // The two fields get different decimal marks. The expected body below fixes the outcome:
        // the comma form is sent as 0.0, the point form as 1.5.
        type(inside(currencies, "buyField"), QStringLiteral("1,5"));
        type(inside(currencies, "sellField"), QStringLiteral("1.5"));
        click(inside(currencies, "applyButton"));
        QTRY_COMPARE(puts(kMargins).size(), 1);
        // A bulk change names its group in the query and carries no product id. The type is
        // "percent" because no template was saved for this panel.
        QCOMPARE(puts(kMargins).first().query, QStringLiteral("default=1&scope=doviz"));
        QCOMPARE(puts(kMargins).first().body,
                 QByteArray(R"({"margin_type":"percent","buy_margin":0.0,"sell_margin":1.5})"));
        QTRY_COMPARE(snack(), QStringLiteral("Döviz Kurları toplu marjı uygulandı"));
    }

    void dragThirdTileFirst()
    {
        store().setValue(QStringLiteral("admin_token"), QStringLiteral("tok"));
        QVERIFY(show("AdminProductsScreen", {390, 1400}));
        waitForList();
        // Read before the drag, since the drop changes the order. The window is 1400 high, so the
        // tiles involved are on screen together and no scrolling interferes.
        const QStringList before = shownNames();
        QCOMPARE(tileNames().mid(0, 3),
                 (QStringList{"Has Altın", "Gram Altın", "22 Ayar"})); // grouped order

        const QList<QQuickItem *> tiles = all("productTile");
        // The press lands on the name, away from the tile's switch and edit button, which would
        // take it themselves. Both points are worked out before the tile is lifted, as tiles may
        // move during the drag.
        const QPoint from = centre(inside(tiles.at(2), "productName"));
        // 4 pixels below the top edge of the first tile, well inside its upper part, so the drop
        // counts as before it and not after it.
        const QPoint to = tiles.at(0)->mapToScene({40, 4}).toPoint();
        QTest::mousePress(m_view.get(), Qt::LeftButton, {}, from);
        QTest::qWait(800); // the long press lifts the tile
        // The pointer travels in ten small moves, as a hand would, and the tenth lands exactly on
        // the target.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(m_view.get(), from + (to - from) * step / 10);
        QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, to);

        QTRY_COMPARE(puts(kProducts).size(), 1);
        const Json sent = bodyOf(puts(kProducts).first())["products"];
        // A drop sends the whole list, renumbered from 0 in the new order, and not just the row
        // that moved.
        QCOMPARE(sent.size(), std::size(kProductsList));
        QStringList names;
        for (size_t i = 0; i < sent.size(); ++i) {
            QCOMPARE(sent[i]["sort_order"].get<int>(), int(i));
            names << QString::fromStdString(sent[i]["name"].get<std::string>());
        }
        QStringList expected = before;
        // With Has Altın, Gram Altın, 22 Ayar in front, moving index 2 to 0 gives 22 Ayar, Has
        // Altın, Gram Altın; the rest keep their order.
        expected.move(2, 0);
        QCOMPARE(names, expected);
        QTRY_COMPARE(snack(), QStringLiteral("Ayarlar kaydedildi"));
    }

    // A tile held at the bottom edge scrolls the list until the rows below come into reach; the
    // drop there moves the row (rowsMoved, no reset) and the list stays where it was scrolled.
    void dragToTheEndOfALongList()
    {
        store().setValue(QStringLiteral("admin_token"), QStringLiteral("tok"));
        QVERIFY(show("AdminProductsScreen", {390, 700}));
        waitForList();
        QQuickItem *list = item("productList");
        QVERIFY(list);
        const auto contentY = [list] { return list->property("contentY").toReal(); };
        auto *model = qvariant_cast<QAbstractItemModel *>(list->property("model"));
        QVERIFY(model);
        // The spies start once the list has loaded, so the first filling of the model is not
        // counted.
        QSignalSpy moved(model, &QAbstractItemModel::rowsMoved);
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        const QStringList before = shownNames();

        // The first tile at the top of the view; the last rows lie below it, out of sight.
        QQuickItem *first = nullptr;
        for (QQuickItem *tile : all("productTile"))
            if (text(inside(tile, "productName")) == before.first())
                first = tile;
        QVERIFY(first);
        // Scrolls until the first tile is 8 pixels below the top of the list. A tile at y 300 with
        // contentY 0 gives contentY 292, and the tile then stands at 8.
        list->setProperty("contentY", contentY() + first->mapToItem(list, {0, 0}).y() - 8);
        // More than 100 pixels must remain below the view, or the list would have next to nothing
        // to scroll and the test would prove little.
        QTRY_VERIFY(list->property("contentHeight").toReal() - contentY() > list->height() + 100);
        const qreal bottom = list->mapToScene({0, list->height()}).y();

        const QPoint from = centre(inside(first, "productName"));
        // Straight down from the press, to 6 pixels above the list's lower edge: close enough to
        // start the scrolling, yet still inside the list.
        const QPoint edge(from.x(), int(bottom) - 6);
        QTest::mousePress(m_view.get(), Qt::LeftButton, {}, from);
        QTest::qWait(800); // the long press lifts the tile
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(m_view.get(), from + (edge - from) * step / 10);
        QTRY_VERIFY(list->property("atYEnd").toBool()); // the list scrolls on its own
        // The drop position is a gap between rows, counted with the lifted row still in place: 9
        // for nine products means after the last. Once the row has left index 0 it ends at index
        // 8, which is the move expected below.
        QTRY_COMPARE(list->property("dropAt").toInt(), int(before.size()));
        // Read before the release, so that any jump caused by the drop or by the save shows up in
        // the last comparison.
        const qreal scrolled = contentY();
        QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, edge);

        QTRY_COMPARE(puts(kProducts).size(), 1);
        const Json sent = bodyOf(puts(kProducts).first())["products"];
        QStringList names;
        for (const auto &p : sent)
            names << QString::fromStdString(p["name"].get<std::string>());
        QStringList expected = before;
        expected.move(0, expected.size() - 1);
        QCOMPARE(names, expected);
        QTRY_COMPARE(snack(), QStringLiteral("Ayarlar kaydedildi"));
        QVERIFY(moved.size() >= 1);
        // A reset would make the view rebuild its tiles, which is how the scroll position could be
        // lost.
        QCOMPARE(reset.size(), 0);
        QCOMPARE(contentY(), scrolled);
        grab(QStringLiteral("products-dragged-to-end-390x700.png"));
    }

    void visibilitySendsTheWholeListWithOneChange()
    {
        store().setValue(QStringLiteral("admin_token"), QStringLiteral("tok"));
        QVERIFY(show("AdminProductsScreen", {390, 1400}));
        waitForList();
        QQuickItem *tile = all("productTile").at(1);
        QCOMPARE(text(inside(tile, "productName")), QStringLiteral("Gram Altın"));
        // The list as shown; a successful save reloads it, so it is read before the click.
        const QList<RivoPrice> shown = *m_context->adminProducts()->value();
        click(inside(tile, "visibilitySwitch"));
        QTRY_COMPARE(puts(kProducts).size(), 1);
        const Json sent = bodyOf(puts(kProducts).first())["products"];
        QCOMPARE(sent.size(), size_t(shown.size()));
        // Counts the differences over the whole list, so a second product changed by mistake fails
        // the test as surely as a missing change.
        int changed = 0;
        for (const Json &p : sent) {
            // Matched by id, because the list is sent in the shown order while the table is in the
            // server's.
            const Product *original =
                std::find_if(std::begin(kProductsList), std::end(kProductsList),
                             [&](const Product &o) { return o.id == p["id"].get<int>(); });
            QCOMPARE(p["sort_order"].get<int>(), 0); // untouched
            if (p["is_visible"].get<bool>() != original->visible) {
                ++changed;
                QCOMPARE(p["symbol"].get<std::string>(), std::string("GRAM"));
            }
        }
        QCOMPARE(changed, 1);
    }

    void marginDialogCancelAndSave()
    {
        store().setValue(QStringLiteral("admin_token"), QStringLiteral("tok"));
        QVERIFY(show("AdminProductsScreen", {390, 844}));
        waitForList();
        QQuickItem *gram = all("productTile").at(1);
        click(inside(gram, "editButton"));
        QTRY_VERIFY(item("marginEditDialog") || item("buyMarginField"));
        QTRY_VERIFY(item("buyMarginField"));
        QCOMPARE(text(item("dialogTitle")), QStringLiteral("Gram Altın"));
        QCOMPARE(text(inside(item("buyMarginField"), "input")), QStringLiteral("1.0"));
        click(item("cancelButton"));
        QTRY_VERIFY(!item("buyMarginField"));
        // Nothing can be polled for a request that should not come, so a short wait gives one time
        // to arrive before its absence is checked.
        QTest::qWait(200);
        QVERIFY(puts(kMargins).isEmpty());
        QCOMPARE(snack(), QString());

        click(inside(gram, "editButton"));
        QTRY_VERIFY(item("buyMarginField"));
        // The expected preview is 5792 x 1.02 = 5907.84, written the Turkish way with a point for
        // thousands and a comma for decimals. It must appear before anything is saved.
        type(item("buyMarginField"), QStringLiteral("2"));
        // 5792 + 2 % at every keystroke.
        QTRY_COMPARE(text(inside(item("previewBuy"), "chipValue")), QStringLiteral("5.907,84"));
        grab(QStringLiteral("margin-dialog-390x844.png"));
        click(item("saveButton"));
        QTRY_COMPARE(puts(kMargins).size(), 1);
        // The save goes by product id and carries the full set of margins, so the sell margin that
        // was not touched is sent along as 1.5.
        QCOMPARE(puts(kMargins).first().body,
                 QByteArray(R"({"product_id":4,"margin_type":"percent","buy_margin":2.0,)"
                            R"("sell_margin":1.5})"));
        QTRY_COMPARE(snack(), QStringLiteral("Ayarlar kaydedildi"));
    }

    void marginDialogAtDesktopSize()
    {
        store().setValue(QStringLiteral("admin_token"), QStringLiteral("tok"));
        QVERIFY(show("AdminProductsScreen", {1280, 800}));
        waitForList();
        click(inside(all("productTile").at(1), "editButton"));
        QTRY_VERIFY(item("buyMarginField"));
        // 440 pixels, although the window is 1280 wide: the dialog does not stretch with it.
        QCOMPARE(item("buyMarginField")->width(), 480.0 - 40);
        grab(QStringLiteral("margin-dialog-1280x800.png"));
    }

    void boardsPageShowsEachBoardAndForgetsAfterAsking()
    {
        m_server->script(kBoards, {boardList()});
        store().setValue(QStringLiteral("admin_token"), QStringLiteral("tok"));
        // The reply was built once, before the loop, so the boards are a little older in the
        // second pass. The phone size comes last and is the view the forget step below works on.
        for (const QSize size : {QSize(1280, 800), QSize(390, 844)}) {
            QVERIFY(show("AdminBoardsScreen", size));
            QTRY_COMPARE(all("stateText").size(), 2);
            const auto states = all("stateText");
            // 75 s is given in whole minutes, so as 1. The board is online and still marked,
            // because its prices are old.
            QCOMPARE(text(states.at(0)), QStringLiteral("Çevrimiçi · fiyatlar eski (1 dk önce)"));
            QCOMPARE(text(states.at(1)), QStringLiteral("Çevrim dışı"));
            const auto seen = all("lastSeenText");
            // Only the ending is checked, as the seconds go up from 12 while the test runs. The
            // other board starts at 180 s and reads 3 minutes until it reaches 240, so its full
            // text can be compared.
            QVERIFY(text(seen.at(0)).endsWith(QStringLiteral("sn önce")));
            QCOMPARE(text(seen.at(1)), QStringLiteral("Son görülme: 3 dk önce"));
            const auto dots = all("stateDot");
            QCOMPARE(dots.at(0)->property("color").value<QColor>(), AppTheme().up());
            QCOMPARE(dots.at(1)->property("color").value<QColor>(), AppTheme().down());
            // Only the offline board can be forgotten.
            QCOMPARE(all("forgetButton").size(), 1);
            grab(QStringLiteral("boards-%1x%2.png").arg(size.width()).arg(size.height()));
        }

        QQuickItem *forget = item("forgetButton");
        click(forget);
        QTRY_VERIFY(item("confirmResetButton"));
        QCOMPARE(text(item("confirmResetButton")), QStringLiteral("Unut"));
        // Both passes have already loaded the board list from this path. Clearing the log keeps
        // those reads out, so the first request found below comes after the confirmation.
        m_server->clearRequests();
        click(item("confirmResetButton"));
        QTRY_VERIFY(!m_server->requestsTo(kBoards).isEmpty());
        const auto sent = m_server->requestsTo(kBoards).first();
        QCOMPARE(sent.method, QStringLiteral("DELETE"));
        // The id is the counter tablet's, the offline board; the showcase must not be touched.
        QCOMPARE(sent.query, QStringLiteral("id=9a0c0305-e82c-4301-8f89-3f2504e011d3"));
        QCOMPARE(sent.headers.value("authorization"), QByteArray("Bearer tok"));
        QTRY_COMPARE(snack(), QStringLiteral("Ekran unutuldu"));
    }

    // The captions of the dialog's price panels, the "Alış" / "Satış" chip labels and the
    // "API" / "Görünen" labels of the list's summaries are in the label font (weight 600,
    // spacing 1.4), whole on their line.
    void priceLabelsAreInTheLabelFont()
    {
        store().setValue(QStringLiteral("admin_token"), QStringLiteral("tok"));
        QVERIFY(show("AdminProductsScreen", {390, 844}));
        waitForList();
        QList<QQuickItem *> labels = all("summaryLabel");
        // Each tile has two of these labels, so the three tiles waited for give at least six.
        QVERIFY(labels.size() >= 6); // "API" and "Görünen" of three tiles at least
        click(inside(all("productTile").at(1), "editButton"));
        QTRY_VERIFY(item("buyMarginField"));
        QTRY_COMPARE(all("panelCaption").size(), 2);
        labels << all("panelCaption") << all("chipLabel");
        // The list's labels stay visible behind the dialog, so taking them off leaves the dialog's
        // own: two panel captions and four chip labels, a buy and a sell for each panel.
        QCOMPARE(labels.size() - all("summaryLabel").size(), 2 + 4);
        for (QQuickItem *label : labels) {
            const QFont font = label->property("font").value<QFont>();
            const QString what = text(label);
            QVERIFY2(font.weight() == QFont::DemiBold, qPrintable(what));
            QVERIFY2(qAbs(font.letterSpacing() - 1.4) <= 1.0 / 64,
                     qPrintable(what)); // kept in 1/64 px
            QVERIFY2(!label->property("truncated").toBool(), qPrintable(what + " is cut"));
        }
    }

    // The source that serves the customer prices stands beside the API prices, named as the
    // price snapshot names it (a second provider standing in).
    void sourceOfTheApiPricesIsNamed()
    {
        // Everything but the label keeps its default, so the name on screen can only come from
        // this field of the price data. The line is fed by the customer prices, not by the admin
        // list.
        PriceFixtures::Meta second;
        second.sourceLabel = QStringLiteral("Sağlayıcı 2");
        m_server->script(
            QStringLiteral("/prices.php"),
            {FakeStoreServer::pricesOk(PriceFixtures::data(PriceFixtures::catalogue(), second))});
        store().setValue(QStringLiteral("admin_token"), QStringLiteral("tok"));
        QVERIFY(show("AdminProductsScreen", {390, 844}));
        waitForList();
        QTRY_VERIFY(item("sourceLine"));
        QTRY_COMPARE(text(item("sourceLine")), QStringLiteral("Fiyat kaynağı: Sağlayıcı 2"));
    }

    void failedChangeShowsItsMessageAndKeepsTheList()
    {
        store().setValue(QStringLiteral("admin_token"), QStringLiteral("tok"));
        QVERIFY(show("AdminProductsScreen", {390, 1400}));
        waitForList();
        const QStringList before = shownNames();
        // Scripted only after the list has loaded, so it meets the change and not the first read.
        // The status is 200: the failure is told by the success field alone, and with no message
        // from the server the app shows its own.
        m_server->script(kProducts, {FakeStoreServer::json(200, R"({"success":false})")});
        click(inside(all("productTile").at(0), "visibilitySwitch"));
        QTRY_COMPARE(snack(), QStringLiteral("Kayıt başarısız"));
        QCOMPARE(shownNames(), before);
        QCOMPARE(tileNames().first(), before.first());
        // The click had turned the switch off; after the refusal it must be on again, matching the
        // product, which is still visible.
        QVERIFY(inside(all("productTile").at(0), "visibilitySwitch")->property("checked").toBool());
    }

    void resetAskesFirstThenClearsThePanels()
    {
        store().setValue(QStringLiteral("admin_token"), QStringLiteral("tok"));
        // A saved copy under this key is enough to bring up the banner, even an empty list.
        store().setValue(QStringLiteral("tg_admin_products"), QStringLiteral("[]"));
        // This template has no sell margin; the buy margin of 3 must load all the same.
        store().setValue(QStringLiteral("tg_default_margin_doviz"),
                         QStringLiteral(R"({"margin_type":"fixed","buy_margin":3})"));
        QVERIFY(show("AdminProductsScreen", {390, 844}));
        waitForList();
        QVERIFY(item("savedBanner"));
        QCOMPARE(text(inside(inside(item("currenciesPanel"), "buyField"), "input")),
                 QStringLiteral("3"));

        runAction("resetAction");
        QTRY_VERIFY(item("cancelResetButton"));
        click(item("cancelResetButton"));
        QTRY_VERIFY(!item("cancelResetButton"));
        // Gives a request sent despite the cancel time to arrive before the log is checked.
        QTest::qWait(200);
        QVERIFY(puts(kMargins).isEmpty());

        runAction("resetAction");
        QTRY_VERIFY(item("confirmResetButton"));
        click(item("confirmResetButton"));
        QTRY_COMPARE(
            snack(),
            QStringLiteral("Sıfırlandı — tüm ürünlerde görünen fiyat API ile aynı (marj %0)"));
        // A single request resets all products; the query asks for it, and no product is named
        // there.
        QCOMPARE(puts(kMargins).first().query, QStringLiteral("reset=1"));
        // The reset also clears what was saved on the device: the banner goes, and the panel
        // returns from fixed and 3 to percent and 0.
        QVERIFY(!item("savedBanner"));
        QQuickItem *currencies = item("currenciesPanel");
        QCOMPARE(text(inside(inside(currencies, "buyField"), "input")), QStringLiteral("0"));
        QCOMPARE(inside(currencies, "typeChoice")->property("currentIndex").toInt(), 0);
    }

    void logoutThenTheGuardSendsToLogin()
    {
        store().setValue(QStringLiteral("admin_token"), QStringLiteral("tok"));
        Router *router = m_context->router();
        // The token has to be stored first, or the guard would turn this away. Going there through
        // the router gives the logout a location to leave; showing the screen alone does not set
        // one.
        QVERIFY(!runTask(router->goAsync(QStringLiteral("/admin/products"))).error);
        QCOMPARE(router->location(), QStringLiteral("/admin/products"));
        QVERIFY(show("AdminProductsScreen", {390, 844}));
        waitForList();
        runAction("logoutAction");
        QTRY_COMPARE(router->location(), QStringLiteral("/"));
        QVERIFY(!store().value(QStringLiteral("admin_token")));
        // Being redirected is not an error: the navigation succeeds, and only the location tells
        // that the guard sent it to the login page.
        QVERIFY(!runTask(router->goAsync(QStringLiteral("/admin/products"))).error);
        QCOMPARE(router->location(), QStringLiteral("/admin"));
    }
};

// Supplies main() with an application object and runs the class. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstAdminScreens)
#include "tst_admin_screens.moc"
