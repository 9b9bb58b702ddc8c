#pragma once

#include "client/AdminApi.h"

#include <QtQml/qqml.h>

// Lets QML hand the store server's admin API (App.admin) to the view models that call it.
struct AdminApiForeign {
    Q_GADGET
    QML_FOREIGN(AdminApi)
    QML_ANONYMOUS
};
