#pragma once

#include "client/AdminApi.h"
#include "client/HttpClient.h"
#include "client/KeyValueStore.h"
#include "client/PriceApi.h"
#include "client/SettingsApi.h"
#include "client/TokenStore.h"

#include <QString>

#include <chrono>

// The program's client of the store server built as the application context builds it (token
// store, HTTP client, the three APIs), for tests that talk to a server without a whole context.
// Destroying it ends every request in flight.
struct ServerClient {
    struct Options {
        QString baseUrl;
        QString appKey = QString(64, QLatin1Char('a'));
        std::chrono::milliseconds priceTimeout{15000};
        std::chrono::milliseconds loginTimeout{15000};
        std::chrono::milliseconds settingsTimeout{8000};
        std::chrono::milliseconds adminTimeout{15000};
    };

    ServerClient(const Options &options, KeyValueStore &store)
        : tokens(store),
          prices(PriceApi::Options{options.baseUrl, options.appKey, options.priceTimeout}, http),
          settings(SettingsApi::Options{options.baseUrl, options.settingsTimeout}, http, tokens),
          admin(AdminApi::Options{options.baseUrl, options.loginTimeout, options.adminTimeout},
                http, tokens)
    {
    }

    TokenStore tokens;
    HttpClient http;
    PriceApi prices;
    SettingsApi settings;
    AdminApi admin;
};
