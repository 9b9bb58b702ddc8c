#pragma once

#include "client/AdminSettingsStorage.h"
#include "client/ConnectionStateLog.h"
#include "client/PriceApi.h"
#include "model/PricesResponse.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

// Keeps the live prices. Between startPolling() and stopPolling() it polls the server once a
// second (one poll at once, then one per tick, never waiting for earlier polls), recomputes every
// product's customer prices, marks each product's last significant move and publishes the
// snapshot (snapshotPublished). A poll that fails twice republishes the last good snapshot marked
// stale, but only once no good snapshot has arrived for `connectionLostAfter`: a short drop-out of
// a shop's Wi-Fi leaves the board as it is. Before the first success nothing is published. Fetches
// through the program's PriceApi.
//
// Overlapping polls: a poll publishes, and its fetch updates the trend memory, only when it
// started after the poll whose result was last published (fresh or stale). A late answer to an
// older poll is dropped, so the screens never go back in time.
//
// The server's reachability is logged when it changes (ConnectionStateLog), never per poll.
//
// Destroying the repository cancels the requests of every poll in flight and ends those polls;
// the PriceApi sends nothing more after it.
class PriceRepository : public QObject
{
    Q_OBJECT
public:
    struct Timing {
        std::chrono::milliseconds pollInterval{1000};
        // The interval while the showcase rests outside the opening hours (setResting).
        std::chrono::milliseconds restingPollInterval{60000};
        std::chrono::milliseconds retryDelay{300};
        // How long without a good snapshot before the board is told that the server is lost.
        std::chrono::milliseconds connectionLostAfter{5000};
        // The monotonic clock the time since the last good snapshot is read from.
        std::function<std::chrono::steady_clock::time_point()> now = [] {
            return std::chrono::steady_clock::now();
        };
    };

    PriceRepository(PriceApi &api, KeyValueStore &store, Timing timing, QObject *parent = nullptr);
    PriceRepository(PriceApi &api, KeyValueStore &store, QObject *parent = nullptr)
        : PriceRepository(api, store, Timing{}, parent)
    {
    }
    ~PriceRepository() override;

    // The device-local admin data (bulk-margin templates).
    AdminSettingsStorage &adminSettings() { return m_adminSettings; }
    // Clears the device-local admin data.
    void resetAdminSettings() { m_adminSettings.clear(); }

    // Polls at once and then once per interval. Called while polling, it starts over with an
    // immediate poll. Does nothing after dispose().
    void startPolling();
    // Ends the ticks; polls already running still publish.
    void stopPolling();
    // Polls once per `restingPollInterval` while resting, else once per `pollInterval`. Waking
    // while polling polls at once, so that the board shows fresh prices.
    void setResting(bool resting);
    // The interval the polls follow now.
    std::chrono::milliseconds currentPollInterval() const
    {
        return m_resting ? m_timing.restingPollInterval : m_timing.pollInterval;
    }

    // One complete price fetch: server snapshot, customer prices, trend.
    QCoro::Task<PricesResponse> fetchPrices();

    // Recomputes a fetched snapshot's customer prices and marks each product's move against
    // the trend memory, which it updates.
    PricesResponse applyMarginsAndTrend(PricesResponse fetched);

    // Stops polling for good; running polls publish nothing.
    void dispose();
    bool isPolling() const { return m_timer != nullptr; }

signals:
    // A snapshot to show: a fresh one, or the last good one marked stale.
    void snapshotPublished(const PricesResponse &snapshot);
    // A poll ended after both attempts failed (whether or not a stale snapshot followed).
    void pollFailed();
    // A poll ended, whatever its outcome (published, failed, or overtaken by a later one); the
    // service watchdog reads from it that the poll loop still turns.
    void pollEnded();

private:
    struct TrendSnapshot {
        double sell = 0;
        PriceDirection direction = PriceDirection::flat;
        double priceChange = 0;
    };
    // Thrown inside a poll whose result arrived after a later poll's result was published.
    struct Superseded {
    };

    QCoro::Task<> pollOnce();
    QCoro::Task<PricesResponse> fetchPolled(std::optional<quint64> pollNumber);
    // The direction and change against the last poll, set on the record; remembers its price.
    void attachDirection(RivoPrice &price);
    void publish(const PricesResponse &snapshot, quint64 pollNumber);

    PriceApi &m_api;
    AdminSettingsStorage m_adminSettings;
    Timing m_timing;
    QHash<QString, TrendSnapshot> m_trend;
    QTimer *m_timer = nullptr;
    bool m_disposed = false;
    bool m_resting = false;
    ConnectionStateLog m_connectionLog;
    std::optional<PricesResponse> m_lastGood;
    std::chrono::steady_clock::time_point m_lastGoodAt;
    quint64 m_pollsStarted = 0;
    quint64 m_lastPublishedPoll = 0;
};
