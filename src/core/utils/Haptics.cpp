/*
 * Counts tap requests in one process-wide integer that is never reset.
 */
#include "core/utils/Haptics.h"

namespace
{
int &counter()
{
    static int count = 0;
    return count;
}
} // namespace

void Haptics::lightImpact()
{
    ++counter();
}

int Haptics::requestCount()
{
    return counter();
}
