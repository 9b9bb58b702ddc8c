#include "client/HttpClient.h"

#include "client/NetworkFailures.h"
#include "client/NetworkReplies.h"
#include "client/SignalOrDestroyed.h"

#include <QNetworkReply>
#include <QPointer>
#include <QStringDecoder>

#include <vector>

namespace
{
// The reply property that names a request's owner.
constexpr const char *kOwnerProperty = "rivoRequestOwner";

QNetworkRequest buildRequest(const HttpClient::Request &request, const Net::Bounds &bounds)
{
    QNetworkRequest built(request.url);
    for (const auto &[name, value] : request.headers)
        built.setRawHeader(name, value);
    Net::BoundedRequest::prepare(built, bounds);
    return built;
}
} // namespace

QString HttpResponse::text() const
{
    return HttpClient::decodeBody(body, contentType);
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient()
{
    cancelAll();
}

void HttpClient::cancelAll()
{
    m_cancelled = true;
    abortReplies(nullptr);
}

void HttpClient::cancel(const void *owner)
{
    if (owner)
        abortReplies(owner);
}

void HttpClient::abortReplies(const void *owner)
{
    std::vector<QNetworkAccessManager *> managers{&m_network};
    for (const auto &manager : m_ownConnections.managers())
        managers.push_back(manager.get());
    QList<QPointer<QNetworkReply>> replies;
    for (QNetworkAccessManager *manager : managers) {
        for (QNetworkReply *reply :
             manager->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly)) {
            if (!owner || reply->property(kOwnerProperty).value<quintptr>() == quintptr(owner))
                replies.append(reply);
        }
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

QCoro::Task<HttpResponse> HttpClient::send(Request request)
{
    // A redirect would carry a bearer token elsewhere, and would turn a PUT into a GET whose
    // 200 reply reads as saved: requests on the shared connections take a redirect as the
    // failure it is.
    co_return co_await exchange(&m_network, std::move(request), Net::RedirectRule::none());
}

QCoro::Task<HttpResponse> HttpClient::sendOnOwnConnection(Request request)
{
    QNetworkAccessManager *network = m_ownConnections.acquire();
    if (!network)
        throw TimeoutFailure(request.url.toString());
    co_return co_await exchange(network, std::move(request), Net::RedirectRule::sameOrigin());
}

QCoro::Task<HttpResponse> HttpClient::exchange(QNetworkAccessManager *network, Request request,
                                               Net::RedirectRule redirects)
{
    if (m_cancelled)
        throw HttpClientFailure(QStringLiteral("request cancelled"));
    const QString url = request.url.toString();
    const Net::Bounds bounds{request.timeout, request.maxBytes, std::move(redirects)};
    const QNetworkRequest built = buildRequest(request, bounds);
    const NetworkReplies::Holder reply(
        request.verb == "GET" ? network->get(built)
                              : network->sendCustomRequest(built, request.verb, request.body));
    if (request.owner)
        reply->setProperty(kOwnerProperty, QVariant::fromValue(quintptr(request.owner)));
    const Net::BoundedReply bounded(reply.get(), bounds);
    if (!reply->isFinished())
        co_await SignalOrDestroyed(reply.get(), &QNetworkReply::finished);

    if (!reply.get() || m_cancelled)
        throw HttpClientFailure(QStringLiteral("request cancelled"));
    NetworkReplies::throwIfBreached(bounded, url);
    // Only cancel() aborts a reply apart from its limits: what arrived before is not the reply.
    if (reply->error() == QNetworkReply::OperationCanceledError)
        throw HttpClientFailure(QStringLiteral("request cancelled"));
    co_return responseOf(*reply.get());
}

HttpResponse HttpClient::responseOf(QNetworkReply &reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        NetworkReplies::throwTransportFailure(reply);
    HttpResponse response;
    response.status = status.toInt();
    response.body = reply.readAll();
    response.contentType = reply.header(QNetworkRequest::ContentTypeHeader).toByteArray();
    return response;
}

QByteArray HttpClient::effectiveCharset(const QByteArray &contentType)
{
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

bool HttpClient::isUtf8(const QByteArray &contentType)
{
    const QByteArray charset = effectiveCharset(contentType);
    return charset == "utf-8" || charset == "utf8";
}

QString HttpClient::decodeBody(const QByteArray &body, const QByteArray &contentType)
{
    const QByteArray charset = effectiveCharset(contentType);
    if (charset == "utf-8" || charset == "utf8")
        return QString::fromUtf8(body);
    QStringDecoder decoder(charset.constData());
    if (!decoder.isValid())
        return QString::fromLatin1(body);
    return decoder.decode(body);
}
