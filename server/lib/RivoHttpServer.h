#pragma once

#include "ApiRequest.h"
#include "ApiResponse.h"
#include "ApiRouter.h"
#include "FaultInjector.h"

#include <QAbstractHttpServer>
#include <QPointer>
#include <QTcpSocket>

// The HTTP side of the server on QtHttpServer's connection handling and request parser. Each
// request is copied into an ApiRequest, answered by the router and written back as HTTP/1.1;
// drill faults (status, delay, dropped connection) are applied here, before the router.
class RivoHttpServer : public QAbstractHttpServer
{
    Q_OBJECT
public:
    RivoHttpServer(ApiRouter &router, FaultInjector &faults, bool behindProxy,
                   QObject *parent = nullptr);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    ApiRequest copy(const QHttpServerRequest &request) const;
    void answer(QTcpSocket *socket, const ApiRequest &request, const ApiResponse &response);
    void applyFault(QPointer<QTcpSocket> socket, const ApiRequest &request,
                    const FaultInjector::Fault &fault);

    ApiRouter &m_router;
    FaultInjector &m_faults;
    bool m_behindProxy;
};
