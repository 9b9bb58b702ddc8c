#pragma once

#include "client/JsonRecordStorage.h"
#include "model/StoreProfile.h"

// The device's own copy of the store profile, one JSON text under "tg_store_profile". Loads the
// stored profile with blank fields filled from the defaults, or StoreProfile::defaults() when
// nothing (or an empty text) is stored. Saves the profile as given (blank fields stay blank;
// the IBAN is normalised).
class StoreProfileStorage : public JsonRecordStorage<StoreProfile>
{
public:
    static constexpr const char *key = "tg_store_profile";

    explicit StoreProfileStorage(KeyValueStore &store)
        : JsonRecordStorage(store, key, &StoreProfile::defaults,
                            [](const nlohmann::ordered_json &json) {
                                return StoreProfile::fromJson(json).withFilledDefaults();
                            })
    {
    }
};
