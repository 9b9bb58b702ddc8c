/*
 * Publishes the store profile read by loadStoreProfile() and shows an edited one before its save
 * finishes; a failed save throws to the awaiting caller with the edit still visible.
 */
#include "presentation/providers/StoreProfileNotifier.h"

#include "client/SettingsRepository.h"

StoreProfileNotifier::StoreProfileNotifier(SettingsBootstrap &bootstrap,
                                           SettingsRepository &repository, QObject *parent)
    : LocalSettingsValue<StoreProfile>(
          bootstrap, [&repository] { return repository.loadStoreProfile(); }, parent),
      m_repository(repository)
{
}

QCoro::Task<> StoreProfileNotifier::save(StoreProfile profile)
{
    setData(profile);
    // The move has to come after setData(), which needs the profile intact.
    co_await m_repository.saveStoreProfile(std::move(profile));
}
