#pragma once

#include "data/models/AppSettings.h"

class KeyValueStore;

// The device's own copy of AppSettings, one JSON text under "tg_app_settings".
class AppSettingsStorage
{
public:
    static constexpr const char *key = "tg_app_settings";

    explicit AppSettingsStorage(KeyValueStore &store) : m_store(store) {}

    // The stored settings, or the defaults when nothing (or an empty text) is stored.
    // Throws JsonFormatFailure when the stored text is not a JSON object.
    AppSettings load() const;
    void save(const AppSettings &settings);

private:
    KeyValueStore &m_store;
};
