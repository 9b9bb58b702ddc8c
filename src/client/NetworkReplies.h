#pragma once

#include "client/NetworkFailures.h"

#include <QMetaObject>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <optional>
#include <vector>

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

// Aborts a reply that passes its time limit or grows beyond `maxBytes` (by its declared length
// or by what has arrived), and remembers why. Lives in the coroutine frame; the reply may outlive
// it (it is freed later).
class Limits
{
public:
    Limits(QNetworkReply *reply, std::optional<std::chrono::milliseconds> timeout, qint64 maxBytes);
    ~Limits();
    Limits(const Limits &) = delete;
    Limits &operator=(const Limits &) = delete;

    // Throws the failure of a breached limit, naming `url`: TimeoutFailure, or
    // ReplyTooLargeFailure for a reply that grew too long.
    void throwIfBreached(const QString &url) const;

private:
    enum class Breach { none, timeLimit, size };

    void breach(QNetworkReply *reply, Breach why);

    qint64 m_maxBytes;
    Breach m_breach = Breach::none;
    QPointer<QTimer> m_timer;
    std::vector<QMetaObject::Connection> m_connections;
};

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
