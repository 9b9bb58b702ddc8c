#include "presentation/admin/AdminLoginModel.h"

#include "presentation/providers/FailureMessage.h"
#include "presentation/providers/ProviderScope.h"

#include <QPointer>

AdminLoginModel::AdminLoginModel(QObject *parent) : QObject(parent) {}

void AdminLoginModel::setProviders(ProviderScope *providers)
{
    if (providers == m_providers)
        return;
    m_providers = providers;
    emit providersChanged();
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
    return QStringLiteral("Sunucu: ") +
           (m_providers ? m_providers->apiServiceProvider().baseUrl() : QString());
}

QString AdminLoginModel::sessionNotice() const
{
    return m_providers ? m_providers->routerProvider()->loginNotice() : QString();
}

bool AdminLoginModel::validate()
{
    m_usernameError = m_username.isEmpty() ? QStringLiteral("Kullanıcı adı gerekli") : QString();
    m_passwordError = m_password.isEmpty() ? QStringLiteral("Şifre gerekli") : QString();
    emit changed();
    return m_usernameError.isEmpty() && m_passwordError.isEmpty();
}

void AdminLoginModel::submit()
{
    if (!m_busy)
        login();
}

QCoro::Task<> AdminLoginModel::login()
{
    if (!m_providers || !validate())
        co_return;
    m_busy = true;
    m_error.clear();
    emit changed();

    const QPointer<AdminLoginModel> self(this);
    ProviderScope *providers = m_providers;
    std::exception_ptr failure;
    try {
        co_await providers->apiServiceProvider().login(m_username.trimmed(), m_password);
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
    emit loggedIn();
    providers->reloadFailedAdminData();
    providers->routerProvider()->enterAdmin();
}
