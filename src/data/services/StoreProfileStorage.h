#pragma once

#include "data/models/StoreProfile.h"

class KeyValueStore;

// The device's own copy of the store profile, one JSON text under "tg_store_profile".
class StoreProfileStorage
{
public:
    static constexpr const char *key = "tg_store_profile";

    explicit StoreProfileStorage(KeyValueStore &store) : m_store(store) {}

    // The stored profile with blank fields filled from the defaults, or StoreProfile::defaults()
    // when nothing (or an empty text) is stored. Throws JsonFormatFailure when the stored text
    // is not a JSON object.
    StoreProfile load() const;
    // Writes the profile as given (blank fields stay blank; the IBAN is normalised).
    void save(const StoreProfile &profile);

private:
    KeyValueStore &m_store;
};
