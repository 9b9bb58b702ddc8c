/*
 * Holds the state of the login form and runs the login. A submit passes through the busy check and
 * the validators, then awaits the API call, and only afterwards writes the result back into the
 * form. On success it asks the catalogue to reload if it had failed and hands navigation to the
 * router; on failure it keeps the password and shows a message.
 */
#include "admin/AdminLoginModel.h"

#include "client/AdminApi.h"
#include "state/AdminCatalogue.h"
#include "state/FailureMessage.h"
#include "state/router/Router.h"

#include <QPointer>

AdminLoginModel::AdminLoginModel(QObject *parent) : QObject(parent) {}

void AdminLoginModel::setParts(ScreenParts *parts)
{
    if (parts == m_parts)
        return;
    // use() reads m_parts, so the old router must be disconnected before m_parts is replaced.
    // Otherwise it would keep driving the notice signal of a form that now belongs to other parts.
    if (Router *router = use().router())
        disconnect(router, nullptr, this, nullptr);
    m_parts = parts;
    if (Router *router = use().router())
        connect(router, &Router::loginNoticeChanged, this, &AdminLoginModel::sessionNoticeChanged);
    emit partsChanged();
    emit sessionNoticeChanged();
}

void AdminLoginModel::setUsername(const QString &username)
{
    if (username == m_username)
        return;
    m_username = username;
    emit changed();
}

void AdminLoginModel::setPassword(const QString &password)
{
    if (password == m_password)
        return;
    m_password = password;
    emit changed();
}

QString AdminLoginModel::serverLine() const
{
    const AdminApi *api = use().adminApi();
    return QStringLiteral("Sunucu: ") + (api ? api->baseUrl() : QString());
}

QString AdminLoginModel::sessionNotice() const
{
    const Router *router = use().router();
    return router ? router->loginNotice() : QString();
}

bool AdminLoginModel::validate()
{
    m_usernameError = m_username.isEmpty() ? QStringLiteral("Kullanıcı adı gerekli") : QString();
    m_passwordError = m_password.isEmpty() ? QStringLiteral("Şifre gerekli") : QString();
    // Emitted on success too, so that errors from an earlier attempt disappear.
    emit changed();
    return m_usernameError.isEmpty() && m_passwordError.isEmpty();
}

void AdminLoginModel::submit()
{
    // login() sets m_busy before its first suspension, so a second press finds it set. Calling
    // login() directly skips this check.
    if (!m_busy)
        login();
}

QCoro::Task<> AdminLoginModel::login()
{
    const ScreenParts &given = use();
    if (!given.adminApi() || !validate())
        co_return;
    m_busy = true;
    m_error.clear();
    emit changed();

    // The form, the router and the catalogue can be destroyed while the request is suspended. The
    // guards live in the coroutine frame and turn null then; no member may be read after the await
    // until `self` is checked.
    const QPointer<AdminLoginModel> self(this);
    const QPointer<AdminApi> api = given.adminApi();
    const QPointer<AdminCatalogue> adminProducts = given.adminProducts();
    const QPointer<Router> router = given.router();
    std::exception_ptr failure;
    try {
        // Only the username loses its surrounding spaces; the password is sent exactly as typed.
        co_await api->login(m_username.trimmed(), m_password);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return; // the screen was left; a stored token stays stored
    m_busy = false;
    if (failure) {
        m_error = failureMessage(failure);
        emit changed();
        co_return;
    }
    m_password.clear(); // the form keeps no password once it has served
    emit changed();
    if (adminProducts)
        adminProducts->reloadIfFailed();
    if (router)
        router->enterAdmin();
}
