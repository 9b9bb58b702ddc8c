#pragma once

#include <QtGlobal>

#include <optional>

// How fresh the shown prices are, from the current snapshot (or the price stream's failure):
// the connection banner and the last-update line both decide from it.
struct Freshness {
    bool isStale = false;
    // The shown prices are the last good ones, repeated because the server cannot be reached.
    bool hasFailure = false;
    std::optional<qint64> refreshAgeSeconds;
    std::optional<qint64> priceCount;

    // The feed answered with no product at all.
    bool emptyFeed() const { return priceCount && *priceCount == 0; }
    // Stale for more than 14 s (or for an unknown time).
    bool late() const { return isStale && (!refreshAgeSeconds || *refreshAgeSeconds > 14); }
    // Stale for more than a minute.
    bool veryLate() const { return isStale && refreshAgeSeconds && *refreshAgeSeconds > 60; }
    bool urgent() const { return hasFailure || emptyFeed() || veryLate(); }

    bool operator==(const Freshness &) const = default;
};
