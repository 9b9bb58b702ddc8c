#pragma once

#include "model/BoardStatus.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>
#include <QVariantMap>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

class QNetworkReply;
class QTimer;
namespace Net
{
class BoundedReply;
}

// Sends alerts to the store's webhook (--alert-webhook): one JSON POST per event. A delivery
// that fails (no answer, a status other than 2xx, a time-out) is tried again with a growing
// pause until `giveUpAfterMs` after the event; then it is dropped with one log line. Deliveries
// run on the event loop and never hold up anything else; at most `maxPending` wait at once (the
// oldest is dropped for a new one). An https URL is verified as any TLS peer; a redirect is a
// failed delivery; a reply is read up to 64 KiB and within the attempt's time-out.
class AlertWebhook : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<qint64()>; // milliseconds since the epoch

    struct Timing {
        qint64 firstRetryMs = 5000;
        qint64 maxRetryMs = 120000;
        qint64 giveUpAfterMs = 10 * 60 * 1000;
        qint64 attemptTimeoutMs = 10000;
    };

    AlertWebhook(QUrl url, Clock clock, Timing timing, QObject *parent = nullptr);
    AlertWebhook(QUrl url, Clock clock, QObject *parent = nullptr)
        : AlertWebhook(std::move(url), std::move(clock), Timing(), parent)
    {
    }
    ~AlertWebhook() override;

    // Starts the delivery of one event (an object with an "event" key).
    void send(const nlohmann::ordered_json &event);
    int pending() const { return int(m_deliveries.size()); }

    // {"event", "board_id", "name", "last_seen", "store"}
    static nlohmann::ordered_json boardEvent(const QString &event, const BoardEntry &entry,
                                             const QString &store);
    // {"event", "store", "time"}, then `fields` (texts, numbers, lists of texts, objects of
    // those; an empty value is null).
    static nlohmann::ordered_json feedEvent(const QString &event, const QString &store, qint64 atMs,
                                            const QVariantMap &fields = {});

    static constexpr qint64 maxReplyBytes = 64 * 1024;
    static constexpr int maxPending = 100;

signals:
    void delivered(const QString &event, int attempts);
    void abandoned(const QString &event, const QString &why);

private:
    struct Delivery;
    void attempt(Delivery *delivery);
    void finish(Delivery *delivery, QNetworkReply *reply);
    void drop(Delivery *delivery);
    // Why an attempt was ended for breaking its bounds ("" when it was not).
    static QString breachText(const Net::BoundedReply &bounded);

    QUrl m_url;
    Clock m_clock;
    Timing m_timing;
    QNetworkAccessManager m_network;
    std::vector<std::unique_ptr<Delivery>> m_deliveries;
};
