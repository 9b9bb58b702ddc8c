#pragma once

#include "client/NetworkFailures.h"
#include "net/BoundedReply.h"

#include <QNetworkReply>
#include <QPointer>

// Helpers for coroutines that await a QNetworkReply.
namespace NetworkReplies
{

// Frees a reply once the coroutine is done with it; its manager may have freed it first.
class Holder
{
public:
    explicit Holder(QNetworkReply *reply) : m_reply(reply) {}
    ~Holder()
    {
        if (m_reply)
            m_reply->deleteLater();
    }
    Holder(const Holder &) = delete;
    Holder &operator=(const Holder &) = delete;
    QNetworkReply *operator->() const { return m_reply; }
    QNetworkReply *get() const { return m_reply; }

private:
    QPointer<QNetworkReply> m_reply;
};

// Throws the failure of a reply that broke its bounds, naming `url`: TimeoutFailure past its
// deadline, ReplyTooLargeFailure for a reply that grew too long, HttpClientFailure for a refused
// redirect. Returns when the reply kept its bounds.
void throwIfBreached(const Net::BoundedReply &bounded, const QString &url);

// Whether a reply's error happened at the socket level (refused, reset, unreachable, name
// lookup) rather than in TLS, the protocol or a proxy.
inline bool isSocketLevel(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
        return true;
    default:
        return false;
    }
}

// Throws the failure of a finished reply that carries no HTTP status: SocketFailure for
// socket-level errors, HttpClientFailure for the rest.
[[noreturn]] inline void throwTransportFailure(const QNetworkReply &reply)
{
    const QNetworkReply::NetworkError error = reply.error();
    if (isSocketLevel(error))
        throw SocketFailure(reply.errorString(), error == QNetworkReply::HostNotFoundError);
    throw HttpClientFailure(reply.errorString());
}

} // namespace NetworkReplies
