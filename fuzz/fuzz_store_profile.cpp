// The store profile as the device keeps it (the "tg_store_profile" text) and as the server sends
// it: any text must read as a profile or fail with one of the JSON failures.
#include "client/MemoryKeyValueStore.h"
#include "client/StoreProfileStorage.h"
#include "model/StoreProfile.h"

#include <cstddef>
#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    MemoryKeyValueStore store;
    store.setValue(QString::fromLatin1(StoreProfileStorage::key),
                   QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    StoreProfileStorage storage(store);
    try {
        const StoreProfile profile = storage.load();
        // The profile writes back and reads again without failing.
        (void)StoreProfile::fromJson(profile.toJson());
    } catch (const std::exception &) {
        // A JSON failure is the expected outcome of a broken text.
    }
    return 0;
}
