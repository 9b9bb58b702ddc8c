// Admin logins on a store server whose machine is busy with other work: one busy-looping process
// per processor core runs beside rivo-server. The program's own login call (with its 15 s limit)
// must get the server's answer, also with failing logins checked beside it; and a full queue of
// password checks answers at once with a Turkish message that the program shows as it is.
#include "RawClient.h"
#include "ServerClient.h"
#include "ServerProcess.h"
#include "TaskRunner.h"

#include "client/MemoryKeyValueStore.h"
#include "rivo_config.h"

#include <QProcess>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

using Json = nlohmann::ordered_json;

namespace
{

const QString adminPassword = QStringLiteral("mesgul-sunucu-42");
const QString wrongCredentials = QStringLiteral("Kullanıcı adı veya şifre hatalı");
const QString busyMessage =
    QStringLiteral("Sunucu şu anda çok yoğun. Lütfen birkaç saniye sonra tekrar deneyin.");

// Other work on the machine: one CPU-bound process per core. Each ends by itself after
// `seconds` at the latest, also when the test does not get to end it.
class CpuLoad
{
public:
    explicit CpuLoad(int seconds)
    {
        for (int i = 0; i < QThread::idealThreadCount(); ++i) {
            auto hog = std::make_unique<QProcess>();
            hog->start(QStringLiteral("timeout"),
                       {QString::number(seconds), QStringLiteral("sh"), QStringLiteral("-c"),
                        QStringLiteral("while :; do :; done")});
            m_hogs.push_back(std::move(hog));
        }
    }
    ~CpuLoad()
    {
        // SIGTERM, which `timeout` passes on to its loop.
        for (const auto &hog : m_hogs)
            hog->terminate();
        for (const auto &hog : m_hogs) {
            if (!hog->waitForFinished(5000))
                hog->kill();
        }
    }
    CpuLoad(const CpuLoad &) = delete;
    CpuLoad &operator=(const CpuLoad &) = delete;

    bool isRunning() const
    {
        for (const auto &hog : m_hogs) {
            if (hog->state() != QProcess::Running)
                return false;
        }
        return !m_hogs.empty();
    }

private:
    std::vector<std::unique_ptr<QProcess>> m_hogs;
};

QByteArray loginRequest(const QByteArray &clientAddress, const QString &password)
{
    const QByteArray body = QByteArray::fromStdString(
        Json{{"username", "admin"}, {"password", password.toStdString()}}.dump());
    return "POST /api/admin/login.php HTTP/1.1\r\nX-Real-IP: " + clientAddress +
           "\r\nContent-Type: application/json\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// Failed logins sent at once, each from an address of its own (as the proxy names them), so
// that every one costs a password check.
std::vector<std::unique_ptr<RawClient>> sendFailingLogins(const QString &base, int count)
{
    std::vector<std::unique_ptr<RawClient>> attackers;
    for (int i = 0; i < count; ++i) {
        attackers.push_back(std::make_unique<RawClient>(base));
        attackers.back()->send(loginRequest("10.9.0." + QByteArray::number(i + 1), "yanlis"));
    }
    return attackers;
}

QString messageOf(const QByteArray &reply)
{
    const QByteArray body = reply.mid(reply.indexOf("\r\n\r\n") + 4);
    const Json json = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    return json.is_object() && json.contains("message") && json["message"].is_string()
               ? QString::fromStdString(json["message"].get<std::string>())
               : QString();
}

} // namespace

class BusyLoginTest : public QObject
{
    Q_OBJECT

    MemoryKeyValueStore m_store;

    // The program's own server client, with its own limits (15 s for a login).
    std::unique_ptr<ServerClient> client(const QString &base)
    {
        ServerClient::Options options;
        options.baseUrl = base;
        options.appKey = QString::fromLatin1(RivoConfig::appKey);
        return std::make_unique<ServerClient>(options, m_store);
    }

private slots:
    void initTestCase() { qputenv("TAVIK_RIVO_TOKEN_STORE", "file"); }
    void init() { m_store.remove(QStringLiteral("admin_token")); }

    // The wrong and the right password both get the server's answer before the program gives
    // up, with a few failing logins from elsewhere checked beside them.
    void loginsAnswerOnABusyMachine()
    {
        ServerProcess server;
        QVERIFY2(server.startWithTemporaryData({QStringLiteral("--behind-proxy")},
                                               ServerProcess::environment(adminPassword)),
                 server.standardError().constData());
        const CpuLoad load(60);
        QTest::qWait(200);
        QVERIFY(load.isRunning());
        auto api = client(server.base);

        const auto others = sendFailingLogins(server.base, 2);
        const auto wrong =
            runTask(api->admin.login(QStringLiteral("admin"), QStringLiteral("yanlis")));
        QCOMPARE(failureText(wrong.error), wrongCredentials);

        const auto right = runTask(api->admin.login(QStringLiteral("admin"), adminPassword));
        QVERIFY2(!right.error, qPrintable(failureText(right.error)));
        QVERIFY(!right.value->isEmpty());
        QCOMPARE(m_store.value(QStringLiteral("admin_token")).value_or(QString()), *right.value);

        // The failing logins were answered too, none dropped or refused.
        for (const auto &other : others) {
            const QByteArray reply = other->reply(15000);
            QCOMPARE(RawClient::status(reply), 401);
            QCOMPARE(messageOf(reply), wrongCredentials);
        }
        QVERIFY(load.isRunning());
    }

    // One worker and one waiting place: logins beyond them are refused at once with 503, a
    // Retry-After and a Turkish message, which the program's login shows unchanged. Once the
    // checks have ended the same login goes through.
    void aFullQueueAnswersBusyAtOnce()
    {
        ServerProcess server;
        QVERIFY2(server.startWithTemporaryData(
                     {QStringLiteral("--behind-proxy"), QStringLiteral("--password-workers"),
                      QStringLiteral("1"), QStringLiteral("--password-queue"), QStringLiteral("1")},
                     ServerProcess::environment(adminPassword)),
                 server.standardError().constData());
        auto api = client(server.base);

        const auto attackers = sendFailingLogins(server.base, 5);
        const auto refused = runTask(api->admin.login(QStringLiteral("admin"), adminPassword));
        QCOMPARE(failureText(refused.error), busyMessage);
        QVERIFY(!m_store.value(QStringLiteral("admin_token")).has_value());

        QList<int> statuses;
        for (const auto &attacker : attackers) {
            const QByteArray reply = attacker->reply(15000);
            statuses.append(RawClient::status(reply));
            if (statuses.last() == 503) {
                QCOMPARE(messageOf(reply), busyMessage);
                QVERIFY(reply.contains("\r\nRetry-After: "));
            }
        }
        QCOMPARE(statuses.count(401), 2);
        QCOMPARE(statuses.count(503), 3);

        const auto accepted = runTask(api->admin.login(QStringLiteral("admin"), adminPassword));
        QVERIFY2(!accepted.error, qPrintable(failureText(accepted.error)));
    }
};

QTEST_GUILESS_MAIN(BusyLoginTest)
#include "tst_busy_login.moc"
