/*
 * Answers HTTP requests with scripted replies and records what arrived. handleRequest() stores the
 * request, picks the next reply from the path's script, announces the request and wraps the
 * writing in an `answer` closure. That closure runs at once, from a timer, or when releaseHeld()
 * takes it from the queue; a silent reply only has its responder kept. Everything runs on the
 * server's event loop, so a test has to keep that loop running while it waits.
 */
#include "FakeStoreServer.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace
{
// Counts from the first call in the process and is shared by all servers in it, so only
// differences between two times mean something.
qint64 monotonicMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

// Writes the status line and headers straight to the socket, then keeps about a megabyte of the
// body queued on it, refilled as the client reads, until the connection closes. `keepAlive`
// holds the request's responder for as long as the socket lives.
void streamEndlessly(const QPointer<QTcpSocket> &socket, const FakeStoreServer::Reply &reply,
                     std::shared_ptr<QHttpServerResponder> keepAlive)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " OK\r\n";
    for (const auto &h : reply.headers)
        head += h.first + ": " + h.second + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    // The body is repeated up to at least 64 KiB to save small writes: 1000 bytes become 66
    // copies, 66000 bytes. An empty body is replaced by a space, or this loop would not end.
    QByteArray chunk;
    while (chunk.size() < 64 * 1024)
        chunk += reply.body.isEmpty() ? QByteArray(" ") : reply.body;
    // The cap on bytesToWrite() ends the loop; each bytesWritten signal then tops the queue up
    // again.
    auto refill = [socket, chunk, keepAlive] {
        while (socket && socket->state() == QAbstractSocket::ConnectedState &&
               socket->bytesToWrite() < 1024 * 1024)
            socket->write(chunk);
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, refill);
    refill();
}

QString methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return QStringLiteral("GET");
    case QHttpServerRequest::Method::Post:
        return QStringLiteral("POST");
    case QHttpServerRequest::Method::Put:
        return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete:
        return QStringLiteral("DELETE");
    default:
        return QStringLiteral("OTHER");
    }
}
} // namespace

FakeStoreServer::FakeStoreServer(QObject *parent) : QAbstractHttpServer(parent)
{
    // listen() returns the port the system chose, or 0 when it fails.
    m_port = listen(QHostAddress::LocalHost, 0);
}

QString FakeStoreServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/api").arg(m_port);
}

void FakeStoreServer::script(const QString &path, QList<Reply> replies)
{
    m_scripts.insert(path, std::move(replies));
}

FakeStoreServer::Reply FakeStoreServer::json(int status, const QByteArray &body)
{
    Reply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

// `dataJson` is pasted in as it is, so it must be valid JSON itself: {} gives "data":{}.
FakeStoreServer::Reply FakeStoreServer::pricesOk(const QByteArray &dataJson)
{
    return json(200, R"({"success":true,"data":)" + dataJson + R"(,"message":null})");
}

QList<FakeStoreServer::Request> FakeStoreServer::requestsTo(const QString &path) const
{
    QList<Request> matching;
    for (const Request &r : m_requests)
        if (r.path == path)
            matching.append(r);
    return matching;
}

bool FakeStoreServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    Request recorded;
    recorded.method = methodName(request.method());
    QString path = request.url().path();
    if (path.startsWith(QStringLiteral("/api")))
        path = path.mid(4);
    recorded.path = path;
    recorded.query = request.query().toString();
    for (const auto &[name, value] : request.headers())
        recorded.headers.insert(name.toLower(), value);
    recorded.body = request.body();
    recorded.receivedAtMs = monotonicMs();
    m_requests.append(recorded);

    Reply reply;
    auto it = m_scripts.find(path);
    if (it == m_scripts.end() || it->isEmpty()) {
        reply = json(404, R"({"success":false,"message":"not scripted"})");
    } else {
        // With replies A and B, the first request takes A out and gets it; B is then the last one
        // and stays for all later requests.
        reply = it->size() > 1 ? it->takeFirst() : it->first();
    }
    // The reply is already copied, so a slot that calls script() here changes later requests only.
    emit requestReceived(path);

    // Shared because the responder can only be moved, while std::function needs a closure it can
    // copy.
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    QPointer<QTcpSocket> guard(socket);
    auto answer = [this, responder, reply, guard] {
        if (!guard)
            return;
        if (reply.drop) {
            guard->abort();
            return;
        }
        if (reply.delay.count() > 0 && guard->state() == QAbstractSocket::ConnectedState)
            ++m_delayedDelivered;
        if (reply.endless) {
            streamEndlessly(guard, reply, responder);
            return;
        }
        responder->writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
        for (const auto &h : reply.headers)
            responder->writeHeader(h.first, h.second);
        responder->writeHeader("Content-Length", QByteArray::number(reply.body.size()));
        responder->writeBody(reply.body);
    };
    // The order decides when flags are combined: silent wins over held, and held over a delay.
    if (reply.silent) {
        m_heldResponders.push_back(responder); // keeps the connection open without an answer
        return true;
    }
    if (reply.held) {
        m_heldAnswers.push_back(answer);
        return true;
    }
    if (reply.delay.count() > 0) {
        // Counted up before the peak is taken: two overlapping delays give 1, then 2, and the peak
        // stays 2 after both end.
        m_mostDelayedAtOnce = std::max(m_mostDelayedAtOnce, ++m_delayed);
        QTimer::singleShot(reply.delay, this, [this, answer] {
            --m_delayed;
            answer();
        });
    } else
        answer();
    return true;
}

bool FakeStoreServer::releaseHeld()
{
    if (m_heldAnswers.empty())
        return false;
    // Taken off the queue before it runs, so heldCount() no longer includes it. If the client has
    // gone, the closure writes nothing and the result is still true.
    const std::function<void()> answer = std::move(m_heldAnswers.front());
    m_heldAnswers.pop_front();
    answer();
    return true;
}

void FakeStoreServer::missingHandler(const QHttpServerRequest &, QTcpSocket *socket)
{
    socket->abort();
}
