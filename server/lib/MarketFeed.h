#pragma once

#include "MarketQuote.h"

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
    // Milliseconds since the epoch of the last update; 0 when the feed never had data.
    qint64 updatedAtMs() const { return m_updatedAtMs; }

protected:
    QHash<QString, MarketQuote> m_quotes;
    qint64 m_updatedAtMs = 0;
};
