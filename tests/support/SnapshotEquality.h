#pragma once

#include "model/PricesResponse.h"

#include <QtGlobal>

// Whether two readings of the same price reply agree. A reply without "updated_at" (on the
// snapshot or on a price) takes the time of reading, so such time stamps agree when they are
// within a minute of each other; everything else must be equal.
inline bool sameReading(PricesResponse a, const PricesResponse &b)
{
    if (a.prices.size() != b.prices.size())
        return false;
    auto close = [](const Instant &x, const Instant &y) {
        return qAbs(x.usecSinceEpoch - y.usecSinceEpoch) < 60'000'000;
    };
    if (close(a.updatedAt, b.updatedAt))
        a.updatedAt = b.updatedAt;
    for (qsizetype i = 0; i < a.prices.size(); ++i) {
        if (close(a.prices[i].updatedAt, b.prices.at(i).updatedAt))
            a.prices[i].updatedAt = b.prices.at(i).updatedAt;
    }
    return a == b;
}
