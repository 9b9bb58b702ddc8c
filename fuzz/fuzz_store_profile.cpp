// The store profile as the device keeps it (the "tg_store_profile" text) and as the server sends
// it: any text either fails with one of the JSON failures or reads as a profile that survives the
// round trip: saved by the device and loaded again, and written as JSON and read again, it is
// the same profile.
#include "Refusals.h"
#include "client/MemoryKeyValueStore.h"
#include "client/StoreProfileStorage.h"
#include "model/StoreProfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    MemoryKeyValueStore store;
    store.setValue(QString::fromLatin1(StoreProfileStorage::key),
                   QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    std::optional<StoreProfile> loaded;
    // A JSON failure is the expected outcome of a broken text.
    if (refused([&] { loaded = StoreProfileStorage(store).load(); }))
        return 0;

    // From here on nothing may fail: an exception ends the run as a crash.
    MemoryKeyValueStore written;
    StoreProfileStorage(written).save(*loaded);
    if (!(StoreProfileStorage(written).load() == *loaded))
        std::abort();
    if (!(StoreProfile::fromJson(loaded->toJson()) == *loaded))
        std::abort();
    return 0;
}
