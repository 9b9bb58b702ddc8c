// A feed map file as --feed-map reads it: any text is a map or a FeedMapError naming the fault,
// never another failure. An accepted map reads a provider's reply without throwing, its paths
// read back from their own texts, and every product it names ends with a quote or a reason.
#include "FeedReadingCheck.h"
#include "feeds/FeedMap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
const char *kReply = R"({"data": {"GRAMALTIN": {"alis": "5.246,80", "satis": "₺5.300,10"}},
 "rates": [{"code": "USD", "bid": 43.5, "ask": "43,60"}, {"code": "EUR", "bid": "%1,5"}],
 "XAU.GRAM": {"buy": "5246.8", "sell": 5300.1}, "a\"b": [1, "2", [3, "5.246"]]})";
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const auto reply = nlohmann::ordered_json::parse(kReply);
    FeedMap map;
    try {
        map = FeedMap::fromJson(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const FeedMapError &) {
        return 0;
    }
    for (const FeedMap::Entry &entry : map.entries()) {
        for (const FeedPath *path : {&entry.buy, &entry.sell}) {
            if (FeedPath::parse(path->text()).resolve(reply) != path->resolve(reply))
                std::abort();
        }
    }
    const FeedReading reading = map.read(reply);
    if (!readsEveryEntry(map, reading))
        std::abort();
    return 0;
}
