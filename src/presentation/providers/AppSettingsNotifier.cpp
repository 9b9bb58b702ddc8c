/*
 * Publishes the device settings read by loadAppSettings(). A change is shown first and saved
 * afterwards, so if the save throws, the awaiting caller gets the exception while the new value
 * stays visible.
 */
#include "presentation/providers/AppSettingsNotifier.h"

#include "data/repositories/SettingsRepository.h"

AppSettingsNotifier::AppSettingsNotifier(SettingsBootstrap &bootstrap,
                                         SettingsRepository &repository, QObject *parent)
    : LocalSettingsValue<AppSettings>(
          bootstrap, [&repository] { return repository.loadAppSettings(); }, parent),
      m_repository(repository)
{
}

QCoro::Task<> AppSettingsNotifier::setTvMode(bool enabled)
{
    // With no value to start from, the change is applied to default settings.
    const AppSettings next = valueForChange().value_or(AppSettings()).copyWith(enabled);
    setData(next);
    co_await m_repository.saveAppSettings(next);
}
