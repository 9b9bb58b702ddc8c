#include "model/AppSettings.h"

#include "model/JsonFailures.h"
#include "model/JsonFields.h"

AppSettings AppSettings::fromJson(const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        throw JsonTypeFailure("app settings are not a JSON object");
    return AppSettings(JsonFields::isTrue(json, "tv_mode_enabled"));
}

nlohmann::ordered_json AppSettings::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["tv_mode_enabled"] = m_tvModeEnabled;
    return json;
}
