// The opening hours against the real rivo-server: an admin saves hours that have the shop closed
// now (through the settings page's card, "Her gün aynı" included) and TV mode on; a showcase
// started then shows the night screen, polls the prices seldom (the server's own request count)
// and, once the admin saves hours that have the shop open, reads them within its re-read interval
// and shows the prices again, polling every second.

#include "E2eProgram.h"
#include "RecordingPlatform.h"
#include "ScreenView.h"
#include "ServerProcess.h"
#include "TaskRunner.h"

#include "admin/AdminScheduleCardModel.h"
#include "boards/vitrin/VitrinScreenModel.h"
#include "model/AppTimezone.h"
#include "platform/TvFullscreen.h"
#include "presentation/AppQmlModules.h"
#include "state/context/ScreenParts.h"

#include <QQuickItem>
#include <QTest>

using namespace std::chrono_literals;

namespace
{
const QString kPassword = QStringLiteral("e2e-saat-sifre");

// The Istanbul minute of the day now, moved by `offset` minutes.
QString minuteFromNow(int offset)
{
    const IstanbulWallClock now = AppTimezone::toIstanbul(AppTimezone::now());
    const int minute = ((now.hour * 60 + now.minute + offset) % 1440 + 1440) % 1440;
    return TvSchedule::timeText(minute);
}

// The mean brightness (0–255) of an image's pixels.
double meanBrightness(const QImage &image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    qint64 sum = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            sum += line[x];
    }
    return double(sum) / double(qint64(grey.width()) * grey.height());
}
} // namespace

class TstE2eHours : public QObject
{
    Q_OBJECT

    ServerProcess m_server;
    QNetworkAccessManager m_nam;

    // The requests the server has had for prices.php, by its own count.
    qint64 priceRequests()
    {
        const HttpResult reply =
            httpCall(m_nam, "GET", QUrl(m_server.base + QStringLiteral("/dev/requests")));
        if (reply.status != 200)
            return -1;
        return reply.json["data"].value("/api/prices.php", qint64(0));
    }

    // The admin's hours: every day like Monday, from `open` to `close`.
    static QString saveHours(AppSettingsState *settings, const QString &open, const QString &close)
    {
        ScreenParts parts({.settings = settings});
        AdminScheduleCardModel card;
        card.setParts(&parts);
        card.setDayOpen(0, true);
        card.setOpenTime(0, open);
        card.setCloseTime(0, close);
        card.copyMondayToAll();
        QString notice;
        QObject::connect(&card, &AdminScheduleCardModel::notice,
                         [&notice](const QString &text) { notice = text; });
        runTask(card.saveAsync());
        return notice;
    }

private slots:
    void initTestCase()
    {
        initScreenTests();
        QVERIFY2(startE2eServer(m_server, kPassword, {QStringLiteral("--dev-controls")}),
                 m_server.standardError());
    }

    void cleanupTestCase() { m_server.stop(); }

    void nightScreenAndBack()
    {
        E2eProgram admin(m_server.base);
        QCOMPARE(admin.startAsAdmin(kPassword), QString());
        QVERIFY(!runTask(admin.context->appSettings()->setTvMode(true)).error);
        const QString opening = minuteFromNow(120);
        QCOMPARE(saveHours(admin.context->appSettings(), opening, minuteFromNow(180)),
                 QStringLiteral("Çalışma saatleri sunucuya kaydedildi"));

        // The board at rest polls once per resting interval (a minute in the program; shortened
        // here to keep the test short), where awake it polls every second.
        AppContext::Options options;
        options.timing.restingPollInterval = 3s;
        const auto restingInterval = options.timing.restingPollInterval;
        options.settingsRefreshInterval = 2s;
        RecordingWindowControl *window = nullptr;
        RecordingKeepAwake *keepAwake = nullptr;
        options.platform = RecordingPlatform::recordingParts(&window, &keepAwake);
        E2eProgram tv(m_server.base, std::move(options));
        QVERIFY(tv.ready());
        QVERIFY(tv.context->appSettings()->tvModeEnabled());
        QVERIFY(!tv.context->appSettings()->schedule().isAlwaysOpen());

        AppContext::setInstance(tv.context.get());
        auto view = showScreenView(QStringLiteral("Boards/VitrinScreen.qml"), QSize(1920, 1080));
        QVERIFY(view);
        auto *model = view->rootObject()->property("viewModel").value<VitrinScreenModel *>();
        QVERIFY(model);
        QQuickItem *night = findItem(view->rootObject(), QStringLiteral("vitrinNightScreen"));
        QTRY_VERIFY(shown(night));
        QCOMPARE(keepAwake->held, 0);
        QCOMPARE(findItem(night, QStringLiteral("nightNextOpening"))->property("text").toString(),
                 model->hours()->nextOpeningText());
        QVERIFY(model->hours()->nextOpeningText().endsWith(opening));
        const QImage nightFrame = grabScreenView(*view, QStringLiteral("night-1920x1080.png"));

        // Resting: at least one poll within the window and at most one per resting interval
        // (awake, the window would hold one a second).
        QTRY_VERIFY(priceRequests() >= 1);
        const qint64 before = priceRequests();
        const auto restingWindow = 7000ms;
        QTest::qWait(int(restingWindow.count()));
        const qint64 resting = priceRequests() - before;
        const qint64 mostResting = restingWindow / restingInterval + 1;
        QVERIFY2(resting >= 1 && resting <= mostResting,
                 qPrintable(QStringLiteral("%1 polls in %2 ms, at most %3 at rest")
                                .arg(resting)
                                .arg(restingWindow.count())
                                .arg(mostResting)));

        // Hours that have the shop open reach the board with its next re-read.
        QCOMPARE(saveHours(admin.context->appSettings(), minuteFromNow(-60), minuteFromNow(60)),
                 QStringLiteral("Çalışma saatleri sunucuya kaydedildi"));
        QTRY_VERIFY_WITH_TIMEOUT(!shown(night), 10000);
        QCOMPARE(model->hours()->state(), VitrinHours::State::Open);
        QCOMPARE(keepAwake->held, 1);
        QTRY_VERIFY(model->snapshot()->status() == AsyncValueBase::Status::Data);
        QTRY_VERIFY(shown(findItem(view->rootObject(), QStringLiteral("vitrinBoard"))));
        const QImage dayFrame =
            grabScreenView(*view, QStringLiteral("night-test-day-1920x1080.png"));
        // The night screen is dim: at most a fifth of the day screen's mean brightness.
        QVERIFY2(meanBrightness(nightFrame) <= 0.2 * meanBrightness(dayFrame),
                 qPrintable(QStringLiteral("%1 against %2")
                                .arg(meanBrightness(nightFrame))
                                .arg(meanBrightness(dayFrame))));

        // Awake, the board polls every second again: at least twice in one resting interval.
        const qint64 awakeFrom = priceRequests();
        QTest::qWait(int(std::chrono::milliseconds(restingInterval).count()));
        QVERIFY(priceRequests() - awakeFrom >= 2);

        view.reset();
        // A closed showcase leaves full screen without waiting; let that finish.
        QTRY_VERIFY(!tv.context->platform()->fullscreen().isBusy());
        AppContext::setInstance(nullptr);
    }
};

QTEST_MAIN(TstE2eHours)
#include "tst_e2e_hours.moc"
