#pragma once

#include "model/AppSettings.h"
#include "state/LocalSettingsValue.h"

#include <QCoroTask>

class SettingsRepository;

// The device settings every screen reads. setTvMode and setSchedule show the new value at once,
// then save it on the server and, once the server accepted it, locally. A failed save puts the
// value back as it was before the change and reaches the caller.
//
// A re-read of the server's settings (every few minutes, or reread()) brings a schedule saved
// from another device; TV mode keeps the value it started with, as it applies only at start.
class AppSettingsState : public LocalSettingsValue<AppSettings>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application context")
    Q_PROPERTY(bool tvModeEnabled READ tvModeEnabled NOTIFY changed)
public:
    AppSettingsState(SettingsBootstrap &bootstrap, SettingsRepository &repository,
                     QObject *parent = nullptr);

    // Off while no settings are loaded.
    bool tvModeEnabled() const { return value() && value()->tvModeEnabled(); }
    // Always open while no settings are loaded.
    TvSchedule schedule() const { return value() ? value()->schedule() : TvSchedule(); }

    QCoro::Task<> setTvMode(bool enabled);
    QCoro::Task<> setSchedule(TvSchedule schedule);

    // Reads the server's settings again now; a failure changes nothing.
    void reread() { m_bootstrap.refresh(); }

protected:
    AppSettings refreshed(AppSettings loaded) const override;

private:
    QCoro::Task<> save(AppSettings next);

    SettingsBootstrap &m_bootstrap;
    SettingsRepository &m_repository;
};
