/*
 * Supplies the base class with the repository's load and save calls; the base does the waiting,
 * the showing and the rolling back.
 */
#include "presentation/state/AppSettingsState.h"

#include "client/SettingsRepository.h"

// The loader captures the repository by reference, so the repository must outlive this object.
AppSettingsState::AppSettingsState(SettingsBootstrap &bootstrap, SettingsRepository &repository,
                                   QObject *parent)
    : LocalSettingsValue<AppSettings>(
          bootstrap, [&repository] { return repository.loadAppSettings(); }, parent),
      m_repository(repository)
{
}

QCoro::Task<> AppSettingsState::setTvMode(bool enabled)
{
    co_await change(AppSettings(enabled), [this](AppSettings next) {
        return m_repository.saveAppSettings(std::move(next));
    });
}
