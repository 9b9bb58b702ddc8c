/*
 * Reaches the layer above through a quoted path from the source root, after its own layer's
 * header.
 */
#include "model/Price.h"

#include "client/Http.h"

double quoted()
{
    return fetchPrice().sell;
}
