// Two boards, the owner's screens page and the alert webhook against the real rivo-server: both
// boards report and are listed online; one is switched off, the webhook hears "board_offline"
// for it and the page lists it offline; it starts again over its own data directory (so with the
// same board id) and the webhook hears "board_online". The other board raises no alert.

#include "E2eProgram.h"
#include "FakeStoreServer.h"
#include "ServerProcess.h"
#include "TaskRunner.h"

#include "admin/AdminBoardsScreenModel.h"

#include <QTest>

#include <nlohmann/json.hpp>

using namespace std::chrono_literals;

namespace
{
const QString kPassword = QStringLiteral("e2e-ekran-sifre");
const QString kHook = QStringLiteral("/hook");

// A board of the program that reports its status. The program beats every 30 s against the
// server's 90 s; here the beat is 2 s (sends stay 5.5 s apart) and the server's offline time
// 12 s, so that a board switched off is called offline within seconds.
AppContext::Options reportingBoard(const QString &name)
{
    AppContext::Options options;
    options.reportsStatus = true;
    options.statusTiming.interval = 2s;
    options.config.boardName = name;
    return options;
}

// Starts the program's router on its home page: a board reports once it shows a page.
bool showHome(E2eProgram &board)
{
    if (!board.ready())
        return false;
    runTask(board.context->router()->start(QStringLiteral("/")));
    return board.context->router()->location() == QStringLiteral("/");
}

struct Alert {
    QString event;
    QString boardId;
    QString name;
    QString store;
    bool hasLastSeen = false;
};

QList<Alert> alerts(const FakeStoreServer &hook)
{
    QList<Alert> out;
    for (const FakeStoreServer::Request &request : hook.requestsTo(kHook)) {
        const auto body = nlohmann::json::parse(request.body.toStdString(), nullptr, false);
        if (!body.is_object())
            continue;
        const auto text = [&body](const char *key) {
            return body.contains(key) && body[key].is_string()
                       ? QString::fromStdString(body[key].get<std::string>())
                       : QString();
        };
        out.append({text("event"), text("board_id"), text("name"), text("store"),
                    !text("last_seen").isEmpty()});
    }
    return out;
}

// The alerts for one board, as their events in order.
QStringList eventsOf(const FakeStoreServer &hook, const QString &boardId)
{
    QStringList events;
    for (const Alert &alert : alerts(hook)) {
        if (alert.boardId == boardId)
            events.append(alert.event);
    }
    return events;
}

// The screens page's row of one board, fetched now: "online" and "stateText", or empty.
QVariantMap rowOf(AdminBoardsScreenModel &page, const QString &boardId)
{
    runTask(page.refreshAsync());
    AdminBoardListModel *boards = page.boards();
    for (int row = 0; row < boards->rowCount(); ++row) {
        if (boards->value(row, QStringLiteral("boardId")).toString() == boardId)
            return {{QStringLiteral("online"), boards->value(row, QStringLiteral("online"))},
                    {QStringLiteral("stateText"), boards->value(row, QStringLiteral("stateText"))},
                    {QStringLiteral("name"), boards->value(row, QStringLiteral("name"))}};
    }
    return {};
}
} // namespace

class TstE2eBoards : public QObject
{
    Q_OBJECT

    ServerProcess m_server;
    FakeStoreServer m_hook;

private slots:
    void initTestCase()
    {
        m_hook.script(kHook, {FakeStoreServer::json(204, {})});
        QVERIFY2(
            startE2eServer(m_server, kPassword,
                           {QStringLiteral("--board-offline-after"), QStringLiteral("12"),
                            QStringLiteral("--alert-webhook"),
                            QStringLiteral("http://127.0.0.1:%1%2").arg(m_hook.port()).arg(kHook)}),
            m_server.standardError());
    }

    void cleanupTestCase() { m_server.stop(); }

    void aBoardSwitchedOffIsReportedAndComesBack()
    {
        E2eProgram window(m_server.base, reportingBoard(QStringLiteral("Vitrin")));
        E2eProgram counter(m_server.base, reportingBoard(QStringLiteral("Tezgah")));
        QVERIFY(showHome(window));
        QVERIFY(showHome(counter));
        const QString windowId = window.context->boardStatus()->current().boardId;
        const QString counterId = counter.context->boardStatus()->current().boardId;
        QVERIFY(!windowId.isEmpty() && !counterId.isEmpty() && windowId != counterId);

        E2eProgram admin(m_server.base);
        QCOMPARE(admin.startAsAdmin(kPassword), QString());
        AdminBoardsScreenModel page;
        page.setParts(admin.context->parts());

        // Both are listed online; a board seen for the first time raises no alert.
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(page, windowId).value("online").toBool() &&
                                     rowOf(page, counterId).value("online").toBool(),
                                 15000);
        QCOMPARE(rowOf(page, counterId).value("name").toString(), QStringLiteral("Tezgah"));
        QVERIFY(alerts(m_hook).isEmpty());

        // The counter's board is switched off: after the offline time the webhook hears it once,
        // and the page lists it offline while the window's board stays online.
        counter.context.reset();
        QTRY_COMPARE_WITH_TIMEOUT(eventsOf(m_hook, counterId), QStringList{"board_offline"}, 30000);
        const Alert offline = alerts(m_hook).constFirst();
        QCOMPARE(offline.name, QStringLiteral("Tezgah"));
        QVERIFY(!offline.store.isEmpty());
        QVERIFY(offline.hasLastSeen);
        const QVariantMap row = rowOf(page, counterId);
        QCOMPARE(row.value("online").toBool(), false);
        QCOMPARE(row.value("stateText").toString(), QStringLiteral("Çevrim dışı"));
        QVERIFY(rowOf(page, windowId).value("online").toBool());

        // Switched on again over the same data directory: the same board, back online.
        counter.restart(reportingBoard(QStringLiteral("Tezgah")));
        QVERIFY(showHome(counter));
        QCOMPARE(counter.context->boardStatus()->current().boardId, counterId);
        QTRY_COMPARE_WITH_TIMEOUT(eventsOf(m_hook, counterId),
                                  (QStringList{"board_offline", "board_online"}), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(page, counterId).value("online").toBool(), 10000);
        QVERIFY(eventsOf(m_hook, windowId).isEmpty());
    }
};

QTEST_MAIN(TstE2eBoards)
#include "tst_e2e_boards.moc"
