#pragma once

#include "client/KeyValueStore.h"
#include "model/BulkMarginScope.h"
#include "model/MarginTemplate.h"

#include <nlohmann/json.hpp>

#include <optional>

// The device-local admin data: the last bulk margin applied per product group (a JSON object
// {"margin_type", "buy_margin", "sell_margin"} under the group's "tg_default_margin_*" key), an
// older unscoped template that still serves the gold group, and the presence flag
// "tg_admin_products" of an earlier release. Templates only fill the bulk panels; they are never
// applied to prices on the device.
class AdminSettingsStorage
{
public:
    explicit AdminSettingsStorage(KeyValueStore &store) : m_store(store) {}

    void saveDefaultMarginTemplate(BulkMarginScope scope, const MarginTemplate &margins);
    // None when nothing is stored. A stored text that is not a JSON object, or whose
    // "margin_type" is neither a text nor null, throws JsonFormatFailure / JsonTypeFailure; a
    // margin type other than "fixed" reads as percent.
    std::optional<MarginTemplate> loadDefaultMarginTemplate(BulkMarginScope scope) const;
    // Removes all four keys.
    void clear();
    // "tg_admin_products" is present.
    bool hasSavedSettings() const;

    // A number as its value; anything else by its text form read with a decimal point
    // ("2.5" is 2.5; "2,5", null and texts that are no number give 0).
    static double toDouble(const nlohmann::ordered_json &value);

    static const QString legacyTemplateKey;
    static const QString adminProductsKey;

private:
    KeyValueStore &m_store;
};
