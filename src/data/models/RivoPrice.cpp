/*
 * Converts a price record from and to JSON and makes altered copies of it. Identifiers, names and
 * the sort order are read strictly and throw JsonTypeFailure on a wrong kind, whereas amounts and
 * visibility are read leniently, so a number may arrive as text. Direction and price change exist
 * in memory only: toJson leaves them out and fromJson resets them, so a round trip loses the
 * trend.
 */
#include "data/models/RivoPrice.h"

#include "core/utils/AppTimezone.h"
#include "core/utils/DecimalText.h"
#include "data/models/JsonFailures.h"
#include "data/models/JsonFields.h"

#include <charconv>
#include <limits>
#include <string>
#include <string_view>

namespace
{

using Json = nlohmann::ordered_json;

using JsonFields::valueAt;

qint64 readInteger(const Json &object, const char *key, qint64 fallback)
{
    return JsonFields::optionalInteger(object, key).value_or(fallback);
}

QString readText(const Json &object, const char *key, const QString &fallback)
{
    const Json *value = valueAt(object, key);
    if (!value)
        return fallback;
    if (!value->is_string())
        throw JsonTypeFailure(std::string("\"") + key + "\" must be a string, not " +
                              value->type_name());
    return QString::fromStdString(value->get_ref<const std::string &>());
}

// Only swaps commas for points, so "34,25" is handed on as "34.25"; a thousands separator is not
// removed.
double parseLenientDecimal(std::string text)
{
    for (char &c : text) {
        if (c == ',')
            c = '.';
    }
    return DecimalText::parsePoint(std::string_view(text));
}

double doubleAt(const Json &object, const char *key)
{
    const Json *value = valueAt(object, key);
    return value ? RivoPrice::_toDouble(*value) : 0.0;
}

// A missing flag means hidden. The unsigned test precedes the general integer test, which is true
// for unsigned values too.
bool readVisibility(const Json *value)
{
    if (!value)
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    if (value->is_number_unsigned())
        return value->get<quint64>() == 1;
    if (value->is_number_integer())
        return value->get<qint64>() == 1;
    if (value->is_number_float())
        return value->get<double>() == 1.0;
    if (value->is_string())
        return value->get_ref<const std::string &>() == "1";
    return false;
}

// An absent or null time stamp becomes the current time, while a value that is present, even an
// empty text, goes to the parser.
Instant readInstant(const Json *value)
{
    if (!value)
        return AppTimezone::now();
    return AppTimezone::parseApi(RivoPrice::_textForm(*value));
}

} // namespace

// An unset change keeps the present value. The id, symbol, name and category cannot be changed
// this way, and buy and sell are not recomputed when raw prices or margins change; PriceCalculator
// does that.
RivoPrice RivoPrice::copyWith(const Changes &c) const
{
    RivoPrice copy = *this;
    copy.buy = c.buy.value_or(buy);
    copy.sell = c.sell.value_or(sell);
    copy.rawBuy = c.rawBuy.value_or(rawBuy);
    copy.rawSell = c.rawSell.value_or(rawSell);
    copy.updatedAt = c.updatedAt.value_or(updatedAt);
    copy.isVisible = c.isVisible.value_or(isVisible);
    copy.sortOrder = c.sortOrder.value_or(sortOrder);
    copy.marginType = c.marginType.value_or(marginType);
    copy.buyMargin = c.buyMargin.value_or(buyMargin);
    copy.sellMargin = c.sellMargin.value_or(sellMargin);
    copy.direction = c.direction.value_or(direction);
    copy.priceChange = c.priceChange.value_or(priceChange);
    return copy;
}

RivoPrice RivoPrice::fromJson(const nlohmann::ordered_json &object)
{
    if (!object.is_object())
        throw JsonTypeFailure(std::string("a price must be an object, not ") + object.type_name());

    RivoPrice price;
    price.id = readInteger(object, "id", 0);
    price.symbol = readText(object, "symbol", QString());
    price.name = readText(object, "name", QString());
    price.category = readText(object, "category", QStringLiteral("ALTIN"));
    price.buy = doubleAt(object, "buy");
    price.sell = doubleAt(object, "sell");

    // The snake_case key wins over the camelCase one whenever it holds a value. A null raw_buy
    // lets rawBuy through, but a raw_buy of 0 or an unreadable text stays 0 and rawBuy is not
    // consulted.
    const Json *rawBuy = valueAt(object, "raw_buy");
    price.rawBuy = rawBuy ? _toDouble(*rawBuy) : doubleAt(object, "rawBuy");
    const Json *rawSell = valueAt(object, "raw_sell");
    price.rawSell = rawSell ? _toDouble(*rawSell) : doubleAt(object, "rawSell");

    price.updatedAt = readInstant(valueAt(object, "updated_at"));
    price.isVisible = readVisibility(valueAt(object, "is_visible"));
    price.sortOrder = readInteger(object, "sort_order", 0);
    price.marginType = marginTypeFromName(readText(object, "margin_type", QString()));
    price.buyMargin = doubleAt(object, "buy_margin");
    price.sellMargin = doubleAt(object, "sell_margin");
    // The trend depends on an earlier price, which this record does not carry, so it starts
    // neutral until PriceCalculator::attachTrend sets it.
    price.direction = PriceDirection::flat;
    price.priceChange = 0;
    return price;
}

// Writes the snake_case keys that fromJson prefers, so its output can be read back.
nlohmann::ordered_json RivoPrice::toJson() const
{
    Json object = Json::object();
    object["id"] = id;
    object["symbol"] = symbol.toStdString();
    object["name"] = name.toStdString();
    object["category"] = category.toStdString();
    object["buy"] = buy;
    object["sell"] = sell;
    object["raw_buy"] = rawBuy;
    object["raw_sell"] = rawSell;
    object["updated_at"] = updatedAt.toIso8601().toStdString();
    object["is_visible"] = isVisible;
    object["sort_order"] = sortOrder;
    // Copies by pointer and length, which does not rely on a terminating zero after the name.
    object["margin_type"] =
        std::string(marginTypeName(marginType).data(), size_t(marginTypeName(marginType).size()));
    object["buy_margin"] = buyMargin;
    object["sell_margin"] = sellMargin;
    return object;
}

// Never throws for a wrong kind: null, booleans, lists and objects all give 0, the same result as
// a real zero price.
double RivoPrice::_toDouble(const nlohmann::ordered_json &value)
{
    if (value.is_null())
        return 0;
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return parseLenientDecimal(value.get<std::string>());
    // Booleans, lists and objects have no numeric text form.
    return 0;
}

// Lets a key that should hold text also hold a number: 17 becomes "17". Lists and objects become
// their compact JSON text.
QString RivoPrice::_textForm(const nlohmann::ordered_json &value)
{
    if (value.is_null())
        return QString();
    if (value.is_string())
        return QString::fromStdString(value.get_ref<const std::string &>());
    return QString::fromStdString(value.dump());
}
