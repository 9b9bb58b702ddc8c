/*
 * Turns the feed's raw quotes into product prices and keeps the finished price reply in memory, so
 * requests are answered without computing anything. Each timer tick advances the feed and then
 * rebuilds the reply. Prices, age and staleness are all fixed at the moment of serialising, so a
 * change in the products or the drill controls shows only after the next rebuild.
 */
#include "feeds/PriceBoard.h"

#include "http/HttpWire.h"

#include "model/PriceCalculator.h"

#include <cmath>

PriceBoard::PriceBoard(MarketFeed &feed, ProductStore &products, int tickMs, Clock clock,
                       QObject *parent)
    : QObject(parent), m_feed(feed), m_products(products), m_clock(std::move(clock))
{
    m_timer.setInterval(tickMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &PriceBoard::onTick);
    // Makes a reply available before the timer has fired once.
    rebuild();
}

void PriceBoard::start()
{
    m_timer.start();
}

void PriceBoard::onTick()
{
    // The result of tick is left unused: age and staleness move with the clock, so the reply is
    // rebuilt even when no quote changed.
    m_feed.tick(m_clock());
    rebuild();
}

RivoPrice PriceBoard::priceOf(const ProductSettings &settings) const
{
    RivoPrice base;
    base.id = settings.id;
    base.symbol = settings.symbol;
    base.name = settings.name;
    base.category = categoryFromCode(settings.category);
    base.isVisible = settings.isVisible;
    base.sortOrder = settings.sortOrder;
    // A symbol the feed does not carry gives a zero quote here; publishedProducts leaves such
    // products out.
    const MarketQuote quote = m_feed.quotes().value(settings.symbol);
    RivoPrice priced =
        PriceCalculator::withMargins(base, quote.buy, quote.sell, settings.marginType,
                                     settings.buyMargin, settings.sellMargin, PriceDirection::flat);
    const qint64 updated =
        m_feed.updatedAtMs() > 0 ? m_feed.updatedAtMs() - m_staleOffsetMs : m_clock();
    priced.updatedAt = Instant::fromUtcMillis(updated);
    return priced;
}

bool PriceBoard::givesFinitePrices(const ProductSettings &settings) const
{
    // Works on the settings passed in, which need not be stored, and on the feed's quotes of this
    // moment.
    const RivoPrice price = priceOf(settings);
    return std::isfinite(price.buy) && std::isfinite(price.sell);
}

std::vector<RivoPrice> PriceBoard::adminProducts() const
{
    std::vector<RivoPrice> out;
    for (const ProductSettings &p : m_products.products())
        out.push_back(priceOf(p));
    return out;
}

std::vector<RivoPrice> PriceBoard::publishedProducts() const
{
    std::vector<RivoPrice> out;
    if (m_empty)
        return out;
    for (const ProductSettings &p : m_products.products()) {
        if (m_feed.quotes().contains(p.symbol))
            out.push_back(priceOf(p));
    }
    return out;
}

void PriceBoard::rebuild()
{
    const qint64 now = m_clock();
    const std::vector<RivoPrice> prices = publishedProducts();
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const RivoPrice &p : prices)
        list.push_back(p.toJson());

    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    data["prices"] = std::move(list);
    if (m_feed.updatedAtMs() > 0) {
        const qint64 updated = m_feed.updatedAtMs() - m_staleOffsetMs;
        // An update time ahead of the clock counts as age 0. An age of 15500 ms is stale and is
        // sent as 15 whole seconds; exactly 15000 ms is not yet stale.
        const qint64 ageMs = std::max<qint64>(0, now - updated);
        data["updated_at"] = Instant::fromUtcMillis(updated).toIso8601().toStdString();
        data["is_stale"] = ageMs > staleAfterMs;
        data["source"] = m_feed.source().toStdString();
        data["source_label"] = m_feed.sourceLabel().toStdString();
        data["price_count"] = prices.size();
        data["refresh_age_seconds"] = ageMs / 1000;
    } else {
        // The feed never delivered: nothing to date, and certainly not fresh.
        data["updated_at"] = Instant::fromUtcMillis(now).toIso8601().toStdString();
        data["is_stale"] = true;
        data["source"] = m_feed.source().toStdString();
        data["source_label"] = m_feed.sourceLabel().toStdString();
        data["price_count"] = prices.size();
        data["refresh_age_seconds"] = nullptr;
    }

    nlohmann::ordered_json envelope = nlohmann::ordered_json::object();
    envelope["success"] = true;
    envelope["data"] = std::move(data);
    envelope["message"] = "";
    m_reply = pricesResponse(QByteArray::fromStdString(envelope.dump()));
    // Comes last because the wire message is serialised from the reply, whose body and headers
    // must be in place.
    m_reply.wire = HttpWire::serialize(m_reply);
}

ApiResponse PriceBoard::pricesResponse(const QByteArray &body)
{
    ApiResponse response;
    response.body = body;
    response.headers.append(qMakePair(QByteArray("Vary"), QByteArray("X-Tavik-App")));
    return response;
}

void PriceBoard::setStaleOffsetSeconds(qint64 seconds)
{
    // With 20, a reading taken just now is dated 20 seconds back and so is reported stale at once.
    m_staleOffsetMs = seconds * 1000;
    rebuild();
}

void PriceBoard::setEmpty(bool empty)
{
    // Empties the published list alone; adminProducts does not look at this flag.
    m_empty = empty;
    rebuild();
}
