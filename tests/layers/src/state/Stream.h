/*
 * Keeps no price of its own: each latest() call goes down to fetchPrice() again.
 */
#pragma once

#include "client/Http.h"

inline Price latest()
{
    return fetchPrice();
}
