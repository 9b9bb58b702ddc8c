// Request bodies as rivo-server's endpoints read them: every body gets an answer (a stored change
// or a refusal with its status), never a crash and never a success status with a refusal text.
// Every answer of these endpoints is the JSON envelope {"success", "data", "message"}: a 2xx
// status carries "success": true, any other status "success": false with a message saying why.
// The first byte of the input picks the endpoint; the rest is the body, sent with a valid admin
// token.
#include "api/AdminApi.h"
#include "api/ApiRouter.h"
#include "api/BoardsApi.h"
#include "api/FaultInjector.h"
#include "api/NewsSource.h"
#include "api/SettingsApi.h"
#include "auth/AdminAuth.h"
#include "auth/PasswordWorkers.h"
#include "boards/BoardWatch.h"
#include "feeds/PriceBoard.h"
#include "feeds/SimulatedMarket.h"
#include "storage/BoardStore.h"
#include "storage/Database.h"
#include "storage/ProductStore.h"
#include "storage/SettingsStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// One store server's object graph, as rivo-server builds it, over a temporary database.
struct Endpoints {
    QTemporaryDir dir;
    Database db{dir.filePath(QStringLiteral("store.db"))};
    ProductStore products{db};
    SettingsStore settings{db};
    AdminAuth auth{db, 3600000, QStringLiteral("fuzz-admin-password"),
                   dir.filePath(QStringLiteral("initial-admin-password"))};
    SimulatedMarket market{1000, 1};
    std::unique_ptr<PriceBoard> board;
    NewsSource news{QString()};
    FaultInjector faults;
    PasswordWorkers workers{1, 4};
    std::unique_ptr<::Server::AdminApi> admin;
    std::unique_ptr<::Server::SettingsApi> settingsApi;
    BoardStore boardStore{db};
    BoardWatch boardWatch{boardStore, 90000, nowMs};
    std::unique_ptr<::Server::BoardsApi> boards;
    std::unique_ptr<ApiRouter> router;
    QByteArray bearer;

    Endpoints()
    {
        market.tick(nowMs());
        board = std::make_unique<PriceBoard>(market, products, 1000, nowMs);
        admin = std::make_unique<::Server::AdminApi>(auth, products, *board, workers, nowMs, 50);
        settingsApi = std::make_unique<::Server::SettingsApi>(settings, *admin);
        boards = std::make_unique<::Server::BoardsApi>(boardWatch, *admin);
        router = std::make_unique<ApiRouter>(ApiRouter::Config{QStringLiteral("k"), true, {}, {}},
                                             *board, *admin, *settingsApi, *boards, news, faults);
        bearer = "Bearer " + auth.issueToken(QStringLiteral("admin"), nowMs()).toUtf8();
    }
};

struct Endpoint {
    const char *method;
    const char *path;
    const char *query = "";
};

// The password change is left out: a success would end the token every other input uses.
constexpr std::array<Endpoint, 8> endpoints{{
    {"PUT", "/api/admin/products.php"},
    {"PUT", "/api/admin/margins.php"},
    {"PUT", "/api/settings.php"},
    {"POST", "/api/dev/fault"},
    {"POST", "/api/dev/feed"},
    {"POST", "/api/admin/login.php"},
    {"PUT", "/api/admin/margins.php", "default=1&scope=rivo"},
    {"POST", "/api/board_status.php"},
}};

// Whether `response` keeps the envelope's promise: success exactly on a 2xx status, a refusal
// (any other status) with a message.
bool keepsPromise(const ApiResponse &response)
{
    if (response.status < 200 || response.status > 599)
        return false;
    const auto body =
        nlohmann::json::parse(response.body.constBegin(), response.body.constEnd(), nullptr, false);
    if (!body.is_object() || !body.contains("success") || !body["success"].is_boolean() ||
        !body.contains("message"))
        return false;
    const bool success = body["success"].get<bool>();
    if (success != (response.status >= 200 && response.status < 300))
        return false;
    return success || (body["message"].is_string() && !body["message"].get<std::string>().empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_server_bodies";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static Endpoints server;
    if (size == 0 || size > size_t(ApiRouter::maxBodyBytes) + 1)
        return 0;

    const Endpoint &endpoint = endpoints[data[0] % endpoints.size()];
    ApiRequest request;
    request.method = endpoint.method;
    request.path = QString::fromLatin1(endpoint.path);
    request.query = QUrlQuery(QString::fromLatin1(endpoint.query));
    request.headers = {{"Authorization", server.bearer},
                       {"X-Tavik-App", "k"},
                       {"Content-Type", "application/json"}};
    request.body = QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    request.peer = QHostAddress::LocalHost;
    request.clientAddress = QStringLiteral("127.0.0.1");

    ApiResponse response = server.router->handle(request);
    if (response.later) {
        // A password check on a worker: its answer is put together on this thread's event loop,
        // so the loop runs until it is there.
        if (!response.later->isFinished()) {
            QEventLoop loop;
            QFutureWatcher<ApiResponse> watcher;
            QObject::connect(&watcher, &QFutureWatcher<ApiResponse>::finished, &loop,
                             &QEventLoop::quit);
            watcher.setFuture(*response.later);
            loop.exec();
        }
        response = response.later->result();
    }
    if (!keepsPromise(response))
        std::abort();
    // Drill faults set by a body must not stay for the next input.
    server.faults.clearAll();
    return 0;
}
