/*
 * Reads and saves two settings, the store profile and the app settings, as JSON values under their
 * own keys in the store. A GET returns both without a token; any other method needs one. A save
 * may carry either part or both: each is rebuilt from checked fields, and then all changes go to
 * the store in one call. Both kinds of request answer with current(), read from the store.
 */
#include "api/SettingsApi.h"

#include "api/JsonBody.h"
#include "api/RequestFailure.h"

#include "model/StoreProfile.h"
#include "model/TvSchedule.h"

namespace Server
{

using Json = nlohmann::ordered_json;

// store_profile is left out until one is stored. The app settings fall back to TV mode off, and a
// stored value replaces that default whole instead of merging with it.
Json SettingsApi::current()
{
    Json data = Json::object();
    if (const auto profile = m_store.get("store_profile"))
        data["store_profile"] = *profile;
    Json app = Json::object();
    app["tv_mode_enabled"] = false;
    if (const auto stored = m_store.get("app_settings"))
        app = *stored;
    data["app_settings"] = app;
    return data;
}

// Gives the hours to save with the app settings, or none when the key should be left out. Hours in
// the request win over stored ones, and unreadable hours refuse the whole save.
std::optional<Json> SettingsApi::scheduleFor(const Json &app)
{
    const auto given = app.find("tv_schedule");
    if (given == app.end()) {
        // A board that does not know the opening hours saves its TV mode without them: the
        // stored hours stay.
        const auto stored = m_store.get("app_settings");
        if (stored && stored->is_object() && stored->contains("tv_schedule"))
            return stored->at("tv_schedule");
        return std::nullopt;
    }
    const TvSchedule::Reading reading = TvSchedule::fromJson(*given);
    if (!reading.schedule)
        throw RequestFailure(
            400, QStringLiteral("Çalışma saatleri kaydedilemedi: %1").arg(reading.refusal));
    // Always open is expressed by having no tv_schedule, so sending such a schedule is how a
    // client removes earlier hours.
    if (reading.schedule->isAlwaysOpen())
        return std::nullopt;
    // Stored in one spelling, whatever spacing or day order the request used.
    return reading.schedule->toJson();
}

ApiResponse SettingsApi::handle(const ApiRequest &request)
{
    if (request.method == "GET")
        return ApiResponse::ok(current());

    m_admin.requireToken(request);
    const Json body = JsonBody::object(request.body);
    const auto profileIt = body.find("store_profile");
    const auto appIt = body.find("app_settings");
    if (profileIt == body.end() && appIt == body.end())
        throw RequestFailure(400, QStringLiteral("Kaydedilecek ayar yok"));

    // Both parts are checked before either is stored.
    std::optional<Json> profile;
    if (profileIt != body.end()) {
        if (!profileIt->is_object())
            JsonBody::invalid("store_profile");
        profile = Json::object();
        // Only the known fields are copied, so other keys in the request are dropped. Known fields
        // that are absent stay absent.
        for (const StoreProfile::JsonField &field : StoreProfile::jsonFields) {
            if (const auto value = JsonBody::optionalString(*profileIt, field.key))
                (*profile)[field.key] = value->toStdString();
        }
    }
    std::optional<Json> app;
    if (appIt != body.end()) {
        if (!appIt->is_object())
            JsonBody::invalid("app_settings");
        // Starts empty, so stored app settings carry over only where scheduleFor() brings the
        // hours back.
        app = Json::object();
        (*app)["tv_mode_enabled"] = JsonBody::boolean(*appIt, "tv_mode_enabled");
        if (const std::optional<Json> schedule = scheduleFor(*appIt))
            (*app)["tv_schedule"] = *schedule;
    }
    // Holds only the parts that were sent; the other setting is not written.
    std::vector<std::pair<std::string, Json>> changes;
    if (profile)
        changes.emplace_back("store_profile", *profile);
    if (app)
        changes.emplace_back("app_settings", *app);
    m_store.putAll(changes);
    return ApiResponse::ok(current(), QStringLiteral("Ayarlar kaydedildi"));
}

} // namespace Server
