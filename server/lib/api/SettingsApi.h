#pragma once

#include "api/AdminApi.h"
#include "http/ApiRequest.h"
#include "http/ApiResponse.h"
#include "storage/SettingsStore.h"

namespace Server
{
// settings.php: the store profile and the app settings. Reading is public; writing needs an
// admin token and takes "store_profile" (the texts named in StoreProfile::jsonFields) and/or
// "app_settings" ({"tv_mode_enabled": boolean, "tv_schedule": the opening hours}). Hours are read
// by TvSchedule and refused with its reason; null removes them; a save without the key keeps the
// stored ones.
class SettingsApi
{
public:
    SettingsApi(SettingsStore &store, AdminApi &admin) : m_store(store), m_admin(admin) {}

    ApiResponse handle(const ApiRequest &request);

private:
    nlohmann::ordered_json current();
    // The opening hours to store with a saved "app_settings" object, none for always open.
    std::optional<nlohmann::ordered_json> scheduleFor(const nlohmann::ordered_json &app);

    SettingsStore &m_store;
    AdminApi &m_admin;
};

} // namespace Server
