#pragma once

#include "client/JsonRecordStorage.h"
#include "model/AppSettings.h"

// The device's own copy of AppSettings, one JSON text under "tg_app_settings". Loads the
// defaults when nothing (or an empty text) is stored.
class AppSettingsStorage : public JsonRecordStorage<AppSettings>
{
public:
    static constexpr const char *key = "tg_app_settings";

    explicit AppSettingsStorage(KeyValueStore &store)
        : JsonRecordStorage(
              store, key, [] { return AppSettings(); }, &AppSettings::fromJson)
    {
    }
};
