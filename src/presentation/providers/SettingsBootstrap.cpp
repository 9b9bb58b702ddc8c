#include "presentation/providers/SettingsBootstrap.h"

#include "data/repositories/SettingsRepository.h"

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
    : AsyncValue<std::monostate>(parent)
{
    syncOnce(&repository, this);
}
