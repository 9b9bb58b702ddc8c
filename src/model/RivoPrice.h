#pragma once

#include "model/Category.h"
#include "model/Instant.h"
#include "model/MarginType.h"
#include "model/PriceDirection.h"

#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

// One product's prices as the store server publishes them: the customer buy and sell prices,
// the raw prices before the store's margin, the margin itself and the last significant move.
// `symbol` joins a product across snapshots.
struct RivoPrice {
    qint64 id = 0;
    QString symbol;
    QString name;
    Category category = Category::gold;
    double buy = 0;
    double sell = 0;
    double rawBuy = 0;
    double rawSell = 0;
    Instant updatedAt;
    bool isVisible = false;
    qint64 sortOrder = 0;
    MarginType marginType = MarginType::percent;
    double buyMargin = 0;
    double sellMargin = 0;
    PriceDirection direction = PriceDirection::flat;
    double priceChange = 0;

    // Reads one price object of the server (see JsonFields). Missing or null keys take their
    // defaults and unreadable numbers read as 0, but a non-integer "id"/"sort_order" or a non-text
    // "symbol"/"name"/"category"/"margin_type" throws JsonTypeFailure.
    static RivoPrice fromJson(const nlohmann::ordered_json &object);

    // The server's form of the record; `direction` and `priceChange` are not written.
    nlohmann::ordered_json toJson() const;

    bool operator==(const RivoPrice &) const = default;
};
