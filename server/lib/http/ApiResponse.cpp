/*
 * Builds the replies that handlers give back. The success and failure builders fill the same
 * three-key envelope and hand it to json, which dumps it into the body; the HTML builder replaces
 * the default JSON content type, and the deferred one sets nothing but the future.
 */
#include "http/ApiResponse.h"

ApiResponse ApiResponse::json(int status, const nlohmann::ordered_json &value)
{
    ApiResponse response;
    response.status = status;
    response.body = QByteArray::fromStdString(value.dump());
    return response;
}

ApiResponse ApiResponse::ok(const nlohmann::ordered_json &data, const QString &message)
{
    // ordered_json keeps the order of insertion, so the keys go out as success, data, message.
    nlohmann::ordered_json envelope = nlohmann::ordered_json::object();
    envelope["success"] = true;
    envelope["data"] = data;
    envelope["message"] = message.toStdString();
    return json(200, envelope);
}

ApiResponse ApiResponse::fail(int status, const QString &message)
{
    nlohmann::ordered_json envelope = nlohmann::ordered_json::object();
    envelope["success"] = false;
    envelope["data"] = nullptr;
    envelope["message"] = message.toStdString();
    return json(status, envelope);
}

ApiResponse ApiResponse::html(int status, const QByteArray &page)
{
    ApiResponse response;
    response.status = status;
    response.contentType = "text/html; charset=utf-8";
    response.body = page;
    return response;
}

ApiResponse ApiResponse::deferred(QFuture<ApiResponse> future)
{
    ApiResponse response;
    response.later = std::make_shared<QFuture<ApiResponse>>(std::move(future));
    return response;
}
