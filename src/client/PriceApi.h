#pragma once

#include "client/HttpClient.h"
#include "client/ServerAddress.h"
#include "model/PricesResponse.h"

#include <QCoroTask>
#include <QString>

#include <chrono>

// The price endpoints of the store server. Each request sends the app key, runs on a connection
// of its own (HttpClient::sendOnOwnConnection) within the price time-out, and is read by the
// price reply readers (Replies::readPricesReply).
class PriceApi
{
public:
    struct Options {
        QString baseUrl; // e.g. "https://host/api"
        QString appKey;
        std::chrono::milliseconds timeout{15000};
    };

    PriceApi(Options options, HttpClient &http);
    // Ends this API's requests in flight (cancelAll).
    ~PriceApi();
    PriceApi(const PriceApi &) = delete;
    PriceApi &operator=(const PriceApi &) = delete;

    // One price snapshot: "prices.php", then "prices_live.php" on any failure, whose failure
    // reaches the caller.
    QCoro::Task<PricesResponse> fetchPrices();

    // Ends this API's price requests in flight at once (each fails with HttpClientFailure before
    // this returns) and every later one, without sending anything. The client's other requests
    // go on.
    void cancelAll();

    const ServerAddress &server() const { return m_server; }

private:
    QCoro::Task<PricesResponse> fetchFrom(QString fileName);

    ServerAddress m_server;
    QString m_appKey;
    std::chrono::milliseconds m_timeout;
    HttpClient &m_http;
    bool m_cancelled = false;
};
