// The admin side of ApiService: login and the product and margin operations.

#include "client/ApiService.h"
#include "model/JsonFailures.h"

const QString ApiService::adminLoginRequiredMessage =
    QStringLiteral("Bu işlem için admin girişi gerekli. Lütfen yeniden giriş yapın.");
const QString ApiService::sessionEndedMessage =
    QStringLiteral("Oturumunuz sona erdi, lütfen tekrar giriş yapın.");

namespace
{
QByteArray jsonBytes(const nlohmann::ordered_json &json)
{
    return QByteArray::fromStdString(json.dump());
}

// The server's own words for an ended session when its reply has them, else ours.
QString sessionEndedText(const ApiService::HttpResponse &response)
{
    // A body that cannot be read must not replace the failure being raised: the caller still gets
    // a usable text for its SessionEndedFailure.
    try {
        return ApiService::messageOf(response.json(), ApiService::sessionEndedMessage);
    } catch (const std::exception &) {
        return ApiService::sessionEndedMessage; // a proxy's page, not the server's envelope
    }
}
} // namespace

QCoro::Task<QString> ApiService::login(QString username, QString password)
{
    co_return co_await guarded(loginRequest(std::move(username), std::move(password)));
}

QCoro::Task<QString> ApiService::loginRequest(QString username, QString password)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["username"] = username.toStdString();
    body["password"] = password.toStdString();
    const Headers headers = {{"Content-Type", "application/json"}};
    const HttpResponse response = co_await send("POST", endpoint(QStringLiteral("admin/login.php")),
                                                headers, jsonBytes(body), m_options.loginTimeout);

    const nlohmann::ordered_json envelope = response.json();
    // checkSession() has no part here, since no token was sent: a 401 reply is a refused login,
    // worded by the server's message or the default.
    if (response.status != 200 || !isSuccess(envelope))
        throw ApiException(messageOf(envelope, QStringLiteral("Giriş başarısız")));
    const auto data = envelope.find("data");
    if (data == envelope.end() || !data->is_object())
        throw JsonTypeFailure("\"data\" of a login reply is not an object");
    const auto token = data->find("token");
    // An empty token is refused as well, because adminRequest() and updateSettings() take an empty
    // stored token for no login at all.
    if (token == data->end() || !token->is_string() ||
        token->get_ref<const std::string &>().empty())
        throw JsonTypeFailure("\"token\" of a login reply is not a non-empty string");

    QString result = QString::fromStdString(token->get<std::string>());
    // Stored before the token is returned, so an admin call made by the resumed caller finds it;
    // if storing throws, the login fails too.
    co_await saveToken(result);
    co_return result;
}

QCoro::Task<nlohmann::ordered_json>
ApiService::adminRequest(QByteArray verb, QString pathAndQuery,
                         std::optional<nlohmann::ordered_json> body, QString failureMessage)
{
    // Read anew for each request, so a new login takes effect with the next call. The copy is kept
    // because checkSession() compares it with what is stored once the reply has come.
    const std::optional<QString> token = co_await getToken();
    if (!token || token->isEmpty())
        throw ApiException(adminLoginRequiredMessage);

    Headers headers;
    QByteArray payload;
    // An absent body and an empty object differ: resetToDefaults() passes none and sends a PUT
    // with no Content-Type and no payload, while an object, even {}, brings both.
    if (body) {
        headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
        payload = jsonBytes(*body);
    }
    headers.append(qMakePair(QByteArray("Authorization"), "Bearer " + token->toUtf8()));
    const HttpResponse response = co_await send(std::move(verb), endpoint(pathAndQuery), headers,
                                                payload, m_options.adminTimeout);
    // A 401 ends the call here, before its body could fail as JSON or be reported under
    // failureMessage.
    co_await checkSession(response, *token);

    nlohmann::ordered_json envelope = response.json();
    if (response.status != 200 || !isSuccess(envelope))
        throw ApiException(messageOf(envelope, failureMessage));
    co_return envelope;
}

QCoro::Task<> ApiService::checkSession(HttpResponse response, QString sentToken)
{
    if (response.status != 401)
        co_return;
    // A login that happened while this request was under way has stored a new token: that
    // session is not the one that ended.
    const std::optional<QString> stored = co_await getToken();
    // Example: a request sent with token A gets a 401 after a login has stored token B. B stays
    // and no signal is emitted, yet the call still fails below. Likewise, when two requests sent
    // A, a check made after the token was cleared finds none and does not signal again.
    if (stored && *stored == sentToken) {
        // Cleared before the signal, so that a listener asking for the token no longer finds the
        // refused one.
        co_await clearToken();
        emit sessionEnded();
    }
    throw SessionEndedFailure(sessionEndedText(response));
}

QList<RivoPrice> ApiService::productsData(const nlohmann::ordered_json &envelope)
{
    const auto data = envelope.find("data");
    if (data == envelope.end() || !data->is_array())
        throw JsonTypeFailure("\"data\" of a product reply is not a list");
    QList<RivoPrice> products;
    products.reserve(qsizetype(data->size()));
    for (const auto &element : *data) {
        // One element that is not an object fails the whole reply; no shortened list is returned.
        if (!element.is_object())
            throw JsonTypeFailure(std::string("a product must be an object, not ") +
                                  element.type_name());
        products.append(RivoPrice::fromJson(element));
    }
    return products;
}

QCoro::Task<QList<RivoPrice>> ApiService::fetchAdminProducts()
{
    const nlohmann::ordered_json envelope =
        co_await adminRequest("GET", QStringLiteral("/admin/products.php"), std::nullopt,
                              QStringLiteral("Ürünler alınamadı"));
    co_return productsData(envelope);
}

QCoro::Task<> ApiService::updateProducts(QList<RivoPrice> products)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const RivoPrice &product : products)
        list.push_back(product.toJson());
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["products"] = std::move(list);
    // The returned envelope is not needed: a refusal has already been raised as an exception, so
    // finishing normally means the server reported success.
    co_await adminRequest("PUT", QStringLiteral("/admin/products.php"), std::move(body),
                          QStringLiteral("Kayıt başarısız"));
}

QCoro::Task<> ApiService::updateMargins(qint64 productId, QString marginType, double buyMargin,
                                        double sellMargin)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["product_id"] = productId;
    body["margin_type"] = marginType.toStdString();
    body["buy_margin"] = buyMargin;
    body["sell_margin"] = sellMargin;
    co_await adminRequest("PUT", QStringLiteral("/admin/margins.php"), std::move(body),
                          QStringLiteral("Marj güncellenemedi"));
}

QCoro::Task<> ApiService::applyBulkMargins(QString marginType, QString scope, double buyMargin,
                                           double sellMargin)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["margin_type"] = marginType.toStdString();
    body["buy_margin"] = buyMargin;
    body["sell_margin"] = sellMargin;
    // The scope travels in the query, unlike the margins: "rivo" gives
    // "/admin/margins.php?default=1&scope=rivo". The name is joined on as it is, so it has to be
    // one that needs no URL encoding.
    co_await adminRequest("PUT", QStringLiteral("/admin/margins.php?default=1&scope=") + scope,
                          std::move(body), QStringLiteral("Toplu marj uygulanamadı"));
}

QCoro::Task<QList<RivoPrice>> ApiService::resetToDefaults()
{
    // The reply is read like that of fetchAdminProducts(), so a success without a list in "data"
    // fails with JsonTypeFailure.
    const nlohmann::ordered_json envelope =
        co_await adminRequest("PUT", QStringLiteral("/admin/margins.php?reset=1"), std::nullopt,
                              QStringLiteral("Sıfırlama başarısız"));
    co_return productsData(envelope);
}
