/*
 * Decides for each reading whether a quote may be served, from the last served quote, the other
 * providers and the quotes held before. reasonFor gives the verdict without changing state;
 * wouldHold adds the repeat count as a preview, while judge stores that count, logs and queues
 * events. The caller must report what it serves through served, because judge does not move the
 * reference itself. Holds are kept per feed and symbol, but the served quote and the time of the
 * last suspect event are shared by all feeds.
 */
#include "feeds/PriceGuard.h"
#include "feeds/FeedLog.h"

#include <cmath>

namespace
{

// The space keeps keys apart: without it, feed 1 with "2X" and feed 12 with "X" would share a
// hold.
QString holdKey(int feed, const QString &symbol)
{
    return QString::number(feed) + QLatin1Char(' ') + symbol;
}

QString text(const MarketQuote &quote)
{
    return QStringLiteral("%1/%2").arg(QString::number(quote.buy, 'g', 10),
                                       QString::number(quote.sell, 'g', 10));
}

} // namespace

PriceGuard::PriceGuard(std::vector<GuardSettings> settingsByFeed, Clock clock)
    : m_settings(std::move(settingsByFeed)), m_clock(std::move(clock))
{
}

const GuardSettings &PriceGuard::settingsOf(int feed) const
{
    // Static because a reference to it is returned; a feed without an entry is guarded with the
    // default limits.
    static const GuardSettings defaults;
    return feed >= 0 && size_t(feed) < m_settings.size() ? m_settings[size_t(feed)] : defaults;
}

bool PriceGuard::agrees(const MarketQuote &a, const MarketQuote &b, double percent)
{
    return movePercent(a, b) <= percent;
}

double PriceGuard::movePercent(const MarketQuote &from, const MarketQuote &to)
{
    // Relative to the starting value, so 100 to 105 is 5 % but 105 to 100 about 4.8 %. From zero,
    // any change counts as infinite and exceeds every finite limit.
    const auto move = [](double a, double b) {
        return a > 0 ? std::abs(b - a) / a * 100 : (b == a ? 0.0 : HUGE_VAL);
    };
    return std::max(move(from.buy, to.buy), move(from.sell, to.sell));
}

QString PriceGuard::reasonFor(int feed, const QString &symbol, const MarketQuote &offered,
                              const std::vector<MarketQuote> &others, Kind *kind) const
{
    *kind = Kind::none;
    const GuardSettings &settings = settingsOf(feed);
    if (!settings.enabled)
        return {};
    // Tested before the other providers, so that no agreement can clear a crossed quote.
    if (offered.buy > offered.sell) {
        *kind = Kind::crossed;
        return QStringLiteral("buy above sell");
    }
    // One agreeing provider is enough, whatever the rest say and however far the price moved.
    const auto confirmed = std::any_of(others.begin(), others.end(),
                                       [&](const MarketQuote &o) { return agrees(o, offered); });
    if (confirmed)
        return {};
    const auto served = m_served.constFind(symbol);
    if (served == m_served.constEnd()) {
        // With nothing to compare against, the first quote passes.
        if (others.empty())
            return {};
        *kind = Kind::move;
        return QStringLiteral("the first quote differs %1 % from another provider")
            .arg(movePercent(others.front(), offered), 0, 'f', 1);
    }
    const double move = movePercent(*served, offered);
    const double most = settings.maxMoveFor(symbol);
    if (move <= most)
        return {};
    // Another provider that gives a different price is the arbiter: repetition alone does not
    // serve the jump while one disagrees.
    *kind = others.empty() ? Kind::move : Kind::contradicted;
    return QStringLiteral("moved %1 %, more than %2 %%3")
        .arg(move, 0, 'f', 1)
        .arg(most)
        .arg(others.empty() ? QString() : QStringLiteral("; another provider disagrees"));
}

QString PriceGuard::wouldHold(int feed, const QString &symbol, const MarketQuote &offered,
                              const std::vector<MarketQuote> &others) const
{
    Kind kind;
    QString reason = reasonFor(feed, symbol, offered, others, &kind);
    if (kind == Kind::move) {
        const Hold hold = m_holds.value(holdKey(feed, symbol));
        // Counts as judge would: with confirmPolls 3 and two repeats stored, an agreeing quote is
        // the third and gives no reason.
        const bool repeated = hold.kind == Kind::move && agrees(hold.candidate, offered);
        if ((repeated ? hold.repeats + 1 : 1) >= settingsOf(feed).confirmPolls)
            return {};
    }
    return reason;
}

bool PriceGuard::judge(int feed, const QString &symbol, const MarketQuote &offered,
                       const std::vector<MarketQuote> &others)
{
    Kind kind;
    const QString reason = reasonFor(feed, symbol, offered, others, &kind);
    if (kind == Kind::none) {
        release(feed, symbol, offered);
        return true;
    }
    // A new entry starts with Kind::none, which never equals the kind here, so its count begins at
    // 1.
    Hold &hold = m_holds[holdKey(feed, symbol)];
    const bool repeated = hold.kind == kind && agrees(hold.candidate, offered);
    hold.repeats = repeated ? hold.repeats + 1 : 1;
    // The candidate stays the first quote of the run, so slow drift restarts the count: after 110,
    // a buy of 110.4 repeats it (0.36 %), but 110.8 (0.73 %) becomes a new candidate.
    if (!repeated) {
        hold.kind = kind;
        hold.candidate = offered;
    }
    if (kind == Kind::move && hold.repeats >= settingsOf(feed).confirmPolls) {
        if (repeated)
            release(feed, symbol, offered);
        else
            m_holds.remove(holdKey(feed, symbol)); // never held: nothing to confirm
        return true;
    }
    // The run was logged when it began; only a new candidate or kind goes on to log.
    if (repeated)
        return false;

    const std::optional<MarketQuote> old = lastServed(symbol);
    qCWarning(lcFeed).noquote() << QStringLiteral("feed: %1 held back: %2 -> %3: %4")
                                       .arg(symbol, old ? text(*old) : QStringLiteral("none"),
                                            text(offered), reason);
    const qint64 now = m_clock();
    const auto last = m_lastSuspectMs.constFind(symbol);
    // The limit is per symbol over all feeds, and only queued events start the ten minutes anew.
    if (last == m_lastSuspectMs.constEnd() || now - *last >= suspectEveryMs) {
        m_lastSuspectMs.insert(symbol, now);
        m_events.push_back({suspectEvent, symbol, old, offered, reason});
    }
    return false;
}

void PriceGuard::release(int feed, const QString &symbol, const MarketQuote &offered)
{
    const auto held = m_holds.find(holdKey(feed, symbol));
    if (held == m_holds.end())
        return;
    // A price that fell back to normal just ends the hold; only the held price itself, now
    // acceptable, is reported as confirmed.
    if (held->kind != Kind::crossed && agrees(held->candidate, offered)) {
        qCInfo(lcFeed).noquote()
            << QStringLiteral("feed: %1 %2 confirmed").arg(symbol, text(offered));
        // Runs before the caller can report the new quote through served, so the event still
        // carries the previous price.
        m_events.push_back(
            {confirmedEvent, symbol, lastServed(symbol), offered, QStringLiteral("confirmed")});
    }
    m_holds.erase(held);
}

void PriceGuard::served(const QString &symbol, const MarketQuote &quote)
{
    m_served.insert(symbol, quote);
}

std::optional<MarketQuote> PriceGuard::lastServed(const QString &symbol) const
{
    const auto found = m_served.constFind(symbol);
    if (found == m_served.constEnd())
        return std::nullopt;
    return *found;
}

std::vector<PriceGuard::Event> PriceGuard::takeEvents()
{
    // Leaves the queue empty, so each event is handed out once.
    return std::exchange(m_events, {});
}
