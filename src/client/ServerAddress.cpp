/*
 * Joins endpoint paths to a base URL stripped of trailing slashes, and passes requests to the HTTP
 * client through one coroutine wrapper that adds the base URL to a socket failure on its way to
 * the caller.
 */
#include "client/ServerAddress.h"

#include "client/NetworkFailures.h"

ServerAddress::ServerAddress(QString baseUrl) : m_baseUrl(std::move(baseUrl))
{
    while (m_baseUrl.endsWith(QLatin1Char('/')))
        m_baseUrl.chop(1);
}

QUrl ServerAddress::endpoint(const QString &path) const
{
    if (path.startsWith(QLatin1Char('/')))
        return QUrl(m_baseUrl + path);
    return QUrl(m_baseUrl + QLatin1Char('/') + path);
}

QCoro::Task<HttpResponse> ServerAddress::send(HttpClient &http, HttpClient::Request request) const
{
    co_return co_await named(http.send(std::move(request)));
}

QCoro::Task<HttpResponse> ServerAddress::sendOnOwnConnection(HttpClient &http,
                                                             HttpClient::Request request) const
{
    co_return co_await named(http.sendOnOwnConnection(std::move(request)));
}

QCoro::Task<HttpResponse> ServerAddress::named(QCoro::Task<HttpResponse> sending) const
{
    try {
        co_return co_await std::move(sending);
    } catch (SocketFailure &failure) {
        failure.server = m_baseUrl;
        // Rethrows the same exception object, so the server set through the reference travels with
        // it.
        throw;
    }
}
