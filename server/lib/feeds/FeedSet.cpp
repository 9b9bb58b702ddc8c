/*
 * Merges several feeds into one board on which each product is served by one feed at a time. A
 * tick lets every feed take in its news, judges new readings with the price guard, notes since
 * when each feed has been good for a product, then picks and stores the quotes and sends out the
 * events. The order matters, since each step uses what the one before left in the State records. A
 * feed's index ties together its State, its guard settings, its label and the entries of
 * m_serving. check() instead runs a guard of its own over one round of polls.
 */
#include "feeds/FeedSet.h"
#include "feeds/FeedLog.h"

#include "feeds/HttpFeed.h"

#include <QMap>
#include <QTextStream>

#include <set>

namespace
{

// Keeps the order of the members, so a feed's index is also the index of its guard settings.
std::vector<GuardSettings> guardsOf(const std::vector<FeedSet::Member> &members)
{
    std::vector<GuardSettings> guards;
    for (const FeedSet::Member &member : members)
        guards.push_back(member.guard);
    return guards;
}

QVariantMap eventOf(const PriceGuard::Event &event)
{
    const auto quote = [](const MarketQuote &q) {
        return QVariantMap{{QStringLiteral("buy"), q.buy}, {QStringLiteral("sell"), q.sell}};
    };
    // "served" is present but null when the event has no served quote.
    return {{QStringLiteral("symbol"), event.symbol},
            {QStringLiteral("served"), event.served ? QVariant(quote(*event.served)) : QVariant()},
            {QStringLiteral("held"), quote(event.held)},
            {QStringLiteral("reason"), event.reason}};
}

} // namespace

FeedSet::FeedSet(std::vector<Member> members, Clock clock, qint64 returnAfterMs, QObject *parent)
    : QObject(parent), m_clock(std::move(clock)), m_returnAfterMs(returnAfterMs),
      m_guard(guardsOf(members), m_clock)
{
    const qint64 now = m_clock();
    for (Member &member : members) {
        State state;
        state.feed = std::move(member.feed);
        m_members.push_back(std::move(state));
    }
    // A second loop, because the labels depend on size(), which is final once every member has
    // been moved in.
    for (int i = 0; i < size(); ++i) {
        State &state = m_members[size_t(i)];
        state.watch =
            std::make_unique<FeedWatch>(now, FeedWatch::defaultSilenceMs, nullptr,
                                        size() > 1 ? labelOf(i) : QStringLiteral("the feed"));
        connect(state.watch.get(), &FeedWatch::transition, this, [this, i](const QString &event) {
            QVariantMap fields;
            if (size() > 1)
                fields.insert(QStringLiteral("source"), labelOf(i));
            emit alert(event, fields);
        });
    }
}

FeedSet::~FeedSet() = default;

QString FeedSet::labelOf(int index) const
{
    const QString own = feed(index).sourceLabel();
    return size() > 1 ? QStringLiteral("%1 %2").arg(own).arg(index + 1) : own;
}

namespace
{
// The feed serving the most products; the first on a tie or while none serves.
int leading(const QHash<QString, int> &serving, int count)
{
    // At least one slot, so that max_element has something to point at. It gives the first of
    // equal maxima: counts {2, 2} and the {0} of an empty board both lead to feed 0.
    std::vector<int> counts(size_t(std::max(count, 1)), 0);
    for (const int index : serving)
        ++counts[size_t(index)];
    return int(std::max_element(counts.begin(), counts.end()) - counts.begin());
}
} // namespace

QString FeedSet::source() const
{
    return feed(leading(m_serving, size())).source();
}

QString FeedSet::sourceLabel() const
{
    return labelOf(leading(m_serving, size()));
}

bool FeedSet::isGood(const State &state, const QString &symbol) const
{
    // `passed` outlives a feed's silence or failure, so the feed's present health is asked as
    // well.
    return !state.watch->isStale() && state.feed->hasGoodQuote(symbol) &&
           state.passed.contains(symbol);
}

void FeedSet::judgeReading(int index)
{
    State &state = m_members[size_t(index)];
    state.passed.clear();
    const QHash<QString, MarketQuote> &quotes = state.feed->quotes();
    for (auto it = quotes.begin(); it != quotes.end(); ++it) {
        // A feed may still hold a quote that its last reading did not renew; such a quote is
        // neither judged nor passed.
        if (!state.feed->hasGoodQuote(it.key()))
            continue;
        std::vector<MarketQuote> others;
        for (int j = 0; j < size(); ++j) {
            const State &other = m_members[size_t(j)];
            // The others count by their own good quotes, whether or not the guard passed them, so
            // the result does not hang on which feed is judged first.
            if (j != index && !other.watch->isStale() && other.feed->hasGoodQuote(it.key()))
                others.push_back(other.feed->quotes().value(it.key()));
        }
        if (m_guard.judge(index, it.key(), *it, others))
            state.passed.insert(it.key(), *it);
    }
}

int FeedSet::choose(const QString &symbol, qint64 nowMs) const
{
    // Feeds are tried in order of preference, and the serving feed, while good, ends the search at
    // its own index, so a later feed is reached only when it is not. With a 30000 ms wait, feed 1
    // serving and feed 0 good again since 100000, feed 0 is passed over at 129999 and chosen at
    // 130000.
    const int current = servingFeed(symbol);
    for (int i = 0; i < size(); ++i) {
        const State &state = m_members[size_t(i)];
        if (!isGood(state, symbol))
            continue;
        // A feed ahead of the serving one returns once it has been good for a while; one that
        // was never good before (a slower start) at once.
        if (current < 0 || i >= current || !isGood(m_members[size_t(current)], symbol) ||
            !state.failedOnce.value(symbol) ||
            nowMs - state.goodSinceMs.value(symbol, nowMs) >= m_returnAfterMs)
            return i;
    }
    // No feed qualified: this may be -1 or a feed that is no longer good, so the caller must test
    // the pick again.
    return current;
}

bool FeedSet::tick(qint64 nowMs)
{
    std::vector<int> fresh;
    for (int i = 0; i < size(); ++i) {
        State &state = m_members[size_t(i)];
        state.feed->tick(nowMs);
        // The count of readings, not the result of tick(), tells a new reading, so one with
        // unchanged prices still reaches the watch and the guard.
        if (state.feed->readings() != state.seenReadings) {
            state.seenReadings = state.feed->readings();
            state.watch->quoteTime(state.feed->updatedAtMs(), nowMs);
            fresh.push_back(i);
        }
        state.watch->check(nowMs);
    }
    // Judged after the loop above, so that each reading is compared with what the other feeds hold
    // in this same tick.
    for (const int i : fresh)
        judgeReading(i);

    std::set<QString> symbols;
    for (const State &state : m_members) {
        for (auto it = state.feed->quotes().begin(); it != state.feed->quotes().end(); ++it)
            symbols.insert(it.key());
    }
    for (State &state : m_members) {
        for (const QString &symbol : symbols) {
            if (isGood(state, symbol)) {
                // The time is set once per good spell and kept until the spell ends. remove()
                // gives more than 0 only at that end, so a feed that was never good is not marked
                // as failed and need not wait in choose().
                if (!state.goodSinceMs.contains(symbol))
                    state.goodSinceMs.insert(symbol, nowMs);
            } else if (state.goodSinceMs.remove(symbol) > 0) {
                state.failedOnce.insert(symbol, true);
            }
        }
    }

    bool changed = false;
    // A product no feed carries any longer (a bridge file that dropped it) leaves the board.
    for (const QString &symbol : quotes().keys()) {
        // keys() is a copy, so dropping a quote here does not disturb the loop.
        if (symbols.count(symbol) == 0) {
            m_serving.remove(symbol);
            dropQuote(symbol);
            changed = true;
        }
    }
    qint64 updated = 0;
    // Grouped by the pair of old and new feed, so products that move together share one event.
    QMap<QPair<int, int>, QStringList> switches;
    for (const QString &symbol : symbols) {
        const int current = servingFeed(symbol);
        int pick = choose(symbol, nowMs);
        std::optional<MarketQuote> quote;
        if (pick >= 0 && isGood(m_members[size_t(pick)], symbol)) {
            quote = m_members[size_t(pick)].passed.value(symbol);
        } else if (!quotes().contains(symbol)) {
            // Nothing served yet and nothing good: the first feed that has any quote, which
            // the payload's age shows for what it is; never one the guard holds back.
            for (int i = 0; i < size() && !quote; ++i) {
                const State &state = m_members[size_t(i)];
                if (state.passed.contains(symbol)) {
                    pick = i;
                    quote = state.passed.value(symbol);
                }
            }
        }
        // The product keeps its last quote and its serving feed, and adds nothing to the update
        // time.
        if (!quote)
            continue;
        if (current >= 0 && pick != current)
            switches[qMakePair(current, pick)].append(symbol);
        m_serving.insert(symbol, pick);
        updated = std::max(updated, m_members[size_t(pick)].feed->updatedAtMs());
        if (keepQuote(symbol, *quote)) {
            m_guard.served(symbol, *quote);
            changed = true;
        }
    }
    // The update time moves forward only: after a switch from a feed read at 5000 to one read at
    // 4000 it stays at 5000.
    if (updated > updatedAtMs()) {
        recordReading(updated);
        changed = true;
    }

    // Sent after the quotes and m_serving are up to date, so a receiver that asks servingFeed()
    // gets the new feed.
    for (const PriceGuard::Event &event : m_guard.takeEvents())
        emit alert(event.name, eventOf(event));
    for (auto it = switches.begin(); it != switches.end(); ++it) {
        const QString from = labelOf(it.key().first);
        const QString to = labelOf(it.key().second);
        qCWarning(lcFeed).noquote() << QStringLiteral("feed_switched: %1 serves %2 instead of %3")
                                           .arg(to, it->join(QStringLiteral(", ")), from);
        emit alert(switchedEvent, {{QStringLiteral("from"), from},
                                   {QStringLiteral("to"), to},
                                   {QStringLiteral("symbols"), *it}});
    }
    return changed;
}

int FeedSet::check(const std::vector<HttpFeed *> &feeds, const std::vector<GuardSettings> &guards,
                   QTextStream &out)
{
    // All feeds are polled before the first is printed, because each quote is held against those
    // of the others.
    for (HttpFeed *feed : feeds)
        feed->pollAndWait();
    PriceGuard guard(guards, [] { return qint64(0); });
    int faults = 0;
    for (int i = 0; i < int(feeds.size()); ++i) {
        if (feeds.size() > 1)
            out << "Sağlayıcı " << i + 1 << "\t"
                << feeds[size_t(i)]->url().toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)
                << "\n";
        const auto heldWhy = [&](const QString &symbol, const MarketQuote &quote) {
            std::vector<MarketQuote> others;
            for (int j = 0; j < int(feeds.size()); ++j) {
                if (j != i && feeds[size_t(j)]->hasGoodQuote(symbol))
                    others.push_back(feeds[size_t(j)]->quotes().value(symbol));
            }
            return guard.wouldHold(i, symbol, quote, others);
        };
        faults += feeds[size_t(i)]->check(out, heldWhy);
    }
    return faults == 0 ? 0 : 1;
}
