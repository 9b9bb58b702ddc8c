#include "presentation/state/AppSettingsState.h"

#include "client/SettingsRepository.h"

AppSettingsState::AppSettingsState(SettingsBootstrap &bootstrap, SettingsRepository &repository,
                                   QObject *parent)
    : LocalSettingsValue<AppSettings>(
          bootstrap, [&repository] { return repository.loadAppSettings(); }, parent),
      m_repository(repository)
{
}

QCoro::Task<> AppSettingsState::setTvMode(bool enabled)
{
    const std::optional<AppSettings> before = valueForChange();
    const AppSettings next(enabled);
    setData(next);
    std::exception_ptr failure;
    try {
        co_await m_repository.saveAppSettings(next);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    // The server did not take it: the value goes back to what it was, unless a later change
    // has replaced it meanwhile.
    if (value() && value()->tvModeEnabled() == next.tvModeEnabled())
        setData(before.value_or(AppSettings()));
    std::rethrow_exception(failure);
}
