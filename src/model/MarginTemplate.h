#pragma once

#include "model/MarginType.h"

#include <nlohmann/json.hpp>

// One margin choice without a product: the last bulk margin applied to a product group (kept on
// the device), the result of the margin edit dialog, or a margin change sent to the server.
struct MarginTemplate {
    // The JSON names of a margin choice, shared by every record that carries one.
    static constexpr const char *typeKey = "margin_type";
    static constexpr const char *buyKey = "buy_margin";
    static constexpr const char *sellKey = "sell_margin";

    MarginType marginType = MarginType::percent;
    double buyMargin = 0;
    double sellMargin = 0;

    bool operator==(const MarginTemplate &) const = default;

    // {"margin_type": "fixed" or "percent", "buy_margin": …, "sell_margin": …}, in this order.
    nlohmann::ordered_json toJson() const;
};
