#pragma once

#include <QNetworkAccessManager>

#include <memory>
#include <vector>

// The HTTP clients of the price requests. One QNetworkAccessManager keeps at most six HTTP/1.1
// connections per host and queues every further request behind them, with its time limit already
// running: against a server that answers more slowly than six poll intervals, each poll would wait
// behind the earlier ones until none is answered in time. Here each price request gets a free
// connection at once: the first manager's while it has one, else the next manager's, up to
// maxManagers (a manager, with its own connections and network thread, is created when first
// needed and then kept for reuse). Redirects are followed within the server's origin only.
class PriceConnections
{
public:
    static constexpr int connectionsPerManager = 6;
    // Bounds the requests in flight against a server that stops answering: one poll a second
    // keeps at most about sixty waiting until their time limits end.
    static constexpr int maxManagers = 10;

    // A manager with a free connection, or nullptr when every connection of every manager is busy.
    QNetworkAccessManager *acquire();

    // The managers created so far, the first one first.
    const std::vector<std::unique_ptr<QNetworkAccessManager>> &managers() const
    {
        return m_managers;
    }

private:
    std::vector<std::unique_ptr<QNetworkAccessManager>> m_managers;
};
