#pragma once

#include "feeds/FeedMap.h"

#include <cmath>

// Whether `reading` keeps the map's promise: every product of `map` has either a positive,
// finite quote or a reason it was not read, never both and never neither.
inline bool readsEveryEntry(const FeedMap &map, const FeedReading &reading)
{
    for (const FeedMap::Entry &entry : map.entries()) {
        const auto quote = reading.quotes.constFind(entry.symbol);
        const bool problem = !reading.problems.value(entry.symbol).isEmpty();
        if ((quote != reading.quotes.constEnd()) == problem)
            return false;
        if (!problem && !(std::isfinite(quote->buy) && quote->buy > 0 &&
                          std::isfinite(quote->sell) && quote->sell > 0))
            return false;
    }
    return true;
}
