/*
 * Derives the board's rows from the look size: 4 * 2 = 8.
 */
#pragma once

#include "controls/Look.h"

inline int boardRows()
{
    return lookSize() * 2;
}
