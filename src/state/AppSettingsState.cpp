/*
 * Routes both setters through save(), which hands change() the new settings and the server call
 * that stores them.
 */
#include "state/AppSettingsState.h"

#include "client/SettingsRepository.h"

// The loader captures the parameter, not m_repository, because the base is built before that
// member is initialised.
AppSettingsState::AppSettingsState(SettingsBootstrap &bootstrap, SettingsRepository &repository,
                                   QObject *parent)
    : LocalSettingsValue<AppSettings>(
          bootstrap, [&repository] { return repository.loadAppSettings(); }, parent),
      m_bootstrap(bootstrap), m_repository(repository)
{
}

QCoro::Task<> AppSettingsState::setTvMode(bool enabled)
{
    co_await save(valueForChange().value_or(AppSettings()).withTvMode(enabled));
}

QCoro::Task<> AppSettingsState::setSchedule(TvSchedule schedule)
{
    co_await save(valueForChange().value_or(AppSettings()).withSchedule(std::move(schedule)));
}

QCoro::Task<> AppSettingsState::save(AppSettings next)
{
    co_await change(std::move(next), [this](AppSettings value) {
        return m_repository.saveAppSettings(std::move(value));
    });
}

AppSettings AppSettingsState::refreshed(AppSettings loaded) const
{
    // With TV mode on here and off in the loaded settings, the result keeps it on.
    return value() ? loaded.withTvMode(value()->tvModeEnabled()) : loaded;
}
