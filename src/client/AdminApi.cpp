/*
 * Talks to the store server's admin endpoints through coroutines that build a request, await the
 * reply and turn its JSON envelope into model objects or an exception. login() sends no token and
 * stores the one it receives; the product, margin, board and password calls go through
 * adminRequest(), which reads that token from the store afresh, sends it and checks the reply. The
 * session therefore lives in the token store, with no copy kept here between calls. The HTTP
 * client and the token store are held by reference and must outlive this object.
 */
#include "client/AdminApi.h"

#include "client/AdminSession.h"
#include "client/ApiException.h"
#include "client/ReplyReaders.h"
#include "client/TokenStore.h"
#include "model/MarginTemplate.h"

const QString AdminApi::adminLoginRequiredMessage =
    QStringLiteral("Bu işlem için admin girişi gerekli. Lütfen yeniden giriş yapın.");

namespace
{
// dump() writes compact UTF-8 and throws on invalid UTF-8; the texts put in from a QString come
// through toStdString(), which already yields UTF-8.
QByteArray jsonBytes(const nlohmann::ordered_json &json)
{
    return QByteArray::fromStdString(json.dump());
}
} // namespace

AdminApi::AdminApi(Options options, HttpClient &http, TokenStore &tokens, QObject *parent)
    : QObject(parent), m_server(std::move(options.baseUrl)), m_loginTimeout(options.loginTimeout),
      m_timeout(options.timeout), m_http(http), m_tokens(tokens)
{
}

// Both places that build a request set its owner to this object, so one call covers them all.
AdminApi::~AdminApi()
{
    m_http.cancel(this);
}

QCoro::Task<> AdminApi::saveToken(QString token)
{
    co_await m_tokens.save(std::move(token));
}

QCoro::Task<std::optional<QString>> AdminApi::getToken()
{
    co_return co_await m_tokens.read();
}

QCoro::Task<> AdminApi::clearToken()
{
    co_await m_tokens.clear();
}

// A 401 here is an ordinary refusal, because AdminSession::check() is not involved: a wrong
// password neither emits sessionEnded() nor touches a token already stored. The arguments are
// taken by value so that the coroutine's frame owns them while it is suspended.
QCoro::Task<QString> AdminApi::login(QString username, QString password)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["username"] = username.toStdString();
    body["password"] = password.toStdString();
    HttpClient::Request request;
    request.verb = "POST";
    request.url = m_server.endpoint(QStringLiteral("admin/login.php"));
    request.headers = {{"Content-Type", "application/json"}};
    request.body = jsonBytes(body);
    request.timeout = m_loginTimeout;
    request.owner = this;
    const HttpResponse response = co_await m_server.send(m_http, std::move(request));

    const nlohmann::ordered_json envelope = Replies::objectOf(response);
    // Both tests count: a 200 reply whose envelope does not report success is a refusal too.
    if (response.status != 200 || !Replies::isSuccess(envelope))
        throw ApiException(Replies::messageOf(envelope, QStringLiteral("Giriş başarısız")));
    QString token = Replies::loginToken(envelope);
    // Stored before it is returned, so an exception from the store fails the login as well.
    co_await saveToken(token);
    co_return token;
}

QCoro::Task<nlohmann::ordered_json>
AdminApi::adminRequest(QByteArray verb, QString pathAndQuery,
                       std::optional<nlohmann::ordered_json> body, QString failureMessage,
                       QString missingTokenMessage)
{
    // This copy stays fixed while the request is under way, which lets the check below tell the
    // token that was sent from a newer one stored by a login in the meantime.
    const std::optional<QString> token = co_await getToken();
    if (!token || token->isEmpty())
        throw ApiException(missingTokenMessage);

    HttpClient::Request request;
    request.verb = std::move(verb);
    request.url = m_server.endpoint(pathAndQuery);
    if (body) {
        request.headers.append(
            qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
        request.body = jsonBytes(*body);
    }
    request.headers.append(qMakePair(QByteArray("Authorization"), AdminSession::bearer(*token)));
    request.timeout = m_timeout;
    request.owner = this;
    const HttpResponse response = co_await m_server.send(m_http, std::move(request));
    // Must come before the envelope is read: a 401 may carry a page that is not the server's JSON,
    // and reading that first would raise a format failure instead of ending the session.
    co_await AdminSession::check(m_tokens, response, *token, [this] { emit sessionEnded(); });

    nlohmann::ordered_json envelope = Replies::objectOf(response);
    if (response.status != 200 || !Replies::isSuccess(envelope))
        throw ApiException(Replies::messageOf(envelope, failureMessage));
    co_return envelope;
}

QCoro::Task<QList<RivoPrice>> AdminApi::fetchAdminProducts()
{
    const nlohmann::ordered_json envelope =
        co_await adminRequest("GET", QStringLiteral("/admin/products.php"), std::nullopt,
                              QStringLiteral("Ürünler alınamadı"), adminLoginRequiredMessage);
    co_return Replies::productsData(envelope);
}

QCoro::Task<QList<BoardEntry>> AdminApi::fetchBoards()
{
    const nlohmann::ordered_json envelope =
        co_await adminRequest("GET", QStringLiteral("/admin/boards.php"), std::nullopt,
                              QStringLiteral("Ekranlar alınamadı"), adminLoginRequiredMessage);
    co_return Replies::boardsData(envelope);
}

QCoro::Task<> AdminApi::forgetBoard(QString boardId)
{
    // Encoding keeps the id a single query value: "a&b" goes out as "a%26b" and cannot start a
    // second parameter.
    co_await adminRequest("DELETE",
                          QStringLiteral("/admin/boards.php?id=") +
                              QString::fromLatin1(QUrl::toPercentEncoding(boardId)),
                          std::nullopt, QStringLiteral("Ekran unutulamadı"),
                          adminLoginRequiredMessage);
}

QCoro::Task<> AdminApi::updateProducts(QList<RivoPrice> products)
{
    // An empty list still sends a body, {"products":[]}, and so still carries a Content-Type.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const RivoPrice &product : products)
        list.push_back(product.toJson());
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["products"] = std::move(list);
    co_await adminRequest("PUT", QStringLiteral("/admin/products.php"), std::move(body),
                          QStringLiteral("Kayıt başarısız"), adminLoginRequiredMessage);
}

QCoro::Task<> AdminApi::updateMargins(qint64 productId, MarginType marginType, double buyMargin,
                                      double sellMargin)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["product_id"] = productId;
    // update() merges the template's fields into the same flat object, beside product_id, rather
    // than nesting them.
    body.update(MarginTemplate{marginType, buyMargin, sellMargin}.toJson());
    co_await adminRequest("PUT", QStringLiteral("/admin/margins.php"), std::move(body),
                          QStringLiteral("Marj güncellenemedi"), adminLoginRequiredMessage);
}

QCoro::Task<> AdminApi::applyBulkMargins(MarginType marginType, BulkMarginScope scope,
                                         double buyMargin, double sellMargin)
{
    // The body is the bare template with no product_id; what it applies to is told by the scope in
    // the query.
    nlohmann::ordered_json body = MarginTemplate{marginType, buyMargin, sellMargin}.toJson();
    co_await adminRequest(
        "PUT",
        QStringLiteral("/admin/margins.php?default=1&scope=") + BulkMarginScopes::name(scope),
        std::move(body), QStringLiteral("Toplu marj uygulanamadı"), adminLoginRequiredMessage);
}

QCoro::Task<QList<RivoPrice>> AdminApi::resetToDefaults()
{
    // The query alone asks for the reset, so there is no body. The reply is read as a product
    // list, which spares the caller a second fetch.
    const nlohmann::ordered_json envelope =
        co_await adminRequest("PUT", QStringLiteral("/admin/margins.php?reset=1"), std::nullopt,
                              QStringLiteral("Sıfırlama başarısız"), adminLoginRequiredMessage);
    co_return Replies::productsData(envelope);
}

QCoro::Task<> AdminApi::changePassword(QString currentPassword, QString newPassword)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["current_password"] = currentPassword.toStdString();
    body["new_password"] = newPassword.toStdString();
    co_await adminRequest("PUT", QStringLiteral("admin/change_password.php"), std::move(body),
                          QStringLiteral("Şifre güncellenemedi"),
                          QStringLiteral("Şifre değiştirmek için admin girişi gerekli"));
}
