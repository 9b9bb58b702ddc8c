/*
 * Converts the settings to and from a JSON object, rejecting any other JSON type.
 */
#include "data/models/AppSettings.h"

#include "data/models/JsonFailures.h"

AppSettings AppSettings::fromJson(const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        throw JsonTypeFailure("app settings are not a JSON object");
    const auto it = json.find("tv_mode_enabled");
    // A missing key or a non-boolean such as null or 1 reads as false; is_boolean() goes first
    // because get<bool>() would throw.
    return AppSettings(it != json.end() && it->is_boolean() && it->get<bool>());
}

nlohmann::ordered_json AppSettings::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["tv_mode_enabled"] = m_tvModeEnabled;
    return json;
}
