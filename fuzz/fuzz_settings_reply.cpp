// The settings reply as the start-up sync reads it: the envelope, then the store profile and the
// device settings in "data". Any body is read or refused with one of the program's failures; what
// the sync stores loads back as it was read, and every value the screens derive from the profile
// can be computed.
#include "Refusals.h"
#include "client/AppSettingsStorage.h"
#include "client/MemoryKeyValueStore.h"
#include "client/ReplyReaders.h"
#include "client/StoreProfileStorage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
// How the server may declare the body: JSON in UTF-8, JSON with no charset, Turkish Latin-5 and
// a type that is not JSON at all.
constexpr std::array<const char *, 4> contentTypes{
    "application/json; charset=utf-8",
    "application/json",
    "application/json; charset=iso-8859-9",
    "text/html",
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the content type, the rest is the body.
    HttpResponse response;
    response.status = 200;
    response.contentType = contentTypes[data[0] % contentTypes.size()];
    response.body = QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    ServerSettings read;
    // Refused: the sync fails and the local copies stay as they were.
    if (refused([&] { read = Replies::readSettingsReply(response); }))
        return 0;

    MemoryKeyValueStore store;
    StoreProfileStorage profiles(store);
    AppSettingsStorage settings(store);
    profiles.save(read.profile);
    settings.save(read.appSettings);
    if (settings.load() != read.appSettings)
        std::abort();
    // The stored profile reads back the same and saves again to the same text.
    const StoreProfile loaded = profiles.load();
    const QString stored = *store.value(QString::fromLatin1(StoreProfileStorage::key));
    profiles.save(loaded);
    if (*store.value(QString::fromLatin1(StoreProfileStorage::key)) != stored)
        std::abort();

    (void)loaded.displayIbanLines();
    (void)loaded.primaryIban();
    (void)loaded.websiteDisplay();
    (void)loaded.whatsappUrl();
    (void)loaded.phoneTel();
    (void)loaded.directionsUrl();
    (void)loaded.displayVitrinInstagramCaption();
    return 0;
}
