#pragma once

#include "client/AppSettingsStorage.h"
#include "client/SettingsApi.h"
#include "client/StoreProfileStorage.h"
#include "model/AppSettings.h"
#include "model/StoreProfile.h"

#include <QCoroTask>

#include <memory>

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
    // A record with a save running at any time while the read was under way keeps its local
    // copy: the server may have answered the read with what it held before that save.
    QCoro::Task<> syncFromServer();

private:
    // The saves of one record: how many run, and a mark that moves whenever one starts or ends.
    struct SaveMarks {
        int running = 0;
        quint64 mark = 0;
        bool untouchedSince(quint64 before) const { return running == 0 && mark == before; }
    };
    // Counts one save of a record for as long as it lives (shared: a save may end after the
    // repository).
    class SaveInFlight
    {
    public:
        explicit SaveInFlight(std::shared_ptr<SaveMarks> marks);
        ~SaveInFlight();
        SaveInFlight(const SaveInFlight &) = delete;
        SaveInFlight &operator=(const SaveInFlight &) = delete;

    private:
        std::shared_ptr<SaveMarks> m_marks;
    };

    void logScheduleRefusal(const QString &refusal);

    SettingsApi &m_api;
    StoreProfileStorage m_profileStorage;
    AppSettingsStorage m_settingsStorage;
    std::shared_ptr<SaveMarks> m_profileSaves = std::make_shared<SaveMarks>();
    std::shared_ptr<SaveMarks> m_settingsSaves = std::make_shared<SaveMarks>();
    QString m_loggedRefusal;
};
