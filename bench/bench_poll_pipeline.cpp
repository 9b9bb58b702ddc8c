// One whole poll pipeline for the 37-product catalogue, without the network: body decoding,
// JSON parsing, reading the snapshot, recomputing customer prices and attaching the trend.
#include "PriceFixtures.h"

#include "data/repositories/PriceRepository.h"
#include "data/services/IniKeyValueStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{
ApiService::HttpResponse reply(double shift)
{
    ApiService::HttpResponse response;
    response.status = 200;
    response.contentType = "application/json; charset=utf-8";
    response.body = R"({"success":true,"data":)" +
                    PriceFixtures::data(PriceFixtures::catalogue(shift)) + R"(,"message":null})";
    return response;
}

void BM_PollPipeline(benchmark::State &state)
{
    QTemporaryDir dir;
    IniKeyValueStore store(dir.filePath(QStringLiteral("kv.ini")));
    PriceRepository repository(ApiService::Options{QStringLiteral("http://127.0.0.1:1/api"),
                                                   QString(64, QLatin1Char('0'))},
                               store);
    // Alternate two snapshots so that every product moves every poll.
    const ApiService::HttpResponse replies[2] = {reply(0), reply(7.5)};
    size_t i = 0;
    for (auto _ : state) {
        PricesResponse snapshot =
            repository.applyMarginsAndTrend(ApiService::readPricesReply(replies[i++ & 1]));
        benchmark::DoNotOptimize(snapshot);
    }
    state.SetItemsProcessed(state.iterations() * 37);
    state.counters["body_bytes"] = double(replies[0].body.size());
}
BENCHMARK(BM_PollPipeline)->Unit(benchmark::kMicrosecond);

void BM_DecodeAndRead(benchmark::State &state)
{
    const ApiService::HttpResponse response = reply(0);
    for (auto _ : state) {
        PricesResponse snapshot = ApiService::readPricesReply(response);
        benchmark::DoNotOptimize(snapshot);
    }
}
BENCHMARK(BM_DecodeAndRead)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
