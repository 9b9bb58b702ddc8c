/*
 * Reads the storage's saved-settings flag once at construction; later changes in the storage show
 * only after invalidate().
 */
#include "presentation/providers/HasCustomAdminSettings.h"

#include "client/AdminSettingsStorage.h"

HasCustomAdminSettings::HasCustomAdminSettings(AdminSettingsStorage &storage, QObject *parent)
    : AsyncValue(parent), m_storage(storage)
{
    invalidate();
}

void HasCustomAdminSettings::invalidate()
{
    setData(m_storage.hasSavedSettings());
}
