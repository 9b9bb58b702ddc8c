/*
 * Keeps the store profile as one JSON text; loading first applies defaults for absent keys, then
 * for blank fields, while saving fills nothing in.
 */
#include "data/services/StoreProfileStorage.h"

#include "data/services/JsonObjectText.h"
#include "data/services/KeyValueStore.h"

StoreProfile StoreProfileStorage::load() const
{
    const std::optional<QString> text = m_store.value(QLatin1String(key));
    if (!text || text->isEmpty())
        return StoreProfile::defaults();
    return StoreProfile::fromJson(JsonObjectText::parse(*text)).withFilledDefaults();
}

void StoreProfileStorage::save(const StoreProfile &profile)
{
    m_store.setValue(QLatin1String(key), JsonObjectText::serialize(profile.toJson()));
}
