/*
 * Changes the admin password with one authenticated PUT, and throws ApiException when no token is
 * held or the reply does not report success.
 */
#include "client/ApiService.h"

QCoro::Task<> ApiService::changePassword(QString currentPassword, QString newPassword)
{
    const std::optional<QString> token = co_await getToken();
    // An empty token counts as none, so no request goes out with a blank bearer value.
    if (!token || token->isEmpty())
        throw ApiException(QStringLiteral("Şifre değiştirmek için admin girişi gerekli"));

    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["current_password"] = currentPassword.toStdString();
    body["new_password"] = newPassword.toStdString();
    const Headers headers = {
        {"Content-Type", "application/json"},
        {"Authorization", "Bearer " + token->toUtf8()},
    };
    const HttpResponse response =
        co_await send("PUT", endpoint(QStringLiteral("admin/change_password.php")), headers,
                      QByteArray::fromStdString(body.dump()), m_options.adminTimeout);
    co_await checkSession(response, *token);

    const nlohmann::ordered_json envelope = response.json();
    // Status 200 alone is not enough: a 200 whose envelope does not report success throws too.
    if (response.status != 200 || !isSuccess(envelope))
        throw ApiException(messageOf(envelope, QStringLiteral("Şifre güncellenemedi")));
}
