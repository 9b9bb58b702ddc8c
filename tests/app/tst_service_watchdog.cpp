#include "FakeStoreServer.h"
#include "PriceFixtures.h"
#include "ServerClient.h"
#include "app/ServiceWatchdog.h"
#include "app/SystemdNotifier.h"
#include "client/MemoryKeyValueStore.h"
#include "client/PriceRepository.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace
{
// The service manager's end of $NOTIFY_SOCKET: a datagram socket of the test's own, read on a
// thread of its own, so that messages are timed as they arrive even while the GUI thread sleeps.
class NotifySocket
{
public:
    struct Message {
        Clock::time_point at;
        QByteArray text;
    };

    // `name`: a file path, or "@name" for an abstract socket.
    explicit NotifySocket(const QByteArray &name)
    {
        m_fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        const bool abstract = name.startsWith('@');
        if (abstract)
            address.sun_path[0] = '\0';
        const auto length =
            socklen_t(offsetof(sockaddr_un, sun_path) + size_t(name.size()) + (abstract ? 0 : 1));
        m_bound = ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), length) == 0;
        m_reader = std::thread([this] { read(); });
    }
    ~NotifySocket()
    {
        m_stop = true;
        m_reader.join();
        ::close(m_fd);
    }
    bool bound() const { return m_bound; }

    QList<Message> messages() const
    {
        std::lock_guard lock(m_mutex);
        return m_messages;
    }
    int count(const QByteArray &text) const
    {
        int n = 0;
        for (const Message &m : messages())
            n += m.text == text ? 1 : 0;
        return n;
    }
    // Pings that arrived within [from, to].
    int pingsBetween(Clock::time_point from, Clock::time_point to) const
    {
        int n = 0;
        for (const Message &m : messages())
            n += m.text == "WATCHDOG=1" && m.at >= from && m.at <= to ? 1 : 0;
        return n;
    }

private:
    void read()
    {
        while (!m_stop) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            char buffer[256];
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                continue;
            std::lock_guard lock(m_mutex);
            m_messages.append({Clock::now(), QByteArray(buffer, int(n))});
        }
    }

    int m_fd = -1;
    bool m_bound = false;
    std::atomic<bool> m_stop = false;
    std::thread m_reader;
    mutable std::mutex m_mutex;
    QList<Message> m_messages;
};

QByteArray prices()
{
    return PriceFixtures::data(
        {PriceFixtures::Product{QStringLiteral("GRAM"), QStringLiteral("ALTIN"), 2990, 3000}});
}

// Turns the event loop for `duration`.
void turn(std::chrono::milliseconds duration)
{
    QTest::qWait(int(duration.count()));
}
} // namespace

// The board's notifications to systemd: ready after the first frame, watchdog pings only while the
// GUI thread turns, frames are drawn and polls end. Intervals are scaled down: WATCHDOG_USEC of
// 200 ms gives a ping every 100 ms, and the health windows are 500 ms.
class TstServiceWatchdog : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    MemoryKeyValueStore m_store;
    // The clients of the repositories a test builds; they outlive the repositories (cleanup()).
    std::vector<std::unique_ptr<ServerClient>> m_clients;

    std::unique_ptr<PriceRepository> repository(const FakeStoreServer &server)
    {
        ServerClient::Options api;
        api.baseUrl = server.baseUrl();
        api.appKey = QString(64, QLatin1Char('0'));
        api.priceTimeout = 30s; // a silent server holds its polls for the whole test
        PriceRepository::Timing timing;
        timing.pollInterval = 50ms;
        m_clients.push_back(std::make_unique<ServerClient>(api, m_store));
        return std::make_unique<PriceRepository>(m_clients.back()->prices, m_store, timing);
    }

    static ServiceWatchdog::Options windows()
    {
        ServiceWatchdog::Options options;
        options.frameWindow = 500ms;
        options.pollWindow = 500ms;
        return options;
    }

private slots:
    void cleanup() { m_clients.clear(); }

    void pingsWhileHealthyStopWhenBlockedOrPollsStop_data()
    {
        QTest::addColumn<bool>("abstractSocket");
        QTest::newRow("socket file") << false;
        QTest::newRow("abstract socket") << true;
    }
    void pingsWhileHealthyStopWhenBlockedOrPollsStop()
    {
        QFETCH(bool, abstractSocket);
        const QByteArray name =
            abstractSocket ? QByteArray("@tavik-rivo-test-") + QByteArray::number(::getpid())
                           : m_dir.filePath(QStringLiteral("notify")).toUtf8();
        NotifySocket manager(name);
        QVERIFY(manager.bound());

        FakeStoreServer server;
        server.script(QStringLiteral("/prices.php"), {FakeStoreServer::pricesOk(prices())});
        auto repo = repository(server);
        repo->startPolling();

        QQuickWindow window;
        window.resize(320, 240);
        window.show();

        qputenv("NOTIFY_SOCKET", name);
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("WATCHDOG_USEC"), QStringLiteral("200000"));
        const auto interval = ServiceWatchdog::intervalFromEnvironment(environment, 1);
        QCOMPARE(interval, std::optional(200000us));
        ServiceWatchdog watchdog(SystemdNotifier::fromEnvironment(), interval, windows());
        QVERIFY(qEnvironmentVariableIsEmpty("NOTIFY_SOCKET"));
        watchdog.watchWindow(&window);
        watchdog.watchPolls(repo.get());

        // Healthy: ready once, after the first frame, then a ping about every 100 ms.
        QTRY_COMPARE(manager.count("READY=1"), 1);
        turn(600ms);
        QCOMPARE(manager.count("READY=1"), 1);
        const Clock::time_point now = Clock::now();
        QVERIFY2(manager.pingsBetween(now - 500ms, now) >= 3,
                 qPrintable(QString::number(manager.pingsBetween(now - 500ms, now))));
        QVERIFY(watchdog.unhealthyReason().isEmpty());

        // A blocked GUI thread sends nothing, however long it sleeps.
        Clock::time_point blockedFrom;
        Clock::time_point blockedTo;
        QMetaObject::invokeMethod(
            &window,
            [&] {
                blockedFrom = Clock::now();
                std::this_thread::sleep_for(700ms);
                blockedTo = Clock::now();
            },
            Qt::QueuedConnection);
        QTRY_VERIFY(blockedTo != Clock::time_point());
        // A datagram sent just before the block may be read a moment into it.
        QCOMPARE(manager.pingsBetween(blockedFrom + 30ms, blockedTo), 0);
        // Once it turns again, the pings come back.
        QTRY_VERIFY(manager.pingsBetween(blockedTo, Clock::now()) >= 2);

        // Polls that stop ending (the server takes requests and never answers) stop the pings
        // once the poll window has passed; a new answer brings them back.
        FakeStoreServer::Reply silent;
        silent.silent = true;
        server.script(QStringLiteral("/prices.php"), {silent});
        server.script(QStringLiteral("/prices_live.php"), {silent});
        const Clock::time_point silentFrom = Clock::now();
        QTRY_VERIFY(!watchdog.unhealthyReason().isEmpty());
        QVERIFY(watchdog.unhealthyReason().startsWith(QStringLiteral("no price poll ended")));
        const Clock::time_point stoppedAt = Clock::now();
        // Not before the window has passed since the last answered poll (one poll interval, at
        // most, before the server fell silent).
        QVERIFY(stoppedAt - silentFrom >= 500ms - 100ms);
        turn(500ms);
        QCOMPARE(manager.pingsBetween(stoppedAt + 120ms, Clock::now()), 0);
        QVERIFY(repo->isPolling());
    }

    void hiddenWindowAndStoppedPollingDoNotStopPings()
    {
        // A window that is not shown draws nothing, and a board on a page without prices polls
        // nothing: neither is a fault.
        const QByteArray name = m_dir.filePath(QStringLiteral("notify-idle")).toUtf8();
        NotifySocket manager(name);
        QVERIFY(manager.bound());
        FakeStoreServer server;
        server.script(QStringLiteral("/prices.php"), {FakeStoreServer::pricesOk(prices())});
        auto repo = repository(server);
        QQuickWindow window; // never shown

        ServiceWatchdog watchdog(SystemdNotifier(name), 200000us, windows());
        watchdog.watchWindow(&window);
        watchdog.watchPolls(repo.get());
        turn(900ms);
        QVERIFY(watchdog.unhealthyReason().isEmpty());
        const Clock::time_point now = Clock::now();
        QVERIFY(manager.pingsBetween(now - 400ms, now) >= 2);
        QCOMPARE(manager.count("READY=1"), 0);
    }

    // A showcase resting at night polls once a minute: the poll window grows by the current
    // interval, so the quiet minute between polls is no fault; awake, it is.
    void pollWindowFollowsTheRestingInterval()
    {
        FakeStoreServer server;
        server.script(QStringLiteral("/prices.php"), {FakeStoreServer::pricesOk(prices())});
        auto repo = repository(server);
        Clock::time_point now = Clock::now();
        ServiceWatchdog::Options options = windows();
        options.now = [&now] { return now; };
        ServiceWatchdog watchdog(SystemdNotifier(QByteArray()), std::nullopt, options);
        watchdog.watchPolls(repo.get());

        repo->startPolling();
        repo->setResting(true);
        QCOMPARE(repo->currentPollInterval(), 60000ms);
        QSignalSpy ended(repo.get(), &PriceRepository::pollEnded);
        QVERIFY(ended.wait());
        // No event is handled from here on, so no poll ends while the clock moves.
        now += 60s;
        QVERIFY(watchdog.unhealthyReason().isEmpty());
        now += 1s;
        QCOMPARE(watchdog.unhealthyReason(), QStringLiteral("no price poll ended for 61 s"));

        repo->setResting(false);
        QCOMPARE(repo->currentPollInterval(), 50ms);
        QVERIFY(ended.wait());
        now += 1s;
        QCOMPARE(watchdog.unhealthyReason(), QStringLiteral("no price poll ended for 1 s"));
    }

    void intervalFromEnvironment_data()
    {
        QTest::addColumn<QString>("usec");
        QTest::addColumn<QString>("pid");     // WATCHDOG_PID; this process is 42
        QTest::addColumn<qint64>("expected"); // -1: no watchdog
        QTest::newRow("unset") << QString() << QString() << qint64(-1);
        QTest::newRow("30 s") << "30000000" << QString() << qint64(30000000);
        QTest::newRow("for this process") << "30000000"
                                          << "42" << qint64(30000000);
        QTest::newRow("for another process") << "30000000"
                                             << "7" << qint64(-1);
        QTest::newRow("zero") << "0" << QString() << qint64(-1);
        QTest::newRow("garbage") << "30s" << QString() << qint64(-1);
        QTest::newRow("negative") << "-5" << QString() << qint64(-1);
    }
    void intervalFromEnvironment()
    {
        QFETCH(QString, usec);
        QFETCH(QString, pid);
        QFETCH(qint64, expected);
        QProcessEnvironment environment;
        if (!usec.isNull())
            environment.insert(QStringLiteral("WATCHDOG_USEC"), usec);
        if (!pid.isNull())
            environment.insert(QStringLiteral("WATCHDOG_PID"), pid);
        const auto interval = ServiceWatchdog::intervalFromEnvironment(environment, 42);
        QCOMPARE(interval ? interval->count() : qint64(-1), expected);
    }

    void noSocketSendsNothing()
    {
        // Outside systemd, or with a name that cannot be a socket, nothing is opened.
        for (const QByteArray &name :
             {QByteArray(), QByteArray("relative/path"), QByteArray("@"), QByteArray(200, '/')}) {
            const SystemdNotifier notifier(name);
            QVERIFY2(!notifier.isOpen(), name.constData());
            QVERIFY(!notifier.send("READY=1"));
        }
    }
};

QTEST_MAIN(TstServiceWatchdog)
#include "tst_service_watchdog.moc"
