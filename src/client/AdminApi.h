#pragma once

#include "client/HttpClient.h"
#include "client/ServerAddress.h"
#include "model/BoardStatus.h"
#include "model/BulkMarginScope.h"
#include "model/MarginType.h"
#include "model/RivoPrice.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>

class TokenStore;

// The admin side of the store server: login, the stored admin token, the product and margin
// operations and the password. Every call that sends the stored token treats a 401 reply as the
// end of the session (AdminSession::check): it forgets the token, emits sessionEnded() and fails
// with SessionEndedFailure.
class AdminApi : public QObject
{
    Q_OBJECT
public:
    struct Options {
        QString baseUrl; // e.g. "https://host/api"
        std::chrono::milliseconds loginTimeout{15000};
        std::chrono::milliseconds timeout{15000}; // every other admin call's
    };

    AdminApi(Options options, HttpClient &http, TokenStore &tokens, QObject *parent = nullptr);
    // Ends this API's requests in flight.
    ~AdminApi() override;

    // Admin login ("admin/login.php", limited to the login time-out): returns the server's
    // token after storing it. The password goes into the request body only. A refusal raises
    // ApiException (the server's message or "Giriş başarısız"); other failures pass unchanged.
    QCoro::Task<QString> login(QString username, QString password);

    // The admin token store ("admin_token").
    QCoro::Task<> saveToken(QString token);
    QCoro::Task<std::optional<QString>> getToken();
    QCoro::Task<> clearToken();
    TokenStore &tokens() { return m_tokens; }

    // The admin product and margin operations. Each sends the stored token as a bearer token
    // and is limited to the admin time-out; without a stored token they fail with an
    // ApiException before sending anything. Refusals raise ApiException (the server's message
    // or the operation's default); transport, format and type failures pass unchanged.
    QCoro::Task<QList<RivoPrice>> fetchAdminProducts();
    QCoro::Task<> updateProducts(QList<RivoPrice> products);
    QCoro::Task<> updateMargins(qint64 productId, MarginType marginType, double buyMargin,
                                double sellMargin);
    QCoro::Task<> applyBulkMargins(MarginType marginType, BulkMarginScope scope, double buyMargin,
                                   double sellMargin);
    QCoro::Task<QList<RivoPrice>> resetToDefaults();

    // Sets a new admin password ("admin/change_password.php"), the current one as proof; both
    // go into the request body exactly as typed. Needs the stored admin token (without one it
    // fails before sending anything) and is limited to the admin time-out. A refusal raises
    // ApiException (the server's message or "Şifre güncellenemedi"); transport and decoding
    // failures pass unchanged.
    QCoro::Task<> changePassword(QString currentPassword, QString newPassword);

    // The boards that report to the server ("admin/boards.php"), and forgetting one of them.
    QCoro::Task<QList<BoardEntry>> fetchBoards();
    QCoro::Task<> forgetBoard(QString boardId);

    static const QString adminLoginRequiredMessage;

    QString baseUrl() const { return m_server.baseUrl(); }

signals:
    // The server refused the stored admin token; it has been forgotten.
    void sessionEnded();

private:
    // One request with the stored token: bearer token, Content-Type exactly when `body` is
    // given, the admin time-out. Without a stored token it fails with ApiException
    // (`missingTokenMessage`) before sending anything. Returns the envelope of a successful
    // reply; raises ApiException with the reply's message or `failureMessage` otherwise.
    QCoro::Task<nlohmann::ordered_json> adminRequest(QByteArray verb, QString pathAndQuery,
                                                     std::optional<nlohmann::ordered_json> body,
                                                     QString failureMessage,
                                                     QString missingTokenMessage);

    ServerAddress m_server;
    std::chrono::milliseconds m_loginTimeout;
    std::chrono::milliseconds m_timeout;
    HttpClient &m_http;
    TokenStore &m_tokens;
};
