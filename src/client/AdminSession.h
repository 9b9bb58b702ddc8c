#pragma once

#include "client/HttpClient.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <functional>

class TokenStore;

// The admin session as the requests that send the stored admin token see it.
namespace AdminSession
{

// What a person reads when the server has ended the admin session.
extern const QString endedMessage;

// The Authorization header value for `token`.
QByteArray bearer(const QString &token);

// A 401 reply to a request that sent `sentToken` ends the session: the token is forgotten
// (unless a login under way stored a newer one, whose session has not ended), `ended` is called
// when it was, and the request fails with SessionEndedFailure (the server's message, else
// endedMessage). Any other reply returns.
QCoro::Task<> check(TokenStore &tokens, HttpResponse response, QString sentToken,
                    std::function<void()> ended);

} // namespace AdminSession
