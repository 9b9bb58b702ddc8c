#include "presentation/providers/HasCustomAdminSettings.h"

#include "data/services/AdminSettingsStorage.h"

HasCustomAdminSettings::HasCustomAdminSettings(AdminSettingsStorage &storage, QObject *parent)
    : AsyncValue(parent), m_storage(storage)
{
    invalidate();
}

void HasCustomAdminSettings::invalidate()
{
    setData(m_storage.hasSavedSettings());
}
