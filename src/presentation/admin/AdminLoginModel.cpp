/*
 * Runs the admin login form, from typed text to the admin pages. The setters signal only when a
 * value really differs, so bindings that write back come to rest. submit() starts login(), which
 * validates, marks the form busy, waits for the server, and then either shows the failure or moves
 * on. The screen may disappear during that wait, so the model's state is touched again only after
 * a check.
 */
#include "presentation/admin/AdminLoginModel.h"

#include "presentation/state/FailureMessage.h"

#include <QPointer>

AdminLoginModel::AdminLoginModel(QObject *parent) : QObject(parent) {}

void AdminLoginModel::setApi(AdminApi *api)
{
    if (api == m_api)
        return;
    m_api = api;
    emit inputsChanged();
}

void AdminLoginModel::setRouter(Router *router)
{
    if (router == m_router)
        return;
    // Without this the previous router's notices would keep refreshing this form.
    if (m_router)
        disconnect(m_router, nullptr, this, nullptr);
    m_router = router;
    if (m_router)
        connect(m_router, &Router::loginNoticeChanged, this, &AdminLoginModel::inputsChanged);
    emit inputsChanged();
}

void AdminLoginModel::setAdminProducts(AdminCatalogue *adminProducts)
{
    if (adminProducts == m_adminProducts)
        return;
    m_adminProducts = adminProducts;
    emit inputsChanged();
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
    return QStringLiteral("Sunucu: ") + (m_api ? m_api->baseUrl() : QString());
}

QString AdminLoginModel::sessionNotice() const
{
    return m_router ? m_router->loginNotice() : QString();
}

bool AdminLoginModel::validate()
{
    // Both errors are set in one pass: an empty form shows the two messages together, and a
    // corrected field loses its old one.
    m_usernameError = m_username.isEmpty() ? QStringLiteral("Kullanıcı adı gerekli") : QString();
    m_passwordError = m_password.isEmpty() ? QStringLiteral("Şifre gerekli") : QString();
    emit changed();
    return m_usernameError.isEmpty() && m_passwordError.isEmpty();
}

void AdminLoginModel::submit()
{
    // login() runs up to its first wait before it returns, so the busy flag already stands when a
    // second tap arrives.
    if (!m_busy)
        login();
}

QCoro::Task<> AdminLoginModel::login()
{
    if (!m_api || !validate())
        co_return;
    m_busy = true;
    m_error.clear();
    emit changed();

    const QPointer<AdminLoginModel> self(this);
    const QPointer<AdminApi> api = m_api;
    // The failure is kept until the guard has been checked, because writing m_error inside the
    // handler could touch a deleted model.
    std::exception_ptr failure;
    try {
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
    if (m_adminProducts)
        m_adminProducts->reloadIfFailed();
    if (m_router)
        m_router->enterAdmin();
}
