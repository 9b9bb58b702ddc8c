/*
 * Supplies LocalSettingsValue with the repository's load and save calls for the store profile;
 * change() does the showing, waiting and undoing around the save.
 */
#include "state/StoreProfileState.h"

#include "client/SettingsRepository.h"

StoreProfileState::StoreProfileState(SettingsBootstrap &bootstrap, SettingsRepository &repository,
                                     QObject *parent)
    : LocalSettingsValue<StoreProfile>(
          bootstrap, [&repository] { return repository.loadStoreProfile(); }, parent),
      m_repository(repository)
{
}

QCoro::Task<> StoreProfileState::save(StoreProfile profile)
{
    co_await change(std::move(profile), [this](StoreProfile next) {
        return m_repository.saveStoreProfile(std::move(next));
    });
}
