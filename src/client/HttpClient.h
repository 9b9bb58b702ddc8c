#pragma once

#include "client/PriceConnections.h"
#include "net/BoundedReply.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPair>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

class QNetworkReply;

// One HTTP exchange as the client saw it.
struct HttpResponse {
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    // The body decoded by its character set (HttpClient::decodeBody).
    QString text() const;
};

// The program's HTTP client of the store server, one per run. It sends one request at a time per
// call and knows nothing of what the requests mean. Requests sent with send() share one
// QNetworkAccessManager and follow no redirects; requests sent with sendOnOwnConnection() each
// get a connection of their own (PriceConnections), so that a slow server never makes one wait
// behind another, and follow redirects within the server's origin only. Every reply is bounded
// by the request's size limit and time-out. Transport failures raise SocketFailure,
// HttpClientFailure, TimeoutFailure or ReplyTooLargeFailure; any HTTP status is returned, not
// raised. The store server's requests go out through ServerAddress::send, which names the server
// in a socket failure.
class HttpClient
{
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    // A request's size limit unless it sets its own (the program's largest reply, the admin
    // product list, is some tens of kilobytes).
    static constexpr qint64 maxReplyBytes = 4 * 1024 * 1024;

    struct Request {
        QByteArray verb = "GET";
        QUrl url;
        Headers headers;
        QByteArray body;
        // Limits the whole response; none waits as long as the server does.
        std::optional<std::chrono::milliseconds> timeout;
        // The longest body taken; a longer reply fails with ReplyTooLargeFailure.
        qint64 maxBytes = maxReplyBytes;
        // Whose request it is, for cancel(owner); none when null.
        const void *owner = nullptr;
    };

    HttpClient();
    // Cancels what is in flight (cancelAll).
    ~HttpClient();
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    // Sends one request on the shared connections; no redirect is followed. A reply that passes
    // its time-out is aborted and fails with TimeoutFailure; a body beyond its size limit fails
    // with ReplyTooLargeFailure; socket-level failures raise SocketFailure, other client errors
    // HttpClientFailure.
    QCoro::Task<HttpResponse> send(Request request);
    // The same on a connection of its own. When every such connection is still waiting for the
    // server, the server has not answered in time: TimeoutFailure without sending anything.
    QCoro::Task<HttpResponse> sendOnOwnConnection(Request request);

    // Ends every request in flight at once: each fails with HttpClientFailure before this returns,
    // so no coroutine is left waiting. Requests started afterwards fail the same way.
    void cancelAll();
    // Ends the requests of one owner that are in flight, the same way; later requests go out.
    void cancel(const void *owner);

    // A finished reply as the client saw it; a reply without an HTTP status raises its transport
    // failure (SocketFailure or HttpClientFailure).
    static HttpResponse responseOf(QNetworkReply &reply);

    // The body text: by the declared charset, else UTF-8 for JSON and Latin-1 for the rest.
    static QString decodeBody(const QByteArray &body, const QByteArray &contentType);
    // The character set a body is decoded by (lower case): the declared one, else "utf-8" for
    // JSON and "iso-8859-1" for the rest.
    static QByteArray effectiveCharset(const QByteArray &contentType);
    // Whether a body of this content type is UTF-8 text.
    static bool isUtf8(const QByteArray &contentType);

private:
    QCoro::Task<HttpResponse> exchange(QNetworkAccessManager *network, Request request,
                                       Net::RedirectRule redirects);
    // Aborts the unfinished replies of every manager that `owner` matches (any when null).
    void abortReplies(const void *owner);

    QNetworkAccessManager m_network;
    PriceConnections m_ownConnections;
    bool m_cancelled = false;
};
