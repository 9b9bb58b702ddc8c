/*
 * Turns the client's operations into HTTP requests and their replies into checked JSON or price
 * snapshots. An operation builds a URL and headers, exchange() sends them and suspends until the
 * reply ends, responseOf() takes status, body and content type out of it, and the static readers
 * then check status, envelope and "data". Those readers touch neither the network nor a member, so
 * they work on any HttpResponse. Settings and admin requests share m_network, while price requests
 * take a manager from m_priceConnections. Once cancelAll() has set m_cancelled, exchange() refuses
 * further requests.
 */
#include "client/ApiService.h"

#include "client/AppConfig.h"
#include "client/NetworkReplies.h"
#include "client/PricesReplyReader.h"
#include "client/SignalOrDestroyed.h"
#include "model/JsonDocument.h"
#include "model/JsonFailures.h"
#include "model/JsonFields.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>

#include <string>
#include <string_view>
#include <vector>

const QString ApiService::timeoutMessage =
    QStringLiteral("Sunucu yanıt vermedi. Lütfen birkaç saniye sonra tekrar deneyin.");

namespace
{
QNetworkRequest buildRequest(const QUrl &url, const ApiService::Headers &headers)
{
    QNetworkRequest request(url);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    return request;
}

constexpr qsizetype kBodyExcerpt = 120;

// "data" of a reply envelope; JsonTypeFailure when it is absent or not an object.
const nlohmann::ordered_json &dataOf(const nlohmann::ordered_json &envelope, const char *reply)
{
    // find() gives end() for a missing key and also for an envelope that is not an object. The
    // reference returned below points into the envelope, so callers must keep the envelope alive
    // until they have copied or converted the data.
    const auto data = envelope.find("data");
    if (data == envelope.end() || !data->is_object())
        throw JsonTypeFailure(std::string("\"data\" of ") + reply + " is not an object");
    return *data;
}
} // namespace

ApiService::ApiService(Options options, KeyValueStore &store, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_tokens(store)
{
    // A redirect would carry the bearer token elsewhere, and would turn a PUT into a GET whose
    // 200 reply reads as saved: settings and admin calls take a redirect as the failure it is.
    m_network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    while (m_options.baseUrl.endsWith(QLatin1Char('/')))
        m_options.baseUrl.chop(1);
}

QUrl ApiService::endpoint(const QString &path) const
{
    if (path.startsWith(QLatin1Char('/')))
        return QUrl(m_options.baseUrl + path);
    return QUrl(m_options.baseUrl + QLatin1Char('/') + path);
}

QString ApiService::hostName() const
{
    return QUrl(m_options.baseUrl).host();
}

QString ApiService::connectionFailureMessage() const
{
    return QStringLiteral("Sunucuya bağlanılamadı.\nAPI adresi: %1\n(Doğru alan adı: %2)")
        .arg(m_options.baseUrl, hostName());
}

ApiService::~ApiService()
{
    cancelAll();
}

void ApiService::cancelAll()
{
    // Set before the first abort, since a resumed price fetch goes straight on to its second
    // endpoint; the flag makes exchange() refuse that request instead of starting it during the
    // cancellation.
    m_cancelled = true;
    std::vector<QNetworkAccessManager *> managers{&m_network};
    for (const auto &manager : m_priceConnections.managers())
        managers.push_back(manager.get());
    // The replies are gathered before any is aborted, because resumed coroutines may release
    // replies or acquire managers while the loops run. A QPointer turns null when its reply is
    // deleted, so such an entry is skipped.
    QList<QPointer<QNetworkReply>> replies;
    for (QNetworkAccessManager *manager : managers) {
        for (QNetworkReply *reply :
             manager->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly))
            replies.append(reply);
    }
    // An aborted reply reports its end at once, which resumes the coroutine waiting for it right
    // here. Finished replies are left alone: one of them may be reporting its end just now.
    for (const QPointer<QNetworkReply> &reply : std::as_const(replies)) {
        if (reply && !reply->isFinished())
            reply->abort();
    }
    // Should a reply not have reported its end, deleting it ends the wait as well.
    for (const QPointer<QNetworkReply> &reply : std::as_const(replies)) {
        if (reply && !reply->isFinished())
            delete reply.data();
    }
}

QCoro::Task<ApiService::HttpResponse>
ApiService::send(QByteArray verb, QUrl url, Headers headers, QByteArray body,
                 std::optional<std::chrono::milliseconds> timeout)
{
    co_return co_await exchange(&m_network, std::move(verb), buildRequest(url, headers),
                                std::move(body), timeout);
}

QCoro::Task<ApiService::HttpResponse>
ApiService::exchange(QNetworkAccessManager *network, QByteArray verb, QNetworkRequest request,
                     QByteArray body, std::optional<std::chrono::milliseconds> timeout)
{
    if (m_cancelled)
        throw HttpClientFailure(QStringLiteral("request cancelled"));
    const QString url = request.url().toString();
    const NetworkReplies::Holder reply(
        verb == "GET" ? network->get(request) : network->sendCustomRequest(request, verb, body));
    NetworkReplies::Limits limits(reply.get(), timeout, maxReplyBytes);
    // A reply that has already finished does not emit finished() again, so waiting for it would
    // never end.
    if (!reply->isFinished())
        co_await SignalOrDestroyed(reply.get(), &QNetworkReply::finished);

    // The reply is gone when cancelAll() had to delete it. Cancellation is tested before the
    // limits, so a cancelled request is reported as such.
    if (!reply.get() || m_cancelled)
        throw HttpClientFailure(QStringLiteral("request cancelled"));
    // A reply aborted by a limit may already have its HTTP status; without this check before
    // responseOf() its partial body could pass as a normal response.
    limits.throwIfBreached(url);
    co_return responseOf(*reply.get());
}

ApiService::HttpResponse ApiService::responseOf(QNetworkReply &reply)
{
    // The presence of a status decides, not the reply's error code: Qt also reports a 404 as an
    // error, yet it is returned from here with status 404 for the readers to judge.
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        NetworkReplies::throwTransportFailure(reply);
    HttpResponse response;
    response.status = status.toInt();
    response.body = reply.readAll();
    response.contentType = reply.header(QNetworkRequest::ContentTypeHeader).toByteArray();
    return response;
}

QByteArray ApiService::effectiveCharset(const QByteArray &contentType)
{
    // For example, `application/json; Charset="UTF-8"` splits in two: the first part marks JSON,
    // the second becomes `charset="utf-8"` after trimming and lowering, mid(8) drops `charset=`,
    // and removing the quotes leaves utf-8. An empty charset value is passed over, and an empty
    // content type ends as iso-8859-1.
    const QList<QByteArray> parts = contentType.split(';');
    bool isJson = false;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QByteArray part = parts.at(i).trimmed().toLower();
        if (i == 0) {
            isJson = part == "application/json" || part.endsWith("+json");
        } else if (part.startsWith("charset=")) {
            QByteArray charset = part.mid(8);
            if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"'))
                charset = charset.mid(1, charset.size() - 2);
            if (!charset.isEmpty())
                return charset;
        }
    }
    return isJson ? QByteArray("utf-8") : QByteArray("iso-8859-1");
}

QString ApiService::decodeBody(const QByteArray &body, const QByteArray &contentType)
{
    const QByteArray charset = effectiveCharset(contentType);
    if (charset == "utf-8" || charset == "utf8")
        return QString::fromUtf8(body);
    QStringDecoder decoder(charset.constData());
    if (!decoder.isValid())
        return QString::fromLatin1(body);
    return decoder.decode(body);
}

nlohmann::ordered_json ApiService::HttpResponse::json() const
{
    const QByteArray charset = effectiveCharset(contentType);
    if (charset == "utf-8" || charset == "utf8") {
        try {
            // The bytes are parsed in place. A body such as "[1]" parses but is no object, so it
            // goes on to parseObject() below, which raises the JsonTypeFailure.
            nlohmann::ordered_json parsed =
                JsonDocument::parse(std::string_view(body.constData(), size_t(body.size())));
            if (parsed.is_object())
                return parsed;
        } catch (const JsonFormatFailure &) {
            // Malformed UTF-8 reads with replacement characters, as text() does.
        }
    }
    return parseObject(text());
}

nlohmann::ordered_json ApiService::parseObject(const QString &text)
{
    const nlohmann::ordered_json json = JsonDocument::parse(text.toStdString());
    if (!json.is_object())
        throw JsonTypeFailure(std::string("expected a JSON object, got ") + json.type_name());
    return json;
}

QString ApiService::messageOf(const nlohmann::ordered_json &envelope, const QString &fallback)
{
    return JsonFields::textOr(envelope, "message", fallback);
}

bool ApiService::isSuccess(const nlohmann::ordered_json &envelope)
{
    return JsonFields::isTrue(envelope, "success");
}

QCoro::Task<PricesResponse> ApiService::fetchPricesFrom(QString fileName)
{
    const Headers headers = {
        {"X-Tavik-App", m_options.appKey.toUtf8()},
        {"Accept", "application/json"},
        {"User-Agent", AppConfig::userAgent().toUtf8()},
    };
    // A null manager is reported as TimeoutFailure below, so guarded() words it with
    // timeoutMessage like a real time-out.
    QNetworkAccessManager *network = m_priceConnections.acquire();
    if (!network) {
        // Every price connection is still waiting for the server: it has not answered in time.
        throw TimeoutFailure(endpoint(fileName).toString());
    }
    const HttpResponse response = co_await exchange(
        network, "GET", buildRequest(endpoint(fileName), headers), {}, m_options.priceTimeout);

    co_return readPricesReply(response);
}

PricesResponse ApiService::readPricesReply(const HttpResponse &response)
{
    if (response.status == 200) {
        const QByteArray charset = effectiveCharset(response.contentType);
        if (charset == "utf-8" || charset == "utf8") {
            // The view borrows response.body without copying it. An empty result is not yet a
            // failure: readPricesReplyInFull() then reads the reply again and decides whether and
            // how it fails.
            if (std::optional<PricesResponse> snapshot = PricesReplyReader::read(
                    std::string_view(response.body.constData(), size_t(response.body.size()))))
                return std::move(*snapshot);
        }
    }
    return readPricesReplyInFull(response);
}

PricesResponse ApiService::readPricesReplyInFull(const HttpResponse &response)
{
    if (response.status == 403)
        throw ApiException(
            QStringLiteral("API erişimi reddedildi (403).\nLütfen en son APK sürümünü yükleyin."));
    if (response.status != 200) {
        // The excerpt is filled in by the last arg() call, so a "%1" in the server's text stays as
        // it is.
        throw ApiException(QStringLiteral("Fiyatlar alınamadı (HTTP %1).\n%2")
                               .arg(response.status)
                               .arg(response.text().left(kBodyExcerpt)));
    }
    const nlohmann::ordered_json envelope = response.json();
    if (!isSuccess(envelope))
        throw ApiException(messageOf(envelope, QStringLiteral("Bilinmeyen hata")));
    return PricesResponse::fromJson(dataOf(envelope, "a price reply"));
}

QCoro::Task<PricesResponse> ApiService::fetchPricesWithFallback()
{
    try {
        // The await has to happen inside the try block: only then is the task's failure caught
        // here, be it a refusal, a time-out or unreadable data.
        co_return co_await fetchPricesFrom(QStringLiteral("prices.php"));
    } catch (...) {
        // Any failure of the primary endpoint falls back to the live one.
    }
    // With the default limit of 15 s for each endpoint, the two attempts can take about 30 s. The
    // caller sees only the second failure.
    co_return co_await fetchPricesFrom(QStringLiteral("prices_live.php"));
}

QCoro::Task<PricesResponse> ApiService::fetchPrices()
{
    // guarded() wraps both attempts, so a socket failure of the first one still leads to the
    // second endpoint and is not turned into a message.
    co_return co_await guarded(fetchPricesWithFallback());
}

QCoro::Task<> ApiService::saveToken(QString token)
{
    co_await m_tokens.save(std::move(token));
}

QCoro::Task<std::optional<QString>> ApiService::getToken()
{
    co_return co_await m_tokens.read();
}

QCoro::Task<> ApiService::clearToken()
{
    co_await m_tokens.clear();
}

QCoro::Task<nlohmann::ordered_json> ApiService::fetchSettings()
{
    const HttpResponse response = co_await send("GET", endpoint(QStringLiteral("settings.php")), {},
                                                {}, m_options.settingsTimeout);
    co_return readSettingsReply(response);
}

nlohmann::ordered_json ApiService::readSettingsReply(const HttpResponse &response)
{
    if (response.status != 200)
        throw ApiException(QStringLiteral("Ayarlar alınamadı (%1)").arg(response.status));
    const nlohmann::ordered_json envelope = response.json();
    if (!isSuccess(envelope))
        throw ApiException(messageOf(envelope, QStringLiteral("Ayarlar alınamadı")));
    return dataOf(envelope, "a settings reply");
}

QCoro::Task<nlohmann::ordered_json>
ApiService::updateSettings(std::optional<StoreProfile> storeProfile,
                           std::optional<AppSettings> appSettings)
{
    const std::optional<QString> token = co_await getToken();
    if (!token || token->isEmpty())
        throw ApiException(QStringLiteral("Ayarları kaydetmek için admin girişi gerekli"));

    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    // Only the records given appear as keys, so an omitted one is absent from the body rather than
    // null; with neither given the body is {}.
    if (storeProfile)
        body["store_profile"] = storeProfile->toJson();
    if (appSettings)
        body["app_settings"] = appSettings->toJson();
    const Headers headers = {
        {"Content-Type", "application/json"},
        {"Authorization", "Bearer " + token->toUtf8()},
    };
    const HttpResponse response =
        co_await send("PUT", endpoint(QStringLiteral("settings.php")), headers,
                      QByteArray::fromStdString(body.dump()), std::nullopt);
    // Has to precede json(): a 401 reply may carry a page that is not JSON, and its parse failure
    // would hide the end of the session.
    co_await checkSession(response, *token);

    // Parsed before the status is judged, so that a refusal with, say, status 422 still shows the
    // server's own message.
    const nlohmann::ordered_json envelope = response.json();
    if (response.status != 200 || !isSuccess(envelope))
        throw ApiException(messageOf(envelope, QStringLiteral("Ayarlar kaydedilemedi")));
    co_return dataOf(envelope, "a settings reply");
}
