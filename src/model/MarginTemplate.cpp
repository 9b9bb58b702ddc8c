/*
 * Writes a margin choice as a JSON object whose keys keep their insertion order, with the type as
 * its name.
 */
#include "model/MarginTemplate.h"

nlohmann::ordered_json MarginTemplate::toJson() const
{
    const QLatin1StringView type = marginTypeName(marginType);
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object[typeKey] = std::string(type.data(), size_t(type.size()));
    object[buyKey] = buyMargin;
    object[sellKey] = sellMargin;
    return object;
}
