/*
 * Adds the admin card's 4 rows to the board's 8, giving 12.
 */
#include "admin/Card.h"

#include "boards/Board.h"

int cardBoard()
{
    return cardRows() + boardRows();
}
