#pragma once

#include "feeds/MarketFeed.h"
#include "http/ApiResponse.h"
#include "storage/ProductStore.h"

#include "model/RivoPrice.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

// The store's current prices: the feed's raw prices with the stored margins applied by the
// program's own price arithmetic. The price payload is serialised once per market tick or
// admin change and then served from memory. Freshness: the payload's age is the age of the
// feed's last update; it is stale beyond 15 seconds.
class PriceBoard : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<qint64()>; // milliseconds since the epoch

    PriceBoard(MarketFeed &feed, ProductStore &products, int tickMs, Clock clock,
               QObject *parent = nullptr);

    void start();

    // The reply of the price endpoints, ready to send: its body is the envelope, its wire the
    // complete HTTP 200 message. Copies share the bytes.
    const ApiResponse &pricesReply() const { return m_reply; }
    const QByteArray &pricesBody() const { return m_reply.body; }

    // Every catalogue product in the admin list's order, with its current prices (0 for a
    // product the feed does not carry).
    std::vector<RivoPrice> adminProducts() const;
    // The products the feed carries, in list order.
    std::vector<RivoPrice> publishedProducts() const;

    // The customer prices of `settings` at the current market prices are finite numbers.
    bool givesFinitePrices(const ProductSettings &settings) const;

    // Serialises the payload again; called after every change of margins, order or visibility.
    void rebuild();

    // The reply of the price endpoints around a payload.
    static ApiResponse pricesResponse(const QByteArray &body);

    // Drill controls: pretend the feed's last update was `seconds` earlier; publish no prices.
    void setStaleOffsetSeconds(qint64 seconds);
    void setEmpty(bool empty);

    static constexpr qint64 staleAfterMs = 15000;

private:
    RivoPrice priceOf(const ProductSettings &settings) const;
    void onTick();

    MarketFeed &m_feed;
    ProductStore &m_products;
    Clock m_clock;
    QTimer m_timer;
    ApiResponse m_reply;
    qint64 m_staleOffsetMs = 0;
    bool m_empty = false;
};
