/*
 * Keeps the app settings in the key-value store as one JSON text, with AppSettings doing the field
 * conversion and JsonObjectText the text conversion.
 */
#include "data/services/AppSettingsStorage.h"

#include "data/services/JsonObjectText.h"
#include "data/services/KeyValueStore.h"

AppSettings AppSettingsStorage::load() const
{
    const std::optional<QString> text = m_store.value(QLatin1String(key));
    if (!text || text->isEmpty())
        return AppSettings();
    return AppSettings::fromJson(JsonObjectText::parse(*text));
}

void AppSettingsStorage::save(const AppSettings &settings)
{
    m_store.setValue(QLatin1String(key), JsonObjectText::serialize(settings.toJson()));
}
