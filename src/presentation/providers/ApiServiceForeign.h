#pragma once

#include "client/ApiService.h"

#include <QtQml/qqmlregistration.h>

// Lets QML hand the store server's client (App.api) to the view models that call it.
struct ApiServiceForeign {
    Q_GADGET
    QML_FOREIGN(ApiService)
    QML_ANONYMOUS
};
