// The layer below and its own: no crossing.
#include "client/Http.h"
#include "../model/Price.h"

Price fetchPrice()
{
    return Price{1};
}
