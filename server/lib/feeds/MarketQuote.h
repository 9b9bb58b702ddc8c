#pragma once

// One product's raw prices from the market feed, before the store's margins.
struct MarketQuote {
    double buy = 0;
    double sell = 0;
};
