#pragma once

#include "model/Instant.h"
#include "model/RivoPrice.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <optional>

// One price snapshot of the store server: all products in the server's order, when the server
// last refreshed them, and what it says about the freshness of its own upstream feed.
// There is no writer; the price repository builds changed snapshots field by field.
struct PricesResponse {
    QList<RivoPrice> prices;
    Instant updatedAt;
    bool isStale = false;
    QString source = QStringLiteral("api1");
    std::optional<QString> sourceLabel;
    qint64 priceCount = 0;
    std::optional<qint64> refreshAgeSeconds;
    // Set on the copy of the last good snapshot that the price repository publishes again after
    // a poll failed twice: the program lost its server. Not part of the server's JSON.
    bool repeatsLastGood = false;

    // Reads the snapshot object ("prices", "updated_at", "is_stale", "source", "source_label",
    // "price_count", "refresh_age_seconds"). A "prices" that is not a list, an element that is not
    // an object or not a valid price, or a non-integer count throws JsonTypeFailure.
    static PricesResponse fromJson(const nlohmann::ordered_json &object);

    // The feed label to show: the server's label when it has one, else a name for the source.
    QString displaySourceLabel() const;

    bool operator==(const PricesResponse &) const = default;
};
