#pragma once

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QPair>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>

// One HTTP reply before it goes on the wire. The JSON endpoints answer with the envelope
// {"success", "data", "message"}; `body` is shared, not copied, so a reply cached in memory
// costs nothing to send again.
struct ApiResponse {
    int status = 200;
    QByteArray contentType = "application/json; charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    bool closeConnection = false;
    // The whole HTTP message, prepared in advance for a reply served many times; when set it
    // goes on the wire as it is (unless the connection is to be closed).
    QByteArray wire;
    // A reply that is not ready yet (work on another thread): when set, the connection waits
    // for it and sends it instead of everything above.
    std::shared_ptr<QFuture<ApiResponse>> later;

    static ApiResponse json(int status, const nlohmann::ordered_json &value);
    // {"success": true, "data": data, "message": message}
    static ApiResponse ok(const nlohmann::ordered_json &data, const QString &message = {});
    // {"success": false, "data": null, "message": message}
    static ApiResponse fail(int status, const QString &message);
    static ApiResponse html(int status, const QByteArray &page);
    static ApiResponse deferred(QFuture<ApiResponse> future);
};
