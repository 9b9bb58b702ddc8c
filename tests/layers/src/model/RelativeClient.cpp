// Reaches the layer above through the parent folder.
#include "../client/Http.h"

double relative()
{
    return fetchPrice().sell;
}
