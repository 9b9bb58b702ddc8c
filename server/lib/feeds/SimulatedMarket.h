#pragma once

#include "feeds/MarketFeed.h"

#include <array>
#include <random>

// A plausible late-2026 market for demos and tests. A few drivers (USD/TRY, the major
// currencies against the dollar, the metal ounces) walk randomly around their starting levels
// each tick; every product is derived from them so that the board's relations hold: gram gold
// is ounce × USD/TRY / 31.1035, has, 22 and 14 carat and the coins follow gram gold by their
// fine weight, cross rates follow from the dollar rates. Buy is below sell by a spread per
// product. Step sizes are chosen so that the program's move thresholds are crossed on a good
// share of ticks.
class SimulatedMarket : public MarketFeed
{
public:
    explicit SimulatedMarket(int tickMs, quint64 seed = std::random_device{}());

    QString source() const override { return QStringLiteral("simulated"); }
    QString sourceLabel() const override { return QStringLiteral("Simülasyon"); }
    bool tick(qint64 nowMs) override;
    // Every product then moves 1 % up and down in turn on every tick, past every move threshold
    // of the program, whatever the walk does: every row of a board changes each time.
    void setMoveEveryTick(bool on)
    {
        m_moveEveryTick = on;
        derive();
    }

    static constexpr double gramsPerOunce = 31.1035;

    // The drivers, in the order of their table.
    enum Driver {
        usdTry,
        eurUsd,
        gbpUsd,
        usdChf,
        audUsd,
        usdCad,
        usdSar,
        usdJpy,
        goldOunce,
        silverOunce,
        platinumOunce,
        palladiumOunce,
        driverCount
    };
    double driver(Driver d) const { return m_levels[d]; }

private:
    void derive();
    void put(const char *symbol, double mid, double spread);

    double m_stepScale;
    bool m_moveEveryTick = false;
    bool m_swingUp = false;
    std::mt19937_64 m_random;
    std::array<double, driverCount> m_levels{};
};
