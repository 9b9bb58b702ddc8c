// The bounded-HTTP layer sits below the client: it may not include the client's headers.
#include "client/Http.h"

int fetchLimit()
{
    return 1;
}
