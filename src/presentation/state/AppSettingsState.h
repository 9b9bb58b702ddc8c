#pragma once

#include "model/AppSettings.h"
#include "presentation/state/LocalSettingsValue.h"

#include <QCoroTask>

class SettingsRepository;

// The device settings every screen reads. setTvMode shows the new value at
// once, then saves it on the server and, once the server accepted it, locally. A failed save
// puts the value back as it was before the change and reaches the caller.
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

    QCoro::Task<> setTvMode(bool enabled);

private:
    SettingsRepository &m_repository;
};
