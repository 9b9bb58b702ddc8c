#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

// One HTTP request as the server's handlers see it: a self-contained copy, so that a handler may
// run after the connection's own request object has moved on (a delayed reply).
struct ApiRequest {
    QByteArray method; // "GET", "PUT", ...
    QString path;      // decoded path without the query, for example "/api/prices.php"
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QHostAddress peer;     // the address of the TCP peer
    QString clientAddress; // the peer, or the proxy's X-Real-IP when the server is behind one

    // The value of the first header with this name (case-insensitive), or an empty array.
    QByteArray header(const QByteArray &name) const
    {
        for (const auto &h : headers) {
            if (h.first.compare(name, Qt::CaseInsensitive) == 0)
                return h.second;
        }
        return {};
    }
};
