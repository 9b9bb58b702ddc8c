#include "presentation/state/SettingsBootstrap.h"

#include "client/SettingsRepository.h"

#include <QPointer>

namespace
{
// `bootstrap` may be gone by the time the sync ends (the scope ended first).
QCoro::Task<> syncOnce(SettingsRepository *repository, QPointer<SettingsBootstrap> bootstrap)
{
    try {
        co_await repository->syncFromServer();
    } catch (...) {
        // A failed start-up sync leaves the local copies (or the defaults) in place.
    }
    if (bootstrap)
        bootstrap->setData(std::monostate{});
}
} // namespace

SettingsBootstrap::SettingsBootstrap(SettingsRepository &repository, QObject *parent)
    : AsyncValue<std::monostate>(parent), m_repository(repository)
{
}

void SettingsBootstrap::start()
{
    if (m_started)
        return;
    m_started = true;
    syncOnce(&m_repository, this);
}
