#pragma once

#include "AdminApi.h"
#include "ApiRequest.h"
#include "ApiResponse.h"
#include "SettingsStore.h"

namespace Server
{
// settings.php: the store profile and the app settings. Reading is public; writing needs an
// admin token and takes "store_profile" (the texts named in StoreProfile::jsonFields) and/or
// "app_settings" ({"tv_mode_enabled": boolean}).
class SettingsApi
{
public:
    SettingsApi(SettingsStore &store, AdminApi &admin) : m_store(store), m_admin(admin) {}

    ApiResponse handle(const ApiRequest &request);

private:
    nlohmann::ordered_json current();

    SettingsStore &m_store;
    AdminApi &m_admin;
};

} // namespace Server
