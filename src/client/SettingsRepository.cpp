#include "client/SettingsRepository.h"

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
    m_profileStorage.save(read.profile);
    m_settingsStorage.save(read.appSettings);
}
