/*
 * Converts one product's price record between the server's JSON and RivoPrice. Reading goes key by
 * key through the JsonFields helpers, which supply a default or throw, and writing uses the
 * snake-case keys only. The margin keys come from MarginTemplate in both directions, so their
 * spelling is kept in one place.
 */
#include "model/RivoPrice.h"

#include "model/AppTimezone.h"
#include "model/JsonFailures.h"
#include "model/JsonFields.h"
#include "model/MarginTemplate.h"

#include <string>

namespace
{
using Json = nlohmann::ordered_json;

// An absent time reads as the current moment, so two readings of such a record can differ in
// updatedAt alone.
Instant readInstant(const Json *value)
{
    if (!value)
        return AppTimezone::now();
    return AppTimezone::parseApi(JsonFields::textForm(*value));
}
} // namespace

RivoPrice RivoPrice::fromJson(const nlohmann::ordered_json &object)
{
    if (!object.is_object())
        throw JsonTypeFailure(std::string("a price must be an object, not ") + object.type_name());

    using namespace JsonFields;
    RivoPrice price;
    price.id = integerOr(object, "id", 0);
    price.symbol = stringOr(object, "symbol", QString());
    price.name = stringOr(object, "name", QString());
    price.category = categoryFromCode(stringOr(object, "category", categoryCode(Category::gold)));
    price.buy = numberAt(object, "buy");
    price.sell = numberAt(object, "sell");
    // The snake-case keys win over the older camel-case ones.
    price.rawBuy =
        valueAt(object, "raw_buy") ? numberAt(object, "raw_buy") : numberAt(object, "rawBuy");
    // Presence decides, not readability: a "raw_sell" that is there but unreadable gives 0 and
    // does not fall back to "rawSell".
    price.rawSell =
        valueAt(object, "raw_sell") ? numberAt(object, "raw_sell") : numberAt(object, "rawSell");
    price.updatedAt = readInstant(valueAt(object, "updated_at"));
    price.isVisible = isOne(object, "is_visible");
    price.sortOrder = integerOr(object, "sort_order", 0);
    price.marginType = marginTypeFromName(stringOr(object, MarginTemplate::typeKey, QString()));
    price.buyMargin = numberAt(object, MarginTemplate::buyKey);
    price.sellMargin = numberAt(object, MarginTemplate::sellKey);
    // The move is not taken from the JSON, so a freshly read price starts without one.
    price.direction = PriceDirection::flat;
    price.priceChange = 0;
    return price;
}

nlohmann::ordered_json RivoPrice::toJson() const
{
    Json object = Json::object();
    object["id"] = id;
    object["symbol"] = symbol.toStdString();
    object["name"] = name.toStdString();
    object["category"] = QString(categoryCode(category)).toStdString();
    object["buy"] = buy;
    object["sell"] = sell;
    object["raw_buy"] = rawBuy;
    object["raw_sell"] = rawSell;
    object["updated_at"] = updatedAt.toIso8601().toStdString();
    object["is_visible"] = isVisible;
    object["sort_order"] = sortOrder;
    // update() merges the margin keys into this object at the top level, where fromJson looks for
    // them.
    object.update(MarginTemplate{marginType, buyMargin, sellMargin}.toJson());
    return object;
}
