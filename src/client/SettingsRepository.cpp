#include "client/SettingsRepository.h"

#include "model/JsonFailures.h"

namespace
{
// The object under `key`; absent or null counts as the empty object.
nlohmann::ordered_json objectOrEmpty(const nlohmann::ordered_json &data, const char *key)
{
    const auto it = data.find(key);
    if (it == data.end() || it->is_null())
        return nlohmann::ordered_json::object();
    if (!it->is_object())
        throw JsonTypeFailure(std::string("\"") + key + "\" of the settings is not an object");
    return *it;
}
} // namespace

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
    const nlohmann::ordered_json data = co_await m_api.fetchSettings();
    const ServerSettings read = readServerSettings(data);
    m_profileStorage.save(read.profile);
    m_settingsStorage.save(read.appSettings);
}

SettingsRepository::ServerSettings
SettingsRepository::readServerSettings(const nlohmann::ordered_json &data)
{
    ServerSettings read;
    read.profile =
        StoreProfile::fromJson(objectOrEmpty(data, "store_profile")).withFilledDefaults();
    read.appSettings = AppSettings::fromJson(objectOrEmpty(data, "app_settings"));
    return read;
}
