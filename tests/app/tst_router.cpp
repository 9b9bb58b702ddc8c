#include "ClosedPort.h"
#include "ContextOptions.h"
#include "TaskRunner.h"

#include "state/RootShell.h"
#include "state/context/AppContext.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace
{
const QString kHome = QStringLiteral("/");
const QString kVitrin = QStringLiteral("/vitrin");
const QString kLogin = QStringLiteral("/admin");
const QString kProducts = QStringLiteral("/admin/products");
const QString kSettings = QStringLiteral("/admin/settings");
} // namespace

class TstRouter : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    // A context whose server cannot be reached: the start-up sync fails at once and the local
    // copies decide.
    std::unique_ptr<AppContext> makeContext(bool kiosk = false)
    {
        AppContext::Options options = contextOptions(closedPortBase(), m_dir->path());
        options.kiosk = kiosk;
        return std::make_unique<AppContext>(std::move(options));
    }

    static std::unique_ptr<Router> router(AppContext &context, QSizeF viewSize,
                                          const QString &initial = kHome)
    {
        auto result = std::make_unique<Router>(context.tokenStore());
        result->setViewSize(viewSize);
        runTask(result->start(initial));
        return result;
    }

private slots:
    void initTestCase() { qputenv("TAVIK_RIVO_TOKEN_STORE", "file"); }
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    // Each row: the stored TV mode ("" = nothing stored), the first window's size (empty = no
    // window), whether the board runs as a kiosk, and where the router the root shell starts
    // begins.
    void initialLocation_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("kiosk");
        QTest::addColumn<QString>("expected");

        const QString on = QStringLiteral(R"({"tv_mode_enabled":true})");
        const QString off = QStringLiteral(R"({"tv_mode_enabled":false})");
        QTest::newRow("TV mode on, shortest side 600")
            << on << QSize(600, 1000) << false << kVitrin;
        QTest::newRow("TV mode on, 1024 x 600") << on << QSize(1024, 600) << false << kVitrin;
        QTest::newRow("TV mode on, shortest side 599") << on << QSize(599, 1000) << false << kHome;
        QTest::newRow("TV mode on, phone") << on << QSize(390, 844) << false << kHome;
        QTest::newRow("TV mode on, no window yet") << on << QSize() << false << kHome;
        QTest::newRow("TV mode off, large screen") << off << QSize(1920, 1080) << false << kHome;
        QTest::newRow("nothing stored, large screen")
            << QString() << QSize(1920, 1080) << false << kHome;
        // The shop TV's kiosk run opens the showcase whatever the setting says; the showcase's
        // own guard still wants a large enough view.
        QTest::newRow("kiosk, TV mode off") << off << QSize(1920, 1080) << true << kVitrin;
        QTest::newRow("kiosk, nothing stored") << QString() << QSize(1920, 1080) << true << kVitrin;
        QTest::newRow("kiosk, phone") << off << QSize(390, 844) << true << kHome;
    }

    void initialLocation()
    {
        QFETCH(QString, stored);
        QFETCH(QSize, window);
        QFETCH(bool, kiosk);
        QFETCH(QString, expected);

        std::unique_ptr<QWindow> view;
        if (window.isValid()) {
            view = std::make_unique<QWindow>();
            view->resize(window);
        }
        auto context = makeContext(kiosk);
        if (!stored.isEmpty())
            context->store().setValue(QStringLiteral("tg_app_settings"), stored);
        AppSettingsState *settings = context->appSettings();
        QTRY_VERIFY(!settings->isLoading());

        // The root shell starts the router on entering the routed state.
        RootShell shell;
        shell.setParts(context->parts());
        QCOMPARE(shell.shell(), RootShell::Shell::Routed);
        Router *built = shell.router();
        QCOMPARE(built, context->router());
        QCOMPARE(built->location(), expected);
        QCOMPARE(built->stack(), QStringList{expected});

        // Started once: a later change of the setting leaves the running router as it is.
        (void)runTask(settings->setTvMode(!settings->tvModeEnabled()));
        QCOMPARE(shell.router(), built);
        QCOMPARE(built->location(), expected);
    }

    // The initial location from the settings as they are when the router is built.
    void initialLocationRule()
    {
        const AppSettings on(true);
        QCOMPARE(Router::initialLocationFor(on, true), kVitrin);
        QCOMPARE(Router::initialLocationFor(on, false), kHome);
        QCOMPARE(Router::initialLocationFor(AppSettings(false), true), kHome);
        QCOMPARE(Router::initialLocationFor(std::nullopt, true), kHome);
    }

    void vitrinGuard_data()
    {
        QTest::addColumn<QSizeF>("view");
        QTest::addColumn<QString>("expected");
        QTest::newRow("600 x 1000") << QSizeF(600, 1000) << kVitrin;
        QTest::newRow("1024 x 600") << QSizeF(1024, 600) << kVitrin;
        QTest::newRow("599.9 x 1000") << QSizeF(599.9, 1000) << kHome;
        QTest::newRow("1000 x 599.9") << QSizeF(1000, 599.9) << kHome;
        QTest::newRow("960 x 540") << QSizeF(960, 540) << kHome;
    }

    void vitrinGuard()
    {
        QFETCH(QSizeF, view);
        QFETCH(QString, expected);
        auto context = makeContext();
        auto routes = router(*context, QSizeF(390, 844), kLogin);

        routes->setViewSize(view);
        QVERIFY(!runTask(routes->goAsync(kVitrin)).error);
        QCOMPARE(routes->stack(), QStringList{expected});

        // The initial location is guarded too.
        auto started = router(*context, view, kVitrin);
        QCOMPARE(started->stack(), QStringList{expected});
    }

    // Each row: the stored admin token (null = none) and the page an admin path lands on.
    void adminGuard_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        for (const QString &path : {kProducts, kSettings}) {
            QTest::addRow("no token, %s", qPrintable(path)) << QString() << path << kLogin;
            QTest::addRow("empty token, %s", qPrintable(path))
                << QStringLiteral("") << path << kLogin;
            QTest::addRow("token, %s", qPrintable(path)) << QStringLiteral("t0k") << path << path;
        }
    }

    void adminGuard()
    {
        QFETCH(QString, token);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        auto context = makeContext();
        if (!token.isNull())
            QVERIFY(!runTask(context->adminApi()->saveToken(token)).error);
        auto routes = router(*context, QSizeF(390, 844));

        QVERIFY(!runTask(routes->pushAsync(path)).error);
        QCOMPARE(routes->stack(), (QStringList{kHome, expected}));
        QVERIFY(!runTask(routes->goAsync(path)).error);
        QCOMPARE(routes->stack(), QStringList{expected});
    }

    // go replaces the stack, push lays on top, pop removes the top but never the last page;
    // every change is announced for the page stack that mirrors it.
    void moves()
    {
        auto context = makeContext();
        QVERIFY(!runTask(context->adminApi()->saveToken(QStringLiteral("t"))).error);
        auto routes = router(*context, QSizeF(1280, 720));
        QSignalSpy replaced(routes.get(), &Router::replaced);
        QSignalSpy pushed(routes.get(), &Router::pushed);
        QSignalSpy popped(routes.get(), &Router::popped);

        routes->push(kVitrin);
        QCOMPARE(routes->stack(), (QStringList{kHome, kVitrin}));
        routes->pop();
        routes->push(kLogin);
        QVERIFY(!runTask(routes->goAsync(kProducts)).error);
        QCOMPARE(routes->stack(), QStringList{kProducts});
        QVERIFY(!runTask(routes->pushAsync(kSettings)).error);
        QCOMPARE(routes->location(), kSettings);
        routes->pop();
        routes->pop();
        QCOMPARE(routes->stack(), QStringList{kProducts});

        QCOMPARE(replaced.size(), 1);
        QCOMPARE(replaced.first().first().toString(), kProducts);
        QCOMPARE(pushed.size(), 3);
        QCOMPARE(popped.size(), 2);
    }

    // Every path shows a page the module holds; a path outside the table gets the plain page.
    void pages()
    {
        auto context = makeContext();
        auto routes = router(*context, QSizeF(390, 844));
        for (const Router::Route &route : Router::routes()) {
            const QUrl url = routes->pageUrl(route.path);
            QVERIFY2(QFile::exists(QLatin1Char(':') + url.path()), qPrintable(url.toString()));
            const QVariantMap properties = routes->pageProperties(route.path);
            if (url.fileName() == QLatin1String("RoutePlaceholder.qml"))
                QCOMPARE(properties.value(QStringLiteral("title")).toString(), route.title);
            else
                QVERIFY2(
                    url.path().endsWith(QLatin1Char('/') + route.screen + QStringLiteral(".qml")),
                    qPrintable(url.toString()));
        }
        QCOMPARE(routes->pageProperties(QStringLiteral("/yok")).value(QStringLiteral("title")),
                 QVariant(QStringLiteral("Page not found: /yok")));
    }
};

QTEST_MAIN(TstRouter)
#include "tst_router.moc"
