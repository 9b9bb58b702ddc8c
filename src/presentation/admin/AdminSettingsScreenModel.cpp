/*
 * Connects the admin settings page to the device settings and carries out the TV mode switch.
 * setScope() picks the settings object to follow, and its change signal is passed on so that views
 * read state, error text and mode again. The switch is a coroutine with three waits in a fixed
 * order: save, full screen, navigation. The page can vanish during any of them, so guarded
 * pointers are checked between the steps.
 */
#include "presentation/admin/AdminSettingsScreenModel.h"

#include "core/utils/DeviceCapabilities.h"
#include "core/utils/TvFullscreen.h"
#include "presentation/admin/AdminSettingsLog.h"
#include "presentation/providers/FailureMessage.h"
#include "presentation/providers/ProviderScope.h"

AdminSettingsScreenModel::AdminSettingsScreenModel(QObject *parent)
    : QObject(parent), m_fullscreen(&TvFullscreen::instance())
{
}

void AdminSettingsScreenModel::setScope(ProviderScope *scope)
{
    if (scope == m_scope)
        return;
    // The old settings must be let go before m_settings is overwritten, or their changes would
    // still reach this page.
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_scope = scope;
    m_settings = scope ? scope->appSettingsProvider() : nullptr;
    if (m_settings)
        connect(m_settings, &AsyncValueBase::changed, this,
                &AdminSettingsScreenModel::settingsChanged);
    emit scopeChanged();
    emit settingsChanged();
}

void AdminSettingsScreenModel::setViewSize(QSizeF size)
{
    if (size == m_viewSize)
        return;
    m_viewSize = size;
    emit viewSizeChanged();
}

AdminSettingsScreenModel::State AdminSettingsScreenModel::state() const
{
    // Loading is tested first, so it hides an earlier error during a reload; a page without
    // settings also shows as loading.
    if (!m_settings || m_settings->isLoading())
        return State::Loading;
    return m_settings->hasError() ? State::Error : State::Data;
}

QString AdminSettingsScreenModel::errorText() const
{
    return m_settings && m_settings->hasError() ? m_settings->errorMessage() : QString();
}

bool AdminSettingsScreenModel::tvModeEnabled() const
{
    return m_settings && m_settings->tvModeEnabled();
}

bool AdminSettingsScreenModel::supportsTvMode() const
{
    return DeviceCapabilities::supportsTvMode(m_viewSize);
}

void AdminSettingsScreenModel::setTvMode(bool enabled)
{
    // The returned task is dropped, yet the coroutine runs on to its end by itself.
    setTvModeAsync(enabled);
}

QCoro::Task<> AdminSettingsScreenModel::setTvModeAsync(bool enabled)
{
    if (!m_scope || !m_settings)
        co_return;
    const QPointer<AdminSettingsScreenModel> self(this);
    const QPointer<Router> router = m_scope->routerProvider();
    // Taken before the wait, so a later setFullscreen() does not affect a switch under way.
    TvFullscreen *fullscreen = m_fullscreen;
    std::exception_ptr failure;
    try {
        co_await m_settings->setTvMode(enabled);
    } catch (...) {
        failure = std::current_exception();
    }
    // This comes before the check of the page, so a failed save is still logged and announced
    // after the user has left.
    if (failure) {
        const QString text = failureMessage(failure);
        qCWarning(lcAdminSettings).noquote() << "TV modu kaydedilemedi:" << text;
        if (router)
            router->notify(QStringLiteral("TV modu kaydedilemedi: ") + text);
        co_return;
    }
    if (!self)
        co_return;
    if (enabled)
        co_await fullscreen->enter();
    else
        co_await fullscreen->exit();
    // Changing full screen was another wait, so the page is checked again before navigating.
    if (!self || !router)
        co_return;
    co_await router->goAsync(enabled ? QStringLiteral("/vitrin")
                                     : QStringLiteral("/admin/products"));
}

void AdminSettingsScreenModel::back()
{
    if (m_scope)
        m_scope->routerProvider()->pop();
}
