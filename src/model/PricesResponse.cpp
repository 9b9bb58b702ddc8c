/*
 * Builds a price snapshot from the server's JSON and picks the label shown for its feed. Wrong
 * container types are refused before anything is read from them. Each list element then goes
 * through RivoPrice::fromJson, so one bad price makes the whole snapshot fail.
 */
#include "model/PricesResponse.h"

#include "model/AppTimezone.h"
#include "model/JsonFailures.h"
#include "model/JsonFields.h"

#include <string>

namespace
{
using Json = nlohmann::ordered_json;
} // namespace

PricesResponse PricesResponse::fromJson(const nlohmann::ordered_json &object)
{
    if (!object.is_object())
        throw JsonTypeFailure(std::string("a price snapshot must be an object, not ") +
                              object.type_name());

    using namespace JsonFields;
    PricesResponse response;
    if (const Json *prices = valueAt(object, "prices")) {
        if (!prices->is_array())
            throw JsonTypeFailure(std::string("\"prices\" must be a list, not ") +
                                  prices->type_name());
        response.prices.reserve(qsizetype(prices->size()));
        for (const Json &element : *prices) {
            if (!element.is_object())
                throw JsonTypeFailure(std::string("a price must be an object, not ") +
                                      element.type_name());
            response.prices.append(RivoPrice::fromJson(element));
        }
    }

    response.source = textOr(object, "source", response.source);
    const Json *updatedAt = valueAt(object, "updated_at");
    // Without a time from the server the moment of reading is used, so the same JSON read twice
    // can give snapshots that compare unequal.
    response.updatedAt =
        updatedAt ? AppTimezone::parseApi(textForm(*updatedAt)) : AppTimezone::now();
    response.isStale = isTrue(object, "is_stale");
    if (const Json *label = valueAt(object, "source_label"))
        response.sourceLabel = textForm(*label);
    // The list length is the fallback count, so this must run after the prices are appended.
    response.priceCount = integerOr(object, "price_count", response.prices.size());
    response.refreshAgeSeconds = optionalInteger(object, "refresh_age_seconds");
    return response;
}

QString PricesResponse::displaySourceLabel() const
{
    if (sourceLabel && !sourceLabel->isEmpty())
        return *sourceLabel;
    // Only "api2" gets the second label; an unknown source shows the first.
    if (source == QLatin1StringView("api2"))
        return QStringLiteral("API Kaynağı 2");
    return QStringLiteral("API Kaynağı 1");
}
