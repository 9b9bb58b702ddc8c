/*
 * Turns board reports and admin requests into calls on the shared BoardWatch. Refusals are thrown
 * as RequestFailure for the router to convert, except the one for reporting too often, which is
 * built by hand because it needs an extra header.
 */
#include "api/BoardsApi.h"

#include "api/RequestFailure.h"

namespace Server
{

using Json = nlohmann::ordered_json;

ApiResponse BoardsApi::status(const ApiRequest &request)
{
    BoardStatus status;
    try {
        status = BoardStatus::fromBody(request.body);
    } catch (const BoardStatusFailure &failure) {
        // The parser raises one kind of failure, so the body size decides between 413 for too
        // large and 400 for anything else.
        throw RequestFailure(request.body.size() > BoardStatus::maxBodyBytes ? 413 : 400,
                             failure.message);
    }
    if (m_watch.report(status) == BoardWatch::Report::tooSoon) {
        // The same gap goes into the message and the Retry-After header, so the two agree.
        const qint64 gap = BoardStatus::retryAfterSeconds();
        ApiResponse response = ApiResponse::fail(
            BoardStatus::tooSoonStatus,
            QStringLiteral("Bu ekran çok sık durum gönderiyor (en fazla %1 saniyede bir)")
                .arg(gap));
        response.headers.append(qMakePair(QByteArray("Retry-After"), QByteArray::number(gap)));
        return response;
    }
    return ApiResponse::ok(nullptr, QStringLiteral("Durum alındı"));
}

ApiResponse BoardsApi::admin(const ApiRequest &request)
{
    // Throws on a bad token, so nothing below runs without a valid one.
    m_admin.requireToken(request);
    if (request.method == "DELETE") {
        const QString id = request.query.queryItemValue(QStringLiteral("id"));
        if (id.isEmpty() || id.size() > 64)
            throw RequestFailure(400, QStringLiteral("Geçersiz alan: id"));
        if (!m_watch.forget(id))
            throw RequestFailure(404, QStringLiteral("Bu ekran bulunamadı"));
        return ApiResponse::ok(nullptr, QStringLiteral("Ekran unutuldu"));
    }
    Json list = Json::array();
    for (const BoardEntry &entry : m_watch.entries())
        list.push_back(entry.toJson());
    return ApiResponse::ok(list);
}

} // namespace Server
