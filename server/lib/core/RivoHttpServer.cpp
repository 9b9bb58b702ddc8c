/*
 * Accepts connections up to a cap, hands their requests to the router and sends the answers back,
 * at once or when a future completes. The listener passes raw descriptors to accept, which wraps
 * each in a plain or TLS socket owned by an HttpConnection; that connection calls handle for its
 * requests. A drill fault taken for the path diverts the request through a timer to applyFault.
 * The set of connections serves the cap and eviction, so it must lose a pointer as soon as its
 * connection closes.
 */
#include "core/RivoHttpServer.h"
#include "core/HttpLog.h"

#include "http/HttpConnection.h"

#include <QTcpServer>
#include <QTimer>

#if QT_CONFIG(ssl)
#include <QSslSocket>
#endif

#include <nlohmann/json.hpp>

#include <unistd.h>

// Hands each accepted descriptor to the server instead of queueing it.
class RivoHttpServer::Listener : public QTcpServer
{
public:
    explicit Listener(RivoHttpServer &server) : QTcpServer(&server), m_server(server) {}

protected:
    // QTcpServer would wrap the descriptor in a plain QTcpSocket here; passing it on raw lets
    // accept apply the cap and choose TLS first.
    void incomingConnection(qintptr descriptor) override { m_server.accept(descriptor); }

private:
    RivoHttpServer &m_server;
};

RivoHttpServer::RivoHttpServer(ApiRouter &router, FaultInjector &faults, bool behindProxy,
                               const HttpLimits &limits, QObject *parent)
    : QObject(parent), m_router(router), m_faults(faults), m_behindProxy(behindProxy),
      m_limits(limits)
{
}

RivoHttpServer::~RivoHttpServer()
{
    // The connections are children; they go without telling us.
    for (HttpConnection *connection : std::as_const(m_connections))
        disconnect(connection, nullptr, this, nullptr);
}

quint16 RivoHttpServer::listen(const QHostAddress &address, quint16 port)
{
    m_listener = new Listener(*this);
    m_listener->setListenBacklogSize(listenBacklog);
    // Out of descriptors (or another passing failure): accepting again at once would only spin.
    connect(m_listener, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError) {
        qCWarning(lcHttp) << "cannot accept a connection:" << m_listener->errorString();
        m_listener->pauseAccepting();
        // The listener is the timer's context, so the call is dropped if the listener is destroyed
        // within the 200 ms.
        QTimer::singleShot(200, m_listener,
                           [listener = m_listener] { listener->resumeAccepting(); });
    });
    if (!m_listener->listen(address, port))
        return 0;
    // Asked for port 0, the system picks a free one, so the port actually bound is returned.
    return m_listener->serverPort();
}

void RivoHttpServer::accept(qintptr descriptor)
{
    // Eviction is tried only at the cap. No socket object owns the descriptor yet, so a refusal
    // has to close it directly.
    if (m_connections.size() >= m_limits.maxConnections && !evictOne()) {
        ::close(int(descriptor));
        return;
    }
    QTcpSocket *socket = nullptr;
#if QT_CONFIG(ssl)
    // Read for each new connection, so a configuration set later affects only connections accepted
    // after it.
    if (m_tls) {
        auto *ssl = new QSslSocket;
        ssl->setSslConfiguration(*m_tls);
        socket = ssl;
    }
#endif
    if (!socket)
        socket = new QTcpSocket;
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        ::close(int(descriptor));
        return;
    }
#if QT_CONFIG(ssl)
    if (auto *ssl = qobject_cast<QSslSocket *>(socket))
        ssl->startServerEncryption();
#endif
    auto *connection = new HttpConnection(
        socket, m_limits,
        [this](HttpConnection &c, ApiRequest request) { handle(c, std::move(request)); }, this);
    m_connections.insert(connection);
    connect(connection, &HttpConnection::closed, this,
            [this, connection] { m_connections.remove(connection); });
}

bool RivoHttpServer::evictOne()
{
    HttpConnection *oldest = nullptr;
    for (HttpConnection *connection : std::as_const(m_connections)) {
        if (connection->isEvictable() &&
            (!oldest || connection->stateSince() < oldest->stateSince()))
            oldest = connection;
    }
    if (!oldest)
        return false;
    // Removed here rather than left to the closed signal, so the count is down before accept
    // inserts the new connection.
    m_connections.remove(oldest);
    oldest->abort();
    return true;
}

void RivoHttpServer::handle(HttpConnection &connection, ApiRequest request)
{
    // From any other peer the header is ignored, since a client could write whatever address it
    // likes into it.
    if (m_behindProxy && request.peer.isLoopback()) {
        // Only the local proxy may name the client; it sets X-Real-IP itself.
        const QByteArray forwarded = request.header("X-Real-IP").trimmed();
        // A value that does not parse as an IP address leaves clientAddress as it was.
        if (!forwarded.isEmpty() && !QHostAddress(QString::fromLatin1(forwarded)).isNull())
            request.clientAddress = QString::fromLatin1(forwarded);
    }
    std::optional<FaultInjector::Fault> fault;
    // Paths under /api/dev/ never take a fault, so a drill cannot disturb them.
    if (!m_faults.isEmpty() && !request.path.startsWith(QLatin1String("/api/dev/")))
        fault = m_faults.take(request.path);
    if (!fault) {
        deliver(connection, m_router.handle(request));
        return;
    }
    // The connection may be destroyed during the delay; the guarded pointer is then null and
    // applyFault does nothing.
    QPointer<HttpConnection> guarded(&connection);
    QTimer::singleShot(fault->delayMs, this,
                       [this, guarded, request = std::move(request), f = *fault]() {
                           applyFault(guarded, request, f);
                       });
}

void RivoHttpServer::deliver(HttpConnection &connection, const ApiResponse &response)
{
    if (!response.later) {
        connection.respond(response);
        return;
    }
    // Answered once the work is done; nothing when the client has gone by then.
    response.later->then(&connection,
                         [c = &connection](const ApiResponse &ready) { c->respond(ready); });
}

void RivoHttpServer::applyFault(QPointer<HttpConnection> connection, const ApiRequest &request,
                                const FaultInjector::Fault &fault)
{
    if (!connection)
        return;
    if (fault.drop) {
        connection->abort();
        return;
    }
    // Status 0 means a delay only: the router sees the request now, after the wait, and its normal
    // answer is sent.
    if (fault.status == 0) {
        deliver(*connection, m_router.handle(request));
        return;
    }
    ApiResponse response;
    response.status = fault.status;
    if (fault.body.isEmpty()) {
        response = ApiResponse::fail(fault.status, QStringLiteral("Yapay hata (tatbikat)"));
    } else {
        response.body = fault.body;
        // The content type follows the body: {"a":1} parses and is sent as JSON, while
        // <h1>Error</h1> does not and goes out as HTML.
        const bool json = nlohmann::json::accept(fault.body.constData(),
                                                 fault.body.constData() + fault.body.size());
        response.contentType =
            json ? "application/json; charset=utf-8" : "text/html; charset=utf-8";
    }
    connection->respond(response);
}
