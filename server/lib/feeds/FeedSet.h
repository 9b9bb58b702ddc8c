#pragma once

#include "feeds/FeedWatch.h"
#include "feeds/MarketFeed.h"
#include "feeds/PriceGuard.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class HttpFeed;
class QTextStream;

// The store's upstream: one to three feeds in order of preference, each polled on its own,
// their quotes passed through the price guard and each feed watched for silence. A product's
// served quote comes from the first feed with a good quote for it (read by its last reading,
// let through by the guard, from a feed that is not stale). When the serving feed gives none
// the next that does takes over at once; a feed ahead of it takes over again once it has been
// good for `returnAfterMs` (at start, a feed ahead serves as soon as it is good). A product no
// feed gives a good quote for keeps its last served quote, and the update time stops: the
// payload grows stale.
//
// `alert` carries every event for the alert webhook: the watch's "feed_stale" / "feed_ok", the
// guard's "feed_suspect" / "feed_confirmed" and "feed_switched" ({"from", "to", "symbols"}).
class FeedSet : public QObject, public MarketFeed
{
    Q_OBJECT
public:
    using Clock = std::function<qint64()>; // milliseconds since the epoch

    struct Member {
        std::unique_ptr<MarketFeed> feed;
        GuardSettings guard;
    };

    FeedSet(std::vector<Member> members, Clock clock, qint64 returnAfterMs = defaultReturnAfterMs,
            QObject *parent = nullptr);
    ~FeedSet() override;

    // The feed that serves the most products.
    QString source() const override;
    QString sourceLabel() const override;
    bool tick(qint64 nowMs) override;

    int size() const { return int(m_members.size()); }
    MarketFeed &feed(int index) const { return *m_members[size_t(index)].feed; }
    FeedWatch &watch(int index) const { return *m_members[size_t(index)].watch; }
    // "Sağlayıcı 2" with several feeds; the feed's own label with one.
    QString labelOf(int index) const;
    // The feed serving `symbol`, or -1 while none has.
    int servingFeed(const QString &symbol) const { return m_serving.value(symbol, -1); }

    // --check-feed: every feed polled once and printed, the guard marking each product whose
    // quote it would hold back. Gives 0 when every product of every feed was read and let
    // through, 1 otherwise.
    static int check(const std::vector<HttpFeed *> &feeds, const std::vector<GuardSettings> &guards,
                     QTextStream &out);

    static constexpr qint64 defaultReturnAfterMs = 30000;
    static inline const QString switchedEvent = QStringLiteral("feed_switched");

signals:
    // An event for the alert webhook: its name and its fields besides "event", "store", "time".
    void alert(const QString &event, const QVariantMap &fields);

private:
    struct State {
        std::unique_ptr<MarketFeed> feed;
        std::unique_ptr<FeedWatch> watch;
        qint64 seenReadings = 0;
        QHash<QString, MarketQuote> passed; // quotes of the last reading the guard let through
        QHash<QString, qint64> goodSinceMs; // per product, while good
        QHash<QString, bool> failedOnce;    // per product: good once, then not
    };
    bool isGood(const State &state, const QString &symbol) const;
    void judgeReading(int index);
    int choose(const QString &symbol, qint64 nowMs) const;

    std::vector<State> m_members;
    Clock m_clock;
    qint64 m_returnAfterMs;
    PriceGuard m_guard;
    QHash<QString, int> m_serving;
};
