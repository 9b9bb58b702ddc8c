// A server room reaches into the program's client layer.
#include "client/Http.h"
#include "storage/Store.h"

Price stored()
{
    return fetchPrice();
}
