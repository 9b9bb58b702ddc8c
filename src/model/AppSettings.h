#pragma once

#include <QMetaType>
#include <nlohmann/json.hpp>

// The device-level settings: whether the program opens directly on the full-screen showcase.
// The default has TV mode off.
class AppSettings
{
    Q_GADGET
    Q_PROPERTY(bool tvModeEnabled READ tvModeEnabled CONSTANT)

public:
    AppSettings() = default;
    explicit AppSettings(bool tvModeEnabled) : m_tvModeEnabled(tvModeEnabled) {}

    // TV mode is on only for the JSON boolean true under "tv_mode_enabled"; anything else
    // (absent, null, 1, "true") reads as off. Throws JsonTypeFailure when `json` is not an object.
    static AppSettings fromJson(const nlohmann::ordered_json &json);
    nlohmann::ordered_json toJson() const;

    bool tvModeEnabled() const { return m_tvModeEnabled; }

    bool operator==(const AppSettings &) const = default;

private:
    bool m_tvModeEnabled = false;
};

Q_DECLARE_METATYPE(AppSettings)
