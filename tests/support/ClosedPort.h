#pragma once

#include <QHostAddress>
#include <QString>
#include <QTcpServer>

#include <cstdlib>

// "http://127.0.0.1:PORT" for a loopback port that was free a moment ago and that nothing
// listens on now: a connection to it is refused at once.
inline QString closedPortOrigin()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        qFatal("no free loopback port: %s", qPrintable(probe.errorString()));
    return QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
}

// The API base of a store server that cannot be reached: closedPortOrigin() + "/api".
inline QString closedPortBase()
{
    return closedPortOrigin() + QStringLiteral("/api");
}
