#include "FakeStoreServer.h"
#include "PriceFixtures.h"
#include "TaskRunner.h"

#include "app/Screenshot.h"
#include "app/TavikRivoApp.h"
#include "presentation/AppQmlModules.h"

#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace std::chrono_literals;

// The screenshot run on the real program object against a scripted server: the guards deciding
// the page, the reason of a run that found no prices, and the picture once the prices are on
// screen. One program object serves the runs in order, as one process holds one program.
class TstScreenshot : public QObject
{
    Q_OBJECT

    struct Run {
        int exitCode = -1;
        QString out;
        QString err;
        QImage image;
    };

    QTemporaryDir m_dir;
    FakeStoreServer m_server;
    std::unique_ptr<TavikRivoApp> m_app;
    int m_runs = 0;

    Run shoot(const QString &route, std::chrono::milliseconds limit = 10s)
    {
        Run run;
        QTextStream out(&run.out);
        QTextStream err(&run.err);
        Screenshot::Request request;
        request.file = m_dir.filePath(QStringLiteral("shot-%1.png").arg(++m_runs));
        request.route = route;
        request.windowSize = m_app->windowSize();
        request.limit = limit;
        auto taken = runTask(Screenshot::take(m_app.get(), request, &err, &out));
        run.exitCode = taken.value.value_or(-1);
        run.image = QImage(request.file);
        return run;
    }

private slots:
    void initTestCase()
    {
        qputenv("TAVIK_RIVO_TOKEN_STORE", "file");
        m_server.script(QStringLiteral("/prices.php"), {FakeStoreServer::json(500, "{}")});
        m_server.script(QStringLiteral("/prices_live.php"), {FakeStoreServer::json(500, "{}")});
        AppConfig config;
        config.apiBase = m_server.baseUrl();
        config.appKey = QString(64, QLatin1Char('a'));
        config.dataDir = m_dir.path();
        m_app = std::make_unique<TavikRivoApp>(config, QSize(390, 844));
        auto started = runTask(m_app->start());
        QVERIFY2(!started.error, qPrintable(failureText(started.error)));
    }

    // The guards decide the page (a phone-sized window cannot show the showcase), and a run
    // that gets no prices says so and writes nothing.
    void guardsAndMissingPrices()
    {
        const Run run = shoot(QStringLiteral("/vitrin"), 1500ms);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QLatin1String("the guards sent /vitrin to /")),
                 qPrintable(run.err));
        QVERIFY2(run.err.contains(QLatin1String("no price snapshot from ") + m_server.baseUrl() +
                                  QLatin1String(" within 1.5 s")),
                 qPrintable(run.err));
        QVERIFY(run.image.isNull());
    }

    void savesTheScreenOnceThePricesAreThere()
    {
        m_server.script(
            QStringLiteral("/prices.php"),
            {FakeStoreServer::pricesOk(PriceFixtures::data(PriceFixtures::catalogue()))});
        const Run run = shoot(QStringLiteral("/"));
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        QVERIFY(run.out.contains(QLatin1String("/ saved as")));
        QCOMPARE(run.image.size(), QSize(390, 844));
        // A drawn screen, not a blank window: the price rows' text gives many shades.
        QSet<QRgb> shades;
        for (int y = 0; y < run.image.height(); y += 2)
            for (int x = 0; x < run.image.width(); x += 2)
                shades.insert(run.image.pixel(x, y));
        QVERIFY2(shades.size() > 100, qPrintable(QString::number(shades.size())));
    }

    // The program itself, headless on the offscreen platform as the README runs it: the
    // showcase goes full screen, and the picture still has the asked window size.
    void vitrinKeepsTheAskedSizeHeadless()
    {
        m_server.script(
            QStringLiteral("/prices.php"),
            {FakeStoreServer::pricesOk(PriceFixtures::data(PriceFixtures::catalogue()))});
        m_server.script(QStringLiteral("/news.php"),
                        {FakeStoreServer::json(200, R"({"items":[{"title":"Altın yatay"}]})")});
        QTemporaryDir data;
        const QString file = m_dir.filePath(QStringLiteral("vitrin-1920x1080.png"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(RIVO_APP_BINARY),
                      {QStringLiteral("--api-base"), m_server.baseUrl(),
                       QStringLiteral("--data-dir"), data.path(), QStringLiteral("--screenshot"),
                       file, QStringLiteral("--route"), QStringLiteral("/vitrin"),
                       QStringLiteral("--window-size"), QStringLiteral("1920x1080")});
        QVERIFY(program.waitForStarted());
        // The scripted server answers from this process's event loop: wait without blocking it.
        QTRY_VERIFY_WITH_TIMEOUT(program.state() == QProcess::NotRunning, 30000);
        const QString err = QString::fromUtf8(program.readAllStandardError());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(program.exitCode() == 0, qPrintable(err));
        QVERIFY2(QString::fromUtf8(program.readAllStandardOutput())
                     .contains(QLatin1String("/vitrin saved as")),
                 qPrintable(err));
        QCOMPARE(QImage(file).size(), QSize(1920, 1080));
    }

    void cleanupTestCase()
    {
        // Pages the stack replaced go first, through the event loop, as in the running program.
        QTest::qWait(100);
        m_app.reset();
    }
};

QTEST_MAIN(TstScreenshot)
#include "tst_screenshot.moc"
