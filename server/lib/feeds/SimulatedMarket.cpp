#include "feeds/SimulatedMarket.h"

#include <cmath>

namespace
{

struct DriverSpec {
    double start;
    double stepPerSecond; // standard deviation of the relative step over one second
};

// Starting levels for late 2026 and the size of their moves.
constexpr std::array<DriverSpec, SimulatedMarket::driverCount> specs{{
    {43.80, 1.2e-4},  // USD/TRY
    {1.165, 1.0e-4},  // EUR/USD
    {1.335, 1.0e-4},  // GBP/USD
    {0.805, 1.0e-4},  // USD/CHF
    {0.655, 1.2e-4},  // AUD/USD
    {1.385, 1.0e-4},  // USD/CAD
    {3.7505, 1.0e-5}, // USD/SAR (pegged)
    {149.5, 1.2e-4},  // USD/JPY
    {4150.0, 3.0e-4}, // gold ounce, USD
    {50.5, 5.0e-4},   // silver ounce, USD
    {1560.0, 4.0e-4}, // platinum ounce, USD
    {1280.0, 5.0e-4}, // palladium ounce, USD
}};

// Pull back towards the starting level per tick, so that a long demo does not drift away.
constexpr double meanReversion = 0.002;

// Fine gold in grams per coin: gross weight × 22 carat (0.916). Old coins trade a little
// below new ones for wear.
constexpr double fine22 = 0.916;
constexpr double oldCoinDiscount = 0.985;

} // namespace

SimulatedMarket::SimulatedMarket(int tickMs, quint64 seed)
    : m_stepScale(std::sqrt(double(tickMs) / 1000.0)), m_random(seed)
{
    for (int i = 0; i < driverCount; ++i)
        m_levels[i] = specs[i].start;
    derive();
}

bool SimulatedMarket::tick(qint64 nowMs)
{
    std::normal_distribution<double> normal(0.0, 1.0);
    for (int i = 0; i < driverCount; ++i) {
        const double logLevel = std::log(m_levels[i]);
        const double logStart = std::log(specs[i].start);
        const double step = specs[i].stepPerSecond * m_stepScale * normal(m_random);
        m_levels[i] = std::exp(logLevel - meanReversion * (logLevel - logStart) + step);
    }
    m_swingUp = !m_swingUp;
    derive();
    recordReading(nowMs);
    return true;
}

void SimulatedMarket::put(const char *symbol, double mid, double spread)
{
    // 2 % from one tick to the next: more than the largest threshold relative to its price
    // (0.002 TL on the yen's 0.29 TL is 0.7 %).
    if (m_moveEveryTick)
        mid *= m_swingUp ? 1.01 : 0.99;
    keepQuote(QString::fromLatin1(symbol),
              MarketQuote{mid * (1 - spread / 2), mid * (1 + spread / 2)});
}

void SimulatedMarket::derive()
{
    const auto &l = m_levels;
    const double usd = l[usdTry];
    const double gram = l[goldOunce] * usd / gramsPerOunce;

    put("USDTRY", usd, 0.0015);
    put("EURTRY", l[eurUsd] * usd, 0.0015);
    put("EURUSD", l[eurUsd], 0.0005);
    put("GBPTRY", l[gbpUsd] * usd, 0.002);
    put("CHFTRY", usd / l[usdChf], 0.002);
    put("AUDTRY", l[audUsd] * usd, 0.003);
    put("CADTRY", usd / l[usdCad], 0.003);
    put("SARTRY", usd / l[usdSar], 0.003);
    put("JPYTRY", usd / l[usdJpy], 0.003);

    put("HAS", gram * 0.995, 0.0025);
    put("GRAM", gram, 0.0025);
    put("AYAR22", gram * fine22, 0.004);
    put("AYAR14", gram * 0.585, 0.004);
    put("KULCEALTIN", gram * 0.995, 0.003);

    put("ONS", l[goldOunce], 0.001);
    put("USDKG", l[goldOunce] / gramsPerOunce * 1000, 0.002);
    put("EURKG", l[goldOunce] / gramsPerOunce * 1000 / l[eurUsd], 0.002);
    put("GUMUSTRY", l[silverOunce] * usd / gramsPerOunce, 0.004);
    put("XAUXAG", l[goldOunce] / l[silverOunce], 0.002);
    put("XAGUSD", l[silverOunce], 0.002);
    put("GUMUSUSD", l[silverOunce] / gramsPerOunce * 1000, 0.004);
    put("XPTUSD", l[platinumOunce], 0.003);
    put("XPDUSD", l[palladiumOunce], 0.004);
    put("PLATIN", l[platinumOunce] / gramsPerOunce * 1000, 0.004);
    put("PALADYUM", l[palladiumOunce] / gramsPerOunce * 1000, 0.005);

    struct Coin {
        const char *newCode;
        const char *oldCode;
        double grossGrams;
    };
    static constexpr Coin coins[] = {
        {"CEYREK_YENI", "CEYREK_ESKI", 1.754}, {"YARIM_YENI", "YARIM_ESKI", 3.508},
        {"TAM_YENI", "TAM_ESKI", 7.016},       {"ATA_YENI", "ATA_ESKI", 7.216},
        {"ATA5_YENI", "ATA5_ESKI", 36.08},     {"GREMSE_YENI", "GREMSE_ESKI", 17.54},
    };
    for (const Coin &coin : coins) {
        const double fineGrams = coin.grossGrams * fine22;
        put(coin.newCode, gram * fineGrams, 0.006);
        put(coin.oldCode, gram * fineGrams * oldCoinDiscount, 0.006);
    }
}
