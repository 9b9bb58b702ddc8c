// Cost of the work done for every row on every one-second price tick: number texts and reading
// a full snapshot of the 37 catalogue products, by the fast reader and by the general readers.
#include "client/PricesReplyReader.h"
#include "model/AppTimezone.h"
#include "model/PriceFormatter.h"
#include "model/PricesResponse.h"
#include "model/ProductCatalogue.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace
{

using Json = nlohmann::ordered_json;

const double samplePrices[] = {3045.5, 1234567.891, 34.56789, 0.125, 2973.41, 41.2087, 6.4};

std::string snapshotText()
{
    Json prices = Json::array();
    int id = 1;
    for (const CatalogueProduct &p : ProductCatalogue::products()) {
        const double raw = 10.0 * p.sortOrder + 0.1234;
        prices.push_back(Json{{"id", id++},
                              {"symbol", p.code},
                              {"name", p.name},
                              {"category", categoryCode(p.category).toString().toStdString()},
                              {"buy", raw},
                              {"sell", raw * 1.01},
                              {"raw_buy", raw},
                              {"raw_sell", raw},
                              {"updated_at", "2026-01-05T12:00:00.123456Z"},
                              {"is_visible", true},
                              {"sort_order", p.sortOrder},
                              {"margin_type", "percent"},
                              {"buy_margin", "0,5"},
                              {"sell_margin", 1.0}});
    }
    const Json snapshot{{"prices", prices},        {"updated_at", "2026-01-05 12:00:00"},
                        {"is_stale", false},       {"source", "api1"},
                        {"source_label", "Harem"}, {"price_count", 37},
                        {"refresh_age_seconds", 2}};
    return snapshot.dump();
}

void BM_Format(benchmark::State &state)
{
    size_t i = 0;
    for (auto _ : state) {
        QString text = PriceFormatter::format(samplePrices[i++ % std::size(samplePrices)]);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_Format);

void BM_FormatFx(benchmark::State &state)
{
    size_t i = 0;
    for (auto _ : state) {
        QString text = PriceFormatter::formatFx(samplePrices[i++ % std::size(samplePrices)]);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FormatFx);

void BM_FormatClock(benchmark::State &state)
{
    const Instant instant = Instant::fromUtcSeconds(1767648600);
    for (auto _ : state) {
        QString text = AppTimezone::formatDateTime(instant);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FormatClock);

void BM_TryParseApi(benchmark::State &state)
{
    const std::optional<QString> text = QStringLiteral("2026-01-05T12:00:00.123456+03:00");
    for (auto _ : state) {
        auto instant = AppTimezone::tryParseApi(text);
        benchmark::DoNotOptimize(instant);
    }
}
BENCHMARK(BM_TryParseApi);

// Reading an already parsed snapshot of 37 products.
void BM_PricesResponseFromJson(benchmark::State &state)
{
    const Json snapshot = Json::parse(snapshotText());
    for (auto _ : state) {
        PricesResponse response = PricesResponse::fromJson(snapshot);
        benchmark::DoNotOptimize(response);
    }
}
BENCHMARK(BM_PricesResponseFromJson);

// The general readers on the snapshot text: nlohmann's parse and PricesResponse::fromJson. A poll
// takes this path only for a reply the fast reader declines (an error envelope, another shape).
void BM_PricesResponseGeneralParseAndRead(benchmark::State &state)
{
    const std::string text = snapshotText();
    for (auto _ : state) {
        PricesResponse response = PricesResponse::fromJson(Json::parse(text));
        benchmark::DoNotOptimize(response);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_PricesResponseGeneralParseAndRead);

// The fast reader on the same snapshot in its reply envelope: the read of every good poll.
void BM_PricesResponseFastRead(benchmark::State &state)
{
    const std::string text = R"({"success":true,"data":)" + snapshotText() + R"(,"message":null})";
    if (!PricesReplyReader::readText(text)) {
        state.SkipWithError("the fast reader declines the snapshot");
        return;
    }
    for (auto _ : state) {
        std::optional<PricesResponse> response = PricesReplyReader::readText(text);
        benchmark::DoNotOptimize(response);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_PricesResponseFastRead);

// toJson of all 37 products, as the admin writes them back.
void BM_RivoPriceToJson(benchmark::State &state)
{
    const PricesResponse response = PricesResponse::fromJson(Json::parse(snapshotText()));
    for (auto _ : state) {
        for (const RivoPrice &p : response.prices) {
            Json json = p.toJson();
            benchmark::DoNotOptimize(json);
        }
    }
}
BENCHMARK(BM_RivoPriceToJson);

} // namespace

BENCHMARK_MAIN();
