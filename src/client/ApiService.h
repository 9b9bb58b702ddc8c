#pragma once

#include "client/ApiException.h"
#include "client/NetworkFailures.h"
#include "client/PriceConnections.h"
#include "client/TokenStore.h"
#include "model/AppSettings.h"
#include "model/PricesResponse.h"
#include "model/StoreProfile.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>

class QNetworkReply;

// The program's client of the store server. One instance per run, owned by the price
// repository. Settings and admin operations share its QNetworkAccessManager and follow no
// redirects; price requests run on connections of their own (PriceConnections), so that a slow
// server never makes one poll wait behind another, and follow redirects within the server's
// origin only. Every reply is bounded: at most maxReplyBytes, JSON at most JsonDocument::maxDepth
// deep (both failing with JsonFormatFailure). Operations are coroutines that fail with
// ApiException (a Turkish message for the user) or with the transport and JSON failure types,
// which callers can tell apart.
class ApiService : public QObject
{
    Q_OBJECT
public:
    struct Options {
        QString baseUrl; // e.g. "https://host/api", no trailing "/"
        QString appKey;
        std::chrono::milliseconds priceTimeout{15000};
        std::chrono::milliseconds loginTimeout{15000};
        std::chrono::milliseconds settingsTimeout{8000};
        std::chrono::milliseconds adminTimeout{15000};
    };

    // One HTTP exchange as the client saw it.
    struct HttpResponse {
        int status = 0;
        QByteArray body;
        QByteArray contentType;
        QString text() const { return decodeBody(body, contentType); }
        // The body text parsed as a JSON object (parseObject); UTF-8 bodies are parsed as they
        // are, without a detour through QString.
        nlohmann::ordered_json json() const;
    };
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    // Replies longer than this fail with JsonFormatFailure (the program's largest, the admin
    // product list, is some tens of kilobytes).
    static constexpr qint64 maxReplyBytes = 4 * 1024 * 1024;

    ApiService(Options options, KeyValueStore &store, QObject *parent = nullptr);
    // Cancels what is in flight (cancelAll).
    ~ApiService() override;

    // Ends every request in flight at once: each fails with HttpClientFailure before this returns,
    // so no coroutine is left waiting. Requests started afterwards fail the same way.
    void cancelAll();

    // One price snapshot: "prices.php", then "prices_live.php" on any failure; socket failures
    // and time-outs become ApiException messages.
    QCoro::Task<PricesResponse> fetchPrices();

    // The settings resource ("settings.php"): its "data" object. The read is limited to the
    // settings time-out (TimeoutFailure); neither call maps transport failures to messages.
    QCoro::Task<nlohmann::ordered_json> fetchSettings();
    // Sends whichever of the two records is given; needs the stored admin token (without one it
    // fails before sending anything). No time limit.
    QCoro::Task<nlohmann::ordered_json> updateSettings(std::optional<StoreProfile> storeProfile,
                                                       std::optional<AppSettings> appSettings);

    // Admin login ("admin/login.php", limited to the login time-out; socket failures and
    // time-outs become ApiException messages): returns the server's token after storing it.
    // The password goes into the request body only.
    QCoro::Task<QString> login(QString username, QString password);

    // The admin product and margin operations. Each sends the stored token as a bearer token
    // and is limited to the admin time-out; without a stored token they fail with an
    // ApiException before sending anything. Refusals raise ApiException (the server's message
    // or the operation's default); transport, format and type failures pass unchanged.
    QCoro::Task<QList<RivoPrice>> fetchAdminProducts();
    QCoro::Task<> updateProducts(QList<RivoPrice> products);
    QCoro::Task<> updateMargins(qint64 productId, QString marginType, double buyMargin,
                                double sellMargin);
    // `scope` is a bulk scope's name ("rivo", "doviz").
    QCoro::Task<> applyBulkMargins(QString marginType, QString scope, double buyMargin,
                                   double sellMargin);
    QCoro::Task<QList<RivoPrice>> resetToDefaults();

    static const QString adminLoginRequiredMessage;
    // What a person reads when the server has ended the admin session.
    static const QString sessionEndedMessage;

    // The admin token store ("admin_token").
    QCoro::Task<> saveToken(QString token);
    QCoro::Task<std::optional<QString>> getToken();
    // Where the admin token is kept (the router's guard asks it).
    TokenStore &tokens() { return m_tokens; }
    QCoro::Task<> clearToken();

    // Every call that sends the admin token treats a 401 reply as the end of the session: it
    // forgets the token, emits sessionEnded() and fails with SessionEndedFailure
    // (sessionEndedMessage).

    // Sets a new admin password ("admin/change_password.php"), the current one as proof; both
    // go into the request body exactly as typed. Needs the stored admin token (without one it
    // fails before sending anything) and is limited to the admin time-out. A refusal raises
    // ApiException (the server's message or "Şifre güncellenemedi"); transport and decoding
    // failures pass unchanged.
    QCoro::Task<> changePassword(QString currentPassword, QString newPassword);

    // A price endpoint's reply read into a snapshot: 403 and other statuses, the envelope and
    // the payload, failing as a price fetch does.
    // A good UTF-8 reply is read by the fast reader (PricesReplyReader); everything else, and
    // every failure, by readPricesReplyInFull.
    static PricesResponse readPricesReply(const HttpResponse &response);
    // The same through the general JSON readers.
    static PricesResponse readPricesReplyInFull(const HttpResponse &response);
    // A settings reply read into its "data" object: another status than 200 or a failed envelope
    // raise ApiException, a body that is no JSON object or a "data" that is no object the JSON
    // failures.
    static nlohmann::ordered_json readSettingsReply(const HttpResponse &response);

    // A finished reply as the client saw it; a reply without an HTTP status raises its transport
    // failure (SocketFailure or HttpClientFailure).
    static HttpResponse responseOf(QNetworkReply &reply);

    // The body text: by the declared charset, else UTF-8 for JSON and Latin-1 for the rest.
    static QString decodeBody(const QByteArray &body, const QByteArray &contentType);
    // The character set a body is decoded by (lower case): the declared one, else "utf-8" for
    // JSON and "iso-8859-1" for the rest.
    static QByteArray effectiveCharset(const QByteArray &contentType);
    // Parses a JSON object; JsonFormatFailure when not JSON, JsonTypeFailure when not an object.
    static nlohmann::ordered_json parseObject(const QString &text);
    // "message" in its text form, or `fallback` when absent or null.
    static QString messageOf(const nlohmann::ordered_json &envelope, const QString &fallback);
    // "success" is the JSON value true.
    static bool isSuccess(const nlohmann::ordered_json &envelope);

    QUrl endpoint(const QString &path) const;
    QString baseUrl() const { return m_options.baseUrl; }
    QString hostName() const;
    QString connectionFailureMessage() const;

    static const QString timeoutMessage;

signals:
    // The server refused the stored admin token; it has been forgotten.
    void sessionEnded();

private:
    // A 401 to a call that sent `sentToken`: forgets that token (unless a newer one replaced it),
    // tells whoever listens and fails with SessionEndedFailure. Any other reply returns.
    QCoro::Task<> checkSession(HttpResponse response, QString sentToken);

    // Sends one request (no redirect is followed). `timeout` limits the whole response (the reply
    // is aborted when it passes, failing with TimeoutFailure); none waits as long as the client
    // does. A body beyond maxReplyBytes fails with JsonFormatFailure. Socket-level failures raise
    // SocketFailure, other client errors HttpClientFailure; any HTTP status is returned, not
    // raised.
    QCoro::Task<HttpResponse> send(QByteArray verb, QUrl url, Headers headers, QByteArray body,
                                   std::optional<std::chrono::milliseconds> timeout);
    // send() on the given manager.
    QCoro::Task<HttpResponse> exchange(QNetworkAccessManager *network, QByteArray verb,
                                       QNetworkRequest request, QByteArray body,
                                       std::optional<std::chrono::milliseconds> timeout);
    // Runs `action`, turning socket failures and time-outs into ApiException messages.
    template <typename T> QCoro::Task<T> guarded(QCoro::Task<T> action);

    QCoro::Task<PricesResponse> fetchPricesFrom(QString fileName);
    QCoro::Task<PricesResponse> fetchPricesWithFallback();

    QCoro::Task<QString> loginRequest(QString username, QString password);
    // One admin request: bearer token, Content-Type exactly when `body` is given, the admin
    // time-out. Returns the envelope of a successful reply; raises ApiException with the reply's
    // message or `failureMessage` otherwise.
    QCoro::Task<nlohmann::ordered_json> adminRequest(QByteArray verb, QString pathAndQuery,
                                                     std::optional<nlohmann::ordered_json> body,
                                                     QString failureMessage);
    // "data" of an envelope as a product list, in the server's order.
    static QList<RivoPrice> productsData(const nlohmann::ordered_json &envelope);

    Options m_options;
    QNetworkAccessManager m_network;
    PriceConnections m_priceConnections;
    TokenStore m_tokens;
    bool m_cancelled = false;
};

template <typename T> QCoro::Task<T> ApiService::guarded(QCoro::Task<T> action)
{
    // Failures are translated outside the catch blocks: a coroutine may not suspend in one.
    std::optional<QString> translated;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(action);
            co_return;
        } else {
            co_return co_await std::move(action);
        }
    } catch (const SocketFailure &) {
        translated = connectionFailureMessage();
    } catch (const TimeoutFailure &) {
        translated = timeoutMessage;
    }
    // Other client failures (HttpClientFailure) pass unchanged: Qt reports every connection
    // failure as a network error code, which send() raises as SocketFailure.
    throw ApiException(*translated);
}
