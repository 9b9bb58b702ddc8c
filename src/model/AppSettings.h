#pragma once

#include "model/TvSchedule.h"

#include <QMetaType>
#include <QString>
#include <nlohmann/json.hpp>

// The device-level settings: whether the program opens directly on the full-screen showcase, and
// the store's opening hours the showcase obeys. The default has TV mode off and is always open.
class AppSettings
{
    Q_GADGET
    Q_PROPERTY(bool tvModeEnabled READ tvModeEnabled CONSTANT)

public:
    AppSettings() = default;
    explicit AppSettings(bool tvModeEnabled, TvSchedule schedule = {})
        : m_tvModeEnabled(tvModeEnabled), m_schedule(std::move(schedule))
    {
    }

    // TV mode is on only for the JSON boolean true under "tv_mode_enabled"; anything else
    // (absent, null, 1, "true") reads as off. "tv_schedule" is read by TvSchedule::fromJson; a
    // value it refuses leaves the shop always open and keeps the reason (scheduleRefusal).
    // Throws JsonTypeFailure when `json` is not an object.
    static AppSettings fromJson(const nlohmann::ordered_json &json);
    // Writes "tv_schedule" only for a schedule with hours: an always-open device (also one that
    // refused the stored schedule) leaves the server's schedule as it is.
    nlohmann::ordered_json toJson() const;

    bool tvModeEnabled() const { return m_tvModeEnabled; }
    const TvSchedule &schedule() const { return m_schedule; }
    // Why the stored schedule was not taken; empty when it was (or there was none).
    const QString &scheduleRefusal() const { return m_scheduleRefusal; }

    AppSettings withTvMode(bool enabled) const;
    AppSettings withSchedule(TvSchedule schedule) const;

    bool operator==(const AppSettings &) const = default;

private:
    bool m_tvModeEnabled = false;
    TvSchedule m_schedule;
    QString m_scheduleRefusal;
};

Q_DECLARE_METATYPE(AppSettings)
