// Cost of one price snapshot on the home screen: applying it to the row model (rules, diff,
// row signals) and, with the QML views loaded, the binding updates and the next rendered frame.
// The poll delivers one snapshot per second; a frame at 60 Hz has 16.7 ms.

#include "boards/home/HomeScreenModel.h"
#include "boards/home/PriceListModel.h"
#include "controls/theme/AppTheme.h"
#include "model/PricesResponse.h"
#include "platform/AppFonts.h"
#include "presentation/AppQmlModules.h"
#include "state/context/AppContext.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickView>

#include <benchmark/benchmark.h>

#include <array>

namespace
{
// The order matters: categoryOf() derives the category from the index alone, so a symbol inserted
// or moved here shifts the ranges there.
const std::array<const char *, 37> kSymbols{
    "USDTRY",    "EURTRY",   "EURUSD",    "GBPTRY",      "CHFTRY",      "AUDTRY",
    "CADTRY",    "SARTRY",   "JPYTRY",    "HAS",         "ONS",         "USDKG",
    "EURKG",     "GUMUSTRY", "XAUXAG",    "XAGUSD",      "GUMUSUSD",    "XPTUSD",
    "XPDUSD",    "PLATIN",   "PALADYUM",  "GRAM",        "CEYREK_ESKI", "YARIM_ESKI",
    "TAM_ESKI",  "ATA_ESKI", "ATA5_ESKI", "GREMSE_ESKI", "CEYREK_YENI", "YARIM_YENI",
    "TAM_YENI",  "ATA_YENI", "ATA5_YENI", "GREMSE_YENI", "AYAR22",      "AYAR14",
    "KULCEALTIN"};

// Maps an index of kSymbols to its category code. The tests run in order, and each range relies on
// the ones before it.
QString categoryOf(int i)
{
    if (i < 9)
        return QStringLiteral("DOVIZ");
    // Picks the gold rows out of the later ranges: HAS (9), GRAM (21), AYAR22 (34) and AYAR14 (35)
    // are ALTIN, while KULCEALTIN (36) goes to SARRAFIYE. It has to come before the test for i <
    // 21, which would otherwise claim HAS as MADEN.
    if (i == 9 || i == 21 || i >= 34)
        return i == 36 ? QStringLiteral("SARRAFIYE") : QStringLiteral("ALTIN");
    if (i < 21)
        return QStringLiteral("MADEN");
    return QStringLiteral("SARRAFIYE");
}

// The full catalogue; `tick` moves the first `moved` products' prices.
PricesResponse snapshot(int tick, int moved)
{
    PricesResponse response;
    response.priceCount = kSymbols.size();
    for (int i = 0; i < int(kSymbols.size()); ++i) {
        RivoPrice p;
        p.symbol = QString::fromLatin1(kSymbols[i]);
        p.name = p.symbol;
        p.category = categoryFromCode(categoryOf(i));
        p.isVisible = true;
        const double base = 100.0 + i * 37.5;
        // Odd ticks raise a moving product by 0.5 and even ticks lower it, so consecutive ticks
        // always differ. For i = 2 the base is 175: tick 1 gives buy 175.5 and sell 176.5, tick 2
        // gives 174.5 and 175.5. Products from index `moved` on keep their base price and a flat
        // direction.
        const double step = i < moved ? (tick % 2 ? 0.5 : -0.5) : 0.0;
        p.buy = base + step;
        p.sell = base + 1 + step;
        p.direction = step > 0 ? PriceDirection::up
                               : (step < 0 ? PriceDirection::down : PriceDirection::flat);
        p.priceChange = step;
        response.prices.append(p);
    }
    return response;
}

// Both snapshots are built before the loop, so the timing covers filtering and applying, not
// making the data. The first iteration fills an empty model; the later ones update existing rows.
void BM_ApplySnapshot(benchmark::State &state)
{
    const int moved = int(state.range(0));
    const PricesResponse a = snapshot(0, moved), b = snapshot(1, moved);
    PriceListModel model;
    int tick = 0;
    for (auto _ : state) {
        const PricesResponse &next = (tick++ % 2) ? b : a;
        model.apply(HomeScreenModel::filterPrices(next.prices, SelectedCategory::Tab::All));
        benchmark::DoNotOptimize(model.rowCount());
    }
}
// The argument is the number of moving products. With 0 both snapshots are equal, which leaves the
// cost of finding that nothing changed.
BENCHMARK(BM_ApplySnapshot)->Arg(0)->Arg(5)->Arg(37)->Unit(benchmark::kMicrosecond);

// Prices stay fixed here, so only the tab filter differs from one iteration to the next, starting
// with All.
void BM_SwitchCategory(benchmark::State &state)
{
    const PricesResponse s = snapshot(0, 0);
    PriceListModel model;
    int tick = 0;
    for (auto _ : state) {
        model.apply(HomeScreenModel::filterPrices(
            s.prices, (tick++ % 2) ? SelectedCategory::Tab::Gold : SelectedCategory::Tab::All));
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_SwitchCategory)->Unit(benchmark::kMicrosecond);

// The loaded home screen at 390 × 844: one snapshot through the stream value (model, view model,
// every binding) and, with `render`, the next frame drawn by the software renderer.
void BM_ScreenSnapshot(benchmark::State &state)
{
    const int moved = int(state.range(0));
    const bool render = state.range(1) != 0;
    AppContext::Options options;
    options.config.apiBase = QStringLiteral("http://127.0.0.1:9/api"); // nothing answers
    options.config.appKey = QString(64, QLatin1Char('a'));
    options.config.dataDir = QDir::tempPath() + QStringLiteral("/rivo-bench");
    // An hour between polls keeps the context's own polling from mixing with the snapshots set by
    // hand below.
    options.timing.pollInterval = std::chrono::hours(1);
    AppContext context(std::move(options));
    AppContext::setInstance(&context);
    {
        // The inner scope destroys the view and its bindings while the context they use is still
        // alive.
        QQuickView view;
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(390, 844);
        view.setInitialProperties(
            {{QStringLiteral("parts"), QVariant::fromValue(context.parts())}});
        view.setSource(QUrl(QStringLiteral("qrc:/TavikRivo/Boards/HomeScreen.qml")));
        if (view.status() != QQuickView::Ready) {
            state.SkipWithError("HomeScreen.qml did not load");
            return;
        }
        view.show();
        PriceStream *stream = context.prices();
        // The first snapshot and the first frame are done before timing starts, so one-time setup
        // is not counted. The loop then starts at tick 1, which differs from this tick 0.
        stream->setData(snapshot(0, moved));
        QCoreApplication::processEvents();
        view.grabWindow();

        int tick = 1;
        for (auto _ : state) {
            // Building the snapshot is inside the timed loop here, unlike in BM_ApplySnapshot.
            stream->setData(snapshot(tick++, moved));
            if (render)
                view.grabWindow();
        }
    }
    AppContext::setInstance(nullptr);
}
// Each pair is the number of moving products and the render flag.
BENCHMARK(BM_ScreenSnapshot)
    ->Args({5, 0})
    ->Args({37, 0})
    ->Args({5, 1})
    ->Args({37, 1})
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    // The environment is set before QGuiApplication, whose constructor loads the platform plugin.
    // The software backend is forced, whereas a platform chosen by the caller is kept and
    // offscreen is only the default.
    qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    AppFonts::load();
    AppTheme::installApplicationDefaults();
    // The style must be chosen before any QML that imports Qt Quick Controls is loaded, which
    // happens inside the benchmarks.
    QQuickStyle::setStyle(QStringLiteral("Material"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
