/*
 * Storage code calls up into the api header, which calls back down to storedRows(), so up() gives
 * 3.
 */
#include "storage/Store.h"

#include "api/Endpoint.h"

int up()
{
    return endpointRows();
}
