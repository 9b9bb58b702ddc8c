/*
 * Takes each request through a size check, an optional count and the endpoint choice, and answers
 * with an ApiResponse whatever goes wrong on the way. handle() runs dispatch() inside settle(), so
 * an endpoint refuses by throwing RequestFailure and needs no error handling of its own. A reply
 * that comes later goes through settle() a second time, when its result is ready. The drill
 * endpoints act on shared state: the fault table, the price board and the request counts.
 */
#include "api/ApiRouter.h"
#include "api/ApiLog.h"

#include "api/JsonBody.h"
#include "api/RequestFailure.h"

#include <sodium.h>

#include <limits>

using Json = nlohmann::ordered_json;

namespace
{

ApiResponse keyRefused()
{
    return ApiResponse::fail(403, QStringLiteral("API erişimi reddedildi"));
}

ApiResponse methodNotAllowed()
{
    return ApiResponse::fail(405, QStringLiteral("Bu istek yöntemi desteklenmiyor"));
}

// toHtmlEscaped() leaves the single quote alone, so it is replaced here. This has to come second:
// done first, the ampersand of its own entity would be escaped again.
QByteArray htmlEscape(const QString &text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&#39;")).toUtf8();
}

} // namespace

// m_appKey is built from m_config, not from the parameter, which has been moved from by then. This
// relies on m_config being declared before m_appKey in the class, since members are initialised in
// declaration order.
ApiRouter::ApiRouter(Config config, PriceBoard &board, Server::AdminApi &admin,
                     Server::SettingsApi &settings, Server::BoardsApi &boards, NewsSource &news,
                     FaultInjector &faults)
    : m_config(std::move(config)), m_appKey(m_config.appKey.toUtf8()), m_board(board),
      m_admin(admin), m_settings(settings), m_boards(boards), m_news(news), m_faults(faults)
{
}

ApiResponse ApiRouter::handle(const ApiRequest &request)
{
    // A body of exactly 65536 bytes still passes. A larger one is refused before it is counted or
    // reaches an endpoint.
    if (request.body.size() > maxBodyBytes) {
        ApiResponse response =
            ApiResponse::fail(413, QStringLiteral("İstek gövdesi çok büyük (en fazla 64 KB)"));
        response.closeConnection = true;
        return response;
    }
    // Counted before dispatch, so requests that end in a refusal or a 404 count too.
    if (m_config.devControls)
        count(request.path);
    // The lambda may hold `request` by reference because settle() calls it before returning.
    ApiResponse response = settle([&] { return dispatch(request); }, request);
    if (response.later) {
        // Work finished elsewhere fails the same way, on this thread.
        response.later = std::make_shared<QFuture<ApiResponse>>(response.later->then(
            QtFuture::Launch::Sync,
            [method = request.method, path = request.path](const QFuture<ApiResponse> &done) {
                // The continuation can run after `request` is gone, so it owns copies of the
                // method and path. Those two are all that settle() reads, for its log line.
                ApiRequest named;
                named.method = method;
                named.path = path;
                // result() rethrows an exception stored in the future, which puts it in reach of
                // settle()'s handlers.
                return settle([&] { return done.result(); }, named);
            }));
    }
    return response;
}

// RequestFailure is itself a std::exception, so its handler must stay first, or every refusal
// would turn into a 500. For other exceptions the detail goes to the log only, and the client gets
// a fixed message.
ApiResponse ApiRouter::settle(const std::function<ApiResponse()> &work, const ApiRequest &request)
{
    try {
        return work();
    } catch (const RequestFailure &failure) {
        return ApiResponse::fail(failure.status, failure.message);
    } catch (const std::exception &e) {
        qCWarning(lcApi) << "request" << request.method << request.path << "failed:" << e.what();
        return ApiResponse::fail(500, QStringLiteral("Sunucu hatası. Lütfen tekrar deneyin."));
    }
}

// Paths are compared whole and with case, so a trailing slash already leads to the 404 at the end.
// A known path with the wrong method gives 405 instead. Admin paths are not checked for a token
// here; that is left to the endpoint objects.
ApiResponse ApiRouter::dispatch(const ApiRequest &request)
{
    const QString &path = request.path;
    const QByteArray &method = request.method;
    const bool get = method == "GET";
    const bool put = method == "PUT";

    if (path == QLatin1String("/api/prices.php") || path == QLatin1String("/api/prices_live.php"))
        return get ? prices(request) : methodNotAllowed();
    if (path == QLatin1String("/api/admin/login.php"))
        return method == "POST" ? m_admin.login(request) : methodNotAllowed();
    if (path == QLatin1String("/api/admin/products.php"))
        return get || put ? m_admin.products(request) : methodNotAllowed();
    if (path == QLatin1String("/api/admin/margins.php"))
        return put ? m_admin.margins(request) : methodNotAllowed();
    if (path == QLatin1String("/api/settings.php"))
        return get || put ? m_settings.handle(request) : methodNotAllowed();
    if (path == QLatin1String("/api/admin/change_password.php"))
        return put ? m_admin.changePassword(request) : methodNotAllowed();
    if (path == QLatin1String("/api/board_status.php")) {
        if (method != "POST")
            return methodNotAllowed();
        // The key is checked here because BoardsApi::status() does not look at it.
        if (!appKeyMatches(request.header("X-Tavik-App")))
            return keyRefused();
        return m_boards.status(request);
    }
    if (path == QLatin1String("/api/admin/boards.php"))
        return get || method == "DELETE" ? m_boards.admin(request) : methodNotAllowed();
    if (path == QLatin1String("/api/news.php"))
        return get ? news(request) : methodNotAllowed();
    // Only these two paths get in, so the ending is enough to tell the stores apart.
    if (path == QLatin1String("/indir/ios") || path == QLatin1String("/indir/android"))
        return get ? downloadPage(path.endsWith(QLatin1String("ios"))) : methodNotAllowed();
    // With the controls off, or for a peer that is not on this machine, these paths fall through
    // to the same 404 as an unknown one.
    if (m_config.devControls && request.peer.isLoopback()) {
        // devFault() accepts two methods and sorts them out itself, so no method is tested here.
        if (path == QLatin1String("/api/dev/fault"))
            return devFault(request);
        if (path == QLatin1String("/api/dev/feed"))
            return method == "POST" ? devFeed(request) : methodNotAllowed();
        if (path == QLatin1String("/api/dev/requests"))
            return get ? devRequests() : methodNotAllowed();
    }
    return ApiResponse::fail(404, QStringLiteral("Bulunamadı"));
}

// sodium_memcmp() needs two buffers of one length, hence the size test first. Its running time
// does not depend on where the bytes differ, unlike that of a plain comparison.
bool ApiRouter::appKeyMatches(const QByteArray &presented) const
{
    if (presented.size() != m_appKey.size())
        return false;
    return sodium_memcmp(presented.constData(), m_appKey.constData(), size_t(m_appKey.size())) == 0;
}

ApiResponse ApiRouter::prices(const ApiRequest &request)
{
    if (!appKeyMatches(request.header("X-Tavik-App")))
        return keyRefused();
    return m_board.pricesReply();
}

ApiResponse ApiRouter::news(const ApiRequest &request)
{
    bool ok = false;
    int limit = request.query.queryItemValue(QStringLiteral("limit")).toInt(&ok);
    // A missing, non-numeric, zero or negative limit becomes 20. Larger ones are capped below: 500
    // gives 100.
    if (!ok || limit <= 0)
        limit = 20;
    return ApiResponse::json(200, m_news.items(std::min(limit, 100)));
}

ApiResponse ApiRouter::downloadPage(bool ios)
{
    const QString store = ios ? QStringLiteral("App Store") : QStringLiteral("Google Play");
    const QString url = ios ? m_config.iosUrl : m_config.androidUrl;
    QByteArray page =
        "<!DOCTYPE html>\n<html lang=\"tr\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
        "<title>Tavik Rivo uygulamasını indirin</title>"
        "<style>body{font-family:sans-serif;background:#111;color:#f4f4f4;"
        "text-align:center;padding:48px 16px}a{display:inline-block;padding:14px 28px;"
        "border-radius:8px;background:#e8c547;color:#111;text-decoration:none;"
        "font-weight:bold}</style></head><body>"
        "<h1>Tavik Rivo</h1><p>Canlı altın ve döviz fiyatları cebinizde.</p>"
        "<h2>Uygulamayı indirin</h2>";
    // Only an https address becomes a link; with an empty or other address the page still opens
    // and says that the link is coming soon.
    if (url.startsWith(QLatin1String("https://")))
        page += "<p><a href=\"" + htmlEscape(url) + "\">" + htmlEscape(store) + "</a></p>";
    else
        page += "<p>" + htmlEscape(store) + " bağlantısı yakında burada.</p>";
    page += "</body></html>\n";
    return ApiResponse::html(200, page);
}

void ApiRouter::count(const QString &path)
{
    // Paths come from the peer: past the bound, only the paths already counted go on counting.
    const auto known = m_requestCounts.find(path);
    if (known != m_requestCounts.end())
        ++*known;
    else if (m_requestCounts.size() < maxCountedPaths)
        m_requestCounts.insert(path, 1);
}

ApiResponse ApiRouter::devRequests() const
{
    nlohmann::ordered_json counts = nlohmann::ordered_json::object();
    // QHash has no fixed order, so the order of the keys in the reply can vary.
    for (auto it = m_requestCounts.cbegin(); it != m_requestCounts.cend(); ++it)
        counts[it.key().toStdString()] = it.value();
    return ApiResponse::ok(counts);
}

ApiResponse ApiRouter::devFault(const ApiRequest &request)
{
    if (request.method == "DELETE") {
        const QString path = request.query.queryItemValue(QStringLiteral("path"));
        // A DELETE without a path removes the faults of all paths, not just one.
        if (path.isEmpty())
            m_faults.clearAll();
        else
            m_faults.clear(path);
        return ApiResponse::ok(nullptr, QStringLiteral("Hatalar temizlendi"));
    }
    if (request.method != "POST")
        return methodNotAllowed();
    const Json body = JsonBody::object(request.body);
    const QString path = JsonBody::string(body, "path");
    // Faults under /api/dev/ are refused, so none can be placed on the very endpoint that clears
    // them.
    if (!path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1String("/api/dev/")))
        JsonBody::invalid("path");
    FaultInjector::Fault fault;
    fault.status = int(JsonBody::optionalInteger(body, "status", 0, 599).value_or(0));
    // 0 means a normal answer and is allowed. The range check above lets 1 to 99 through, and they
    // are refused here because HTTP statuses start at 100.
    if (fault.status != 0 && fault.status < 100)
        JsonBody::invalid("status");
    fault.body = JsonBody::optionalString(body, "body").value_or(QString()).toUtf8();
    fault.delayMs = int(JsonBody::optionalInteger(body, "delay_ms", 0, 600000).value_or(0));
    fault.drop = JsonBody::optionalBoolean(body, "drop").value_or(false);
    const qint64 count =
        JsonBody::optionalInteger(body, "count", 0, std::numeric_limits<int>::max()).value_or(0);
    // A count of 0, or none given, becomes -1, which stays until cleared. A count of 3 serves
    // three requests.
    fault.remaining = count == 0 ? -1 : int(count);
    m_faults.set(path, fault);
    return ApiResponse::ok(nullptr, QStringLiteral("Hata tanımlandı"));
}

ApiResponse ApiRouter::devFeed(const ApiRequest &request)
{
    // Both keys are optional, and an absent one leaves its setting on the board as it was. The
    // upper bound for the offset is ten years of 365 days, 315360000 seconds.
    const Json body = JsonBody::object(request.body);
    if (const auto stale = JsonBody::optionalInteger(body, "stale_seconds", 0, 10 * 365 * 86400))
        m_board.setStaleOffsetSeconds(*stale);
    if (const auto empty = JsonBody::optionalBoolean(body, "empty"))
        m_board.setEmpty(*empty);
    return ApiResponse::ok(nullptr, QStringLiteral("Akış ayarlandı"));
}
