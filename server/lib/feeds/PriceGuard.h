#pragma once

#include "feeds/MarketQuote.h"

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

// How much a provider's quote may move before it is held back, from its feed map.
struct GuardSettings {
    double maxMovePercent = 5;
    int confirmPolls = 3;
    QHash<QString, double> maxMoveBySymbol; // a product's own limit, where the map sets one
    bool enabled = true;                    // off for feeds without a map (file, simulated)

    static GuardSettings off()
    {
        GuardSettings settings;
        settings.enabled = false;
        return settings;
    }

    double maxMoveFor(const QString &symbol) const
    {
        return maxMoveBySymbol.value(symbol, maxMovePercent);
    }
};

// Keeps implausible quotes off the board. A quote whose buy is above its sell is never served.
// A quote that moved more than its limit against the product's last served quote is held back
// until its provider has repeated it (within 0.5 %) for `confirmPolls` readings in a row, the
// first held one counted, or until another provider agrees with it within 0.5 %; while another
// provider gives a price that disagrees, repetition alone does not serve it. The first quote of
// a product is checked against the other providers where there are any.
//
// Each holding-back logs one line; `takeEvents` hands out "feed_suspect" (at most once per
// product per 10 minutes) and "feed_confirmed" (a held quote became servable) for the alerts.
class PriceGuard
{
public:
    using Clock = std::function<qint64()>; // milliseconds since the epoch

    struct Event {
        QString name; // suspectEvent or confirmedEvent
        QString symbol;
        std::optional<MarketQuote> served; // the last served quote, none before the first
        MarketQuote held;
        QString reason;
    };

    PriceGuard(std::vector<GuardSettings> settingsByFeed, Clock clock);

    // One reading of feed `feed` gave `offered` for `symbol`; `others` are the quotes the other
    // providers give for it now. True when the quote may be served.
    bool judge(int feed, const QString &symbol, const MarketQuote &offered,
               const std::vector<MarketQuote> &others);
    // Why `judge` would hold the quote back, without changing anything ("" when it would not).
    QString wouldHold(int feed, const QString &symbol, const MarketQuote &offered,
                      const std::vector<MarketQuote> &others) const;

    // The quote now served for `symbol`: the reference of its later moves.
    void served(const QString &symbol, const MarketQuote &quote);
    std::optional<MarketQuote> lastServed(const QString &symbol) const;

    std::vector<Event> takeEvents();

    // Buy and sell each within `percent` of the other quote's.
    static bool agrees(const MarketQuote &a, const MarketQuote &b, double percent = agreePercent);
    // The larger of the buy's and the sell's move from `from` to `to`, in percent.
    static double movePercent(const MarketQuote &from, const MarketQuote &to);

    static constexpr double agreePercent = 0.5;
    static constexpr qint64 suspectEveryMs = 10 * 60 * 1000;
    static inline const QString suspectEvent = QStringLiteral("feed_suspect");
    static inline const QString confirmedEvent = QStringLiteral("feed_confirmed");

private:
    enum class Kind { none, crossed, contradicted, move };
    struct Hold {
        Kind kind = Kind::none;
        MarketQuote candidate;
        int repeats = 0;
    };
    // Why the quote is held, and whether it is a move (which repetition may confirm).
    QString reasonFor(int feed, const QString &symbol, const MarketQuote &offered,
                      const std::vector<MarketQuote> &others, Kind *kind) const;
    void release(int feed, const QString &symbol, const MarketQuote &offered);
    const GuardSettings &settingsOf(int feed) const;

    std::vector<GuardSettings> m_settings;
    Clock m_clock;
    QHash<QString, MarketQuote> m_served;
    QHash<QString, Hold> m_holds; // by feed and symbol
    QHash<QString, qint64> m_lastSuspectMs;
    std::vector<Event> m_events;
};
