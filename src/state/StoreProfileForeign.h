#pragma once

#include "model/StoreProfile.h"

#include <QtQml/qqml.h>

// Lets QML read a StoreProfile's fields and derived values (storeProfile.profile.signName).
struct StoreProfileForeign {
    Q_GADGET
    QML_FOREIGN(StoreProfile)
    QML_ANONYMOUS
};
