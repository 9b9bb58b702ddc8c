#include "client/AdminSession.h"

#include "client/ApiException.h"
#include "client/ReplyReaders.h"
#include "client/TokenStore.h"

#include <exception>
#include <optional>

const QString AdminSession::endedMessage =
    QStringLiteral("Oturumunuz sona erdi, lütfen tekrar giriş yapın.");

namespace
{
// The server's own words for an ended session when its reply has them, else ours.
QString endedText(const HttpResponse &response)
{
    try {
        return Replies::messageOf(Replies::objectOf(response), AdminSession::endedMessage);
    } catch (const std::exception &) {
        return AdminSession::endedMessage; // a proxy's page, not the server's envelope
    }
}
} // namespace

QByteArray AdminSession::bearer(const QString &token)
{
    return "Bearer " + token.toUtf8();
}

QCoro::Task<> AdminSession::check(TokenStore &tokens, HttpResponse response, QString sentToken,
                                  std::function<void()> ended)
{
    if (response.status != 401)
        co_return;
    const std::optional<QString> stored = co_await tokens.read();
    if (stored && *stored == sentToken) {
        co_await tokens.clear();
        ended();
    }
    throw SessionEndedFailure(endedText(response));
}
