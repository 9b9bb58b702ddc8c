/*
 * Builds a price snapshot from a server's JSON object and chooses the source name to show for it.
 * Prices are parsed one by one through RivoPrice::fromJson, and a failure in one of them abandons
 * the whole snapshot. The remaining keys are optional, and an absent or null one leaves the field
 * at its initial value or a computed substitute.
 */
#include "data/models/PricesResponse.h"

#include "core/utils/AppTimezone.h"
#include "data/models/JsonFailures.h"
#include "data/models/JsonFields.h"

#include <limits>
#include <string>

namespace
{

using Json = nlohmann::ordered_json;

using JsonFields::valueAt;

std::optional<qint64> readOptionalInteger(const Json &object, const char *key)
{
    return JsonFields::optionalInteger(object, key);
}

} // namespace

PricesResponse PricesResponse::fromJson(const nlohmann::ordered_json &object)
{
    if (!object.is_object())
        throw JsonTypeFailure(std::string("a price snapshot must be an object, not ") +
                              object.type_name());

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

    if (const Json *source = valueAt(object, "source"))
        response.source = RivoPrice::_textForm(*source);
    const Json *updatedAt = valueAt(object, "updated_at");
    // A snapshot without a time stamp counts as taken now.
    response.updatedAt =
        updatedAt ? AppTimezone::parseApi(RivoPrice::_textForm(*updatedAt)) : AppTimezone::now();
    // Only a JSON true marks the snapshot stale; 1 or "true" gives false.
    if (const Json *stale = valueAt(object, "is_stale"))
        response.isStale = stale->is_boolean() && stale->get<bool>();
    if (const Json *label = valueAt(object, "source_label"))
        response.sourceLabel = RivoPrice::_textForm(*label);
    // Falls back to the number of parsed prices, so this must follow the loop. A count that is
    // sent is kept even when it differs from the list's length.
    response.priceCount =
        readOptionalInteger(object, "price_count").value_or(response.prices.size());
    response.refreshAgeSeconds = readOptionalInteger(object, "refresh_age_seconds");
    return response;
}

// A label sent by the server wins; an empty one is treated like a missing one. Any source other
// than "api2", an empty one included, gets the first label.
QString PricesResponse::displaySourceLabel() const
{
    if (sourceLabel && !sourceLabel->isEmpty())
        return *sourceLabel;
    if (source == QLatin1StringView("api2"))
        return QStringLiteral("API Kaynağı 2");
    return QStringLiteral("API Kaynağı 1");
}
