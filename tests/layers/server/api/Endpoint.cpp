// A room includes the rooms below it and the program's model: no crossing.
#include "api/Endpoint.h"
#include "model/Price.h"
#include "storage/Store.h"

int rows()
{
    return endpointRows() + static_cast<int>(Price{}.sell);
}
