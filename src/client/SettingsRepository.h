#pragma once

#include "client/AppSettingsStorage.h"
#include "client/SettingsApi.h"
#include "client/StoreProfileStorage.h"
#include "model/AppSettings.h"
#include "model/StoreProfile.h"

#include <QCoroTask>

class KeyValueStore;

// The store profile and the device settings: owned by the server, copied on the device. At
// start-up the server's values overwrite the local copies (syncFromServer); a change is sent to
// the server first and written locally only once the server accepted it.
class SettingsRepository
{
public:
    SettingsRepository(SettingsApi &api, KeyValueStore &store);

    // The local copies (the defaults when none is stored). Throw JsonFormatFailure when the
    // stored text is not a JSON object.
    AppSettings loadAppSettings() const;
    StoreProfile loadStoreProfile() const;

    // Server first, then the local copy; the local copy is untouched when the server fails.
    QCoro::Task<> saveAppSettings(AppSettings settings);
    QCoro::Task<> saveStoreProfile(StoreProfile profile);

    // Reads the server's settings and overwrites both local copies. A missing record resets its
    // copy to the defaults; a record that is not an object fails the sync before anything is
    // written. Every failure reaches the caller. Opening hours the device cannot read are
    // logged, each refusal once per run, and leave the shop always open.
    QCoro::Task<> syncFromServer();

private:
    void logScheduleRefusal(const QString &refusal);

    SettingsApi &m_api;
    StoreProfileStorage m_profileStorage;
    AppSettingsStorage m_settingsStorage;
    QString m_loggedRefusal;
};
