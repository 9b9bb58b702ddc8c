// A price reply body, the text every board and phone reads once a second: read as a snapshot or
// refused with one of the program's failures. The two price reply readers read it; where the
// fast reader answers, its snapshot must equal the general reader's.
#include "Refusals.h"
#include "SnapshotEquality.h"
#include "client/HttpClient.h"
#include "client/PricesReplyReader.h"
#include "client/ReplyReaders.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const PricesReplyReader fastReader{};
    static const GeneralPriceReplyReader generalReader{};
    const PriceReplyReader &fastPath = fastReader;
    const PriceReplyReader &generalPath = generalReader;

    HttpResponse response;
    response.status = 200;
    response.contentType = "application/json; charset=utf-8";
    response.body = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));

    const std::optional<PricesResponse> fast = fastPath.read(response);
    std::optional<PricesResponse> general;
    // On a refusal the fast reader must not have read anything.
    refused([&] { general = generalPath.read(response); });
    if (fast && (!general || !sameReading(*fast, *general)))
        std::abort();
    return 0;
}
