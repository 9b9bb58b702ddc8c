// The last bulk margin of a product group as the device keeps it (a "tg_default_margin_*" text,
// or the older unscoped one): any stored text reads as a template, as none, or fails with one of
// the JSON failures; a template read saves and reads back the same.
#include "Refusals.h"
#include "client/AdminSettingsStorage.h"
#include "client/MemoryKeyValueStore.h"
#include "model/BulkMarginScope.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the key the text is stored under: the gold group's, the currency
    // group's or the older unscoped one that the gold group still reads.
    const int slot = data[0] % 3;
    const BulkMarginScope scope =
        slot == 1 ? BulkMarginScope::currencies : BulkMarginScope::goldAndCoins;
    const QString key = slot == 2 ? AdminSettingsStorage::legacyTemplateKey
                                  : BulkMarginScopes::info(scope).templateKey;
    MemoryKeyValueStore store;
    store.setValue(
        key, QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
    AdminSettingsStorage storage(store);

    std::optional<MarginTemplate> read;
    // A JSON failure: the panel starts from its defaults.
    if (refused([&] { read = storage.loadDefaultMarginTemplate(scope); }))
        return 0;
    if (!read)
        std::abort(); // a text is stored, so there is something to read
    storage.saveDefaultMarginTemplate(scope, *read);
    if (storage.loadDefaultMarginTemplate(scope) != read)
        std::abort();
    return 0;
}
