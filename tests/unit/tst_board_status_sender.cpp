// The board's status sender against a scripted store server: what it sends and when (at once,
// on each beat, on a change of state but not on the prices' age alone), that nothing is queued
// while a send is in flight or after a failure, and that sends keep the server's minimum gap,
// counted from the last reply.
#include "FakeStoreServer.h"

#include "client/BoardStatusSender.h"
#include "client/HttpClient.h"
#include "rivo_config.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace
{
const QString kPath = QStringLiteral("/board_status.php");

BoardStatus initial()
{
    BoardStatus status;
    status.boardId = QStringLiteral("3f2504e0-4f89-11d3-9a0c-0305e82c3301");
    status.name = QStringLiteral("Vitrin");
    status.version = QStringLiteral("1.0");
    status.route = QStringLiteral("/");
    status.screen = QStringLiteral("1920x1080");
    status.priceAgeSeconds = 1;
    return status;
}
} // namespace

class TstBoardStatusSender : public QObject
{
    Q_OBJECT

    FakeStoreServer m_server;
    HttpClient m_http;
    BoardStatus m_state = initial();

    std::unique_ptr<BoardStatusSender> sender(std::chrono::milliseconds interval,
                                              std::chrono::milliseconds minGap = 0ms)
    {
        BoardStatusSender::Options options;
        options.baseUrl = m_server.baseUrl();
        options.appKey = QString::fromLatin1(RivoConfig::appKey);
        options.interval = interval;
        options.minGap = minGap;
        options.timeout = 500ms;
        return std::make_unique<BoardStatusSender>(options, m_http, [this] { return m_state; });
    }
    qsizetype sends() const { return m_server.requestsTo(kPath).size(); }

private slots:
    void init()
    {
        m_server.clearRequests();
        m_server.script(kPath, {FakeStoreServer::json(200, R"({"success":true,"data":null})")});
        m_state = initial();
    }

    void sendsAtOnceOnEachBeatAndOnAChangeOfState()
    {
        auto s = sender(400ms);
        QSignalSpy finished(s.get(), &BoardStatusSender::finished);
        s->start();
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        const FakeStoreServer::Request first = m_server.requestsTo(kPath).at(0);
        QCOMPARE(first.method, QStringLiteral("POST"));
        QCOMPARE(first.headers.value("x-tavik-app"), QByteArray(RivoConfig::appKey));
        QCOMPARE(BoardStatus::fromBody(first.body), m_state);

        // The prices' age alone is no change; the page is.
        m_state.priceAgeSeconds = 9;
        s->stateChanged();
        QTest::qWait(50);
        QCOMPARE(sends(), 1);
        m_state.route = QStringLiteral("/vitrin");
        s->stateChanged();
        QTRY_COMPARE_WITH_TIMEOUT(sends(), 2, 300);
        QCOMPARE(BoardStatus::fromBody(m_server.requestsTo(kPath).at(1).body).route,
                 QStringLiteral("/vitrin"));
        // Prices getting older than a minute are a change too.
        m_state.priceAgeSeconds = 61;
        s->stateChanged();
        QTRY_COMPARE_WITH_TIMEOUT(sends(), 3, 300);
        // The beat sends again without a change.
        QTRY_VERIFY_WITH_TIMEOUT(sends() >= 4, 3000);
    }

    void aChangeWithinTheGapGoesOutAtItsEnd()
    {
        auto s = sender(60s, 600ms);
        QSignalSpy finished(s.get(), &BoardStatusSender::finished);
        s->start();
        QVERIFY(finished.wait(5000));
        m_state.route = QStringLiteral("/admin/products");
        s->stateChanged();
        m_state.route = QStringLiteral("/admin/settings");
        s->stateChanged();
        QTest::qWait(200);
        QCOMPARE(sends(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(sends(), 2, 3000);
        // The latest state, read when it went out; the one in between was never queued.
        QCOMPARE(BoardStatus::fromBody(m_server.requestsTo(kPath).at(1).body).route,
                 QStringLiteral("/admin/settings"));
        QTest::qWait(800);
        QCOMPARE(sends(), 2);
    }

    // The server counts the gap from a send's arrival, which a slow send puts late: the board
    // counts it from the reply, so the next send cannot come too soon after the arrival.
    void theGapCountsFromTheLastReply()
    {
        FakeStoreServer::Reply slow = FakeStoreServer::json(200, R"({"success":true})");
        slow.delay = 500ms;
        m_server.script(kPath, {slow, FakeStoreServer::json(200, R"({"success":true})")});
        auto s = sender(60s, 600ms);
        QSignalSpy finished(s.get(), &BoardStatusSender::finished);
        s->start();
        QVERIFY(finished.wait(5000));
        QElapsedTimer sinceReply;
        sinceReply.start();
        m_state.route = QStringLiteral("/vitrin");
        s->stateChanged();
        QTRY_COMPARE_WITH_TIMEOUT(sends(), 2, 3000);
        QVERIFY2(sinceReply.elapsed() >= 550, qPrintable(QString::number(sinceReply.elapsed())));
    }

    // A refusal for coming too soon is tried again at the gap's end, not at the next beat.
    void tooSoonIsTriedAgainAtTheGapsEnd()
    {
        m_server.script(kPath, {FakeStoreServer::json(BoardStatus::tooSoonStatus,
                                                      R"({"success":false,"message":"x"})"),
                                FakeStoreServer::json(200, R"({"success":true})")});
        auto s = sender(60s, 600ms);
        QSignalSpy finished(s.get(), &BoardStatusSender::finished);
        s->start();
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QTest::qWait(300);
        QCOMPARE(sends(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(sends(), 2, 3000);
        // The second reply may have come while the sends were counted.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 5000);
        QCOMPARE(s->sent(), 1);
        QCOMPARE(s->failed(), 1);
    }

    void nothingIsQueuedBehindASendInFlightOrAFailure()
    {
        FakeStoreServer::Reply silent;
        silent.silent = true;
        m_server.script(kPath, {silent, FakeStoreServer::json(500, "{}"),
                                FakeStoreServer::json(200, R"({"success":true})")});
        auto s = sender(700ms);
        QSignalSpy finished(s.get(), &BoardStatusSender::finished);
        s->start();
        // While the first send waits for its time-out, changes send nothing more.
        for (int i = 0; i < 5; ++i) {
            m_state.screen = QStringLiteral("%1x100").arg(100 + i);
            s->stateChanged();
        }
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QCOMPARE(sends(), 1);
        // The failures wait for the next beats; then one goes through.
        QTRY_COMPARE_WITH_TIMEOUT(s->sent(), 1, 5000);
        QCOMPARE(s->failed(), 2);
        QCOMPARE(sends(), 3);
    }
};

QTEST_GUILESS_MAIN(TstBoardStatusSender)
#include "tst_board_status_sender.moc"
