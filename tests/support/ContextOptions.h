#pragma once

#include "state/context/AppContext.h"

#include <QString>

#include <chrono>

// The options of an application context as the tests build it: the store server at `baseUrl`, a
// development app key, the local store in `dataDir`; every time limit as the program has it.
inline AppContext::Options contextOptions(const QString &baseUrl, const QString &dataDir)
{
    AppContext::Options options;
    options.config.apiBase = baseUrl;
    options.config.appKey = QString(64, QLatin1Char('a'));
    options.config.dataDir = dataDir;
    return options;
}

// contextOptions() for a screen that shows live prices, its times a quarter of the program's: a
// poll every 250 ms, a retry after 50 ms, the lost-connection line after 1.25 s without prices;
// a price request limited to 2 s.
inline AppContext::Options livePriceContextOptions(const QString &baseUrl, const QString &dataDir)
{
    using namespace std::chrono_literals;
    AppContext::Options options = contextOptions(baseUrl, dataDir);
    options.timing.pollInterval = 250ms;
    options.timing.retryDelay = 50ms;
    options.timing.connectionLostAfter = 1250ms;
    options.priceTimeout = 2s;
    return options;
}
