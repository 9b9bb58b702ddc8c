// A price provider's reply as the HTTP feed reads it through its map: any bytes are JSON or a
// JsonFormatFailure, never another failure, and a JSON reply never makes the map's read throw.
// Each mapped product then has either a positive, finite quote or a reason, never both.
#include "FeedReadingCheck.h"
#include "feeds/FeedMap.h"

#include "model/JsonDocument.h"
#include "model/JsonFailures.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace
{
// Every kind of step: dotted and quoted keys, positions, selectors by text, number and truth,
// quoted selectors; read in auto, where texts are told apart most finely.
const char *kMap = R"({
 "GRAM": {"buy": "data.GRAMALTIN.alis", "sell": "data[\"GRAMALTIN\"][\"satis\"]"},
 "USDTRY": {"buy": "rates[code=USD].bid", "sell": "rates[code=\"USD\"].ask"},
 "EURTRY": {"buy": "rates[id=7].bid", "sell": "rates[live=true].ask"},
 "HAS": {"buy": "[0][1].alis", "sell": "list[2][0]"},
 "CEYREK_YENI": {"buy": "rates[\"XAU.GRAM\"].buy", "sell": "rates[\"a\\\"b\"][\"c\\\\d\"]"},
 "number_format": "auto"})";
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FeedMap map = FeedMap::fromJson(kMap);
    nlohmann::ordered_json reply;
    try {
        reply = JsonDocument::parse(std::string_view(reinterpret_cast<const char *>(data), size));
    } catch (const JsonFormatFailure &) {
        return 0;
    }
    const FeedReading reading = map.read(reply);
    if (!readsEveryEntry(map, reading))
        std::abort();
    return 0;
}
