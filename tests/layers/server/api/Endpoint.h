/*
 * Forwards the storage layer's row count unchanged, so endpointRows() gives 3.
 */
#pragma once

#include "storage/Store.h"

inline int endpointRows()
{
    return storedRows();
}
