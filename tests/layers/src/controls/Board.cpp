/*
 * Controls code calls up into boards, which itself builds on lookSize() from controls; the result
 * is 8.
 */
#include "controls/Look.h"

#include "boards/Board.h"

int boardLook()
{
    return boardRows();
}
