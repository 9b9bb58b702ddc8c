/*
 * Converts the device settings between JSON and a value object; fromJson and toJson handle the
 * stored form, while the two "with" functions return a changed copy and leave the original as it
 * was.
 */
#include "model/AppSettings.h"

#include "model/JsonFailures.h"
#include "model/JsonFields.h"

AppSettings AppSettings::fromJson(const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        throw JsonTypeFailure("app settings are not a JSON object");
    AppSettings settings(JsonFields::isTrue(json, "tv_mode_enabled"));
    const auto schedule = json.find("tv_schedule");
    if (schedule == json.end())
        return settings;
    TvSchedule::Reading reading = TvSchedule::fromJson(*schedule);
    if (reading.schedule)
        settings.m_schedule = std::move(*reading.schedule);
    else
        settings.m_scheduleRefusal = reading.refusal;
    return settings;
}

nlohmann::ordered_json AppSettings::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["tv_mode_enabled"] = m_tvModeEnabled;
    if (!m_schedule.isAlwaysOpen())
        json["tv_schedule"] = m_schedule.toJson();
    return json;
}

AppSettings AppSettings::withTvMode(bool enabled) const
{
    AppSettings next = *this;
    next.m_tvModeEnabled = enabled;
    return next;
}

AppSettings AppSettings::withSchedule(TvSchedule schedule) const
{
    AppSettings next = *this;
    next.m_schedule = std::move(schedule);
    // The refusal text described the schedule just replaced. It also takes part in operator==, so
    // a leftover text would make otherwise equal settings compare unequal.
    next.m_scheduleRefusal.clear();
    return next;
}
