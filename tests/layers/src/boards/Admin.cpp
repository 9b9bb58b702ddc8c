// The customer boards and the admin area are siblings: neither includes the other.
#include "boards/Board.h"

#include "admin/Card.h"

int adminRows()
{
    return boardRows() + cardRows();
}
