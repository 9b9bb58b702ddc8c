/*
 * Reads and writes one settings endpoint through a shared server address. A read needs no token
 * and turns the reply straight into records. A write fetches the token first, sends a JSON body,
 * hands the reply to the admin session check and only then judges the envelope.
 */
#include "client/SettingsApi.h"

#include "client/AdminSession.h"
#include "client/ApiException.h"
#include "client/ReplyReaders.h"
#include "client/TokenStore.h"

SettingsApi::SettingsApi(Options options, HttpClient &http, TokenStore &tokens, QObject *parent)
    : QObject(parent), m_server(std::move(options.baseUrl)), m_timeout(options.timeout),
      m_http(http), m_tokens(tokens)
{
}

SettingsApi::~SettingsApi()
{
    // Cancels by owner, which is why both methods set request.owner to this; a request without it
    // would be missed here.
    m_http.cancel(this);
}

QCoro::Task<ServerSettings> SettingsApi::fetchSettings()
{
    HttpClient::Request request;
    request.url = m_server.endpoint(QStringLiteral("settings.php"));
    request.timeout = m_timeout;
    request.owner = this;
    const HttpResponse response = co_await m_server.send(m_http, std::move(request));
    co_return Replies::readSettingsReply(response);
}

QCoro::Task<> SettingsApi::updateSettings(std::optional<StoreProfile> storeProfile,
                                          std::optional<AppSettings> appSettings)
{
    const std::optional<QString> token = co_await m_tokens.read();
    // An empty token counts as none, so no request leaves with an empty bearer value.
    if (!token || token->isEmpty())
        throw ApiException(QStringLiteral("Ayarları kaydetmek için admin girişi gerekli"));

    // A record that is not given leaves its key out: saving only the app settings sends
    // "app_settings" and no "store_profile".
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    if (storeProfile)
        body["store_profile"] = storeProfile->toJson();
    if (appSettings)
        body["app_settings"] = appSettings->toJson();
    HttpClient::Request request;
    request.verb = "PUT";
    request.url = m_server.endpoint(QStringLiteral("settings.php"));
    request.headers = {
        {"Content-Type", "application/json"},
        {"Authorization", AdminSession::bearer(*token)},
    };
    request.body = QByteArray::fromStdString(body.dump());
    request.owner = this;
    const HttpResponse response = co_await m_server.send(m_http, std::move(request));
    // Comes before the body is parsed, so a refused token is handled even when the reply is not
    // JSON.
    co_await AdminSession::check(m_tokens, response, *token, [this] { emit sessionEnded(); });

    const nlohmann::ordered_json envelope = Replies::objectOf(response);
    // Both conditions must hold: a 200 whose envelope lacks a true "success" still raises.
    if (response.status != 200 || !Replies::isSuccess(envelope))
        throw ApiException(Replies::messageOf(envelope, QStringLiteral("Ayarlar kaydedilemedi")));
    // An accepted save answers with the settings: a reply without them was not understood.
    Replies::dataObjectOf(envelope, "a settings reply");
}
