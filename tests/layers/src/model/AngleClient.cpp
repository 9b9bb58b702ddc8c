/*
 * Reaches the layer above through an include in angle brackets, beside a quoted one of its own
 * layer.
 */
#include "model/Price.h"
#include <client/Http.h>

double angle()
{
    return fetchPrice().sell;
}
