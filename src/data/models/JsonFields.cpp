#include "data/models/JsonFields.h"

#include "data/models/JsonFailures.h"

#include <limits>
#include <string>

namespace JsonFields
{

const nlohmann::ordered_json *valueAt(const nlohmann::ordered_json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

std::optional<qint64> optionalInteger(const nlohmann::ordered_json &object, const char *key)
{
    const nlohmann::ordered_json *value = valueAt(object, key);
    if (!value)
        return std::nullopt;
    if (value->is_number_unsigned()) {
        const auto unsignedValue = value->get<quint64>();
        if (unsignedValue > quint64(std::numeric_limits<qint64>::max()))
            throw JsonTypeFailure(std::string("\"") + key + "\" is out of the integer range");
        return qint64(unsignedValue);
    }
    if (value->is_number_integer())
        return value->get<qint64>();
    throw JsonTypeFailure(std::string("\"") + key + "\" must be an integer, not " +
                          value->type_name());
}

} // namespace JsonFields
