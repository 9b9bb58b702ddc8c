// One whole poll pipeline for the 37-product catalogue, without the network: body decoding,
// JSON parsing, reading the snapshot, recomputing customer prices and attaching the trend. Each
// benchmark runs twice in one run: with the program's reader (the simdjson fast reader, "fast")
// and with the general nlohmann readers alone ("full"), the reader before the fast one.
#include "PriceFixtures.h"

#include "client/HttpClient.h"
#include "client/IniKeyValueStore.h"
#include "client/PriceApi.h"
#include "client/PriceRepository.h"
#include "client/ReplyReaders.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{
HttpResponse reply(double shift)
{
    HttpResponse response;
    response.status = 200;
    response.contentType = "application/json; charset=utf-8";
    response.body = R"({"success":true,"data":)" +
                    PriceFixtures::data(PriceFixtures::catalogue(shift)) + R"(,"message":null})";
    return response;
}

using Reader = PricesResponse (*)(const HttpResponse &);

void BM_PollPipeline(benchmark::State &state, Reader read)
{
    QTemporaryDir dir;
    IniKeyValueStore store(dir.filePath(QStringLiteral("kv.ini")));
    HttpClient http;
    PriceApi api(
        PriceApi::Options{QStringLiteral("http://127.0.0.1:1/api"), QString(64, QLatin1Char('0'))},
        http);
    PriceRepository repository(api, store);
    // Alternate two snapshots so that every product moves every poll.
    const HttpResponse replies[2] = {reply(0), reply(7.5)};
    size_t i = 0;
    for (auto _ : state) {
        PricesResponse snapshot = repository.applyMarginsAndTrend(read(replies[i++ & 1]));
        benchmark::DoNotOptimize(snapshot);
    }
    state.SetItemsProcessed(state.iterations() * 37);
    state.counters["body_bytes"] = double(replies[0].body.size());
}
BENCHMARK_CAPTURE(BM_PollPipeline, fast, &Replies::readPricesReply)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PollPipeline, full, &GeneralPriceReplyReader::readInFull)
    ->Unit(benchmark::kMicrosecond);

void BM_DecodeAndRead(benchmark::State &state, Reader read)
{
    const HttpResponse response = reply(0);
    for (auto _ : state) {
        PricesResponse snapshot = read(response);
        benchmark::DoNotOptimize(snapshot);
    }
}
BENCHMARK_CAPTURE(BM_DecodeAndRead, fast, &Replies::readPricesReply)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DecodeAndRead, full, &GeneralPriceReplyReader::readInFull)
    ->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
