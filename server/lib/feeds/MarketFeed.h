#pragma once

#include "feeds/MarketQuote.h"

#include <QHash>
#include <QString>
#include <QtGlobal>

// The upstream of the store's prices: raw buy and sell per product code, and when they were
// last updated. The price board calls `tick` once per market tick.
class MarketFeed
{
public:
    virtual ~MarketFeed() = default;

    // The feed's name in the price payload ("source") and its display label ("source_label").
    virtual QString source() const = 0;
    virtual QString sourceLabel() const = 0;

    // Advances or refreshes the feed. Returns true when the quotes changed.
    virtual bool tick(qint64 nowMs) = 0;

    const QHash<QString, MarketQuote> &quotes() const { return m_quotes; }
    // The time of the quotes, milliseconds since the epoch: of the last reading that gave good
    // quotes (the provider's own time where it gives one); 0 when the feed never had data.
    qint64 updatedAtMs() const { return m_updatedAtMs; }
    // How many readings gave good quotes so far: a new one is a new poll's worth of quotes.
    qint64 readings() const { return m_readings; }
    // The last attempt to read the feed gave a good quote for `symbol` (a product that could
    // not be read keeps its last quote in `quotes`).
    virtual bool hasGoodQuote(const QString &symbol) const { return m_quotes.contains(symbol); }

protected:
    // Keeps `quote` for `symbol`; true when it differs from the quote kept before.
    bool keepQuote(const QString &symbol, const MarketQuote &quote)
    {
        const auto old = m_quotes.constFind(symbol);
        if (old != m_quotes.constEnd() && old->buy == quote.buy && old->sell == quote.sell)
            return false;
        m_quotes.insert(symbol, quote);
        return true;
    }
    void dropQuote(const QString &symbol) { m_quotes.remove(symbol); }
    void replaceQuotes(QHash<QString, MarketQuote> quotes) { m_quotes = std::move(quotes); }
    // A reading gave good quotes; `atMs` is their time.
    void recordReading(qint64 atMs)
    {
        m_updatedAtMs = atMs;
        ++m_readings;
    }

private:
    QHash<QString, MarketQuote> m_quotes;
    qint64 m_updatedAtMs = 0;
    qint64 m_readings = 0;
};
