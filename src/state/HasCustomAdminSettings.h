#pragma once

#include "state/AsyncValue.h"

class AdminSettingsStorage;

// Whether the device holds the admin-products flag of an earlier release
// (AppContext::hasCustomAdminSettings): computed on its first read (start()), and again only
// when invalidated.
class HasCustomAdminSettings : public AsyncValue<bool>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application context")
    // False while not known.
    Q_PROPERTY(bool value READ isTrue NOTIFY changed)
public:
    explicit HasCustomAdminSettings(AdminSettingsStorage &storage, QObject *parent = nullptr);

    bool isTrue() const { return value().value_or(false); }
    // Reads the flag, once.
    void start();
    void invalidate();

private:
    AdminSettingsStorage &m_storage;
    bool m_started = false;
};
