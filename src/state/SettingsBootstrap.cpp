/*
 * Runs the settings sync as a coroutine, first for the start-up and then for each re-read. start()
 * and refresh() set m_running and call sync(), which reports to finished(); that restarts the
 * timer, announces the outcome and runs a re-read that was asked for meanwhile.
 */
#include "state/SettingsBootstrap.h"

#include "client/SettingsRepository.h"

#include <utility>

QCoro::Task<> SettingsBootstrap::sync(SettingsRepository *repository,
                                      QPointer<SettingsBootstrap> bootstrap, bool first)
{
    bool succeeded = true;
    try {
        co_await repository->syncFromServer();
    } catch (...) {
        // A failed sync leaves the local copies (or the defaults) in place.
        succeeded = false;
    }
    if (bootstrap)
        bootstrap->finished(first, succeeded);
}

SettingsBootstrap::SettingsBootstrap(SettingsRepository &repository,
                                     std::chrono::milliseconds refreshInterval, QObject *parent)
    : AsyncValue<std::monostate>(parent), m_repository(repository)
{
    m_refreshTimer.setInterval(refreshInterval);
    connect(&m_refreshTimer, &QTimer::timeout, this, &SettingsBootstrap::refresh);
}

void SettingsBootstrap::start()
{
    if (m_started)
        return;
    m_started = true;
    // The flag is set before the call, as a sync that ends without waiting calls finished() inside
    // it.
    m_running = true;
    sync(&m_repository, this, true);
}

void SettingsBootstrap::refresh()
{
    if (!isDone())
        return;
    if (m_running) {
        m_refreshPending = true;
        return;
    }
    m_running = true;
    sync(&m_repository, this, false);
}

void SettingsBootstrap::finished(bool first, bool succeeded)
{
    m_running = false;
    // The next timed re-read counts from the last one, whatever started it.
    m_refreshTimer.start();
    if (first)
        setData(std::monostate{});
    else if (succeeded)
        emit refreshed();
    // Three requests during one re-read leave a single flag, so one re-read follows, not three.
    if (std::exchange(m_refreshPending, false))
        refresh();
}
