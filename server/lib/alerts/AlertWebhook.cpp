/*
 * Posts each event as JSON to one URL and repeats failed attempts with growing pauses. `send`
 * creates a Delivery and starts `attempt`; the network reply ends in `finish`, which either drops
 * the delivery as done or given up, or starts its timer for the next `attempt`. The pending
 * deliveries live in `m_deliveries`, oldest first, and the callbacks hold raw pointers to them, so
 * removal goes through `drop`, which delays the deletion.
 */
#include "alerts/AlertWebhook.h"
#include "alerts/AlertsLog.h"

#include "net/BoundedReply.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <algorithm>

using Json = nlohmann::ordered_json;

// The state of one event across all its attempts. It is held by unique_ptr so that its address
// stays the same when the vector moves its elements; the lambdas of `send` and `attempt` rely on
// that.
struct AlertWebhook::Delivery {
    QString event;
    QByteArray body;
    // When `send` took the event; the time to give up is counted from here, not from the last
    // attempt.
    qint64 firstMs = 0;
    int attempts = 0;
    qint64 nextPauseMs = 0;
    QString lastFailure;
    QPointer<QNetworkReply> reply;
    std::optional<Net::BoundedReply> bounded; // the bounds of the attempt in flight
    int status = 0;
    QTimer retry;
};

AlertWebhook::AlertWebhook(QUrl url, Clock clock, Timing timing, QObject *parent)
    : QObject(parent), m_url(std::move(url)), m_clock(std::move(clock)), m_timing(timing)
{
    // Replies are released by hand: `finish` and `drop` use deleteLater, the destructor deletes
    // them directly.
    m_network.setAutoDeleteReplies(false);
}

AlertWebhook::~AlertWebhook()
{
    for (const auto &delivery : m_deliveries) {
        delivery->bounded.reset();
        if (delivery->reply) {
            // `abort` emits `finished`. Without the disconnect, `finish` would run and could
            // change `m_deliveries` during this loop.
            delivery->reply->disconnect(this);
            delivery->reply->abort();
            delete delivery->reply;
        }
    }
}

Json AlertWebhook::boardEvent(const QString &event, const BoardEntry &entry, const QString &store)
{
    Json json = Json::object();
    json["event"] = event.toStdString();
    json["board_id"] = entry.status.boardId.toStdString();
    json["name"] = entry.status.name.toStdString();
    json["last_seen"] = BoardEntry::istanbulTime(entry.lastSeenMs).toStdString();
    json["store"] = store.toStdString();
    return json;
}

namespace
{
// Converts a field value, going down into maps. Numbers pass through double, so an int 3 is
// written as 3.0 and whole numbers beyond 2^53 may lose digits. A type not listed, an empty
// QVariant among them, becomes null.
Json jsonOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().toStdString();
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value.toDouble();
    case QMetaType::QStringList: {
        Json list = Json::array();
        for (const QString &item : value.toStringList())
            list.push_back(item.toStdString());
        return list;
    }
    case QMetaType::QVariantMap: {
        Json object = Json::object();
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            object[it.key().toStdString()] = jsonOf(*it);
        return object;
    }
    default:
        return nullptr;
    }
}
} // namespace

Json AlertWebhook::feedEvent(const QString &event, const QString &store, qint64 atMs,
                             const QVariantMap &fields)
{
    Json json = Json::object();
    json["event"] = event.toStdString();
    json["store"] = store.toStdString();
    json["time"] = BoardEntry::istanbulTime(atMs).toStdString();
    // Added last, so a field named "event", "store" or "time" would replace the value set above.
    // QVariantMap iterates in key order, which fixes the order of the fields in the JSON.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        json[it.key().toStdString()] = jsonOf(*it);
    return json;
}

void AlertWebhook::send(const Json &event)
{
    // New deliveries are appended, so the front is the oldest. With 100 held, one goes and the new
    // one brings the count back to 100.
    if (int(m_deliveries.size()) >= maxPending) {
        Delivery *oldest = m_deliveries.front().get();
        qCWarning(lcAlerts).noquote()
            << QStringLiteral("alert %1 not delivered: %2 alerts wait already")
                   .arg(oldest->event)
                   .arg(maxPending);
        emit abandoned(oldest->event, QStringLiteral("too many alerts waiting"));
        drop(oldest);
    }
    auto delivery = std::make_unique<Delivery>();
    delivery->event = QString::fromStdString(event.value("event", std::string()));
    // Serialized once; each retry sends the same bytes.
    delivery->body = QByteArray::fromStdString(event.dump());
    delivery->firstMs = m_clock();
    delivery->nextPauseMs = m_timing.firstRetryMs;
    Delivery *raw = delivery.get();
    raw->retry.setSingleShot(true);
    connect(&raw->retry, &QTimer::timeout, this, [this, raw] { attempt(raw); });
    m_deliveries.push_back(std::move(delivery));
    attempt(raw);
}

void AlertWebhook::attempt(Delivery *delivery)
{
    QNetworkRequest request(m_url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray("rivo-server"));
    // A redirect is a failed delivery: the 3xx is the answer.
    const Net::Bounds bounds{std::chrono::milliseconds(m_timing.attemptTimeoutMs), maxReplyBytes,
                             Net::RedirectRule::none()};
    Net::BoundedRequest::prepare(request, bounds);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    // The results of the previous attempt are cleared, or an old status such as 503 would be
    // reported for an attempt that got no answer at all.
    ++delivery->attempts;
    delivery->status = 0;
    delivery->lastFailure.clear();
    QNetworkReply *reply = m_network.post(request, delivery->body);
    delivery->reply = reply;
    // The status is taken before the bounds look at the length: a 2xx answer too long to read
    // is still a delivery.
    connect(reply, &QNetworkReply::metaDataChanged, this, [delivery, reply] {
        delivery->status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    });
    // `emplace` also destroys the bounds of the previous attempt.
    delivery->bounded.emplace(reply, bounds);
    connect(reply, &QNetworkReply::finished, this,
            [this, delivery, reply] { finish(delivery, reply); });
}

// An empty result makes `finish` fall back to the HTTP status or the network error; a redirect
// takes that way too, and is reported by its 3xx status. The deadline can be dereferenced because
// `attempt` always sets one: 10000 ms reads as "10 s".
QString AlertWebhook::breachText(const Net::BoundedReply &bounded)
{
    switch (bounded.breach()) {
    case Net::BoundedReply::Breach::deadline:
        return QStringLiteral("no answer within %1 s")
            .arg(double(bounded.bounds().deadline->count()) / 1000.0);
    case Net::BoundedReply::Breach::declaredSize:
    case Net::BoundedReply::Breach::receivedSize:
        // The size in this text repeats `maxReplyBytes`; change both together.
        return QStringLiteral("the answer is larger than 64 KiB");
    case Net::BoundedReply::Breach::redirect:
    case Net::BoundedReply::Breach::none:
        break;
    }
    return {};
}

void AlertWebhook::finish(Delivery *delivery, QNetworkReply *reply)
{
    // Cleared first so that `drop` does not abort a finished reply. The reply is deleted later
    // because this runs inside its own signal.
    delivery->reply = nullptr;
    reply->deleteLater();
    if (delivery->bounded)
        delivery->lastFailure = breachText(*delivery->bounded);
    // 0 from both sources means that no HTTP answer arrived.
    const int status = delivery->status
                           ? delivery->status
                           : reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An answer of 2xx is a delivery, even when this side stopped reading a long answer.
    if (status >= 200 && status < 300) {
        qCDebug(lcAlerts).noquote() << QStringLiteral("alert %1 delivered (attempt %2)")
                                           .arg(delivery->event)
                                           .arg(delivery->attempts);
        emit delivered(delivery->event, delivery->attempts);
        drop(delivery);
        return;
    }
    // The reason is chosen in this order: a broken bound, the HTTP status, the network error.
    if (delivery->lastFailure.isEmpty())
        delivery->lastFailure =
            status != 0 ? QStringLiteral("HTTP status %1").arg(status) : reply->errorString();
    const qint64 pause = delivery->nextPauseMs;
    // Gives up when the next attempt would start too late, without waiting for that moment. With
    // the default timing and attempts that fail at once, they start at 0, 5, 15, 35, 75, 155, 275,
    // 395 and 515 s; another pause of 120 s would reach 635 s, past the limit of 600, so the ninth
    // is the last.
    if (m_clock() + pause - delivery->firstMs > m_timing.giveUpAfterMs) {
        qCWarning(lcAlerts).noquote()
            << QStringLiteral("alert %1 not delivered after %2 attempts in %3 min: %4")
                   .arg(delivery->event)
                   .arg(delivery->attempts)
                   .arg((m_clock() - delivery->firstMs) / 60000)
                   .arg(delivery->lastFailure);
        emit abandoned(delivery->event, delivery->lastFailure);
        drop(delivery);
        return;
    }
    // Doubles up to the cap: 5, 10, 20, 40, 80, then 120 s instead of 160.
    delivery->nextPauseMs = std::min(pause * 2, m_timing.maxRetryMs);
    delivery->retry.start(int(pause));
}

void AlertWebhook::drop(Delivery *delivery)
{
    const auto it = std::find_if(m_deliveries.begin(), m_deliveries.end(),
                                 [delivery](const auto &held) { return held.get() == delivery; });
    // A delivery that is no longer in the list was dropped before; there is nothing left to do.
    if (it == m_deliveries.end())
        return;
    delivery->bounded.reset();
    if (delivery->reply) {
        // Disconnected before `abort`, whose `finished` signal would otherwise lead back into
        // `finish` for a delivery that is being removed.
        delivery->reply->disconnect(this);
        delivery->reply->abort();
        delivery->reply->deleteLater();
    }
    // Not inside a signal of its own timers: deleted once control is back at the event loop.
    std::unique_ptr<Delivery> held = std::move(*it);
    m_deliveries.erase(it);
    QTimer::singleShot(0, this, [gone = std::shared_ptr<Delivery>(std::move(held))] {});
}
