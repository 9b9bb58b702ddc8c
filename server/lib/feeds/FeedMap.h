#pragma once

#include "feeds/FeedNumber.h"
#include "feeds/FeedPath.h"
#include "feeds/MarketQuote.h"
#include "feeds/PriceGuard.h"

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

// How a provider writes the time of its reply: seconds or milliseconds since the epoch (a
// number or a text of digits), an ISO 8601 text (Istanbul time where it names no offset), or a
// QDateTime pattern such as "dd-MM-yyyy HH:mm:ss" read in Istanbul time (UTC+3).
class FeedTimeFormat
{
public:
    // Throws FeedMapError when `name` is none of the above or a pattern that does not read a
    // date and a time to the second.
    static FeedTimeFormat named(const QString &name);

    // Milliseconds since the epoch, or none when `value` holds no time of the format between
    // the years 2001 and 2100.
    std::optional<qint64> read(const nlohmann::ordered_json &value) const;

    const QString &name() const { return m_name; }

private:
    enum Kind { seconds, milliseconds, iso, pattern } m_kind = seconds;
    QString m_name;
};

// What one reply gave: the quotes it held, and for every mapped product it did not give, why.
// Where the map names the reply's own time: that time, or why it could not be read.
struct FeedReading {
    QHash<QString, MarketQuote> quotes;
    QHash<QString, QString> problems; // symbol -> reason
    std::optional<qint64> timeMs;
    QString timeProblem;
};

// The mapping of an HTTP feed, read from the JSON file given with --feed-map:
//   {"GRAM": {"buy": "data.GRAMALTIN.alis", "sell": "data.GRAMALTIN.satis"}, ...,
//    "headers": {"X-Api-Key": "..."}, "interval_seconds": 1, "timeout_seconds": 5,
//    "number_format": "auto", "updated_at": "meta.time", "updated_at_format": "unix",
//    "max_move_percent": 5, "confirm_polls": 3}
// Every key but the settings is a product symbol of the catalogue; an entry may carry its own
// "max_move_percent".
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
    const GuardSettings &guard() const { return m_guard; }
    // Where the reply carries its own time, if the map says.
    const std::optional<FeedPath> &updatedAt() const { return m_updatedAt; }
    const FeedTimeFormat &timeFormat() const { return m_timeFormat; }

    static constexpr qint64 maxFileBytes = 256 * 1024;

private:
    std::vector<Entry> m_entries; // in the file's order
    QList<QPair<QByteArray, QByteArray>> m_headers;
    int m_intervalMs = 1000;
    int m_timeoutMs = 5000;
    FeedNumberFormat m_format = FeedNumberFormat::automatic;
    GuardSettings m_guard;
    std::optional<FeedPath> m_updatedAt;
    FeedTimeFormat m_timeFormat;
};
