/*
 * Takes the card's row count straight from lookSize(), so it is 4.
 */
#pragma once

#include "controls/Look.h"

inline int cardRows()
{
    return lookSize();
}
