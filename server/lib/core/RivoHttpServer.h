#pragma once

#include "api/ApiRouter.h"
#include "api/FaultInjector.h"
#include "http/ApiRequest.h"
#include "http/ApiResponse.h"
#include "http/HttpLimits.h"

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QSet>

#if QT_CONFIG(ssl)
#include <QSslConfiguration>
#endif

#include <optional>

class HttpConnection;
class QTcpServer;

// The HTTP side of the server. QtHttpServer 6.4 reads a whole request (any size, for any time)
// before its owner sees it, so the connections are our own: HttpConnection reads each request
// within the limits, and here they are accepted (up to the connection cap, making room by
// closing the connection that has waited longest without a request in hand), copied into an
// ApiRequest, answered by the router and written back as HTTP/1.1. Drill faults (status,
// delay, dropped connection) are applied here, before the router.
class RivoHttpServer : public QObject
{
    Q_OBJECT
public:
    RivoHttpServer(ApiRouter &router, FaultInjector &faults, bool behindProxy,
                   const HttpLimits &limits, QObject *parent = nullptr);
    ~RivoHttpServer() override;

#if QT_CONFIG(ssl)
    // Serve HTTPS with this configuration (certificate and key) from now on.
    void setTls(const QSslConfiguration &configuration)
    {
        m_tls = configuration;
    }
#endif

    // Listens on `address`; returns the port, or 0 when that failed.
    quint16 listen(const QHostAddress &address, quint16 port);

    // Connections the kernel may hold ready before they are accepted: as many as the system
    // allows (Linux caps the value at net.core.somaxconn, 4096 by default), so that a burst of
    // thousands of boards and phones connecting at once waits instead of overflowing.
    static constexpr int listenBacklog = 65535;

private:
    class Listener;

    void accept(qintptr descriptor);
    bool evictOne();
    void handle(HttpConnection &connection, ApiRequest request);
    void deliver(HttpConnection &connection, const ApiResponse &response);
    void applyFault(QPointer<HttpConnection> connection, const ApiRequest &request,
                    const FaultInjector::Fault &fault);

    ApiRouter &m_router;
    FaultInjector &m_faults;
    bool m_behindProxy;
    HttpLimits m_limits;
    Listener *m_listener = nullptr;
    QSet<HttpConnection *> m_connections;
#if QT_CONFIG(ssl)
    std::optional<QSslConfiguration> m_tls;
#endif
};
