#pragma once

#include "model/StoreProfile.h"
#include "state/LocalSettingsValue.h"

#include <QCoroTask>

class SettingsRepository;

// The store profile every screen reads. save shows the new profile at
// once, then saves it on the server and, once the server accepted it, locally. A failed save
// puts the profile back as it was before the change and reaches the caller.
class StoreProfileState : public LocalSettingsValue<StoreProfile>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application context")
    // The loaded profile, or the built-in defaults while none is available.
    Q_PROPERTY(StoreProfile profile READ profile NOTIFY changed)
public:
    StoreProfileState(SettingsBootstrap &bootstrap, SettingsRepository &repository,
                      QObject *parent = nullptr);

    StoreProfile profile() const { return value().value_or(StoreProfile::defaults()); }

    QCoro::Task<> save(StoreProfile profile);

private:
    SettingsRepository &m_repository;
};
