/*
 * State code calls up into controls, whose Look.h includes state/Stream.h in turn; look() gives 4.
 */
#include "state/Stream.h"

#include "controls/Look.h"

int look()
{
    return lookSize();
}
