/*
 * Holds the base size that cardRows() and boardRows() derive from, so changing the 4 changes both.
 */
#pragma once

#include "state/Stream.h"

inline int lookSize()
{
    return 4;
}
