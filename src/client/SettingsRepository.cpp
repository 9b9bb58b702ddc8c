/*
 * Passes settings between the server API and two local storages that share one key-value store.
 * Loads touch only the local copies, while saves and the sync await the server first, so an
 * exception there leaves the coroutine before a storage is written.
 */
#include "client/SettingsRepository.h"

#include <QDebug>

SettingsRepository::SettingsRepository(SettingsApi &api, KeyValueStore &store)
    : m_api(api), m_profileStorage(store), m_settingsStorage(store)
{
}

AppSettings SettingsRepository::loadAppSettings() const
{
    return m_settingsStorage.load();
}

StoreProfile SettingsRepository::loadStoreProfile() const
{
    return m_profileStorage.load();
}

QCoro::Task<> SettingsRepository::saveAppSettings(AppSettings settings)
{
    // The nullopt keeps the store profile out of the request, so only the app settings are sent.
    co_await m_api.updateSettings(std::nullopt, settings);
    m_settingsStorage.save(settings);
}

QCoro::Task<> SettingsRepository::saveStoreProfile(StoreProfile profile)
{
    co_await m_api.updateSettings(profile, std::nullopt);
    m_profileStorage.save(profile);
}

QCoro::Task<> SettingsRepository::syncFromServer()
{
    const ServerSettings read = co_await m_api.fetchSettings();
    logScheduleRefusal(read.appSettings.scheduleRefusal());
    m_profileStorage.save(read.profile);
    m_settingsStorage.save(read.appSettings);
}

void SettingsRepository::logScheduleRefusal(const QString &refusal)
{
    // Every re-read meets the same stored value again: each refusal is told once.
    if (refusal.isEmpty() || refusal == m_loggedRefusal)
        return;
    // Holds the last refusal logged, so the sequence A, A, B gives two warnings.
    m_loggedRefusal = refusal;
    qWarning().noquote()
        << QStringLiteral("Çalışma saatleri okunamadı (%1); vitrin hep açık kalır").arg(refusal);
}
