// The admin area with the keyboard alone, against the real rivo-server: the whole program
// (Main.qml over its own application context) is driven by key presses on its window, and the
// controls are found by the names assistive technology reads. From the home screen: to the login,
// log in, apply a bulk margin to gold and coins, move a product down with Ctrl+Down, and reset
// every margin. Each effect is read back from the server's own admin API.

#include "E2eProgram.h"
#include "ScreenView.h"
#include "ServerProcess.h"
#include "presentation/AppQmlModules.h"

#include <QAccessible>
#include <QMetaEnum>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>

using Json = nlohmann::ordered_json;

namespace
{
const QString kPassword = QStringLiteral("klavye-yonetici-sifre");

// The focused control as a screen reader names it: "Role|name". A password edit has no name in
// Qt 6.4; it is read by the label that leads its description.
QString nameOf(QObject *object)
{
    QAccessibleInterface *node = object ? QAccessible::queryAccessibleInterface(object) : nullptr;
    if (!node)
        return QStringLiteral("<none>");
    if (node->state().passwordEdit)
        return QStringLiteral("PasswordEdit|") +
               node->text(QAccessible::Description).section(QStringLiteral(": "), 0, 0);
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(node->role())) +
           QLatin1Char('|') + node->text(QAccessible::Name);
}
} // namespace

class TstE2eKeyboard : public QObject
{
    Q_OBJECT

    ServerProcess m_server;
    QNetworkAccessManager m_nam;
    QString m_token;
    std::unique_ptr<E2eProgram> m_program;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;

    // The server's admin list, read with a session of the test's own.
    Json serverProducts()
    {
        const HttpResult reply =
            httpCall(m_nam, "GET", QUrl(m_server.base + QStringLiteral("/admin/products.php")), {},
                     {{"Authorization", "Bearer " + m_token.toLatin1()}});
        return reply.status == 200 ? reply.json["data"] : Json::array();
    }
    Json serverProduct(const char *symbol)
    {
        for (const Json &p : serverProducts())
            if (p["symbol"] == symbol)
                return p;
        return Json::object();
    }

    QString focused() const { return nameOf(m_window->activeFocusItem()); }

    // Presses Tab until the focus is on the control read as `name` ("Role|name"); false when it
    // does not come within a full round.
    bool tabTo(const QString &name, int limit = 60)
    {
        for (int i = 0; i < limit; ++i) {
            if (focused() == name)
                return true;
            QTest::keyClick(m_window, Qt::Key_Tab);
        }
        return focused() == name;
    }
    // Presses Tab until `accept` takes the focused control's name.
    QString tabUntil(const std::function<bool(const QString &)> &accept, int limit = 60)
    {
        for (int i = 0; i < limit; ++i) {
            QTest::keyClick(m_window, Qt::Key_Tab);
            if (accept(focused()))
                return focused();
        }
        return QString();
    }
    // Types `text` (ASCII) into the focused control, one key per character.
    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(m_window, c.toLatin1());
    }
    // Replaces the focused field's text by typing.
    void typeOver(const QString &text)
    {
        QTest::keyClick(m_window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(m_window, Qt::Key_Backspace);
        type(text);
    }
    // Waits for a page (or part of one) to show, then tells its controls that assistive
    // technology is on, as a screen reader's bridge does at start (the offscreen platform has
    // none), and lets them settle.
    bool onPage(const char *objectName)
    {
        const bool shown = QTest::qWaitFor(
            [&] {
                QQuickItem *page = findItem(m_window->contentItem(), QLatin1String(objectName));
                return page && page->isVisible();
            },
            15000);
        QAccessible::setActive(true);
        QTest::qWait(20);
        return shown;
    }

private slots:
    void initTestCase()
    {
        qputenv("TAVIK_RIVO_TOKEN_STORE", "file");
        initScreenTests();
        QVERIFY2(
            m_server.startWithTemporaryData({QStringLiteral("--tick-ms"), QStringLiteral("200")},
                                            ServerProcess::environment(kPassword)),
            m_server.standardError().constData());
        const HttpResult login = httpCall(
            m_nam, "POST", QUrl(m_server.base + QStringLiteral("/admin/login.php")),
            QByteArray::fromStdString(
                Json{{"username", "admin"}, {"password", kPassword.toStdString()}}.dump()));
        QCOMPARE(login.status, 200);
        m_token = QString::fromStdString(login.json["data"]["token"].get<std::string>());

        m_program = std::make_unique<E2eProgram>(m_server.base);
        AppContext::setInstance(m_program->context.get());
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_engine->load(QUrl(QStringLiteral("qrc:/TavikRivo/Main.qml")));
        QVERIFY(!m_engine->rootObjects().isEmpty());
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_window->requestActivate();
    }

    void cleanupTestCase()
    {
        m_engine.reset();
        AppContext::setInstance(nullptr);
        m_program.reset();
        m_server.stop();
    }

    void adminAreaByKeyboard()
    {
        // Home: Tab to the admin button, Enter.
        QVERIFY(onPage("homeScreen"));
        QVERIFY2(tabTo(QStringLiteral("Button|Admin")), qPrintable(focused()));
        QTest::keyClick(m_window, Qt::Key_Return);

        // Login: the user name is filled in; Tab to the password, type it, Enter.
        QVERIFY(onPage("adminLoginScreen"));
        QVERIFY2(tabTo(QStringLiteral("PasswordEdit|Şifre")), qPrintable(focused()));
        type(kPassword);
        QTest::keyClick(m_window, Qt::Key_Return);
        QVERIFY(onPage("adminProductsScreen"));
        QVERIFY(onPage("productList"));

        // Bulk margin on gold and coins (the first panel): type, percent stays, "Uygula".
        QVERIFY2(tabTo(QStringLiteral("EditableText|Alış %")), qPrintable(focused()));
        typeOver(QStringLiteral("2"));
        QTest::keyClick(m_window, Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("EditableText|Satış %"));
        typeOver(QStringLiteral("3"));
        QTest::keyClick(m_window, Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("Button|Uygula"));
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(serverProduct("GRAM")["buy_margin"] == 2.0, 15000);
        for (const char *symbol : {"GRAM", "CEYREK_YENI"}) {
            const Json p = serverProduct(symbol);
            QCOMPARE(QString::fromStdString(p["margin_type"].get<std::string>()),
                     QStringLiteral("percent"));
            QCOMPARE(p["buy_margin"].get<double>(), 2.0);
            QCOMPARE(p["sell_margin"].get<double>(), 3.0);
        }
        QCOMPARE(serverProduct("USDTRY")["buy_margin"].get<double>(), 0.0); // other group

        // Ctrl+Down on the first product: it changes places with the second of its group.
        QVERIFY(onPage("productList"));
        const QString first = tabUntil(
            [](const QString &name) { return name.startsWith(QLatin1String("ListItem|")); });
        QVERIFY(!first.isEmpty());
        const QString firstName = first.mid(first.indexOf(QLatin1Char('|')) + 1);
        QTest::keyClick(m_window, Qt::Key_Down, Qt::ControlModifier);
        const auto sortOf = [this](const QString &name) {
            for (const Json &p : serverProducts())
                if (QString::fromStdString(p["name"].get<std::string>()) == name)
                    return p["sort_order"].get<int>();
            return -1;
        };
        QTRY_COMPARE_WITH_TIMEOUT(sortOf(firstName), 1, 15000);
        // The focus stays on the moved product.
        QTRY_COMPARE(focused(), first);

        // Reset: the title bar's overflow menu (on a phone the bar is too narrow for it), then
        // "Sıfırla" in the dialog (the focus starts on "İptal").
        QVERIFY2(tabTo(QStringLiteral("Button|Diğer işlemler"), 200), qPrintable(focused()));
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_COMPARE(focused(), QStringLiteral("MenuItem|Ekranlar"));
        QTest::keyClick(m_window, Qt::Key_Down);
        QCOMPARE(focused(), QStringLiteral("MenuItem|Marjları sıfırla"));
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_COMPARE(focused(), QStringLiteral("Button|İptal"));
        QTest::keyClick(m_window, Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("Button|Sıfırla"));
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(serverProduct("GRAM")["buy_margin"] == 0.0, 15000);
        QCOMPARE(serverProduct("GRAM")["sell_margin"].get<double>(), 0.0);
        QCOMPARE(serverProduct("CEYREK_YENI")["buy_margin"].get<double>(), 0.0);
    }
};

QTEST_MAIN(TstE2eKeyboard)
#include "tst_e2e_keyboard.moc"
