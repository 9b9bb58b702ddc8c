// What assistive technology reads of every screen, read in process through QAccessible as a
// screen reader or a GUI test tool reads it over AT-SPI: each button, switch, field and tab has a
// Turkish name and its role, price rows and headlines read as sentences, the showcase's ticker
// stays quiet while it scrolls, Tab walks the controls in reading order, and Ctrl+Up/Ctrl+Down on
// the products screen moves a product within its group and saves the order as a drop does.

#include "PriceFixtures.h"
#include "RecordingPlatform.h"
#include "ScreenTest.h"

#include "boards/vitrin/VitrinSession.h"
#include "platform/TvFullscreen.h"
#include "presentation/AppQmlModules.h"
#include "state/context/AppContext.h"

#include <QAccessible>
#include <QMetaEnum>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

using Json = nlohmann::ordered_json;

namespace
{
const QString kProductsPath = QStringLiteral("/admin/products.php");

struct Product {
    int id;
    const char *symbol;
    const char *name;
    const char *category;
    double buy;
    double sell;
};

// Shown grouped: Has Altın, Gram Altın (gold); Yeni Çeyrek, Yeni Tam (coins); USD / TL (currency).
const Product kProducts[] = {
    {1, "USDTRY", "USD / TL", "DOVIZ", 42.5120, 42.6480},
    {2, "HAS", "Has Altın", "ALTIN", 5818.40, 5846.10},
    {3, "GRAM", "Gram Altın", "ALTIN", 5837.05, 5851.66},
    {4, "CEYREK_YENI", "Yeni Çeyrek", "SARRAFIYE", 9455.00, 9660.00},
    {5, "TAM_YENI", "Yeni Tam", "SARRAFIYE", 37720.00, 38480.00},
};

QByteArray pricesJson(double gramSell)
{
    QList<PriceFixtures::Product> rows;
    for (const Product &p : kProducts) {
        PriceFixtures::Product row;
        row.symbol = QString::fromUtf8(p.symbol);
        row.name = QString::fromUtf8(p.name);
        row.category = QString::fromUtf8(p.category);
        row.rawBuy = p.buy;
        row.rawSell = row.symbol == QLatin1String("GRAM") ? gramSell : p.sell;
        row.marginType = "fixed";
        rows.append(row);
    }
    PriceFixtures::Meta meta;
    meta.refreshAgeSeconds = 2;
    return PriceFixtures::data(rows, meta);
}

QByteArray adminListJson()
{
    Json list = Json::array();
    for (const Product &p : kProducts) {
        list.push_back({{"id", p.id},
                        {"symbol", p.symbol},
                        {"name", p.name},
                        {"category", p.category},
                        {"raw_buy", p.buy},
                        {"raw_sell", p.sell},
                        {"is_visible", 1},
                        {"sort_order", 0},
                        {"margin_type", "percent"},
                        {"buy_margin", 0},
                        {"sell_margin", 0}});
    }
    return QByteArray::fromStdString(Json{{"success", true}, {"data", list}}.dump());
}

// One node of the accessibility tree as a screen reader sees it.
struct Node {
    QAccessible::Role role;
    QString name;
    QString description;
    QObject *object;
};

QString roleName(QAccessible::Role role)
{
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

// Qt 6.4 reads no name for a password edit (nothing of it may be echoed); a screen reader reads
// its description, which the program leads with the field's label. Such a field shows here as
// "PasswordEdit|<label>".
Node readNode(QAccessibleInterface *node)
{
    Node n{node->role(), node->text(QAccessible::Name), node->text(QAccessible::Description),
           node->object()};
    if (node->state().passwordEdit && n.name.isEmpty())
        n.name = n.description.section(QStringLiteral(": "), 0, 0);
    return n;
}

QString roleText(const Node &n)
{
    QAccessibleInterface *node =
        n.object ? QAccessible::queryAccessibleInterface(n.object) : nullptr;
    return node && node->state().passwordEdit ? QStringLiteral("PasswordEdit") : roleName(n.role);
}

QString describe(QAccessibleInterface *node)
{
    return node ? roleText(readNode(node)) + QLatin1Char('|') + readNode(node).name
                : QStringLiteral("<none>");
}

// The roles of what a person operates: buttons, switches, fields, drop-downs and tabs.
bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::PageTab:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        return false;
    }
}

void collect(QAccessibleInterface *node, QList<Node> *out, int depth)
{
    if (!node || !node->isValid() || depth > 80 || node->state().invisible)
        return;
    out->append(readNode(node));
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), out, depth + 1);
}

// As when a screen reader runs: every control fills in its own role and name (its label text).
// The offscreen platform has no accessibility bridge that would turn this on at start, so the
// controls are told once their screen has loaded, and given a turn of the event loop to settle.
void activate()
{
    QAccessible::setActive(true);
    QTest::qWait(20);
}

QList<Node> readTree(QWindow *window)
{
    QList<Node> nodes;
    collect(QAccessible::queryAccessibleInterface(window), &nodes, 0);
    return nodes;
}

QString dump(const QList<Node> &nodes)
{
    QString text;
    for (const Node &n : nodes)
        text += roleText(n) + QLatin1Char('|') + n.name + QLatin1Char('\n');
    return text;
}

QString nameOf(QObject *object)
{
    QAccessibleInterface *node = object ? QAccessible::queryAccessibleInterface(object) : nullptr;
    return describe(node);
}
} // namespace

class TstAccessibility : public ScreenTest
{
    Q_OBJECT

    TvFullscreen *m_fullscreen = nullptr;

    QQuickItem *item(const char *name) const
    {
        QList<QQuickItem *> found;
        findItems(m_view->contentItem(), QLatin1String(name), &found);
        found.removeIf([](const QQuickItem *i) { return !i->isVisible(); });
        return found.isEmpty() ? nullptr : found.first();
    }
    QList<QQuickItem *> items(const char *name) const
    {
        QList<QQuickItem *> found;
        findItems(m_view->contentItem(), QLatin1String(name), &found);
        found.removeIf([](const QQuickItem *i) { return !i->isVisible(); });
        return found;
    }

    bool show(const QString &screen, QSize size)
    {
        m_view = showScreenView(screen + QStringLiteral(".qml"), size);
        if (!m_view)
            return false;
        // The keyboard goes to the active window (on a real display as well).
        m_view->requestActivate();
        return QTest::qWaitForWindowActive(m_view.get());
    }

    // Opens a screen (or the margin dialog over the products screen) and waits for its content.
    void open(const QString &screen)
    {
        if (screen == QLatin1String("home")) {
            QVERIFY(show(QStringLiteral("HomeScreen"), {800, 1000}));
            QTRY_VERIFY(item("priceRow_GRAM"));
        } else if (screen == QLatin1String("showcase")) {
            QVERIFY(show(QStringLiteral("VitrinScreen"), {1280, 720}));
            QTRY_VERIFY(items("tableRow").size() > 3);
            QTRY_VERIFY(!item("rowSell")->property("text").toString().isEmpty());
        } else if (screen == QLatin1String("login")) {
            QVERIFY(show(QStringLiteral("AdminLoginScreen"), {390, 844}));
        } else if (screen == QLatin1String("products") || screen == QLatin1String("marginDialog")) {
            QVERIFY(show(QStringLiteral("AdminProductsScreen"), {390, 844}));
            QTRY_VERIFY(items("productTile").size() >= 3);
            if (screen == QLatin1String("marginDialog")) {
                QVERIFY(QMetaObject::invokeMethod(
                    m_view->rootObject()->property("viewModel").value<QObject *>(), "beginEdit",
                    Q_ARG(int, 1)));
                QTRY_VERIFY(item("buyMarginField"));
                QTest::qWait(300); // the dialog's opening transition
            }
        } else if (screen == QLatin1String("settings")) {
            QVERIFY(show(QStringLiteral("AdminSettingsScreen"), {390, 844}));
            QTRY_VERIFY(item("saveProfileButton"));
        } else {
            QFAIL("unknown screen");
        }
        activate();
    }

    // The names that Tab (or Shift+Tab) reaches, `count` presses from where the focus is.
    QStringList walk(int count, bool backwards)
    {
        QStringList names;
        for (int i = 0; i < count; ++i) {
            QTest::keyClick(m_view.get(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                            backwards ? Qt::ShiftModifier : Qt::NoModifier);
            names << nameOf(m_view->activeFocusItem());
        }
        return names;
    }

    QList<FakeStoreServer::Request> productSaves() const
    {
        QList<FakeStoreServer::Request> saves;
        for (const auto &r : m_server->requestsTo(kProductsPath))
            if (r.method == QLatin1String("PUT"))
                saves << r;
        return saves;
    }

private slots:
    void initTestCase() { setUpScreenTests(); }

    void init()
    {
        newServer();
        m_server->script(QStringLiteral("/prices.php"),
                         {FakeStoreServer::pricesOk(pricesJson(5851.66))});
        m_server->script(QStringLiteral("/prices_live.php"),
                         {FakeStoreServer::pricesOk(pricesJson(5851.66))});
        m_server->script(kProductsPath, {FakeStoreServer::json(200, adminListJson())});
        AppContext::Options options = livePriceContextOptions(m_server->baseUrl(), m_dir->path());
        RecordingWindowControl *window = nullptr;
        RecordingKeepAwake *keepAwake = nullptr;
        options.platform = RecordingPlatform::recordingParts(&window, &keepAwake);
        startContext(std::move(options), QStringLiteral("tok"));
        m_fullscreen = &m_context->platform()->fullscreen();
    }

    void cleanup()
    {
        m_view.reset();
        QTRY_VERIFY(!m_fullscreen->isBusy());
        closeScreenTest();
    }

    // Each row: a screen and nodes ("Role|name") its tree must hold; besides, no control on it
    // may be without a name.
    void namesAndRoles_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("expected");
        const QString gram = QStringLiteral("Gram Altın, alış 5.837,05, satış 5.851,66");
        QTest::newRow("home") << "home"
                              << QStringList{"Button|TV Vitrin",
                                             "Button|Admin",
                                             "PageTabList|Kategoriler",
                                             "PageTab|Tümü",
                                             "PageTab|Altın",
                                             "List|Fiyat listesi",
                                             "ListItem|" + gram,
                                             "ListItem|USD / TL, alış 42,5120, satış 42,6480",
                                             "StaticText|" + gram,
                                             "Button|Adres",
                                             "Button|IBAN"};
        QTest::newRow("showcase") << "showcase"
                                  << QStringList{"Button|Vitrinden çık", "StaticText|" + gram,
                                                 "ListItem|" + gram, "Graphic|App Store karekodu"};
        QTest::newRow("login") << "login"
                               << QStringList{"Button|Ana ekran", "Heading|Yönetim Paneli",
                                              "EditableText|Kullanıcı adı", "PasswordEdit|Şifre",
                                              "Button|Giriş Yap"};
        QTest::newRow("products") << "products"
                                  << QStringList{"Button|Uygulama Ayarları",
                                                 "Button|Yenile",
                                                 "Button|Diğer işlemler",
                                                 "ComboBox|Tip",
                                                 "EditableText|Alış %",
                                                 "EditableText|Satış %",
                                                 "Button|Uygula",
                                                 "List|Ürünler",
                                                 "ListItem|Has Altın",
                                                 "Button|Has Altın marjını düzenle",
                                                 "CheckBox|Has Altın görünür"};
        QTest::newRow("margin dialog")
            << "marginDialog" << QStringList{"Heading|Gram Altın",
                                             "ComboBox|Marj tipi",
                                             "EditableText|Alış marjı (%)",
                                             "EditableText|Satış marjı (%)",
                                             "Button|İptal",
                                             "Button|Kaydet"};
        QTest::newRow("settings") << "settings" << QStringList{"Button|Geri",
                                                               "PasswordEdit|Mevcut şifre",
                                                               "PasswordEdit|Yeni şifre",
                                                               "Button|Şifreyi göster",
                                                               "Button|Bilgileri Kaydet",
                                                               "Button|Şifreyi Güncelle"};
    }
    void namesAndRoles()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, expected);
        open(screen);
        if (QTest::currentTestFailed())
            return;
        QList<Node> nodes;
        QString missing;
        // Prices and delegates arrive over a few frames.
        const bool complete = QTest::qWaitFor([&] {
            nodes = readTree(m_view.get());
            const QString tree = dump(nodes);
            missing.clear();
            for (const QString &line : expected)
                if (!tree.contains(line + QLatin1Char('\n')))
                    missing += line + QLatin1Char('\n');
            return missing.isEmpty();
        });
        QVERIFY2(complete && missing.isEmpty(),
                 qPrintable("missing:\n" + missing + "tree:\n" + dump(nodes)));
        QString unnamed;
        for (const Node &n : nodes)
            if (isControl(n.role) && n.name.trimmed().isEmpty())
                unnamed += roleName(n.role) + QLatin1Char(' ') +
                           (n.object ? n.object->objectName() : QString()) + QLatin1Char('\n');
        QVERIFY2(unnamed.isEmpty(), qPrintable("controls without a name:\n" + unnamed));
    }

    // A field's validator message is its description; the selected tab is marked selected.
    void descriptionsAndStates()
    {
        open(QStringLiteral("login"));
        QQuickItem *password = findItem(item("passwordField"), QStringLiteral("input"));
        QVERIFY(password);
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {},
                          item("loginButton")->mapToScene({10, 10}).toPoint());
        QTRY_COMPARE(
            QAccessible::queryAccessibleInterface(password)->text(QAccessible::Description),
            QStringLiteral("Şifre: Şifre gerekli"));
        QVERIFY(QAccessible::queryAccessibleInterface(password)->state().passwordEdit);

        open(QStringLiteral("home"));
        // A tab is named after its SelectedCategory::Tab.
        const auto tabNode = [this](SelectedCategory::Tab tab) {
            return QAccessible::queryAccessibleInterface(
                item(QByteArray("tab_" + QByteArray::number(int(tab))).constData()));
        };
        QAccessibleInterface *all = tabNode(SelectedCategory::Tab::All);
        QAccessibleInterface *gold = tabNode(SelectedCategory::Tab::Gold);
        QVERIFY(all->state().selected);
        QVERIFY(!gold->state().selected);
        gold->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(gold->state().selected);
        QVERIFY(!all->state().selected);
    }

    // The scrolling ticker is one still text: nothing under it is read, and its name does not
    // change while the line moves. A new price renames its row with the new sentence.
    void pricesReadQuietly()
    {
        open(QStringLiteral("showcase"));
        QQuickItem *ticker = item("newsTicker");
        QVERIFY(ticker);
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(ticker);
        QCOMPARE(node->role(), QAccessible::StaticText);
        // The news arrive after the loading line; the line that then scrolls is the one read.
        QTRY_VERIFY_WITH_TIMEOUT(
            !node->text(QAccessible::Name).startsWith(QStringLiteral("Haberler yükleniyor")),
            30000);
        const QString headline = node->text(QAccessible::Name);
        QVERIFY(!headline.isEmpty());
        QQuickItem *strip = findItem(ticker, QStringLiteral("tickerStrip"));
        QTRY_VERIFY(strip->isVisible()); // moving
        const qreal x = strip->x();
        QTRY_VERIFY(strip->x() < x - 5);
        readTree(m_view.get());
        QCOMPARE(node->childCount(), 0);
        QCOMPARE(node->text(QAccessible::Name), headline);
        m_view.reset();

        open(QStringLiteral("home"));
        QQuickItem *row = item("priceRow_GRAM");
        QCOMPARE(nameOf(row), QStringLiteral("ListItem|Gram Altın, alış 5.837,05, satış 5.851,66"));
        m_server->script(QStringLiteral("/prices.php"),
                         {FakeStoreServer::pricesOk(pricesJson(5990.00))});
        m_server->script(QStringLiteral("/prices_live.php"),
                         {FakeStoreServer::pricesOk(pricesJson(5990.00))});
        QTRY_COMPARE(
            nameOf(row),
            QStringLiteral("ListItem|Gram Altın, alış 5.837,05, satış 5.990,00, yükseldi"));
    }

    // Tab and Shift+Tab reach the controls in reading order.
    void tabOrder_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("login") << "login"
                               << QStringList{"Button|Ana ekran", "EditableText|Kullanıcı adı",
                                              "PasswordEdit|Şifre", "Button|Giriş Yap"};
        QTest::newRow("products") << "products"
                                  << QStringList{"Button|Uygulama Ayarları",
                                                 "Button|Yenile",
                                                 "Button|Diğer işlemler",
                                                 "ComboBox|Tip",
                                                 "EditableText|Alış %",
                                                 "EditableText|Satış %",
                                                 "Button|Uygula",
                                                 "ComboBox|Tip",
                                                 "EditableText|Alış %",
                                                 "EditableText|Satış %",
                                                 "Button|Uygula",
                                                 "ListItem|Has Altın",
                                                 "Button|Has Altın marjını düzenle",
                                                 "CheckBox|Has Altın görünür",
                                                 "ListItem|Gram Altın",
                                                 "Button|Gram Altın marjını düzenle",
                                                 "CheckBox|Gram Altın görünür",
                                                 "ListItem|Yeni Çeyrek"};
        QTest::newRow("margin dialog")
            << "marginDialog"
            << QStringList{"EditableText|Satış marjı (%)", "Button|İptal", "Button|Kaydet",
                           "ComboBox|Marj tipi", "EditableText|Alış marjı (%)"};
    }
    void tabOrder()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, order);
        open(screen);
        if (QTest::currentTestFailed())
            return;
        const QStringList forward = walk(int(order.size()), false);
        QCOMPARE(forward, order);
        // The ring around the last control reached, for review (RIVO_SCREENSHOT_DIR).
        QTest::qWait(200);
        QVERIFY(!grabScreenView(*m_view, QStringLiteral("focus-%1.png").arg(screen)).isNull());
        QStringList back = order.mid(0, order.size() - 1);
        std::reverse(back.begin(), back.end());
        QCOMPARE(walk(int(back.size()), true), back);
    }

    // The focus is always where it can be seen: every control Tab or Shift+Tab reaches on the
    // products screen, the edit buttons and switches of tiles below the fold included, and the
    // last tile that Shift+Tab wraps round to from the first control, is scrolled into view.
    void focusedControlIsScrolledIntoView()
    {
        open(QStringLiteral("products"));
        QQuickItem *list = item("productList");
        QVERIFY(list);
        const QRectF visible = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        const auto focusShown = [&] {
            QQuickItem *focused = m_view->activeFocusItem();
            if (!focused)
                return false;
            const QRectF box =
                focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
            // Top-bar actions sit above the list; everything else must show inside it.
            return box.bottom() <= visible.top() || visible.contains(box.center());
        };
        for (const bool backwards : {false, true}) {
            for (int press = 0; press < 24; ++press) {
                walk(1, backwards);
                QTRY_VERIFY2(focusShown(), qPrintable(QStringLiteral("%1 %2: %3")
                                                          .arg(backwards ? "Shift+Tab" : "Tab")
                                                          .arg(press + 1)
                                                          .arg(nameOf(m_view->activeFocusItem()))));
            }
        }
    }

    // Ctrl+Down and Ctrl+Up move the focused product within its group and save the order as a
    // drop does; at the edge of its group nothing moves and nothing is sent.
    void keyboardReorder()
    {
        open(QStringLiteral("products"));
        const auto names = [this] {
            QStringList shown;
            QList<QQuickItem *> tiles = items("productTile");
            std::sort(tiles.begin(), tiles.end(), [](QQuickItem *a, QQuickItem *b) {
                return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
            });
            for (QQuickItem *tile : tiles)
                shown << tile->property("name").toString();
            return shown;
        };
        QTRY_COMPARE(names(), (QStringList{"Has Altın", "Gram Altın", "Yeni Çeyrek", "Yeni Tam",
                                           "USD / TL"}));
        // The edit button of "Has Altın" has the focus: the move acts on its product.
        QQuickItem *edit = findItem(items("productTile").first(), QStringLiteral("editButton"));
        edit->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(m_view.get(), Qt::Key_Down, Qt::ControlModifier);
        QTRY_COMPARE(productSaves().size(), 1);
        const Json sent = Json::parse(productSaves().first().body.toStdString())["products"];
        QStringList order;
        for (const Json &p : sent)
            order << QString::fromStdString(p["name"].get<std::string>()) + QLatin1Char('=') +
                         QString::number(p["sort_order"].get<int>());
        QCOMPARE(order, (QStringList{"Gram Altın=0", "Has Altın=1", "Yeni Çeyrek=2", "Yeni Tam=3",
                                     "USD / TL=4"}));
        QTRY_VERIFY(item("productList"));
        QTRY_VERIFY(m_view->activeFocusItem());
        QTRY_COMPARE(nameOf(m_view->activeFocusItem()),
                     QStringLiteral("Button|Has Altın marjını düzenle"));

        // "Has Altın" is now the last of the gold group (the server's reply is the old list, so
        // the shown order is the old one again: "Has Altın" first). Up at the top of the group.
        QTRY_COMPARE(names().value(0), QStringLiteral("Has Altın"));
        QTest::keyClick(m_view.get(), Qt::Key_Up, Qt::ControlModifier);
        QTest::qWait(200);
        QCOMPARE(productSaves().size(), 1);

        // The tile's accessible scroll-down action moves it as Ctrl+Down does.
        QAccessibleInterface *tile =
            QAccessible::queryAccessibleInterface(items("productTile").first());
        QVERIFY(tile->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::scrollDownAction()));
        tile->actionInterface()->doAction(QAccessibleActionInterface::scrollDownAction());
        QTRY_COMPARE(productSaves().size(), 2);
    }
};

QTEST_MAIN(TstAccessibility)
#include "tst_accessibility.moc"
