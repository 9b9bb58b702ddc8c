/*
 * Loads the two settings records from local storage and keeps them in step with the server. A save
 * goes to the server first and is stored locally only once that succeeds. A sync stores what it
 * fetched, except a record whose save marks were touched meanwhile, so an older reply does not
 * overwrite a newer save.
 */
#include "client/SettingsRepository.h"

#include <QDebug>

SettingsRepository::SettingsRepository(SettingsApi &api, KeyValueStore &store)
    : m_api(api), m_profileStorage(store), m_settingsStorage(store)
{
}

AppSettings SettingsRepository::loadAppSettings() const
{
    return m_settingsStorage.load();
}

StoreProfile SettingsRepository::loadStoreProfile() const
{
    return m_profileStorage.load();
}

SettingsRepository::SaveInFlight::SaveInFlight(std::shared_ptr<SaveMarks> marks)
    : m_marks(std::move(marks))
{
    ++m_marks->running;
    // The mark moves at both start and end: from 4, one save makes it 5, then 6, so either event
    // during a fetch shows.
    ++m_marks->mark;
}

SettingsRepository::SaveInFlight::~SaveInFlight()
{
    --m_marks->running;
    ++m_marks->mark;
}

QCoro::Task<> SettingsRepository::saveAppSettings(AppSettings settings)
{
    // Lives until the coroutine ends, so the local store below is covered too, and a throwing
    // request still counts down.
    const SaveInFlight counted(m_settingsSaves);
    co_await m_api.updateSettings(std::nullopt, settings);
    m_settingsStorage.save(settings);
}

QCoro::Task<> SettingsRepository::saveStoreProfile(StoreProfile profile)
{
    const SaveInFlight counted(m_profileSaves);
    co_await m_api.updateSettings(profile, std::nullopt);
    m_profileStorage.save(profile);
}

QCoro::Task<> SettingsRepository::syncFromServer()
{
    // Taken before the fetch suspends; read afterwards, they would hide saves made while it ran.
    const quint64 profileBefore = m_profileSaves->mark;
    const quint64 settingsBefore = m_settingsSaves->mark;
    const ServerSettings read = co_await m_api.fetchSettings();
    logScheduleRefusal(read.appSettings.scheduleRefusal());
    if (m_profileSaves->untouchedSince(profileBefore))
        m_profileStorage.save(read.profile);
    if (m_settingsSaves->untouchedSince(settingsBefore))
        m_settingsStorage.save(read.appSettings);
}

void SettingsRepository::logScheduleRefusal(const QString &refusal)
{
    // Every re-read meets the same stored value again: each refusal is told once.
    if (refusal.isEmpty() || refusal == m_loggedRefusal)
        return;
    // Only the latest text is kept: A, A, B logs twice.
    m_loggedRefusal = refusal;
    qWarning().noquote()
        << QStringLiteral("Çalışma saatleri okunamadı (%1); vitrin hep açık kalır").arg(refusal);
}
