/*
 * Turns each parsed HTTP request into an ApiRequest that owns its data, gets an answer from the
 * router and writes it to the socket. `handleRequest` asks the fault injector first: without a
 * fault the router answers at once, otherwise `applyFault` runs from a timer and drops the
 * connection, sends a made-up answer or passes the request on late. `answer` is the one place that
 * writes, and it decides whether the connection stays open.
 */
#include "RivoHttpServer.h"

#include "HttpWire.h"

#include <QHttpServerRequest>
#include <QTimer>

#include <nlohmann/json.hpp>

RivoHttpServer::RivoHttpServer(ApiRouter &router, FaultInjector &faults, bool behindProxy,
                               QObject *parent)
    : QAbstractHttpServer(parent), m_router(router), m_faults(faults), m_behindProxy(behindProxy)
{
}

// The result is self-contained, which lets `handleRequest` keep it for a delayed fault after the
// parser's request object is gone.
ApiRequest RivoHttpServer::copy(const QHttpServerRequest &request) const
{
    ApiRequest r;
    switch (request.method()) {
    case QHttpServerRequest::Method::Get:
        r.method = "GET";
        break;
    case QHttpServerRequest::Method::Put:
        r.method = "PUT";
        break;
    case QHttpServerRequest::Method::Post:
        r.method = "POST";
        break;
    case QHttpServerRequest::Method::Delete:
        r.method = "DELETE";
        break;
    case QHttpServerRequest::Method::Head:
        r.method = "HEAD";
        break;
    case QHttpServerRequest::Method::Options:
        r.method = "OPTIONS";
        break;
    case QHttpServerRequest::Method::Patch:
        r.method = "PATCH";
        break;
    default:
        r.method = "OTHER";
        break;
    }
    const QUrl url = request.url();
    r.path = url.path();
    r.query = QUrlQuery(url);
    r.headers = request.headers();
    r.body = request.body();
    r.peer = request.remoteAddress();
    r.clientAddress = r.peer.toString();
    if (m_behindProxy && r.peer.isLoopback()) {
        // Only the local proxy may name the client; it sets X-Real-IP itself.
        const QByteArray forwarded = r.header("X-Real-IP").trimmed();
        // A value that does not parse as an IP address is ignored and the peer's own address
        // stays. The result matters beyond logging: AdminApi counts failed logins under
        // `clientAddress`.
        if (!forwarded.isEmpty() && !QHostAddress(QString::fromLatin1(forwarded)).isNull())
            r.clientAddress = QString::fromLatin1(forwarded);
    }
    return r;
}

void RivoHttpServer::answer(QTcpSocket *socket, const ApiRequest &request,
                            const ApiResponse &response)
{
    // The client may have left before the answer was ready, above all after a delayed fault.
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    ApiResponse out = response;
    if (request.header("Connection").compare("close", Qt::CaseInsensitive) == 0)
        out.closeConnection = true;
    // `wire` holds an answer that is serialized already. It is used only when the connection stays
    // open; a closing answer is serialized anew from `out`, where `closeConnection` may have just
    // been set.
    socket->write(!out.wire.isEmpty() && !out.closeConnection ? out.wire
                                                              : HttpWire::serialize(out));
    // Unlike `abort`, this lets the bytes written above go out before the socket closes.
    if (out.closeConnection)
        socket->disconnectFromHost();
}

void RivoHttpServer::applyFault(QPointer<QTcpSocket> socket, const ApiRequest &request,
                                const FaultInjector::Fault &fault)
{
    if (!socket)
        return;
    // `abort` closes at once and discards unsent data, so the client sees a connection that ends
    // without an answer.
    if (fault.drop) {
        socket->abort();
        return;
    }
    // Status 0 means that the fault does not replace the answer: the router handles the request as
    // usual, only after the delay.
    if (fault.status == 0) {
        answer(socket, request, m_router.handle(request));
        return;
    }
    ApiResponse response;
    response.status = fault.status;
    if (fault.body.isEmpty()) {
        // Replaces the whole response, the status set above included.
        response = ApiResponse::fail(fault.status, QStringLiteral("Yapay hata (tatbikat)"));
    } else {
        response.body = fault.body;
        // `accept` only tests the syntax and does not throw, so a body of any kind can be sent;
        // what is not JSON goes out as HTML.
        const bool json = nlohmann::json::accept(fault.body.constData(),
                                                 fault.body.constData() + fault.body.size());
        response.contentType =
            json ? "application/json; charset=utf-8" : "text/html; charset=utf-8";
    }
    answer(socket, request, response);
}

bool RivoHttpServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    ApiRequest copied = copy(request);
    std::optional<FaultInjector::Fault> fault;
    // Paths under /api/dev/ never take a fault, so a pending one cannot hit them.
    if (!m_faults.isEmpty() && !copied.path.startsWith(QLatin1String("/api/dev/")))
        fault = m_faults.take(copied.path);
    if (!fault) {
        answer(socket, copied, m_router.handle(copied));
        return true;
    }
    // Faults always run from the event loop, never inside the parser's callback.
    QPointer<QTcpSocket> guarded(socket);
    // The copy and the fault are moved into the closure because this method returns before the
    // timer fires, even with a delay of 0. The QPointer becomes null if the socket is deleted
    // meanwhile.
    QTimer::singleShot(fault->delayMs, this,
                       [this, guarded, copied = std::move(copied), f = *fault]() {
                           applyFault(guarded, copied, f);
                       });
    // Tells the base class that the request is taken, though nothing has been written yet.
    return true;
}

void RivoHttpServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    answer(socket, copy(request), ApiResponse::fail(404, QStringLiteral("Bulunamadı")));
}
