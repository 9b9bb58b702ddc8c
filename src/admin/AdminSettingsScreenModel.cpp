/*
 * Passes the state of the device settings on to the page and runs the TV-mode switch as one
 * coroutine. Nothing read from the settings is cached: the getters ask m_settings each time, and
 * its changed signal is forwarded as settingsChanged. setTvModeAsync() works in a fixed order,
 * first the save, then full screen, then the route, and a failed save ends it before the other
 * two.
 */
#include "admin/AdminSettingsScreenModel.h"

#include "admin/AdminSettingsLog.h"
#include "platform/DeviceCapabilities.h"
#include "platform/TvFullscreen.h"
#include "state/AppSettingsState.h"
#include "state/FailureMessage.h"
#include "state/context/PlatformServices.h"
#include "state/router/Router.h"

AdminSettingsScreenModel::AdminSettingsScreenModel(QObject *parent) : QObject(parent) {}

void AdminSettingsScreenModel::setParts(ScreenParts *parts)
{
    if (parts == m_parts)
        return;
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_parts = parts;
    m_settings = parts ? parts->settings() : nullptr;
    m_router = parts ? parts->router() : nullptr;
    m_platform = parts ? parts->platform() : nullptr;
    if (m_settings)
        connect(m_settings, &AsyncValueBase::changed, this,
                &AdminSettingsScreenModel::settingsChanged);
    emit partsChanged();
    // Announced even when the new parts are null, since status() then turns to Loading.
    emit settingsChanged();
}

void AdminSettingsScreenModel::setViewSize(QSizeF size)
{
    if (size == m_viewSize)
        return;
    m_viewSize = size;
    emit viewSizeChanged();
}

AsyncValueBase::Status AdminSettingsScreenModel::status() const
{
    // Missing settings count as loading, and loading is tested before an error.
    if (!m_settings || m_settings->isLoading())
        return AsyncValueBase::Status::Loading;
    return m_settings->hasError() ? AsyncValueBase::Status::Error : AsyncValueBase::Status::Data;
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
    setTvModeAsync(enabled);
}

QCoro::Task<> AdminSettingsScreenModel::setTvModeAsync(bool enabled)
{
    if (!m_settings)
        co_return;
    const QPointer<AdminSettingsScreenModel> self(this);
    // Held apart from the members, which are gone if the page is destroyed during the save.
    const QPointer<Router> router = m_router;
    const QPointer<PlatformServices> platform = m_platform;
    std::exception_ptr failure;
    try {
        co_await m_settings->setTvMode(enabled);
    } catch (...) {
        failure = std::current_exception();
    }
    // This comes before the check of self, so the notice can still appear when the admin has
    // already left the page.
    if (failure) {
        const QString text = failureMessage(failure);
        qCWarning(lcAdminSettings).noquote() << "TV modu kaydedilemedi:" << text;
        if (router)
            router->notify(QStringLiteral("TV modu kaydedilemedi: ") + text);
        co_return;
    }
    if (!self)
        co_return;
    if (platform && enabled)
        co_await platform->fullscreen().enter();
    else if (platform)
        co_await platform->fullscreen().exit();
    // Full screen is awaited too, so the page may have gone since the last check.
    if (!self || !router)
        co_return;
    co_await router->goAsync(enabled ? QStringLiteral("/vitrin")
                                     : QStringLiteral("/admin/products"));
}

void AdminSettingsScreenModel::back()
{
    if (m_router)
        m_router->pop();
}
