/*
 * Publishes whether the storage holds saved admin settings; invalidate() also counts as the start,
 * so a later start() reads nothing.
 */
#include "state/HasCustomAdminSettings.h"

#include "client/AdminSettingsStorage.h"

HasCustomAdminSettings::HasCustomAdminSettings(AdminSettingsStorage &storage, QObject *parent)
    : AsyncValue(parent), m_storage(storage)
{
}

void HasCustomAdminSettings::start()
{
    if (!m_started)
        invalidate();
}

void HasCustomAdminSettings::invalidate()
{
    m_started = true;
    setData(m_storage.hasSavedSettings());
}
