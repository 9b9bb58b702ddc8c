#pragma once

#include "FeedNumber.h"
#include "FeedPath.h"
#include "MarketQuote.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <vector>

// A refused mapping or path: the text is one line that names what was wrong.
class FeedMapError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What one reply gave: the quotes it held, and for every mapped product it did not give, why.
struct FeedReading {
    QHash<QString, MarketQuote> quotes;
    QHash<QString, QString> problems; // symbol -> reason
};

// The mapping of an HTTP feed, read from the JSON file given with --feed-map:
//   {"GRAM": {"buy": "data.GRAMALTIN.alis", "sell": "data.GRAMALTIN.satis"}, ...,
//    "headers": {"X-Api-Key": "..."}, "interval_seconds": 1, "timeout_seconds": 5,
//    "number_format": "auto"}
// Every key but the four settings is a product symbol of the catalogue.
class FeedMap
{
public:
    struct Entry {
        QString symbol;
        FeedPath buy;
        FeedPath sell;
    };

    // Throws FeedMapError with one line naming the fault: an unknown symbol, an entry without
    // both paths, a path that can never match, a setting out of its bounds.
    static FeedMap fromJson(const QByteArray &text);
    static FeedMap fromFile(const QString &path);

    // Reads every entry from a provider's reply.
    FeedReading read(const nlohmann::ordered_json &document) const;

    const std::vector<Entry> &entries() const { return m_entries; }
    const QList<QPair<QByteArray, QByteArray>> &headers() const { return m_headers; }
    int intervalMs() const { return m_intervalMs; }
    int timeoutMs() const { return m_timeoutMs; }
    FeedNumberFormat numberFormat() const { return m_format; }

    static constexpr qint64 maxFileBytes = 256 * 1024;

private:
    std::vector<Entry> m_entries; // in the file's order
    QList<QPair<QByteArray, QByteArray>> m_headers;
    int m_intervalMs = 1000;
    int m_timeoutMs = 5000;
    FeedNumberFormat m_format = FeedNumberFormat::automatic;
};
